/*
 * Edits the working list of products to be ordered and turns it into orders to a wholesaler. The
 * rows live in the service's store: Yukle copies them into the grid model, commands change them
 * through the service, and the list is then read again instead of being patched. A typed row is
 * written by SatirKaydet during the model's post, so its reload is queued. Focus changes lead to
 * RakamlariGoster, which fills the sales figures below the grid and remembers the product they
 * belong to. Keys reach the commands through eventFilter, except F2, which HandleFormKey treats.
 */
#include "stock/forms/FSiparisHazirlama.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/YetkiManager.h"
#include "stock/SiparisHareketService.h"
#include "stock/forms/PencereAraclari.h"
#include "stock/forms/SiparisPencereleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/ToolsControls.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// Column numbers of the model. The order is repeated by the column list in the constructor and by
// the row values in Yukle, so a new column has to go into the three places at the same position.
enum TAlan { fBarkod, fUrunAdi, fBekleyen, fHesaplanan, fVerilen, fMalFazlasi, fFiyat, fId, fStokId };

const QString kMevcut = QStringLiteral("Ürün sipariş kayıtlarında mevcut!");

} // namespace

TFSiparisHazirlama::TFSiparisHazirlama(QWidget *aOwner)
    : TFRepoHareket(aOwner), FService(std::make_unique<TTempSiparisService>()),
      FSatirlar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FSiparisHazirlama"));
    setWindowTitle(QStringLiteral("Sipariş Hazırlama"));
    tsFisBilgileri()->hide();
    findChild<QWidget *>(QStringLiteral("pnlTop"))->hide();
    // The shortcuts are cleared together with the buttons, which leaves their keys free for this
    // window's own commands.
    for (const char *name : {"btnSave", "btnCancel", "btnSelect", "btnDetail", "btnHelp"})
        if (QAction *a = Button(QString::fromLatin1(name))) {
            a->setVisible(false);
            a->setShortcut({});
        }
    Button(QStringLiteral("btnNew"))->setToolTip(QStringLiteral("Ins"));
    // FTuslar maps keys to actions and is consulted in eventFilter. The tool tip merely names the
    // key.
    FTuslar.Ekle(QKeyCombination(Qt::Key_Insert), Button(QStringLiteral("btnNew")));
    Button(QStringLiteral("btnEdit"))->setVisible(true);
    BarManager()->insertAction(Button(QStringLiteral("btnDelete")), Button(QStringLiteral("btnEdit")));
    connect(Button(QStringLiteral("btnEdit")), &QAction::triggered, this, [this] { RunUserAction([this] { btnEditClick(); }); });

    struct TDugme {
        const char *Ad;
        const char *Baslik;
        const char *Tus;
        std::function<void()> Is;
    };
    // Name, caption, key and work of the window's own commands. The key text serves twice, as tool
    // tip and as source of the key combination, so it must be one that QKeySequence can read, such
    // as "Shift+F4".
    const QList<TDugme> dugmeler{
        {"btnSiparisiOnayla", "Siparişi Onayla", "F2", [this] { btnSiparisiOnaylaClick(); }},
        {"btnOtomatikSiparisHazirlama", "Otomatik Sipariş Hazırlama", "F5", [this] { btnOtomatikSiparisHazirlamaClick(); }},
        {"btnVerilenSiparisler", "Verilen Siparişler", "F6", [this] { btnVerilenSiparislerClick(); }},
        {"btnHesaplananSiparislerinToplami", "Hesaplanan Siparişlerin Toplamı", "F7", [this] { ToplamGoster(false); }},
        {"btnVerilecekSiparislerinToplami", "Verilecek Siparişlerin Toplamı", "F8", [this] { ToplamGoster(true); }},
        {"btnVerilenAdetleriSifirla", "Verilen Adetleri Sıfırla", "F4", [this] { VerilenAdetleriAyarla(false); }},
        {"btnVerilenAdetlereHesaplananlariAta", "Verilen Adetlere Hesaplananları Ata", "Shift+F4",
         [this] { VerilenAdetleriAyarla(true); }},
        {"btnTumunuSil", "Tümünü sil", "F11", [this] { btnTumunuSilClick(); }}};
    for (const TDugme &d : dugmeler) {
        QAction *a = AddButton(QString::fromLatin1(d.Ad), QString::fromUtf8(d.Baslik), false);
        a->setToolTip(QString::fromLatin1(d.Tus));
        // F2 goes through HandleFormKey, which first posts a row being typed.
        if (QString::fromLatin1(d.Tus) != QLatin1String("F2"))
            FTuslar.Ekle(QKeySequence(QString::fromLatin1(d.Tus))[0], a);
        popOzel()->addAction(a);
        // The function is copied into the connection because the table is local and gone once the
        // constructor ends.
        connect(a, &QAction::triggered, this, [is = d.Is] { RunUserAction(is); });
    }

    // The grid: calculated, ordered, free goods and price are typed.
    using SiparisPencereleri::Sutun;
    TGridColumn id = Sutun("Id", "Kayıt No", false), stokId = Sutun("StokId", "Ürün No", false);
    id.Visible = stokId.Visible = false;
    // The order must be that of TAlan. The two number columns at the end are hidden, but saving,
    // deleting and focusing read them.
    FSatirlar->Columns() = {Sutun("Barkod", "Barkod", false),
                            Sutun("UrunAdi", "Ürun Adı", false),
                            Sutun("Bekleyen", "Bekleyen", false),
                            Sutun("Hesaplanan", "Hesaplanan", true),
                            Sutun("Verilen", "Verilen", true),
                            Sutun("MalFazlasi", "Mal Fazlası", true),
                            Sutun("Fiyat", "Fiyat", true, ",0.00"),
                            id,
                            stokId};
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), true, false, false, true, false, false, false, true);
    MasterGrid()->SetDataOptions(false, true, false, false);
    // Once a typed row is posted the model hands it to SatirKaydet, where an exception is the way
    // to refuse it.
    SiparisPencereleri::SatirKaydetmeyeBagla(FSatirlar, [this](int aRow) { SatirKaydet(aRow); });
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int aRow) { RunUserAction([&] { RakamlariGoster(aRow); }); });

    // The figures of the focused product below the grid.
    auto *alt = new QGridLayout(tsAltToplamlar());
    // Places a caption and its value side by side, so one logical column takes two grid columns:
    // aSutun 1 puts the caption in column 2 and the value in column 3. The label is handed back
    // through the reference for RakamlariGoster.
    auto etiket = [this, alt](QLabel *&aDeger, const char *aAd, const char *aBaslik, int aSatir, int aSutun) {
        alt->addWidget(new QLabel(QString::fromUtf8(aBaslik), tsAltToplamlar()), aSatir, aSutun * 2);
        aDeger = new QLabel(QStringLiteral("0"), tsAltToplamlar());
        aDeger->setObjectName(QString::fromLatin1(aAd));
        alt->addWidget(aDeger, aSatir, aSutun * 2 + 1);
    };
    etiket(lblMevcut, "lblMevcut", "Stok Mevcudu ", 0, 0);
    etiket(lblGecyilGecay, "lblGecyilGecay", "Geçen Yıl Geçen Ay Toplam Satışı", 1, 0);
    etiket(lblGecyilBuay, "lblGecyilBuay", "Geçen Yıl Bu Ay Toplam Satışı", 2, 0);
    etiket(lblGecyilGelay, "lblGecyilGelay", "Geçen Yıl Gelecek Ay Toplam Satışı", 3, 0);
    etiket(lblGecyilOrt, "lblGecyilOrt", "Geçen Yıl Ortalama Satış Toplamı", 0, 1);
    etiket(lblGecAy, "lblGecAy", "Geçen Ay Toplam Satışı", 1, 1);
    etiket(lblBuAy, "lblBuAy", "Bu Ay Toplam Satışı", 2, 1);
    etiket(lblOrtalama, "lblOrtalama", "Bu Yıl Ortalama Satış Top.", 3, 1);

    // Hidden panels shown in small windows of their own.
    pnlSiparisOnayla = new QWidget(this);
    pnlSiparisOnayla->setObjectName(QStringLiteral("pnlSiparisOnayla"));
    auto *onay = new QHBoxLayout(pnlSiparisOnayla);
    onay->addWidget(new QLabel(QStringLiteral("Hesap Ünvanı"), pnlSiparisOnayla));
    sbeCari = new TNorvik_cxSearchButtonEdit(pnlSiparisOnayla);
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    sbeCari->setMinimumWidth(320);
    onay->addWidget(sbeCari, 1);
    pnlSiparisOnayla->hide();
    pnlMessage = SiparisPencereleri::ToplamPaneli(this, lblToplam, lblAdet);
}

// Detaches the grid first, since the model is a child of the window and is destroyed after this
// body.
TFSiparisHazirlama::~TFSiparisHazirlama()
{
    MasterGrid()->SetDataSource(nullptr);
}

// The work below the guard is done once. FInitialStokID must therefore be set before the first
// show to have an effect.
void TFSiparisHazirlama::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    // The search uses the service's object manager, so the wholesaler picked belongs to the same
    // manager the order is later written with.
    sbeCari->SetProvider(TCariSearchButtonProvider::KendiServisiyle(FService->ObjectManager(), chtDepolar));
    Button(QStringLiteral("btnPrint"))->setVisible(true);
    Button(QStringLiteral("btnPrint"))->setEnabled(PencereAraclari::RaporOnizlemeVar());
    RunUserAction([this] {
        // The list has to be loaded before the initial product is added, because UrunEkle looks
        // for duplicates in the loaded rows. That product is added without asking for its pending
        // quantity.
        Yukle();
        if (FInitialStokID > 0)
            UrunEkle(FInitialStokID, false);
    });
    MasterGrid()->setFocus();
}

// Callers get no answer back, so a refusal can stop them only by an exception. That is why the
// call stands before the write it guards.
void TFSiparisHazirlama::Yetki(TYetkiAksiyonTipi aAksiyon, const QString &aBolum)
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, aBolum);
}

// Gives 0 for a row outside the model, including the -1 of an invalid index, so callers can pass
// the focused row unchecked and test for a positive number.
int TFSiparisHazirlama::SatirId(int aRow) const
{
    return aRow >= 0 && aRow < FSatirlar->rowCount() ? FSatirlar->Value(aRow, fId).toInt() : 0;
}

int TFSiparisHazirlama::SatirStokId(int aRow) const
{
    return aRow >= 0 && aRow < FSatirlar->rowCount() ? FSatirlar->Value(aRow, fStokId).toInt() : 0;
}

// Searches the loaded rows, not the store, so a row added elsewhere is found only after Yukle.
// Gives -1 when the product is absent.
int TFSiparisHazirlama::StokSatiri(int aStokId) const
{
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (SatirStokId(r) == aStokId)
            return r;
    return -1;
}

// Replaces the rows and focuses the product aStokId. With 0 or less the first row is taken: three
// rows give row 0, an empty list gives -1. A product no longer in the list also gives -1, and the
// figures are then zeros.
void TFSiparisHazirlama::Yukle(int aStokId)
{
    QList<QVariantList> rows;
    for (const TTempSiparisService::TSiparisSatiri &s : FService->CalismaListesi())
        rows << QVariantList{s.Barkod,  s.UrunAdi, s.Bekleyen, s.Hesaplanan, s.Verilen,
                             s.MalFazlasi, s.Fiyat, s.Id,     s.StokId};
    // The values above carry no names; they are matched to the model's fields by position.
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(SiparisPencereleri::Alanlar(*FSatirlar), std::move(rows)));
    FSatirlar->LoadAll();
    const int satir = aStokId > 0 ? StokSatiri(aStokId) : (FSatirlar->rowCount() > 0 ? 0 : -1);
    if (satir >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(satir, fHesaplanan));
    // Called directly as well, since setting the index need not report a focus change, for example
    // when the list is empty. A second call for the same product returns at once.
    RakamlariGoster(satir);
    InputControlManager()->SetModified(false);
}

void TFSiparisHazirlama::YenidenYukle(int aStokId)
{
    // Not inside the model's own post.
    QPointer<TFSiparisHazirlama> self(this);
    // Yukle replaces the row source, which must not happen while the model is still posting a row
    // from it. The queued call runs from the event loop after the post has returned, and the
    // guarded pointer covers a window closed in between.
    QMetaObject::invokeMethod(
        this, [self, aStokId] { if (self) RunUserAction([&] { self->Yukle(aStokId); }); }, Qt::QueuedConnection);
}

// Asks the service when the product changes and not at each move or reload: focusing product 7
// again leaves the labels alone. Code that makes the figures stale must set FRakamlarStokId to -1
// first. No row counts as product 0.
void TFSiparisHazirlama::RakamlariGoster(int aRow)
{
    const int stokId = SatirStokId(aRow);
    if (stokId == FRakamlarStokId)
        return;
    FRakamlarStokId = stokId;
    FRakamlar = stokId > 0 ? FService->SatisRakamlari(stokId, QDateTime::currentDateTime())
                           : TTempSiparisService::TSatisRakamlari{};
    const auto sayi = SiparisPencereleri::Sayi;
    lblMevcut->setText(sayi(FRakamlar.Mevcut));
    lblGecyilGecay->setText(sayi(FRakamlar.GecenYilGecenAy));
    lblGecyilBuay->setText(sayi(FRakamlar.GecenYilBuAy));
    lblGecyilGelay->setText(sayi(FRakamlar.GecenYilGelecekAy));
    lblGecyilOrt->setText(sayi(FRakamlar.GecenYilOrtalama));
    lblGecAy->setText(sayi(FRakamlar.GecenAy));
    lblBuAy->setText(sayi(FRakamlar.BuAy));
    lblOrtalama->setText(sayi(FRakamlar.BuYilOrtalama));
}

// Adds a product once. A product already listed is not added again but shown to the user;
// aBekleyenIle decides whether its pending quantity is looked up or taken as 0.
void TFSiparisHazirlama::UrunEkle(int aStokId, bool aBekleyenIle)
{
    Yetki(yatYeni);
    TStok *stok = FService->FindStokById(aStokId);
    const auto uyar = [this, aStokId] {
        Tools::MessageDialog(QStringLiteral("Uyarı"), kMevcut);
        const int satir = StokSatiri(aStokId);
        if (satir >= 0)
            MasterGrid()->setCurrentIndex(FSatirlar->index(satir, fHesaplanan));
    };
    // This check sees the rows as last loaded. The service's own answer in eklendi covers what has
    // been added since.
    if (!stok || StokSatiri(aStokId) >= 0) {
        uyar();
        return;
    }
    const double bekleyen = aBekleyenIle ? TSiparisHareketService(FService->ObjectManager()).GetBekleyenAdet(stok) : 0;
    bool eklendi = false;
    FService->AddSiparis(stok, 0, 0, bekleyen, 0, &eklendi);
    // The reload must come before the message, because uyar searches the loaded rows and could not
    // find a row another workstation has written.
    Yukle(aStokId);
    // Another workstation added it a moment ago: its row is the one shown.
    if (!eklendi)
        uyar();
}

void TFSiparisHazirlama::btnNewClick()
{
    // Checked before the selection window opens, so the user does not choose in vain. UrunEkle
    // checks again because showEvent calls it directly.
    Yetki(yatYeni);
    const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
    if (secim && !secim->SelectedItems().isEmpty())
        UrunEkle(secim->SelectedItems().constFirst(), true);
}

void TFSiparisHazirlama::btnEditClick()
{
    const QModelIndex i = MasterGrid()->currentIndex();
    if (!i.isValid())
        return;
    Yetki(yatDuzelt);
    // The row is put into edit state first, then the focus goes to the first column that can be
    // typed in, and the editor opens there.
    FSatirlar->Edit(i.row());
    MasterGrid()->setCurrentIndex(FSatirlar->index(i.row(), fHesaplanan));
    MasterGrid()->OpenEditor();
}

void TFSiparisHazirlama::SatirKaydet(int aRow)
{
    // A row without a product cannot be stored. EAbort leaves the post before the permission check
    // and the write.
    if (SatirStokId(aRow) <= 0)
        throw EAbort();
    Yetki(yatDuzelt);
    FService->SatirDuzelt(SatirId(aRow), FSatirlar->Value(aRow, fHesaplanan).toDouble(),
                          FSatirlar->Value(aRow, fVerilen).toDouble(), FSatirlar->Value(aRow, fMalFazlasi).toDouble(),
                          FSatirlar->Value(aRow, fFiyat).toDouble());
    // Queued, since this method runs inside the model's post.
    YenidenYukle(SatirStokId(aRow));
}

void TFSiparisHazirlama::btnDeleteClick()
{
    const int satir = MasterGrid()->currentIndex().row();
    // Also ends here when nothing is focused: the row is then -1 and its number 0.
    if (SatirId(satir) <= 0)
        return;
    if (!SiparisPencereleri::SilmeOnayi())
        return;
    Yetki(yatSil);
    FService->SatirSil(SatirId(satir));
    // The argument is worked out before Yukle runs, while the model still holds the deleted row.
    // Deleting row 2 therefore focuses the product of row 3; deleting the last row gives 0 and so
    // the first row.
    Yukle(SatirStokId(satir + 1));
}

void TFSiparisHazirlama::btnTumunuSilClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), TTempSiparisService::TumunuSilSorusu(), mbNo))
        return;
    Yetki(yatSil);
    FService->DeleteAll();
    Yukle();
}

// With true the ordered quantities become the calculated ones, with false they become zero. The
// service changes the stored rows, so the grid has to be loaded again to show it.
void TFSiparisHazirlama::VerilenAdetleriAyarla(bool aHesaplananlar)
{
    Yetki(yatDuzelt);
    FService->VerilenleriAyarla(aHesaplananlar);
    Yukle();
}

void TFSiparisHazirlama::ToplamGoster(bool aVerilen)
{
    // The sum comes from the service and not from the grid, so a quantity still being typed is not
    // part of it.
    const TTempSiparisService::TToplam t = FService->Toplam(aVerilen);
    SiparisPencereleri::ToplamiGoster(pnlMessage, lblToplam, lblAdet, t.Tutar, t.Adet,
                                      aVerilen ? QStringLiteral("Verilen Sipariş Toplamı")
                                               : QStringLiteral("Hesaplanan Sipariş Toplamı"));
}

void TFSiparisHazirlama::btnSiparisiOnaylaClick()
{
    if (!Tools::ShowControlForm(pnlSiparisOnayla, QStringLiteral("Sipariş Onayla"), QStringLiteral("&Onayla"),
                                QStringLiteral("&Vazgeç"), {}, true, true))
        return;
    // The cast gives null when nothing was picked or the item is of another type; SiparisiOnayla
    // answers both with its message.
    SiparisiOnayla(dynamic_cast<TCari *>(sbeCari->CurrentItemObject()));
}

void TFSiparisHazirlama::SiparisiOnayla(TCari *aCari)
{
    if (!aCari) {
        // Without a wholesaler nothing is written.
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Sipariş verilecek depoyu seçiniz!"));
        return;
    }
    // Two rights are needed, since confirming creates orders in the section of given orders and
    // changes this list. Both are checked before anything is written.
    Yetki(yatYeni, VerilenBolum());
    Yetki(yatDuzelt);
    // The marked rows go to the service as row numbers. Without marks the list is empty, and the
    // service decides what that means.
    QList<int> secilen;
    for (int r : FSatirlar->MarkedRows())
        secilen << SatirId(r);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Remembered now, because Yukle replaces the rows and the focus would be lost. Without a
    // focused row it is 0, which leads to the first row.
    const int stokId = SatirStokId(MasterGrid()->currentIndex().row());
    try {
        TSiparisHareketService(FService->ObjectManager())
            .SiparisiOnayla(aCari, QDateTime::currentDateTime(), secilen);
    } catch (...) {
        // Override cursors are stacked, so this one is taken back on both ways out. The list is
        // loaded before the exception goes on, so the grid shows what is really stored after a
        // failure.
        QApplication::restoreOverrideCursor();
        Yukle(stokId);
        throw;
    }
    QApplication::restoreOverrideCursor();
    Yukle(stokId);
}

void TFSiparisHazirlama::btnOtomatikSiparisHazirlamaClick()
{
    Yetki(yatYeni);
    const std::shared_ptr<TFormResult> sonuc =
        TFRepoInput::Execute(QStringLiteral("TFSiparisHazirlamaOtomatik"), this, true);
    if (!sonuc || sonuc->Result() != FormResultCode::Ok)
        return;
    SiparisPencereleri::OtomatikHazirla(*sonuc);
    // Yukle may focus the same product as before, and RakamlariGoster would then keep the old
    // figures. The -1 matches no product and forces a new query.
    FRakamlarStokId = -1;
    Yukle();
}

void TFSiparisHazirlama::btnVerilenSiparislerClick()
{
    TFRepoHareket::Execute(QStringLiteral("TFVerilenSiparisler"), SiparisPencereleri::Sahip(this), 0, false, false);
}

void TFSiparisHazirlama::btnPrintClick()
{
    if (FSatirlar->rowCount() == 0)
        return;
    // Seven values per row, in the order of the field names passed below; the two lists must stay
    // in step. The hidden number columns are left out.
    QList<QVariantList> satirlar;
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        satirlar << QVariantList{FSatirlar->Value(r, fBarkod),     FSatirlar->Value(r, fUrunAdi),
                                 FSatirlar->Value(r, fBekleyen),   FSatirlar->Value(r, fHesaplanan),
                                 FSatirlar->Value(r, fVerilen),    FSatirlar->Value(r, fMalFazlasi),
                                 FSatirlar->Value(r, fFiyat)};
    SiparisPencereleri::Yazdir(this, QStringLiteral("TFSiparisHazirlama"), QStringLiteral("SiparisHazirlama"),
                               QString(),
                               {QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("Bekleyen"),
                                QStringLiteral("Hesaplanan"), QStringLiteral("Verilen"), QStringLiteral("MalFazlasi"),
                                QStringLiteral("Fiyat")},
                               satirlar);
}

bool TFSiparisHazirlama::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Key presses only: the filter also sees the events of the window's making.
    if (aEvent->type() == QEvent::KeyPress && !FSatirlar->IsEditing() && FTuslar.Calistir(aWatched, aEvent, this))
        return true;
    return TFRepoHareket::eventFilter(aWatched, aEvent);
}

void TFSiparisHazirlama::HandleFormKey(int &aKey)
{
    // F2 on a row being typed posts it (the base); otherwise it confirms.
    const int tus = aKey;
    // The base runs first and sets the key to 0 when it has used it, as when F2 posts a row. The
    // key is kept in tus beforehand because the call may change it.
    TFRepoHareket::HandleFormKey(aKey);
    if (aKey == 0 || tus != Qt::Key_F2)
        return;
    // Marks F2 as used even when the action is disabled, so nothing further reacts to it.
    aKey = 0;
    if (QAction *a = Button(QStringLiteral("btnSiparisiOnayla")); a && a->isEnabled())
        a->trigger();
}
