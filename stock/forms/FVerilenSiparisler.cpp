/*
 * Shows the order lines of one chosen account, lets some of their values be edited in the grid and
 * deletes lines singly or all at once. Yukle is the one place that fills the grid: choosing an
 * account and both deletions call it directly, while a saved row goes through SatirKaydet, which
 * writes to the service and posts the reload. Each change asks Yetki for the permission before the
 * service is called. FTuslar holds the function keys, which eventFilter hands to the same actions
 * as the buttons.
 */
#include "stock/forms/FVerilenSiparisler.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Cari.h"
#include "data/YetkiManager.h"
#include "stock/SiparisHareketService.h"
#include "stock/StokService.h"
#include "stock/forms/PencereAraclari.h"
#include "stock/forms/SiparisPencereleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// Positions of the grid's columns. The column list in the constructor and the rows built in Yukle
// keep this order; the first seven are printed, and the last two are hidden ids that the code
// reads.
enum TAlan { fBarkod, fUrunAdi, fVerilen, fMalFazlasi, fFiyat, fEczaciKari, fKdv, fId, fStokId };

} // namespace

TFVerilenSiparisler::TFVerilenSiparisler(QWidget *aOwner)
    : TFRepoHareket(aOwner), FService(std::make_unique<TSiparisHareketService>()),
      FSatirlar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FVerilenSiparisler"));
    setWindowTitle(QStringLiteral("Verilen Siparişler"));
    findChild<QWidget *>(QStringLiteral("pnlTop"))->hide();
    for (const char *name : {"btnNew", "btnSave", "btnCancel", "btnSelect", "btnDetail", "btnHelp", "btnSelectAll",
                             "btnSelectNone"})
        if (QAction *a = Button(QString::fromLatin1(name))) {
            a->setVisible(false);
            // The key goes with the button, so a hidden action keeps no shortcut.
            a->setShortcut({});
        }
    Button(QStringLiteral("btnEdit"))->setVisible(true);
    BarManager()->insertAction(Button(QStringLiteral("btnDelete")), Button(QStringLiteral("btnEdit")));
    connect(Button(QStringLiteral("btnEdit")), &QAction::triggered, this, [this] { RunUserAction([this] { btnEditClick(); }); });
    QAction *toplam = AddButton(QStringLiteral("btnVerilenSiparisToplam"), QStringLiteral("Verilen Siparişlerin Toplamı"), false);
    toplam->setToolTip(QStringLiteral("F8"));
    connect(toplam, &QAction::triggered, this, [this] { RunUserAction([this] { btnVerilenSiparisToplamClick(); }); });
    QAction *sil = AddButton(QStringLiteral("btnTumunuSil"), QStringLiteral("Tümünü Sil"), false);
    sil->setToolTip(QStringLiteral("F11"));
    connect(sil, &QAction::triggered, this, [this] { RunUserAction([this] { btnTumunuSilClick(); }); });
    popOzel()->addAction(toplam);
    popOzel()->addAction(sil);
    // The keys are run by eventFilter and are not set as shortcuts of the actions; the tooltips
    // above only tell the user about them.
    FTuslar.Ekle(QKeyCombination(Qt::Key_F8), toplam);
    FTuslar.Ekle(QKeyCombination(Qt::Key_F11), sil);

    auto *ust = new QHBoxLayout(tsFisBilgileri());
    ust->addWidget(new QLabel(QStringLiteral("Hesap Ünvanı"), tsFisBilgileri()));
    sbeCari = new TNorvik_cxSearchButtonEdit(tsFisBilgileri());
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    ust->addWidget(sbeCari, 1);

    using SiparisPencereleri::Sutun;
    // Hidden, yet needed in the model: SatirId reads the line's id, and MevcutGoster and
    // SatirKaydet read the product's.
    TGridColumn id = Sutun("Id", "Kayıt No", false), stokId = Sutun("StokId", "Ürün No", false);
    id.Visible = stokId.Visible = false;
    // The three columns made with true, Verilen, MalFazlasi and Fiyat, are the ones whose values
    // SatirKaydet writes back.
    FSatirlar->Columns() = {Sutun("Barkod", "Barkod", false),      Sutun("UrunAdi", "Ürün Adi", false),
                            Sutun("Verilen", "Verilen", true),     Sutun("MalFazlasi", "Mal Fazlası", true),
                            Sutun("Fiyat", "Fiyat", true, ",0.00"), Sutun("EczaciKari", "Ecz Karı", false),
                            Sutun("Kdv", "Kdv", false),             id,
                            stokId};
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), true, false, false, true, false);
    MasterGrid()->SetDataOptions(false, true, false, false);
    SiparisPencereleri::SatirKaydetmeyeBagla(FSatirlar, [this](int aRow) { SatirKaydet(aRow); });
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int aRow) { RunUserAction([&] { MevcutGoster(aRow); }); });

    auto *alt = new QHBoxLayout(tsAltToplamlar());
    alt->addWidget(new QLabel(QStringLiteral("Stok Mevcudu "), tsAltToplamlar()));
    lblMevcut = new QLabel(QStringLiteral("0"), tsAltToplamlar());
    lblMevcut->setObjectName(QStringLiteral("lblMevcut"));
    alt->addWidget(lblMevcut);
    alt->addStretch();
    pnlMessage = SiparisPencereleri::ToplamPaneli(this, lblToplam, lblAdet);
}

TFVerilenSiparisler::~TFVerilenSiparisler()
{
    // The model and the grid are freed later, as children of the window; cutting them apart first
    // keeps the grid from reaching a model that is already gone.
    MasterGrid()->SetDataSource(nullptr);
}

void TFVerilenSiparisler::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    // The provider is set before Changed is connected, so setting it can't start a load.
    sbeCari->SetProvider(TCariSearchButtonProvider::KendiServisiyle(FService->ObjectManager(), chtDepolar));
    connect(sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] { RunUserAction([this] { Yukle(); }); });
    Button(QStringLiteral("btnPrint"))->setVisible(true);
    Button(QStringLiteral("btnPrint"))->setEnabled(PencereAraclari::RaporOnizlemeVar());
    sbeCari->setFocus();
}

void TFVerilenSiparisler::Yetki(TYetkiAksiyonTipi aAksiyon)
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum());
}

int TFVerilenSiparisler::CariId() const
{
    // An emptied box counts as no account, even if the box still holds the id of the last choice.
    return sbeCari->currentText().isEmpty() ? 0 : sbeCari->CurrentItemId();
}

int TFVerilenSiparisler::SatirId(int aRow) const
{
    // A row outside the list gives 0, which callers take as no line: with three rows, row 2 gives
    // its id, while 3 and the -1 of a missing focus give 0.
    return aRow >= 0 && aRow < FSatirlar->rowCount() ? FSatirlar->Value(aRow, fId).toInt() : 0;
}

void TFVerilenSiparisler::Yukle()
{
    const int cari = CariId();
    // Without an account the listed rows stay as they are; nothing is cleared.
    if (cari <= 0)
        return;
    QList<QVariantList> rows;
    for (const TSiparisHareketService::TVerilenSatir &s : FService->VerilenSiparisSatirlari(cari))
        rows << QVariantList{s.Barkod, s.UrunAdi,    s.Verilen, s.MalFazlasi, s.Fiyat,
                             s.EczaciKari, s.Kdv, s.Id,      s.StokId};
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(SiparisPencereleri::Alanlar(*FSatirlar), std::move(rows)));
    // All rows are brought in before they are counted, so the focus below and the printing work on
    // the whole list.
    FSatirlar->LoadAll();
    if (FSatirlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(0, fVerilen));
    // Called directly because the grid may report no change of focus, as when the list is empty;
    // -1 then sets the stock figure to 0.
    MevcutGoster(FSatirlar->rowCount() > 0 ? 0 : -1);
    InputControlManager()->SetModified(false);
}

void TFVerilenSiparisler::YenidenYukle()
{
    QPointer<TFVerilenSiparisler> self(this);
    // SatirKaydet runs while the model is still saving the row, and Yukle would replace the row
    // source under it. The queued call waits until control is back in the event loop, and the
    // guarded pointer drops it if the window is gone by then.
    QMetaObject::invokeMethod(
        this, [self] { if (self) RunUserAction([&] { self->Yukle(); }); }, Qt::QueuedConnection);
}

void TFVerilenSiparisler::MevcutGoster(int aRow)
{
    const int stok = aRow >= 0 && aRow < FSatirlar->rowCount() ? FSatirlar->Value(aRow, fStokId).toInt() : 0;
    // A row without a product shows 0 and the service isn't asked.
    lblMevcut->setText(SiparisPencereleri::Sayi(stok > 0 ? FService->StokService().GetBakiye(stok) : 0));
}

void TFVerilenSiparisler::btnEditClick()
{
    const QModelIndex i = MasterGrid()->currentIndex();
    if (!i.isValid())
        return;
    // Checked before the editor opens, so no one types values that can't be saved. SatirKaydet
    // checks again when the row is written.
    Yetki(yatDuzelt);
    FSatirlar->Edit(i.row());
    // Editing starts in the Verilen column, whichever cell of the row had the focus.
    MasterGrid()->setCurrentIndex(FSatirlar->index(i.row(), fVerilen));
    MasterGrid()->OpenEditor();
}

void TFVerilenSiparisler::SatirKaydet(int aRow)
{
    // EAbort gives up the save of a row that has no product, before the permission check and the
    // service call.
    if (aRow < 0 || FSatirlar->Value(aRow, fStokId).toInt() <= 0)
        throw EAbort();
    Yetki(yatDuzelt);
    // The line is found by its hidden id, and only the three editable values are passed on.
    FService->SatirDuzelt(SatirId(aRow), FSatirlar->Value(aRow, fVerilen).toDouble(),
                          FSatirlar->Value(aRow, fMalFazlasi).toDouble(), FSatirlar->Value(aRow, fFiyat).toDouble());
    YenidenYukle();
}

void TFVerilenSiparisler::btnDeleteClick()
{
    const int satir = MasterGrid()->currentIndex().row();
    // No focused line, or one without an id, ends here before any question is asked.
    if (SatirId(satir) <= 0)
        return;
    if (!SiparisPencereleri::SilmeOnayi())
        return;
    Yetki(yatSil);
    FService->SatirSil(SatirId(satir));
    // No row is being saved at this point, so the list can be read again at once, unlike in
    // SatirKaydet.
    Yukle();
}

void TFVerilenSiparisler::btnVerilenSiparisToplamClick()
{
    const int cari = CariId();
    if (cari <= 0)
        return;
    // The totals come from the service for the whole account and are not added up from the grid's
    // rows.
    const TSiparisHareketService::TToplam t = FService->Toplam(cari);
    SiparisPencereleri::ToplamiGoster(pnlMessage, lblToplam, lblAdet, t.Tutar, t.Adet,
                                      QStringLiteral("Verilen Sipariş Toplamı"));
}

void TFVerilenSiparisler::btnTumunuSilClick()
{
    const int cari = CariId();
    if (cari <= 0)
        return;
    // The question names the account, and mbNo is handed over with it, as in the other stop
    // question of these windows, so going on takes a deliberate yes.
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[ ") + sbeCari->currentText() + QStringLiteral(" ] carisine ait")
                                       + QStringLiteral("\r\n")
                                       + QStringLiteral("Tüm sipariş kayıtları silinecektir!\r\rDevam etmek istiyor musunuz?"),
                                   mbNo))
        return;
    Yetki(yatSil);
    // Deletes by account and not by the listed rows, so lines added since the last load are
    // included.
    FService->TumunuSil(cari);
    Yukle();
}

void TFVerilenSiparisler::btnPrintClick()
{
    // The printout takes the values as they stand in the grid, without reading the service again.
    // Their order has to match the field names passed to Yazdir below, since the two are paired by
    // position.
    QList<QVariantList> satirlar;
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        satirlar << QVariantList{FSatirlar->Value(r, fBarkod),  FSatirlar->Value(r, fUrunAdi),
                                 FSatirlar->Value(r, fVerilen), FSatirlar->Value(r, fMalFazlasi),
                                 FSatirlar->Value(r, fFiyat),   FSatirlar->Value(r, fEczaciKari),
                                 FSatirlar->Value(r, fKdv)};
    SiparisPencereleri::Yazdir(this, QStringLiteral("TFVerilenSiparisler"), QStringLiteral("VerilenSiparisler"),
                               sbeCari->currentText(),
                               {QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("Verilen"),
                                QStringLiteral("MalFazlasi"), QStringLiteral("Fiyat"), QStringLiteral("EczaciKari"),
                                QStringLiteral("Kdv")},
                               satirlar);
}

// While a row is being edited the function keys are left to the base, so F11 can't start deleting
// everything in the middle of an edit. A key that FTuslar has handled returns true and goes no
// further.
bool TFVerilenSiparisler::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Key presses only: the filter also sees the events of the window's making.
    if (aEvent->type() == QEvent::KeyPress && !FSatirlar->IsEditing() && FTuslar.Calistir(aWatched, aEvent, this))
        return true;
    return TFRepoHareket::eventFilter(aWatched, aEvent);
}
