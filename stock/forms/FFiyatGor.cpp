/*
 * Keeps a list of products with their prices, shows what the customer has to pay and can pass the
 * list to a retail sale or to a report. Scans and the product selector both end in SatirEkle,
 * which writes to the memory table FVeri; the grid shows that table through the model FSatirlar.
 * Code that changes FVeri directly must call Yenile afterwards, which recalculates the amounts,
 * reloads the model and renews the labels. Edits typed into the grid take the other way:
 * SatirOnayla checks them before they are posted, and the state handler then renews the total. The
 * hand-over and the print read their rows from FVeri.
 */
#include "stock/forms/FFiyatGor.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/GrupBase.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/SeriMiadService.h"
#include "stock/StokService.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/providers/KullaniciProvider.h"
#include "ui/MemDataSetRowSource.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"

#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// Fields of the lines, in column order.
enum { fSira, fBarkod, fUrunAdi, fMiktar, fFiyat, fIndirimliFiyat, fTutar, fStokId };

const QString kPara = QStringLiteral(",0.00");

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double yuvarla(double aDeger)
{
    return std::round(aDeger * 100) / 100;
}

// Decimal sign and grouping follow the default locale, so this text is for display and not for
// calculating.
QString paraMetni(double aDeger)
{
    return QLocale().toString(aDeger, 'f', 2);
}


} // namespace

// The serial and user services are built on the object manager of FStokService, so that service
// must be created before them and outlive them.
TFFiyatGor::TFFiyatGor(QWidget *aOwner)
    : TFRepoForm(aOwner), FStokService(std::make_unique<TStokService>()),
      FSeriMiadService(std::make_unique<TSeriMiadService>(FStokService->ObjectManager())),
      FKullaniciService(std::make_unique<TKullaniciService>(FStokService->ObjectManager())),
      FSatirlar(std::make_unique<TGridModel>())
{
    setObjectName(QStringLiteral("FFiyatGor"));
    setWindowTitle(QStringLiteral("Fiyat Gör"));

    // The fields are addressed by position through the enum above, so this order, the enum and the
    // model's columns must change together.
    FVeri.AddField(ftInteger, QStringLiteral("SiraNo"));
    FVeri.AddField(ftString, QStringLiteral("Barkod"));
    FVeri.AddField(ftString, QStringLiteral("UrunAdi"));
    FVeri.AddField(ftFloat, QStringLiteral("Miktar"));
    FVeri.AddField(ftFloat, QStringLiteral("Fiyat"));
    FVeri.AddField(ftFloat, QStringLiteral("IndirimliFiyat"));
    FVeri.AddField(ftFloat, QStringLiteral("Tutar"));
    FVeri.AddField(ftInteger, QStringLiteral("StokId"));

    // Above: the barcode field and "Ürün Seç".
    FedtBarkod = new QLineEdit(this);
    FedtBarkod->setObjectName(QStringLiteral("edtBarkod"));
    FbtnUrunSec = new QPushButton(QStringLiteral("Ürün Seç"), this);
    FbtnUrunSec->setObjectName(QStringLiteral("btnUrunSec"));
    FbtnYazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    FbtnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Barkod"), this));
    ust->addWidget(FedtBarkod, 1);
    ust->addWidget(FbtnUrunSec);
    ust->addWidget(FbtnYazdir);

    FGrid = new kalmora::ui::TNorvik_cxGrid(this);
    FGrid->setObjectName(QStringLiteral("cxGrid"));
    FGrid->SetDataSource(FSatirlar.get());
    kalmora::ui::TDevExpressGridProperties *properties =
        kalmora::ui::TDevExpressGridProperties::Prepare(FGrid, false, false, false, true, false, false);
    // Delete removes the line only while no cell is being edited; during an edit the key has to
    // keep its meaning for the text.
    properties->OnKeyDown = [this](QKeyEvent *aEvent) {
        if (aEvent->key() == Qt::Key_Delete && aEvent->modifiers() == Qt::NoModifier && !FSatirlar->IsEditing()) {
            SatirSil();
            aEvent->accept();
        }
    };
    FGrid->SetDataOptions(false, true, false, false);
    FpopOzel = new kalmora::ui::TNorvik_cxPopupMenu(this);
    FpopOzel->setObjectName(QStringLiteral("popOzel"));
    FpopOzel->SetDataActions({});
    const QList<QAction *> eylemler = RecordActionLinks::Link(FpopOzel, PencereAraclari::UrunEylemleri());
    // Runs before each opening of the menu: the focused product is published first, and the
    // actions are enabled only if there is one. Returning true lets the menu open in both cases.
    FpopOzel->BeforePopup = [this, eylemler](QObject *) {
        const bool urunVar = PublishContext();
        for (QAction *a : eylemler)
            a->setEnabled(urunVar);
        return true;
    };
    FGrid->PopupMenu = FpopOzel;

    // Below: the total, the focused line's product, the two actions.
    FlblOdenecek = new QLabel(this);
    FlblOdenecek->setObjectName(QStringLiteral("lblOdenecek"));
    FlblMevcut = new QLabel(this);
    FlblMevcut->setObjectName(QStringLiteral("lblMevcut"));
    FlblYeri = new QLabel(this);
    FlblYeri->setObjectName(QStringLiteral("lblYeri"));
    FlblFiyatTarihi = new QLabel(this);
    FlblFiyatTarihi->setObjectName(QStringLiteral("lblFiyatTarihi"));
    FbtnPerakendeyeAktar = new QPushButton(QStringLiteral("(F2) Perakendeye Aktar"), this);
    FbtnPerakendeyeAktar->setObjectName(QStringLiteral("btnPerakendeyeAktar"));
    FbtnTemizle = new QPushButton(QStringLiteral("(F3) Temizle"), this);
    FbtnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    // Clicking one of these buttons leaves the keyboard focus where it was, so a scanner's input
    // does not end up on a button.
    for (QPushButton *b : {FbtnUrunSec, FbtnYazdir, FbtnPerakendeyeAktar, FbtnTemizle})
        b->setFocusPolicy(Qt::NoFocus);
    auto *alt = new QGridLayout;
    alt->addWidget(new QLabel(QStringLiteral("Hastanın Ödeyeceği Tutar"), this), 0, 0);
    alt->addWidget(FlblOdenecek, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Mevcut"), this), 1, 0);
    alt->addWidget(FlblMevcut, 1, 1);
    alt->addWidget(new QLabel(QStringLiteral("Yeri"), this), 2, 0);
    alt->addWidget(FlblYeri, 2, 1);
    alt->addWidget(new QLabel(QStringLiteral("Fiyat Tarihi"), this), 3, 0);
    alt->addWidget(FlblFiyatTarihi, 3, 1);
    alt->setColumnStretch(2, 1);
    alt->addWidget(FbtnPerakendeyeAktar, 0, 3, 2, 1);
    alt->addWidget(FbtnTemizle, 2, 3, 2, 1);

    // The user question of the retail hand-over, shown as a dialog when asked.
    FpnlKullanici = new QWidget(this);
    FpnlKullanici->setObjectName(QStringLiteral("pnlKullanici"));
    FlcbKullanici = new TNorvik_cxEntityComboBox(FpnlKullanici);
    FlcbKullanici->setObjectName(QStringLiteral("lcbKullanici"));
    FlcbKullanici->SetProvider(std::make_shared<TKullaniciProvider>(*FKullaniciService), false, false);
    FlcbKullanici->SetEditButtonVisible(false);
    auto *kullanici = new QHBoxLayout(FpnlKullanici);
    kullanici->addWidget(new QLabel(QStringLiteral("Kullanıcı"), FpnlKullanici));
    kullanici->addWidget(FlcbKullanici, 1);
    FpnlKullanici->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ust);
    layout->addWidget(FGrid, 1);
    layout->addLayout(alt);

    FSatirlar->Columns() = {TGridColumn::Of(QStringLiteral("SiraNo"), QStringLiteral("Sıra")),
                            TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod")),
                            TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")),
                            TGridColumn::Of(QStringLiteral("Miktar"), QStringLiteral("Miktar")),
                            TGridColumn::Of(QStringLiteral("Fiyat"), QStringLiteral("Fiyat")),
                            TGridColumn::Of(QStringLiteral("IndirimliFiyat"), QStringLiteral("İndirimli Fiyat")),
                            TGridColumn::Of(QStringLiteral("Tutar"), QStringLiteral("Tutar")),
                            TGridColumn::Of(QStringLiteral("StokId"), QString())};
    // Quantity and discounted price are missing from this list on purpose: they are the two
    // columns the user may type in.
    for (int c : {fSira, fBarkod, fUrunAdi, fFiyat, fTutar, fStokId})
        FSatirlar->Column(c).ReadOnly = true;
    for (int c : {fSira, fStokId})
        FSatirlar->Column(c).Focusable = false;
    FSatirlar->Column(fStokId).Visible = false;
    for (int c : {fMiktar, fFiyat, fIndirimliFiyat, fTutar})
        FSatirlar->Column(c).DisplayFormat = kPara;
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemDataSetRowSource>(FVeri));
    FGrid->ApplyColumnProperties();
    // The line number is short; the product's name takes the room left
    // (again after each reset of the lines, which resets the header).
    const auto sutunlar = [this] {
        QHeaderView *header = FGrid->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionResizeMode(fUrunAdi, QHeaderView::Stretch);
        FGrid->setColumnWidth(fSira, 40);
        for (int c : {fMiktar, fFiyat, fIndirimliFiyat, fTutar})
            FGrid->setColumnWidth(c, 90);
        FGrid->setColumnWidth(fBarkod, 120);
    };
    sutunlar();
    connect(FSatirlar.get(), &QAbstractItemModel::modelReset, FGrid, sutunlar); // not once the grid is gone
    // Every post of a line passes the checks and takes its amount.
    FSatirlar->BeforePost = [this, check = FSatirlar->BeforePost] { return (!check || check()) && SatirOnayla(); };
    // After a line was posted the total follows and the next scan can come.
    connect(FSatirlar.get(), &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        // A return to browsing counts only after SatirOnayla accepted a line. Without the flag, an
        // edit that was given up would also clear the barcode field and take the focus.
        if (aState != TDataSetState::dsBrowse || !FSatirYazildi)
            return;
        FSatirYazildi = false;
        ToplamGoster();
        BarkodaDon();
    });
    connect(FGrid, &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this](int aRow) { OdakDegisti(aRow); });

    kalmora::ui::TKarekodOkuyucu *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(FedtBarkod);
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this,
            [this](const TKarekod &aKod) { RunUserAction([this, aKod] { BarkodOku(aKod); }); });
    connect(FbtnUrunSec, &QPushButton::clicked, this, [this] { RunUserAction([this] { UrunSec(); }); });
    connect(FbtnTemizle, &QPushButton::clicked, this, [this] { RunUserAction([this] { Temizle(); }); });
    connect(FbtnPerakendeyeAktar, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { PerakendeyeAktar(); }); });
    connect(FbtnYazdir, &QPushButton::clicked, this, [this] { RunUserAction([this] { Yazdir(); }); });
    ToplamGoster();
    resize(900, 520);
}

// Qt deletes child widgets in the base class destructor, which runs after members such as
// FSatirlar are already destroyed. Deleting the grid by hand here avoids a grid that still points
// to a dead model.
TFFiyatGor::~TFFiyatGor()
{
    // The grid goes before the model it shows.
    delete FGrid;
    FSatirlar->Close();
}

// An exception must not leave a Qt slot, so the button, key and scan handlers run through here. It
// also catches the EAbort of KullaniciSor, which is how a cancelled question stops the hand-over.
void TFFiyatGor::RunUserAction(const std::function<void()> &aAction)
{
    try {
        aAction();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

void TFFiyatGor::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // The set-up below is done at the first show only; showing the window again keeps the user
    // chosen meanwhile.
    if (FShown)
        return;
    FShown = true;
    if (const TKullanici *k = TAppManager::GetInstance().AktifKullanici())
        FlcbKullanici->ChangeSelectedItem(k->Id());
    // The retail sale and the preview belong to later libraries: offered once they are there.
    FbtnPerakendeyeAktar->setEnabled(TWindowRegistry::Instance().IsRegistered(PerakendeSatisPenceresi()));
    FbtnYazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
    FedtBarkod->setFocus();
}

// --- lines ------------------------------------------------------------------------

int TFFiyatGor::SatirBul(const QString &aAnahtar) const
{
    // Compares the whole key exactly. A pack line holds its full scanned text here, so a plain
    // barcode does not match it even when the product is the same.
    for (int r = 0; r < FVeri.RecordCount(); ++r)
        if (FVeri.Value(r, fBarkod).toString() == aAnahtar)
            return r;
    return -1;
}

// For an unknown barcode the text stays in the field but selected, so the next scan replaces it,
// and the result is false.
bool TFFiyatGor::BarkodOku(const TKarekod &aKod)
{
    TStok *stok = FStokService->GetByBarkodWithFirst(aKod.Barkod);
    if (!stok) {
        FedtBarkod->selectAll();
        return false;
    }
    QString anahtar = aKod.Barkod;
    // A pack whose serial is in stock is a line of its own.
    if (!aKod.SeriNo.isEmpty()) {
        // Only a serial that is in stock makes the full scanned text the key. An unknown serial,
        // or one with another state, falls back to the barcode and so raises the product's
        // ordinary line.
        const TSeriMiad *seri = FSeriMiadService->FindSeriByStokIdSeriNo(stok->Id(), aKod.SeriNo);
        if (seri && seri->SonDurumu() == smdtStokta)
            anahtar = aKod.Metin;
    }
    SatirEkle(stok, anahtar);
    BarkodaDon();
    return true;
}

// One key has one line: scanning the same barcode three times gives a single line with quantity 3.
// A new line starts with quantity 1.
void TFFiyatGor::SatirEkle(TStok *aStok, const QString &aAnahtar)
{
    const QString anahtar = aAnahtar.trimmed();
    int satir = SatirBul(anahtar);
    if (satir >= 0) {
        FVeri.SetValue(satir, fMiktar, FVeri.Value(satir, fMiktar).toDouble() + 1);
    } else {
        // The price in force now is looked up for a new line only. Raising an existing line keeps
        // its price and any discounted price the user typed.
        const double fiyat =
            FStokService->StokFiyatService().FiyatDegeri(aStok->Id(), sfytSatis, QDateTime::currentDateTime());
        FVeri.Append();
        satir = FVeri.RecordCount() - 1;
        FVeri.SetValue(satir, fBarkod, anahtar);
        FVeri.SetValue(satir, fUrunAdi, aStok->UrunAdi());
        FVeri.SetValue(satir, fMiktar, 1.0);
        FVeri.SetValue(satir, fFiyat, fiyat);
        // The discounted price starts equal to the price, which SatirKontrol accepts, so an
        // untouched line can be posted.
        FVeri.SetValue(satir, fIndirimliFiyat, fiyat);
        FVeri.SetValue(satir, fStokId, aStok->Id());
    }
    Yenile(FVeri.RecordCount() - 1);
}

// Brings everything derived up to date after a direct change of FVeri. Amounts use the discounted
// price: 3 pieces at 12.35 give 37.05. Line numbers are given anew from 1, which closes the gap
// left by a deleted line. A negative aOdak sets no focus.
void TFFiyatGor::Yenile(int aOdak)
{
    for (int r = 0; r < FVeri.RecordCount(); ++r) {
        FVeri.SetValue(r, fTutar,
                       yuvarla(FVeri.Value(r, fMiktar).toDouble() * FVeri.Value(r, fIndirimliFiyat).toDouble()));
        FVeri.SetValue(r, fSira, r + 1);
    }
    // The model has to be reloaded completely before the focus is set, because the check below
    // relies on its row count covering the new lines.
    FSatirlar->Refresh();
    FSatirlar->LoadAll();
    if (aOdak >= 0 && aOdak < FSatirlar->rowCount()) {
        // Keeps the current column but never goes left of the barcode, since the line number
        // cannot take the focus. With no current cell the column is -1, which becomes fBarkod.
        const int sutun = std::max(FGrid->currentIndex().column(), int(fBarkod));
        FGrid->setCurrentIndex(FSatirlar->index(aOdak, sutun));
    }
    // Called directly because the row number can stay the same while another product moves into
    // it, for example after deleting a line in the middle.
    OdakDegisti(FGrid->currentIndex().row());
    ToplamGoster();
}

// Recalculates with the focus kept on its present line, and empties the barcode field without
// moving the focus there.
void TFFiyatGor::Hesapla()
{
    Yenile(FGrid->currentIndex().row());
    FedtBarkod->clear();
}

// Adds the amounts that are already rounded per line, so the total agrees with the lines shown.
// The rounding at the end removes the small binary remainders of the addition.
void TFFiyatGor::ToplamGoster()
{
    double toplam = 0;
    for (int r = 0; r < FVeri.RecordCount(); ++r)
        toplam += FVeri.Value(r, fTutar).toDouble();
    FlblOdenecek->setText(paraMetni(yuvarla(toplam)));
}

void TFFiyatGor::BarkodaDon()
{
    FedtBarkod->clear();
    FedtBarkod->setFocus();
}

void TFFiyatGor::Temizle()
{
    // An open edit is dropped first, because its row is about to disappear from the table.
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
    FVeri.Clear();
    Yenile(-1);
    BarkodaDon();
}

void TFFiyatGor::SatirSil()
{
    const int row = FGrid->currentIndex().row();
    if (row < 0 || row >= FVeri.RecordCount())
        return;
    FVeri.Delete(row);
    // The focus stays at the same position, or moves up if the last line went: of three lines,
    // deleting row 2 focuses row 1. Deleting the only line gives -1, which means no focus.
    Yenile(std::min(row, FVeri.RecordCount() - 1));
    BarkodaDon();
}

// Throws with the message for the user at the first broken rule. The negated comparisons also
// refuse a value that is not a number. A discounted price equal to the price is allowed: 2, 10, 10
// passes, while 2, 10, 10.5 is refused.
void TFFiyatGor::SatirKontrol(double aMiktar, double aFiyat, double aIndirimliFiyat)
{
    if (!(aMiktar > 0))
        throw Exception(QStringLiteral("Miktar 0 veya daha küçük olamaz!"));
    if (!(aIndirimliFiyat > 0))
        throw Exception(QStringLiteral("İndirimli Fiyat 0 veya daha küçük olamaz!"));
    if (aIndirimliFiyat > aFiyat)
        throw Exception(QStringLiteral("İndirimli Fiyat, Fiyattan büyük olamaz!"));
}

// Decides whether an edited line may be posted. The message of SatirKontrol is shown right here
// and turned into false, so the exception does not travel through the model's post.
bool TFFiyatGor::SatirOnayla()
{
    const int row = FSatirlar->EditRow();
    try {
        const double miktar = FSatirlar->Value(row, fMiktar).toDouble();
        const double indirimli = FSatirlar->Value(row, fIndirimliFiyat).toDouble();
        SatirKontrol(miktar, FSatirlar->Value(row, fFiyat).toDouble(), indirimli);
        // The amount is set before the post goes on, so it is stored together with the values it
        // was calculated from.
        FSatirlar->SetValue(fTutar, yuvarla(miktar * indirimli));
        FSatirYazildi = true;
        return true;
    } catch (...) {
        kalmora::ui::ShowHandlerException();
        return false;
    }
}

// Changes the focused line by aFark without opening an edit; an edit in progress is left alone.
void TFFiyatGor::MiktarDegistir(int aFark)
{
    const int row = FGrid->currentIndex().row();
    if (row < 0 || row >= FVeri.RecordCount() || FSatirlar->IsEditing())
        return;
    const double miktar = FVeri.Value(row, fMiktar).toDouble() + aFark;
    // Minus cannot bring a line to zero: at quantity 1 it does nothing, and removing the line is
    // left to SatirSil.
    if (miktar <= 0)
        return;
    FVeri.SetValue(row, fMiktar, miktar);
    Yenile(FVeri.RecordCount() - 1);
}

void TFFiyatGor::UrunSec()
{
    const std::shared_ptr<TSelectionResult<int>> secim =
        TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
    // Closing the selector without a choice changes nothing. Of several chosen products only the
    // first is taken.
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    TStok *stok = FStokService->GetById(secim->SelectedItems().first());
    if (!stok)
        return;
    // The product's first barcode is the key, so a line already scanned with that barcode is
    // raised instead of doubled.
    SatirEkle(stok, stok->Barkod1());
    FedtBarkod->clear();
    // Unlike after a scan, the focus goes to the quantity column of the grid, where the user can
    // type the number of pieces.
    FGrid->setFocus();
    FGrid->setCurrentIndex(FSatirlar->index(FSatirlar->rowCount() - 1, fMiktar));
}

// --- the focused line ----------------------------------------------------------------

TStok *TFFiyatGor::AnahtarinUrunu(const QString &aAnahtar, QString *aBarkod)
{
    // A line's key is either a plain barcode or the full text of a pack, and parsing yields the
    // barcode for both. aBarkod is filled even when no product is found for it.
    const TKarekod kod = TKarekod::Tampondan(aAnahtar);
    if (aBarkod)
        *aBarkod = kod.Barkod;
    return kod.Barkod.isEmpty() ? nullptr : FStokService->GetByBarkodWithFirst(kod.Barkod);
}

// Empties the labels first, so a product without a shelf or a price shows blanks and not the data
// of the line before. Errors are shown here because this also runs from the grid's focus signal
// and inside Yenile, whose remaining steps must still be carried out.
void TFFiyatGor::OdakDegisti(int aRow)
{
    FlblMevcut->clear();
    FlblYeri->clear();
    FlblFiyatTarihi->clear();
    if (aRow < 0 || aRow >= FVeri.RecordCount())
        return;
    try {
        TStok *stok = AnahtarinUrunu(FVeri.Value(aRow, fBarkod).toString());
        if (!stok)
            return;
        FlblMevcut->setText(QLocale().toString(FStokService->GetBakiye(stok->Id()), 'f', 2));
        if (const TStokRaf *raf = stok->Rafi())
            FlblYeri->setText(raf->Aciklama());
        if (const TStokFiyat *fiyat = FStokService->FiyatGetir(stok, sfytSatis, QDateTime::currentDateTime()))
            FlblFiyatTarihi->setText(QLocale().toString(fiyat->IslemTarihi().date(), QStringLiteral("dd.MM.yyyy")));
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

// Writes the focused product into the global context list. On false nothing was written and the
// list still holds its earlier values, so the caller has to respect the result.
bool TFFiyatGor::PublishContext()
{
    const int row = FGrid->currentIndex().row();
    if (row < 0 || row >= FVeri.RecordCount())
        return false;
    TStok *stok = FStokService->GetById(FVeri.Value(row, fStokId).toInt());
    if (!stok)
        return false;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stok->Id()));
    context.SetValue(QStringLiteral("StokBarkod"), stok->Barkod1());
    context.SetValue(QStringLiteral("StokAdi"), stok->UrunAdi());
    return true;
}

// --- retail hand-over and print -------------------------------------------------------

QStringList TFFiyatGor::PerakendeSatirlari() const
{
    // Builds the lines as key=quantity|price. Without grouping signs 1234.5 is written as 1234,50
    // under a Turkish locale, not as 1.234,50.
    QLocale yerel = QLocale();
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList satirlar;
    for (int r = 0; r < FVeri.RecordCount(); ++r) {
        const QString anahtar = FVeri.Value(r, fBarkod).toString();
        // The hand-over uses whole pieces: 2.4 becomes 2 and 2.5 becomes 3.
        const int miktar = int(std::lround(FVeri.Value(r, fMiktar).toDouble()));
        const QString fiyat = yerel.toString(FVeri.Value(r, fIndirimliFiyat).toDouble(), 'f', 2);
        const QString barkod = TKarekod::Tampondan(anahtar).Barkod;
        // A pack's full text stands for one single pack. With key K, barcode B, quantity 3 and
        // price 10, the line is split into K=1 and B=2|10,00; a plain barcode with quantity 3
        // stays one line, B=3|10,00.
        if (miktar == 1 || anahtar == barkod) {
            satirlar << QStringLiteral("%1=%2|%3").arg(anahtar).arg(miktar).arg(fiyat);
        } else {
            satirlar << anahtar + QStringLiteral("=1");
            satirlar << QStringLiteral("%1=%2|%3").arg(barkod).arg(miktar - 1).arg(fiyat);
        }
    }
    return satirlar;
}

// Joins the lines with commas and quotes a line that contains a space, a comma or a quote,
// doubling the quotes inside. A price with a decimal comma needs this: A=2|12,50 becomes
// "A=2|12,50" and is not split at its own comma.
QString TFFiyatGor::VirgulluMetin(const QStringList &aSatirlar)
{
    QStringList parcalar;
    for (const QString &s : aSatirlar) {
        if (s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')))
            parcalar << QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) +
                            QLatin1Char('"');
        else
            parcalar << s;
    }
    return parcalar.join(QLatin1Char(','));
}

int TFFiyatGor::KullaniciSor()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Kullanıcı Seçimi"));
    auto *layout = new QVBoxLayout(&dialog);
    // The panel is only lent to the dialog. A dialog deletes its children when it is destroyed at
    // the end of this method, so the panel has to go back to the window before any way out,
    // including the throw below.
    FpnlKullanici->setParent(&dialog);
    layout->addWidget(FpnlKullanici);
    // Needed because a widget is hidden by setParent, and this one was hidden already.
    FpnlKullanici->show();
    auto *sec = new QPushButton(QStringLiteral("&Seç"), &dialog);
    sec->setObjectName(QStringLiteral("btnSec"));
    sec->setDefault(true);
    auto *vazgec = new QPushButton(QStringLiteral("&Vazgeç"), &dialog);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(sec);
    butonlar->addWidget(vazgec);
    layout->addLayout(butonlar);
    connect(sec, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, &dialog, &QDialog::reject);
    FlcbKullanici->setFocus();
    const int sonuc = dialog.exec();
    // The panel stays the window's.
    FpnlKullanici->hide();
    FpnlKullanici->setParent(this);
    // Cancelling aborts the whole hand-over, not just the choice of user: the exception passes
    // through PerakendeyeAktar, so the window and its lines stay.
    if (sonuc != QDialog::Accepted)
        throw EAbort();
    // No selection gives 0, the same value that is passed on when the question is switched off.
    return std::max(0, FlcbKullanici->GetSelectedItemId());
}

void TFFiyatGor::PerakendeyeAktar()
{
    // An open edit is posted first so that its values are part of the hand-over. If the check
    // refuses them, everything stops here and the line can be corrected.
    if (FSatirlar->IsEditing() && !FSatirlar->Post())
        return;
    const QStringList satirlar = PerakendeSatirlari();
    int kullaniciId = 0;
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        p && p->PerakendeKullaniciSec)
        kullaniciId = KullaniciSor();
    if (!satirlar.isEmpty()) {
        // Checked again although the button is disabled without the sale window: the button's
        // state is set at the first show only, and this method does not look at it. The early
        // return keeps the window and its lines.
        if (!TWindowRegistry::Instance().IsRegistered(PerakendeSatisPenceresi())) {
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 TWindowRegistry::NotRegisteredMessage(PerakendeSatisPenceresi()));
            return;
        }
        TFRepoHareket::Execute(PerakendeSatisPenceresi(), Owner(), 0, false, false,
                               {{QStringLiteral("BarkodList"), VirgulluMetin(satirlar)},
                                {QStringLiteral("KullaniciId"), kullaniciId}});
    }
    // Also reached with an empty list: no sale is opened then, and the window just closes.
    CloseWindow();
}

// Copies the lines into plain values, one row for each line. A pack is not split here as it is for
// the hand-over.
QList<TFiyatGorPrintDto> TFFiyatGor::YazdirmaSatirlari() const
{
    QList<TFiyatGorPrintDto> satirlar;
    for (int r = 0; r < FVeri.RecordCount(); ++r)
        satirlar << TFiyatGorPrintDto{FVeri.Value(r, fBarkod).toString(),
                                      FVeri.Value(r, fUrunAdi).toString(),
                                      int(std::lround(FVeri.Value(r, fMiktar).toDouble())),
                                      FVeri.Value(r, fFiyat).toDouble(),
                                      FVeri.Value(r, fIndirimliFiyat).toDouble(),
                                      FVeri.Value(r, fTutar).toDouble()};
    return satirlar;
}

void TFFiyatGor::Yazdir()
{
    const QList<TFiyatGorPrintDto> satirlar = YazdirmaSatirlari();
    if (satirlar.isEmpty())
        return;
    // The fields here and the values appended below are matched by position, so both must keep the
    // same order.
    TRaporVeriSeti veri{QStringLiteral("Fiş Hareketleri"),
                        {{QStringLiteral("Barkod"), QMetaType::QString, 0},
                         {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                         {QStringLiteral("Miktar"), QMetaType::Int, 0},
                         {QStringLiteral("Fiyat"), QMetaType::Double, 0},
                         {QStringLiteral("IndirimliFiyat"), QMetaType::Double, 0},
                         {QStringLiteral("Tutar"), QMetaType::Double, 0}},
                        {}};
    for (const TFiyatGorPrintDto &s : satirlar)
        veri.Satirlar << QVariantList{s.Barkod, s.UrunAdi, s.Miktar, s.Fiyat, s.IndirimliFiyat, s.Tutar};
    QList<TRaporVeriSeti> veriSetleri{veri};
    PencereAraclari::RaporOnizle(this, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFFiyatGor")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
                                  {QStringLiteral("AskForTasarimAdi"), true}});
}

// --- keys -----------------------------------------------------------------------------

void TFFiyatGor::HandleFormKey(int &aKey)
{
    // The base class sees the key first. Setting aKey to 0 marks it as used up, and a key the base
    // already set to 0 falls through to the default case.
    TFRepoForm::HandleFormKey(aKey);
    switch (aKey) {
    case Qt::Key_F2:
        aKey = 0;
        // F2 follows the state of the button, but the key is used up even when the button is
        // disabled.
        if (FbtnPerakendeyeAktar->isEnabled())
            RunUserAction([this] { PerakendeyeAktar(); });
        return;
    case Qt::Key_F3:
        aKey = 0;
        RunUserAction([this] { Temizle(); });
        return;
    case Qt::Key_Insert:
        aKey = 0;
        RunUserAction([this] { UrunSec(); });
        return;
    case Qt::Key_Escape:
        aKey = 0;
        CloseWindow();
        return;
    default:
        return;
    }
}

void TFFiyatGor::HandleGridPlusMinus(int &aKey, bool &aHandled)
{
    // While a cell is being edited the key stays unhandled, so plus and minus can reach the editor
    // as typed characters.
    if (FSatirlar->IsEditing() || FGrid->ActiveEditor())
        return;
    aHandled = true;
    // Any key other than Key_Plus counts as minus, so the caller should pass only these two.
    MiktarDegistir(aKey == Qt::Key_Plus ? 1 : -1);
}
