/*
 * Drives the window that lists prescription sales, filters them, shows the focused one's lines and
 * packs, and runs commands on the focused or marked ones. The first showEvent prepares the filters
 * and calls LoadBrowseList, which has Filtre turn the controls into a query, reads the rows
 * through the shared receteService and rebuilds the grid. A focus change then runs ReceteOdakta
 * and SatirOdakta, leaving the focused prescription loaded in the service, where some commands
 * pick it up through Entity. Commands over several rows walk them with IsaretlileriGez.
 * FGosterildi and skipLoadBrowseList hold back loading while the controls are being set.
 */
#include "prescription/forms/FReceteSec.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/GrupBase.h"
#include "data/ResmiFatura.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"
#include "data/YetkiManager.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteService.h"
#include "stock/OkcTools.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EnumerationProviders.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/RecordActionLinks.h"
#include "ui/ToolsControls.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/EntityProviders.h"
#include "ui/providers/KullaniciProvider.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// Permission key of this section. showEvent applies its rights to the form and btnDeleteClick
// checks the delete right under the same key, so the two have to keep sharing one value.
const QString kBolum = QStringLiteral("satışlar.reçetelisatışlar");

// Formats an amount for the read-only fields in Turkish notation whatever the system locale is:
// 1234.5 gives 1.234,50. Sums are done on the doubles, so this text must not be parsed back.
QString Para(double aValue)
{
    return QLocale(QLocale::Turkish).toString(aValue, 'f', 2);
}

// Reads a truth value from a result row whatever form it comes in: a stored T, a bool (which
// QVariant turns into "true") or the number 1. The comparison is case-sensitive, and a null or
// anything else counts as false.
bool Evet(const QVariant &aValue)
{
    const QString s = aValue.toString();
    return s == QLatin1String("T") || s == QLatin1String("true") || s == QLatin1String("1");
}

// The list's fields: shown ones first in their order, then those the
// commands read.
struct TKolon {
    // Name under which the commands ask for the value through Alan and OdakAlan; renaming it here
    // means renaming it at those calls too.
    const char *Alan;
    // UTF-8 caption, hence fromUtf8 in LoadBrowseList, while the field name is read as Latin-1.
    const char *Baslik;
    // True gives the column the two-decimal amount format.
    bool Para;
};
// The position in this table is the contract: LoadBrowseList builds each row as a plain list of
// values in exactly this order, and visibility is decided by index. A field added or moved here
// needs the same change in that value list, in kGorunenSon and in the index constants below.
const TKolon kKolonlar[] = {
    {"ID", "", false},
    {"CreationTime", "Kayıt Tarihi", false},
    {"ReceteTarihi", "Reçete Tarihi", false},
    {"No", "Fiş Numarası", false},
    {"AlisTarihi", "Alış Tarihi", false},
    {"IslemNo", "İşlem No", false},
    {"HastaAdi", "Hasta Adı", false},
    {"TcKimlikNo", "Tc.Kimlik No", false},
    {"DefterNo", "Defter No", false},
    {"RecHastaTipiStr", "H", false},
    {"ReceteTuruStr", "R", false},
    {"FiyatFarkiToplam", "Fiyat Farkı", true},
    {"IlacKatPayiToplam", "HKP", true},
    {"RecBrutToplam", "Recete Tutar", true},
    {"TeslimAdiSoyadi", "Teslim Adı", false},
    {"Kullanici", "Kullanıcı", false},
    {"ItsDurum", "Its Durum", false},
    {"CetasGonderildi", "CETAS Durum", false},
    {"OkcStateStr", "OKC Durumu", false},
    // not shown
    {"HastaId", "", false},
    {"KurumAdi", "", false},
    {"KurumId", "", false},
    {"EReceteNo", "", false},
    {"SgkRecetesi", "", false},
    {"Raporlu", "", false},
    {"RecHastaTipi", "", false},
    {"ReceteTuru", "", false},
    {"OdenecekTutar", "", false},
    {"MuayeneKatilimElden", "", false},
    {"RecKatilimElden", "", false},
    {"HkpHastadan", "", false},
    {"CetasRecetesi", "", false},
    {"OkcState", "", false},
    {"ReceteAltTuru", "", false},
};
// Index of the last column that may show. LoadBrowseList makes 2 to 18 visible, so ID (0) and
// CreationTime (1) stay hidden although they lead the table, and so does everything from HastaId
// (19) on.
constexpr int kGorunenSon = 18; // "OKC Durumu"
// Positions in kKolonlar of columns addressed by number. The two state columns are looked up this
// way to switch them off when their feature is not in use, so these values have to follow any
// shift in the table.
enum { cCreationTime = 1, cOkcStateStr = 18, cCetasGonderildi = 17 };

// Adds one captioned, read-only field to the bottom panel. A logical column takes two grid
// columns, label then field, so aColumn 3 lands in grid columns 6 and 7. The parent widget owns
// both controls.
QLineEdit *AltAlan(QWidget *aParent, QGridLayout *aLayout, int aRow, int aColumn, const char *aName,
                   const QString &aCaption)
{
    auto *e = new QLineEdit(aParent);
    e->setObjectName(QString::fromLatin1(aName));
    e->setReadOnly(true);
    // Keeps the keyboard focus out of the display fields, so tabbing stays among the controls that
    // can be used.
    e->setFocusPolicy(Qt::NoFocus);
    auto *l = new QLabel(aCaption, aParent);
    aLayout->addWidget(l, aRow, aColumn * 2);
    aLayout->addWidget(e, aRow, aColumn * 2 + 1);
    return e;
}

// Builds a single-choice box whose item data equals the item's index. Filtre casts the current
// index straight to an enum for several of these boxes, so the captions have to be passed in the
// order of the enum's values.
QComboBox *TekSecim(QWidget *aParent, const char *aName, const QStringList &aItems)
{
    auto *c = new QComboBox(aParent);
    c->setObjectName(QString::fromLatin1(aName));
    for (int i = 0; i < aItems.size(); ++i)
        c->addItem(aItems.at(i), i);
    return c;
}

// Builds a box with several tick marks and no items yet; those come later from SetProvider and
// LoadItems. With nothing ticked it reads "Hepsi", so an empty selection stands for no
// restriction.
TNorvik_cxEntityCheckComboBox *CokluSecim(QWidget *aParent, const char *aName)
{
    auto *c = new TNorvik_cxEntityCheckComboBox(aParent);
    c->setObjectName(QString::fromLatin1(aName));
    c->SetEmptySelectionText(QStringLiteral("Hepsi"));
    return c;
}

// Ticked items as the integers the filter takes. An empty result means nothing is ticked, and a
// value that is not a number would come out as 0.
QList<int> Isaretliler(const TNorvik_cxEntityCheckComboBox *aBox)
{
    QList<int> r;
    for (const QVariant &v : aBox->GetSelectedItems())
        r << v.toInt();
    return r;
}

} // namespace

// Builds the controls, grids and menus and wires them, but loads no data: LoadBrowseList returns
// at once until FGosterildi is set by the first show. The providers, saved dates and feature
// switches are likewise left to showEvent.
TFReceteSec::TFReceteSec(QWidget *aOwner) : TFRepoSecim(aOwner)
{
    setObjectName(QStringLiteral("FReceteSec"));
    setWindowTitle(QStringLiteral("Reçete Seçim"));
    skipLoadBrowseList = false;
    receteService = std::make_unique<TReceteService>();
    dsDetail = new TGridModel(this);
    dsSeriMiadHareket = new TGridModel(this);

    FiltreCubugunuKur();

    // --- lines, packs and the bottom panel -----------------------------------------------------
    auto *alt = qobject_cast<QVBoxLayout *>(pnlClientBottom()->layout());
    // A widget can hold one layout at a time, so a layout of another kind has to be deleted before
    // the vertical one can be installed. Deleting a null pointer does nothing, which covers a
    // panel that has no layout.
    if (!alt) {
        delete pnlClientBottom()->layout();
        alt = new QVBoxLayout(pnlClientBottom());
    }
    alt->setContentsMargins(0, 0, 0, 0);
    pcAdditionalInfoBottom()->hide();
    auto *split = new QSplitter(Qt::Horizontal, pnlClientBottom());
    DetailGridView = new kalmora::ui::TNorvik_cxGrid(split);
    DetailGridView->setObjectName(QStringLiteral("DetailGridView"));
    SeriGridView = new kalmora::ui::TNorvik_cxGrid(split);
    SeriGridView->setObjectName(QStringLiteral("SeriGridView"));
    split->addWidget(DetailGridView);
    split->addWidget(SeriGridView);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    alt->addWidget(split, 1);
    kalmora::ui::TDevExpressGridProperties::Prepare(DetailGridView);
    kalmora::ui::TDevExpressGridProperties::Prepare(SeriGridView);
    auto *toplam = new QWidget(pnlClientBottom());
    toplam->setObjectName(QStringLiteral("pnlAltBilgi"));
    auto *g = new QGridLayout(toplam);
    g->setContentsMargins(2, 2, 2, 2);
    g->setVerticalSpacing(1);
    cedSecReceteSayisi = AltAlan(toplam, g, 0, 0, "cedSecReceteSayisi", QStringLiteral("Seçili Reçete Sayısı"));
    cedSecRecToplam = AltAlan(toplam, g, 1, 0, "cedSecRecToplam", QStringLiteral("Seçili Reçete Toplamı"));
    cedSecIlacKatPayi = AltAlan(toplam, g, 2, 0, "cedSecIlacKatPayi", QStringLiteral("Seçili Has. Kat. Payı"));
    cedMuayeneUcreti = AltAlan(toplam, g, 0, 1, "cedMuayeneUcreti", QStringLiteral("Muayene Ücreti"));
    cedHKPToplam = AltAlan(toplam, g, 1, 1, "cedHKPToplam", QStringLiteral("HKP Top. Tutar"));
    edtDoktor = AltAlan(toplam, g, 2, 1, "edtDoktor", QStringLiteral("Doktor Adı Soyadı"));
    dedReceteTarihi = AltAlan(toplam, g, 0, 2, "dedReceteTarihi", QStringLiteral("Reçete Tarihi"));
    edtSeriNo = AltAlan(toplam, g, 1, 2, "edtSeriNo", QStringLiteral("Reçete SeriNo"));
    edtProtokolNo = AltAlan(toplam, g, 2, 2, "edtProtokolNo", QStringLiteral("Reçete Protokol No"));
    edtFaturaNo = AltAlan(toplam, g, 0, 3, "edtFaturaNo", QStringLiteral("Fatura No"));
    edtFaturaTarihi = AltAlan(toplam, g, 1, 3, "edtFaturaTarihi", QStringLiteral("Fatura Tarihi"));
    cedFaturaTutar = AltAlan(toplam, g, 2, 3, "cedFaturaTutar", QStringLiteral("Fatura Tutarı"));
    edtUlkesi = AltAlan(toplam, g, 0, 4, "edtUlkesi", QStringLiteral("Ülkesi"));
    cedKdv8 = AltAlan(toplam, g, 1, 4, "cedKdv8", QStringLiteral("KDV %10"));
    cedKdv18 = AltAlan(toplam, g, 2, 4, "cedKdv18", QStringLiteral("KDV %20"));
    cedReceteKari = AltAlan(toplam, g, 0, 5, "cedReceteKari", QStringLiteral("Reçete Karı"));
    cedTopReceteKari = AltAlan(toplam, g, 1, 5, "cedTopReceteKari", QStringLiteral("Tpl. Reçete Karı"));
    cedOdenecekTutar = AltAlan(toplam, g, 2, 5, "cedOdenecekTutar", QStringLiteral("Ödenecek Tutar"));
    alt->addWidget(toplam);

    // --- the list grid ---------------------------------------------------------------------
    kalmora::ui::TDevExpressGridProperties::GetGridProperties(BrowseGrid())->SetMultiSelect(true);
    BrowseGrid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Colours a row by its cash-register state when that feature is on. States 1 to 4 pick the
    // entry of the same index and get white text, so state 3 is painted (51, 102, 0); 0 and values
    // outside the range return false before the array is indexed, leaving the colours unset. The
    // parameters are read on each call, so a change in them shows at the next repaint.
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &aText) {
        const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        if (!p || !p->UseOKCRecete)
            return false;
        static const QColor renkler[] = {QColor(), QColor(221, 221, 221), QColor(143, 3, 3), QColor(51, 102, 0),
                                         QColor(204, 102, 0)};
        const int durum = Alan(aRow, QStringLiteral("OkcState")).toInt();
        if (durum < 1 || durum > 4)
            return false;
        aBackground = renkler[durum];
        aText = Qt::white;
        return true;
    };
    connect(BrowseGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this] { RunAction([this] { ReceteOdakta(); }); });
    connect(DetailGridView, &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this] { RunAction([this] { SatirOdakta(); }); });
    // Marks are changed by the user, by SetMarked and by the select-all commands, and they arrive
    // here as a data change with MarkedRole. Testing the role avoids recounting the totals for
    // other changes.
    connect(BrowseGridModel(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &aRoles) {
                if (aRoles.contains(TGridModel::MarkedRole))
                    SecimToplamlari();
            });

    // --- commands ------------------------------------------------------------------------------
    btnNew()->setVisible(false);
    btnEdit()->setVisible(false);
    btnPrint()->setVisible(false);
    btnHelp()->setVisible(false);
    btnDetailsMonitor()->setVisible(false);
    btnSelect()->setText(QStringLiteral("Seç"));
    btnDelete()->setText(QStringLiteral("Sil"));
    btnClose()->setText(QStringLiteral("Çık"));
    // Makes a named action whose work runs inside RunAction, as the grid and filter signals do.
    // The callable is moved into the connection, which keeps it alive for as long as the action
    // exists.
    const auto eylem = [this](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        auto *a = new QAction(aBaslik, this);
        a->setObjectName(QString::fromLatin1(aAd));
        connect(a, &QAction::triggered, this, [this, aIs = std::move(aIs)] { RunAction(aIs); });
        return a;
    };
    btnFiltre = eylem("btnFiltre", QStringLiteral("Filtre"), [this] { btnFiltreClick(); });
    btnOkcBilgiFisiYazdir = eylem("btnOkcBilgiFisiYazdir", QStringLiteral("OKC Bilgi Fişi"), [this] { btnOkcBilgiFisiYazdirClick(); });
    btnSelectAll = eylem("btnSelectAll", QStringLiteral("Hepsi"), [this] { btnSelectAllClick(); });
    btnSelectNone = eylem("btnSelectNone", QStringLiteral("Kaldır"), [this] { btnSelectNoneClick(); });
    btnItsOnay = eylem("btnItsOnay", QStringLiteral("Onay"), [this] { ItsBildir(false); });
    btnItsIptal = eylem("btnItsIptal", QStringLiteral("İptal"), [this] { ItsBildir(true); });
    // Both are inserted before btnDetail one after the other, so they end up in the order filter,
    // information receipt, detail.
    BarManager()->insertAction(btnDetail(), btnFiltre);
    BarManager()->insertAction(btnDetail(), btnOkcBilgiFisiYazdir);
    BarManager()->insertSeparator(btnClose());
    BarManager()->insertActions(btnClose(), {btnSelectAll, btnSelectNone});
    BarManager()->insertSeparator(btnClose());
    BarManager()->insertActions(btnClose(), {btnItsOnay, btnItsIptal});
    btnDetail()->setVisible(true);

    QMenu *pop = popOzel();
    btnOKCFisYazdir = eylem("btnOKCFisYazdir", QStringLiteral("Seçilenlere OKC'de Fiş Yazdır"), [this] { btnOKCFisYazdirClick(); });
    pop->addAction(btnOKCFisYazdir);
    pop->addSeparator();
    btnSorgulaIsaretle = eylem("btnSorgulaIsaretle", QStringLiteral("Sorgula ve İşaretle"), [this] { btnSorgulaIsaretleClick(); });
    // F4 reaches it through the window's keys (an editor's F4 stays the editor's).
    btnSorgulaIsaretle->setShortcut(Qt::Key_F4);
    // The shortcut shows F4 beside the menu entry, while the widget context keeps Qt from firing
    // it across the whole window; HandleFormKey decides when F4 counts.
    btnSorgulaIsaretle->setShortcutContext(Qt::WidgetShortcut);
    pop->addAction(btnSorgulaIsaretle);
    btnSGKIslemNoKopyala = eylem("btnSGKIslemNoKopyala", QStringLiteral("SGK İşlem No Kopyala"), [this] { NumaraKopyala(false); });
    btnEReceteNoKopyala = eylem("btnEReceteNoKopyala", QStringLiteral("E-Reçete No Kopyala"), [this] { NumaraKopyala(true); });
    pop->addActions({btnSGKIslemNoKopyala, btnEReceteNoKopyala});
    btnHesapliReceteDokumuYazdir = pop->addMenu(QStringLiteral("Hesaplı Reçete Dökümü Yazdır"));
    btnHesapliReceteDokumuYazdir->setObjectName(QStringLiteral("btnHesapliReceteDokumuYazdir"));
    pop->addSeparator();
    btnFaturalastir = eylem("btnFaturalastir", QStringLiteral("Reçete Faturalaştır (F9)"), [this] { btnFaturalastirClick(); });
    btnResmiFaturaAta = eylem("btnResmiFaturaAta", QStringLiteral("Faturaya Eşleştir"), [this] { btnResmiFaturaAtaClick(); });
    btnCetasFaturaKaydet = eylem("btnCetasFaturaKaydet", QStringLiteral("CETAS Reçete Faturalaştır"), [this] { btnCetasFaturaKaydetClick(); });
    pop->addActions({btnFaturalastir, btnResmiFaturaAta, btnCetasFaturaKaydet});
    pop->addSeparator();
    btnReceteArkasiYazdir = pop->addMenu(QStringLiteral("Reçete Arkası Yazdırr"));
    btnReceteArkasiYazdir->setObjectName(QStringLiteral("btnReceteArkasiYazdir"));
    pop->addSeparator();
    btnAktarilmisYap = eylem("btnAktarilmisYap", QStringLiteral("Seçili Reçeteleri Aktarılmış Yap"), [this] { AktarilmisYap(true); });
    btnAktarilmamisYap = eylem("btnAktarilmamisYap", QStringLiteral("Seçili Reçeteleri Aktarılmamış Yap"), [this] { AktarilmisYap(false); });
    pop->addActions({btnAktarilmisYap, btnAktarilmamisYap});
    pop->addSeparator();
    // The linked actions are kept so they can be enabled or disabled as a group each time the menu
    // opens, depending on whether the focused row has a patient.
    FHastaEylemleri = RecordActionLinks::Link(
        pop, {QStringLiteral("actHastaTCNoCopy"), QStringLiteral("actHastaKart"), QStringLiteral("actHastaDoktor"),
              QStringLiteral("actHastaIlac"), QStringLiteral("actHastaBorcIlac"), QStringLiteral("actHastaIlacBitim")});
    pop->addSeparator();
    // One list of product actions, without the two removed here, serves both the main menu and the
    // line grid's menu, so the two offer the same set.
    QStringList urun = PencereAraclari::UrunEylemleri();
    urun.removeAll(QStringLiteral("actStokSiparisVer"));
    urun.removeAll(QStringLiteral("actVdUrunBilgi"));
    FUrunEylemleri = RecordActionLinks::Link(pop, urun);
    pop->addSeparator();
    btnRecBazKarekodDok = eylem("btnRecBazKarekodDok", QStringLiteral("Reçete Bazlı Karkod Dökümü"),
                                [this] { KarekodDokumu(QStringLiteral("RecBazKarekodDok")); });
    btnKKRecIlacListesi = eylem("btnKKRecIlacListesi", QStringLiteral("Karekodlu İlaç İçeren Reçete Listesi"),
                                [this] { KarekodDokumu(QStringLiteral("KKRecIlacListesi")); });
    pop->addActions({btnRecBazKarekodDok, btnKKRecIlacListesi});
    // Brings the menu up to date just before it opens. PublishContext comes first because the
    // linked actions take their record from the global context, and its two results decide which
    // of them may be used.
    connect(pop, &QMenu::aboutToShow, this, [this] {
        bool urunVar = false, hastaVar = false;
        PublishContext(urunVar, hastaVar);
        for (QAction *a : std::as_const(FUrunEylemleri))
            a->setEnabled(urunVar);
        for (QAction *a : std::as_const(FHastaEylemleri))
            a->setEnabled(hastaVar);
        RunAction([this] { TasarimMenusu(btnHesapliReceteDokumuYazdir, QStringLiteral("TRecete.HesapliReceteDokumu"), false); });
        // The print-out works on marked prescriptions and needs the report preview, so it is
        // offered when both are there.
        btnHesapliReceteDokumuYazdir->setEnabled(!BrowseGridModel()->MarkedRows().isEmpty()
                                                 && PencereAraclari::RaporOnizlemeVar());
        // Invoicing and matching to an invoice exclude each other: one of the two entries is
        // visible, depending on this test of the chosen institution.
        const bool sgk = SgkKurumuVeEFatura();
        btnResmiFaturaAta->setVisible(sgk);
        btnFaturalastir->setVisible(!sgk);
    });
    // The line grid's pop-up: the product actions.
    auto *popMainDetail = new kalmora::ui::TNorvik_cxPopupMenu(this);
    popMainDetail->setObjectName(QStringLiteral("popMain"));
    popMainDetail->SetDataActions({});
    FSatirUrunEylemleri = RecordActionLinks::Link(popMainDetail, urun);
    // The line grid has its own menu, so the context has to be published again here; otherwise its
    // actions would work on whatever was put there last. Returning true lets the menu open.
    popMainDetail->BeforePopup = [this](QObject *) {
        bool urunVar = false, hastaVar = false;
        PublishContext(urunVar, hastaVar);
        for (QAction *a : std::as_const(FSatirUrunEylemleri))
            a->setEnabled(urunVar);
        return true;
    };
    DetailGridView->PopupMenu = popMainDetail;
    // The pack grid's pop-up: the data-matrix copies.
    popSeri = new kalmora::ui::TNorvik_cxPopupMenu(this);
    popSeri->setObjectName(QStringLiteral("popSeri"));
    popSeri->SetDataActions({});
    btnKarekodKopyala = eylem("btnKarekodKopyala", QStringLiteral("Ürün Karekod Kopyala"), [this] { KarekodKopyala(false); });
    btnKarekodlariKopyala = eylem("btnKarekodlariKopyala", QStringLiteral("Ürün Karekodları Kopyala"), [this] { KarekodKopyala(true); });
    popSeri->addActions({btnKarekodKopyala, btnKarekodlariKopyala});
    // The copies need at least one pack, so both are disabled while the pack grid is closed or has
    // no rows.
    popSeri->BeforePopup = [this](QObject *) {
        const bool var = dsSeriMiadHareket->Active() && dsSeriMiadHareket->rowCount() > 0;
        btnKarekodKopyala->setEnabled(var);
        btnKarekodlariKopyala->setEnabled(var);
        return true;
    };
    SeriGridView->PopupMenu = popSeri;

    UcPaneliKur();
}

// The filter bar above the list.
void TFReceteSec::FiltreCubugunuKur()
{
    QWidget *ust = cxTabSheet1();
    auto *bar = new QGridLayout(ust);
    bar->setContentsMargins(4, 2, 4, 2);
    // The item order is fixed by use: the index selects the page of pnlSecim, the label in
    // SecimTipiDegisti and the branch in Filtre.
    cbxSecimTipi = TekSecim(ust, "cbxSecimTipi",
                            {QStringLiteral("Kuruma Göre"), QStringLiteral("Hastaya Göre"), QStringLiteral("Doktora Göre"),
                             QStringLiteral("Kurumlara Göre"), QStringLiteral("Fiş No'ya Göre")});
    bar->addWidget(new QLabel(QStringLiteral("Seçim Tipi"), ust), 0, 0);
    bar->addWidget(cbxSecimTipi, 0, 1);
    lblSecimTipi = new QLabel(QStringLiteral("Kurum Seçimi"), ust);
    lblSecimTipi->setObjectName(QStringLiteral("lblSecimTipi"));
    bar->addWidget(lblSecimTipi, 0, 2);
    pnlSecim = new QStackedWidget(ust);
    pnlSecim->setObjectName(QStringLiteral("pnlSecim"));
    sbeKurum = new TNorvik_cxSearchButtonEdit(pnlSecim);
    sbeKurum->setObjectName(QStringLiteral("sbeKurum"));
    sbeHasta = new TNorvik_cxSearchButtonEdit(pnlSecim);
    sbeHasta->setObjectName(QStringLiteral("sbeHasta"));
    sbeDoktor = new TNorvik_cxSearchButtonEdit(pnlSecim);
    sbeDoktor->setObjectName(QStringLiteral("sbeDoktor"));
    for (TNorvik_cxSearchButtonEdit *s : {sbeKurum, sbeHasta, sbeDoktor})
        s->SetAskForNewEntity(true);
    cleKurum = CokluSecim(pnlSecim, "cleKurum");
    edtFisNo = new QLineEdit(pnlSecim);
    edtFisNo->setObjectName(QStringLiteral("edtFisNo"));
    // Pages are added in the order of the choices in cbxSecimTipi, so choice 3 shows cleKurum and
    // choice 4 shows edtFisNo. A new kind of selection needs its page at the same position.
    for (QWidget *w : {static_cast<QWidget *>(sbeKurum), static_cast<QWidget *>(sbeHasta),
                       static_cast<QWidget *>(sbeDoktor), static_cast<QWidget *>(cleKurum),
                       static_cast<QWidget *>(edtFisNo)})
        pnlSecim->addWidget(w);
    pnlSecim->setMinimumWidth(220);
    bar->addWidget(pnlSecim, 0, 3);
    cbxTarihTipi = TekSecim(ust, "cbxTarihTipi", {QStringLiteral("Reçete Tarihi"), QStringLiteral("Alış Tarihi")});
    bar->addWidget(cbxTarihTipi, 0, 4);
    auto *tarihKutusu = new QWidget(ust);
    auto *tarihSatiri = new QHBoxLayout(tarihKutusu);
    tarihSatiri->setContentsMargins(0, 0, 0, 0);
    // The button ids are 0 for today, 1 for this month and 2 for a free range. Filtre and Yenile
    // test these numbers, and TarihAyarlariniSakla stores them, so reordering the buttons would
    // change the meaning of saved settings.
    rgbTarih = new QButtonGroup(this);
    int i = 0;
    for (const char *ad : {"Bugün", "Bu Ay", "Tarih Aralığı"}) {
        auto *r = new QRadioButton(QString::fromUtf8(ad), tarihKutusu);
        r->setObjectName(QStringLiteral("rgbTarih%1").arg(i));
        rgbTarih->addButton(r, i++);
        tarihSatiri->addWidget(r);
    }
    bar->addWidget(tarihKutusu, 1, 0, 1, 2);
    auto *basEtiket = new QLabel(QStringLiteral("Baş. Tarihi"), ust);
    // Yenile finds this label and the one for the end date by object name to enable them with the
    // date edits, so the names have to match there.
    basEtiket->setObjectName(QStringLiteral("lblBasTarih"));
    dedBasTarih = new TNorvik_cxDateEdit(ust);
    dedBasTarih->setObjectName(QStringLiteral("dedBasTarih"));
    auto *bitEtiket = new QLabel(QStringLiteral("Bit. Tarihi"), ust);
    bitEtiket->setObjectName(QStringLiteral("lblBitTarih"));
    dedBitTarih = new TNorvik_cxDateEdit(ust);
    dedBitTarih->setObjectName(QStringLiteral("dedBitTarih"));
    bar->addWidget(basEtiket, 1, 2);
    bar->addWidget(dedBasTarih, 1, 3);
    bar->addWidget(bitEtiket, 1, 4);
    bar->addWidget(dedBitTarih, 1, 5);
    bar->addWidget(new QLabel(QStringLiteral("Fatura Tipi"), ust), 0, 5);
    cbxFaturaTipi = new QComboBox(ust);
    cbxFaturaTipi->setObjectName(QStringLiteral("cbxFaturaTipi"));
    bar->addWidget(cbxFaturaTipi, 0, 6);
    bar->setColumnStretch(7, 1);

    // currentIndexChanged also fires when code sets the index, which is why code that changes the
    // box raises skipLoadBrowseList first.
    connect(cbxSecimTipi, &QComboBox::currentIndexChanged, this, [this] { RunAction([this] { SecimTipiDegisti(); }); });
    for (TNorvik_cxSearchButtonEdit *s : {sbeKurum, sbeHasta, sbeDoktor})
        connect(s, &TNorvik_cxSearchButtonEdit::Changed, this, [this, s] { RunAction([this, s] { Yenile(s); }); });
    connect(cleKurum, &TNorvik_cxEntityCheckComboBox::CheckStatesChanged, this,
            [this] { RunAction([this] { Yenile(cleKurum); }); });
    // Reloads at each change of the text, so typing a five-digit number runs five queries.
    connect(edtFisNo, &QLineEdit::textChanged, this, [this] { RunAction([this] { LoadBrowseList(false); }); });
    // idClicked and the activated signals below come from the user and not from setChecked or
    // setCurrentIndex. Code that sets the period itself therefore has to call Yenile, as
    // FiltreleriHazirla does.
    connect(rgbTarih, &QButtonGroup::idClicked, this, [this] { RunAction([this] { Yenile(rgbTarih); }); });
    for (TNorvik_cxDateEdit *d : {dedBasTarih, dedBitTarih})
        connect(d, &QLineEdit::editingFinished, this, [this, d] { RunAction([this, d] { Yenile(d); }); });
    connect(cbxFaturaTipi, &QComboBox::activated, this, [this] { RunAction([this] { Yenile(cbxFaturaTipi); }); });
    connect(cbxTarihTipi, &QComboBox::activated, this, [this] { RunAction([this] { Yenile(cbxTarihTipi); }); });
}

// The three panels shown in a small window: the further filters, the
// marking by query and the Cetas warning.
void TFReceteSec::UcPaneliKur()
{
    pnlFiltre = new QWidget(this);
    pnlFiltre->setObjectName(QStringLiteral("pnlFiltre"));
    pnlFiltre->hide();
    auto *ff = new QFormLayout(pnlFiltre);
    auto *fTarih = new QHBoxLayout;
    dedFBasTarih = new TNorvik_cxDateEdit(pnlFiltre);
    dedFBasTarih->setObjectName(QStringLiteral("dedFBasTarih"));
    dedFBitTarih = new TNorvik_cxDateEdit(pnlFiltre);
    dedFBitTarih->setObjectName(QStringLiteral("dedFBitTarih"));
    fTarih->addWidget(dedFBasTarih);
    fTarih->addWidget(dedFBitTarih);
    ff->addRow(QStringLiteral("Başlangıç Alış Tarihi"), fTarih);
    const auto kutu = [this](const char *aAd, const QString &aBaslik) {
        auto *c = new QCheckBox(aBaslik, pnlFiltre);
        c->setObjectName(QString::fromLatin1(aAd));
        return c;
    };
    chckMuadilliReceteler = kutu("chckMuadilliReceteler", QStringLiteral("İçinde Muadil Olan Reçeteler"));
    chckKarekodsuzRecete = kutu("chckKarekodsuzRecete", QStringLiteral("Karekodsuz veya Eksik Karekodlu Reçeteler"));
    chckSiraliDagitim = kutu("chckSiraliDagitim", QStringLiteral("Sıralı Dağıtım Reçeteleri"));
    chkCetasGonderilmeyen = kutu("chkCetasGonderilmeyen", QStringLiteral("CETAS'a Gönderilmeyenler"));
    chkGeciciSatislar = kutu("chkGeciciSatislar", QStringLiteral("Geçici Satışları Göster"));
    for (QCheckBox *c : {chckMuadilliReceteler, chckKarekodsuzRecete, chckSiraliDagitim, chkCetasGonderilmeyen, chkGeciciSatislar})
        ff->addRow(c);
    // This box and the other single-choice ones below take their captions straight from the enum,
    // since Filtre turns the index back into the enum value. The boxes made with CokluSecim stay
    // empty until FiltrePaneliIlkGiris loads them.
    cbxSGKReceteTuru = TekSecim(pnlFiltre, "cbxSGKReceteTuru", EnumCaptions<TSGKReceteTuru>());
    cbxReceteTipi = TekSecim(pnlFiltre, "cbxReceteTipi", EnumCaptions<TReceteTipi>());
    cbxITSOnay = CokluSecim(pnlFiltre, "cbxITSOnay");
    cbxSGKOnay = TekSecim(pnlFiltre, "cbxSGKOnay", EnumCaptions<TSGKOnayAlinmis>());
    cbxKullanicilar = CokluSecim(pnlFiltre, "cbxKullanicilar");
    cbxFHastaTipi = CokluSecim(pnlFiltre, "cbxFHastaTipi");
    cbxFReceteTuru = CokluSecim(pnlFiltre, "cbxFReceteTuru");
    lcbUlke = new QComboBox(pnlFiltre);
    lcbUlke->setObjectName(QStringLiteral("lcbUlke"));
    cbxHKPHastadan = TekSecim(pnlFiltre, "cbxHKPHastadan", EnumCaptions<TEvetHayir>());
    cbxFKapsamTuru = CokluSecim(pnlFiltre, "cbxFKapsamTuru");
    cbxFYDSigorta = TekSecim(pnlFiltre, "cbxFYDSigorta", EnumCaptions<TYDSigortaTip>());
    cbxMuayeneUcreti = TekSecim(pnlFiltre, "cbxMuayeneUcreti", EnumCaptions<TAlinanAlinmayan>());
    ff->addRow(QStringLiteral("Reçete Türü"), cbxSGKReceteTuru);
    ff->addRow(QStringLiteral("İlaç Reçete Tipi"), cbxReceteTipi);
    ff->addRow(QStringLiteral("ITS Onay"), cbxITSOnay);
    ff->addRow(QStringLiteral("SGK Onay"), cbxSGKOnay);
    ff->addRow(QStringLiteral("Kullanıcılar"), cbxKullanicilar);
    ff->addRow(QStringLiteral("Hasta Tipi"), cbxFHastaTipi);
    ff->addRow(QStringLiteral("Reçete Tipi"), cbxFReceteTuru);
    ff->addRow(QStringLiteral("Ülkesi"), lcbUlke);
    ff->addRow(QStringLiteral("HKP Hastadan Al"), cbxHKPHastadan);
    ff->addRow(QStringLiteral("Kapsam Türü"), cbxFKapsamTuru);
    ff->addRow(QStringLiteral("Yurt Dışı Sigortalılar"), cbxFYDSigorta);
    ff->addRow(QStringLiteral("Muayene Ücreti"), cbxMuayeneUcreti);

    pnlSorgulaIsaretle = new QWidget(this);
    pnlSorgulaIsaretle->setObjectName(QStringLiteral("pnlSorgulaIsaretle"));
    pnlSorgulaIsaretle->hide();
    auto *sf = new QFormLayout(pnlSorgulaIsaretle);
    dedSorgulaBasTarih = new TNorvik_cxDateEdit(pnlSorgulaIsaretle);
    dedSorgulaBasTarih->setObjectName(QStringLiteral("dedSorgulaBasTarih"));
    dedSorgulaBitTarih = new TNorvik_cxDateEdit(pnlSorgulaIsaretle);
    dedSorgulaBitTarih->setObjectName(QStringLiteral("dedSorgulaBitTarih"));
    sf->addRow(QStringLiteral("Reçete Başlangıç Tarihi"), dedSorgulaBasTarih);
    sf->addRow(QStringLiteral("Reçete Bitiş Tarihi"), dedSorgulaBitTarih);
    chckAGrubu = new QCheckBox(QStringLiteral("A Grubu Reçeteler"), pnlSorgulaIsaretle);
    chckAGrubu->setObjectName(QStringLiteral("chckAGrubu"));
    chckBGrubu = new QCheckBox(QStringLiteral("B Grubu Reçeteler"), pnlSorgulaIsaretle);
    chckBGrubu->setObjectName(QStringLiteral("chckBGrubu"));
    chckCGrubu = new QCheckBox(QStringLiteral("C Grubu Reçeteler"), pnlSorgulaIsaretle);
    chckCGrubu->setObjectName(QStringLiteral("chckCGrubu"));
    for (QCheckBox *c : {chckAGrubu, chckBGrubu, chckCGrubu}) {
        sf->addRow(c);
        // clicked is sent for the user's click but not for setChecked, so GrupSecildi can set the
        // other two boxes without calling itself again.
        connect(c, &QCheckBox::clicked, this, [this, c] { GrupSecildi(c); });
    }
    // Unlike the boxes of the filter panel, this one and cbxHastaTipi are filled in
    // FiltreleriHazirla, at the first show.
    cbxReceteTuru = CokluSecim(pnlSorgulaIsaretle, "cbxReceteTuru");
    cbxHastaTipi = CokluSecim(pnlSorgulaIsaretle, "cbxHastaTipi");
    sf->addRow(QStringLiteral("Reçete Türü"), cbxReceteTuru);
    sf->addRow(QStringLiteral("Hasta Tipi"), cbxHastaTipi);

    pnlCetas = new QWidget(this);
    pnlCetas->setObjectName(QStringLiteral("pnlCetas"));
    pnlCetas->hide();
    auto *cf = new QVBoxLayout(pnlCetas);
    for (const char *metin :
         {"DİKKAT:", "Bu Döküm Kuruma Göndermeye Uygun Değildir.", "İşaretli reçeteler arasında Cetas Reçeteleri mevcuttur.! ",
          "Kuruma gönderilecek cetas reçetelerinin dökümünü almak için önce reçetelerinizi faturalaştırıp", "Sonra",
          "[Satışlar --> Kesilen Faturalar]", "Detay menüsünden Hesaplı reçete dökümünü alabilirsiniz."})
        cf->addWidget(new QLabel(QString::fromUtf8(metin), pnlCetas));
}

// Saves the date choices, then detaches the line and pack grids before their models are closed, so
// that neither grid is left pointing at a closed source. The service is a member and is still
// alive while this body runs.
TFReceteSec::~TFReceteSec()
{
    // The date choices are the pharmacy's, kept for the next list of any user.
    try {
        // A form that was not shown has no choices loaded into its date controls, and saving would
        // replace the stored ones with blanks. Failures are swallowed below because an exception
        // leaving a destructor ends the program.
        if (FGosterildi)
            TarihAyarlariniSakla();
    } catch (const std::exception &) {
    }
    DetailGridView->SetDataSource(nullptr);
    SeriGridView->SetDataSource(nullptr);
    dsDetail->Close();
    dsSeriMiadHareket->Close();
    BrowseGridModel()->Close();
}

// Stores the date type, the period button and both dates in the pharmacy's parameters. The dates
// are written for each period, not just for the free range, so they are there when the user goes
// back to it. checkedId is -1 when no button is checked; FiltreleriHazirla reads such a value as
// the free range.
void TFReceteSec::TarihAyarlariniSakla()
{
    TEczaneParametreleriService parametreler(receteService->ObjectManager());
    parametreler.UpdateParametre([this](TEczaneParametreleri &p) {
        p.ReceteSecTarihTip = cbxTarihTipi->currentIndex();
        p.ReceteSecTarihPeriyot = rgbTarih->checkedId();
        p.ReceteSecBasTarih = QDateTime(dedBasTarih->Date(), QTime(0, 0));
        p.ReceteSecBitTarih = QDateTime(dedBitTarih->Date(), QTime(0, 0));
    });
    // FiltreleriHazirla reads the copy held by the application manager, so that copy is loaded
    // again for the next window to start with the values just stored.
    TAppManager::GetInstance().EczaneParametreleriniYukle();
}

// Does the late part of the set-up once, on the first show; hiding and showing the window again
// keeps its list, filters and marks. The order counts: feature switches and filters first, then a
// wanted institution, then a single load that uses them all.
void TFReceteSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FGosterildi)
        return;
    // Set before anything else because LoadBrowseList does nothing while it is false.
    FGosterildi = true;
    ApplyBolumYetkisi(kBolum);
    // Repeated after the permissions are applied, so that new and edit stay hidden whatever that
    // call did to the buttons.
    btnNew()->setVisible(false);
    btnEdit()->setVisible(false);
    // Choosing a record makes sense when another window opened this one to get one; otherwise the
    // button stays visible but disabled.
    btnSelect()->setEnabled(SelectionMode());
    pnlClientBottom()->setVisible(true);
    if (FisHesapliReceteDokumu)
        setWindowTitle(QStringLiteral("Hesaplı Reçete Dökümü"));
    const TProgramParametreleri *program = TAppManager::GetInstance().ProgramParametreleri();
    // Has to be known before the first load, where it decides whether the cash-register column is
    // visible.
    FOkcGorunur = program && program->UseOKCRecete;
    RunAction([this] { FiltreleriHazirla(); });
    // The caller may ask for an institution. It is set with loading held back, because changing
    // the selection type and the search edit can each ask for a reload; the one load below then
    // covers everything. An id that is not found leaves the default selection as it is.
    if (FInitialKurumId > 0)
        if (TKurum *k = receteService->GetKurumByID(FInitialKurumId)) {
            skipLoadBrowseList = true;
            cbxSecimTipi->setCurrentIndex(0);
            sbeKurum->ShowItemId(k->Id());
            skipLoadBrowseList = false;
        }
    RunAction([this] { LoadBrowseList(false); });
    BrowseGrid()->setFocus();
    // This sub-menu is filled once here, unlike the one for the costed print-out, which is filled
    // again each time the pop-up opens.
    RunAction([this] { TasarimMenusu(btnReceteArkasiYazdir, QStringLiteral("TRecete.ReceteArkasiDokum"), true); });
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    const TProgramParametreleri *pp = TAppManager::GetInstance().ProgramParametreleri();
    const bool cetas = ep && ep->CetasActive;
    btnCetasFaturaKaydet->setVisible(cetas);
    TWindowRegistry::Instance().BindAction(btnCetasFaturaKaydet, QStringLiteral("TFCetasReceteFaturaListesi"));
    TWindowRegistry::Instance().BindAction(btnFaturalastir, QStringLiteral("TFKurumFaturasi"));
    TWindowRegistry::Instance().BindAction(btnResmiFaturaAta, QStringLiteral("TFResmiFaturaSec"));
    const bool okc = pp && pp->UseOKCRecete;
    chkGeciciSatislar->setVisible(okc);
    // Stays false when the feature is off, in which case the device is not asked at all, and also
    // when asking it throws. Printing receipts for marked rows is then hidden, while the
    // information receipt depends on the feature alone.
    bool burada = false;
    try {
        burada = okc && OkcTools::OkcConnectedThisPc();
    } catch (const Exception &) {
    }
    btnOKCFisYazdir->setVisible(burada);
    btnOkcBilgiFisiYazdir->setVisible(okc);
    btnOkcBilgiFisiYazdir->setEnabled(bool(*BilgiFisiYazici));
    const bool onizleme = PencereAraclari::RaporOnizlemeVar();
    for (QAction *a : {btnRecBazKarekodDok, btnKKRecIlacListesi})
        a->setEnabled(onizleme);
    btnReceteArkasiYazdir->setEnabled(onizleme);
}

// Gives the bar and the marking panel their providers and starting values. Loading is held back
// from the first line to near the end, as nearly every step here would otherwise run the query
// with half-set controls.
void TFReceteSec::FiltreleriHazirla()
{
    skipLoadBrowseList = true;
    // False means the filter panel still has to be filled, which FiltrePaneliIlkGiris does when
    // the user first opens it.
    FiltreEkraniIlkGiris = false;
    sbeKurum->SetProvider(std::make_shared<TKurumSearchButtonProvider>(receteService->KurumService()));
    sbeDoktor->SetProvider(std::make_shared<TDoktorSearchButtonProvider>(receteService->DoktorService()));
    sbeHasta->SetProvider(std::make_shared<THastaSearchButtonProvider>(receteService->HastaService()));
    cbxFaturaTipi->clear();
    // The enum value goes into the item data because Filtre reads the data and not the index, so
    // this box may hold a subset of the enum in any order.
    cbxFaturaTipi->addItem(EnumCaption(ftipFaturasiz), int(ftipFaturasiz));
    cbxFaturaTipi->addItem(EnumCaption(ftipFaturali), int(ftipFaturali));
    cbxFaturaTipi->setCurrentIndex(0);
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    const QDate bugun = QDate::currentDate();
    // Saved settings count when the start date is valid and later than the year 1900; otherwise
    // the whole set is ignored and the window starts with a free range from a year ago until
    // today.
    if (ep && ep->ReceteSecBasTarih.isValid() && ep->ReceteSecBasTarih.date().year() > 1900) {
        // Stored numbers are forced into the range of the controls. A date type of -1 becomes 0
        // and 7 becomes 1; a period of -1 or 5 becomes 2. This matters most for the period, as
        // button() returns null for an unknown id and the next line uses the result directly.
        cbxTarihTipi->setCurrentIndex(ep->ReceteSecTarihTip < 0 ? 0 : std::min(ep->ReceteSecTarihTip, 1));
        const int periyot = ep->ReceteSecTarihPeriyot < 0 ? 2 : std::min(ep->ReceteSecTarihPeriyot, 2);
        rgbTarih->button(periyot)->setChecked(true);
        dedBasTarih->SetDate(ep->ReceteSecBasTarih.date());
        dedBitTarih->SetDate(ep->ReceteSecBitTarih.isValid() ? ep->ReceteSecBitTarih.date() : bugun);
    } else {
        cbxTarihTipi->setCurrentIndex(0);
        rgbTarih->button(2)->setChecked(true);
        dedBasTarih->SetDate(bugun.addYears(-1));
        dedBitTarih->SetDate(bugun);
    }
    // setChecked sends no idClicked, so the enabled state of the date edits has to be brought in
    // line by hand. The load that Yenile asks for is still held back here.
    Yenile(rgbTarih);
    // Called directly because the index of cbxSecimTipi may not have changed, in which case no
    // signal would choose the default institution.
    SecimTipiDegisti();
    cleKurum->SetProvider(std::make_shared<TKurumProvider>(receteService->KurumService(), QStringLiteral("Adi")), false);
    cleKurum->LoadItems();
    dedSorgulaBasTarih->SetDate(QDate(bugun.year(), bugun.month(), 1));
    dedSorgulaBitTarih->SetDate(bugun);
    QStringList hastaTipleri = EnumCaptions<TRecRaporHastaTipi>();
    cbxHastaTipi->SetProvider(std::make_shared<TRecRaporHastaTipiProvider>(hastaTipleri, true), true);
    cbxHastaTipi->LoadItems();
    cbxReceteTuru->SetProvider(std::make_shared<TReceteTuruProvider>(EnumCaptions<TReceteTuru>(), true), true);
    cbxReceteTuru->LoadItems();
    // The marking panel starts with this one colour ticked; choosing a group in GrupSecildi
    // replaces it.
    cbxReceteTuru->CheckItem(EnumCaption(rturBeyaz));
    skipLoadBrowseList = false;
    const bool cetas = ep && ep->CetasActive;
    // Kept for LoadBrowseList, which hides the matching column when it is false. The check box
    // below goes by the same condition, and Filtre ignores a hidden box.
    FCetasGorunur = cetas;
    chkCetasGonderilmeyen->setVisible(cetas);
}

// Fills the filter panel the first time it is opened, so that users who do not need it are spared
// its lookups. Later calls return at once, which also preserves the choices made earlier.
// FiltreEkraniIlkGiris is true once this has been done.
void TFReceteSec::FiltrePaneliIlkGiris()
{
    if (FiltreEkraniIlkGiris)
        return;
    FiltreEkraniIlkGiris = true;
    cbxITSOnay->SetProvider(std::make_shared<TITSOnayAlinmisProvider>(EnumCaptions<TITSOnayAlinmis>(), true), true);
    cbxITSOnay->LoadItems();
    // A member and not a local, because the provider is given the service by reference and the box
    // lives on after this method returns.
    kullaniciService = std::make_unique<TKullaniciService>(receteService->ObjectManager());
    cbxKullanicilar->SetProvider(std::make_shared<TStokKullaniciProvider>(*kullaniciService, QStringLiteral("Adi")), false);
    cbxKullanicilar->LoadItems();
    cbxFHastaTipi->SetProvider(std::make_shared<TRecRaporHastaTipiProvider>(EnumCaptions<TRecRaporHastaTipi>(), true), true);
    cbxFHastaTipi->LoadItems();
    cbxFReceteTuru->SetProvider(std::make_shared<TReceteTuruProvider>(EnumCaptions<TReceteTuru>(), true), true);
    cbxFReceteTuru->LoadItems();
    cbxFKapsamTuru->SetProvider(std::make_shared<TReceteKapsamTuruProvider>(EnumCaptions<TReceteKapsamTuru>(), true), true);
    cbxFKapsamTuru->LoadItems();
    lcbUlke->clear();
    // The entry for all countries carries 0 as its id, and Filtre passes that on as UlkeId.
    lcbUlke->addItem(QStringLiteral("Hepsi"), 0);
    TUlkeService ulkeler(receteService->ObjectManager());
    for (TUlke *u : ulkeler.GetAll().OrderBy(QStringLiteral("Aciklama")).List())
        lcbUlke->addItem(u->Aciklama(), u->Id());
    for (QComboBox *c : {cbxSGKReceteTuru, cbxReceteTipi, cbxSGKOnay, lcbUlke, cbxHKPHastadan, cbxFYDSigorta, cbxMuayeneUcreti})
        c->setCurrentIndex(0);
    const QDate bugun = QDate::currentDate();
    // The panel has its own pair of dates, starting as the first of this month until today. They
    // replace the bar's dates when the list is loaded from the panel.
    dedFBasTarih->SetDate(QDate(bugun.year(), bugun.month(), 1));
    dedFBitTarih->SetDate(bugun);
}

// Switches the bar to the chosen kind of selection, fills in a sensible first record and reloads.
// The kinds with several institutions and with a receipt number get no default; their page shows
// what was last entered.
void TFReceteSec::SecimTipiDegisti()
{
    const int tip = cbxSecimTipi->currentIndex();
    // The index is -1 when the box has no current item; clamping keeps the page and the label
    // array within 0 to 4, so -1 shows the first page.
    pnlSecim->setCurrentIndex(std::clamp(tip, 0, 4));
    static const char *etiketler[] = {"Kurum Seçimi", "Hasta Seçimi", "Doktor Seçimi", "Kurum Seçimi", "Fiş Numarası"};
    lblSecimTipi->setText(QString::fromUtf8(etiketler[std::clamp(tip, 0, 4)]));
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    // The old value is put back afterwards instead of plain false. When FiltreleriHazirla calls
    // this with loading held back, the flag stays raised and the LoadBrowseList at the end does
    // nothing.
    const bool eski = skipLoadBrowseList;
    skipLoadBrowseList = true;
    if (tip == 0) {
        TKurum *k = nullptr;
        // An institution set for this form wins, then the pharmacy's default, then the first one.
        // The branches exclude each other: if the id in the chosen branch is not found, the edit
        // is given 0 and the first institution is not tried.
        if (FSelectedKurumId >= 1)
            k = receteService->GetKurumByID(FSelectedKurumId);
        else if (ep && ep->DefKurumID > 0)
            k = receteService->GetKurumByID(ep->DefKurumID);
        else
            k = receteService->GetFirstKurum();
        sbeKurum->ShowItemId(k ? k->Id() : 0);
    } else if (tip == 1) {
        THasta *h = receteService->GetFirstHasta();
        sbeHasta->ShowItemId(h ? h->Id() : 0);
    } else if (tip == 2) {
        TDoktor *d = ep && ep->DefDoktorID > 0 ? receteService->DoktorService().GetById(ep->DefDoktorID) : nullptr;
        // Unlike the institution above, a default doctor that is not found does fall back to the
        // first one.
        if (!d)
            d = receteService->DoktorService().GetFirstDoktor();
        sbeDoktor->ShowItemId(d ? d->Id() : 0);
    }
    skipLoadBrowseList = eski;
    LoadBrowseList(false);
}

// Common target of the filter controls. Apart from the period buttons the sender makes no
// difference, and the list is simply loaded again with the bar's settings.
void TFReceteSec::Yenile(QObject *aSender)
{
    if (aSender == rgbTarih) {
        // The two dates are open for input in the free range (id 2). For today and this month
        // Filtre works them out itself and leaves the edits unread.
        const bool aralik = rgbTarih->checkedId() == 2;
        for (QWidget *w : {static_cast<QWidget *>(dedBasTarih), static_cast<QWidget *>(dedBitTarih),
                           findChild<QWidget *>(QStringLiteral("lblBasTarih")),
                           findChild<QWidget *>(QStringLiteral("lblBitTarih"))})
            w->setEnabled(aralik);
    }
    LoadBrowseList(false);
}

// The single chosen institution, or -1 when the selection is of another kind or no card is chosen.
// Several ticked institutions also give -1, so a caller cannot take it for an id without testing
// it.
int TFReceteSec::SecilenKurumId() const
{
    return cbxSecimTipi->currentIndex() == 0 && sbeKurum->CurrentItemId() > 0 ? sbeKurum->CurrentItemId() : -1;
}

// Collects the controls into the query's filter. aForce tells that the load comes from the filter
// panel: its dates then replace the bar's and its boxes are applied. Without it those are left at
// the filter's defaults, while the panel's check boxes count in both cases. With aForce,
// FiltrePaneliIlkGiris must have run, or the panel's boxes are still empty.
TReceteListeFiltresi TFReceteSec::Filtre(bool aForce) const
{
    TReceteListeFiltresi f;
    f.FisTipi = sftReceteliSatis;
    const int tip = cbxSecimTipi->currentIndex();
    if (tip == 0 && sbeKurum->CurrentItemId() > 0)
        f.KurumIdler = {sbeKurum->CurrentItemId()};
    else if (tip == 3)
        f.KurumIdler = Isaretliler(cleKurum);
    // A search edit without a card lists nothing rather than everything.
    if (tip == 0 && sbeKurum->CurrentItemId() <= 0)
        f.KurumIdler = {-1};
    if (tip == 1)
        f.HastaId = sbeHasta->CurrentItemId() > 0 ? sbeHasta->CurrentItemId() : -1;
    if (tip == 2)
        f.DoktorId = sbeDoktor->CurrentItemId() > 0 ? sbeDoktor->CurrentItemId() : -1;
    if (tip == 4)
        f.FisNo = edtFisNo->text().trimmed();
    const QDate bugun = QDate::currentDate();
    QDate bas, bit;
    if (aForce) {
        bas = dedFBasTarih->Date();
        bit = dedFBitTarih->Date();
    } else if (rgbTarih->checkedId() == 0) {
        bas = bit = bugun;
    } else if (rgbTarih->checkedId() == 1) {
        bas = QDate(bugun.year(), bugun.month(), 1);
        bit = bugun;
    } else {
        bas = dedBasTarih->Date();
        bit = dedBitTarih->Date();
    }
    // Both bounds carry the time 00:00 of their day. An unset date is passed as an invalid
    // QDateTime, not as some early day.
    f.BaslangicTarihi = bas.isValid() ? QDateTime(bas, QTime(0, 0)) : QDateTime();
    f.BitisTarihi = bit.isValid() ? QDateTime(bit, QTime(0, 0)) : QDateTime();
    if (aForce) {
        // A box without a current item has index -1; max turns it into 0, the first enum value, so
        // that no negative number is cast to the enum.
        f.SGKReceteTuru = TSGKReceteTuru(std::max(0, cbxSGKReceteTuru->currentIndex()));
        f.IlacReceteTipi = TReceteTipi(std::max(0, cbxReceteTipi->currentIndex()));
        f.SGKOnayAlinmis = TSGKOnayAlinmis(std::max(0, cbxSGKOnay->currentIndex()));
        f.HKPHastadan = TEvetHayir(std::max(0, cbxHKPHastadan->currentIndex()));
        f.YDSigorta = TYDSigortaTip(std::max(0, cbxFYDSigorta->currentIndex()));
        f.MuayeneUcreti = TAlinanAlinmayan(std::max(0, cbxMuayeneUcreti->currentIndex()));
        f.ITSOnayAlinmis = Isaretliler(cbxITSOnay);
        f.ReceteTipleri = Isaretliler(cbxFReceteTuru);
        f.HastaTipleri = Isaretliler(cbxFHastaTipi);
        f.KapsamTurleri = Isaretliler(cbxFKapsamTuru);
        f.Kullanicilar = Isaretliler(cbxKullanicilar);
        f.UlkeId = lcbUlke->currentData().toInt();
    }
    f.MuadilliReceteler = chckMuadilliReceteler->isChecked();
    f.KarekodsuzRecete = chckKarekodsuzRecete->isChecked();
    f.SiraliDagitim = chckSiraliDagitim->isChecked();
    // The panel itself is normally hidden when this runs, so isVisible would be false for
    // everything in it. isVisibleTo asks whether the box would show if the panel did, and so drops
    // the tick of a box that showEvent or FiltreleriHazirla hid because its feature is off.
    f.CetasGonderilmeyen = chkCetasGonderilmeyen->isVisibleTo(pnlFiltre) && chkCetasGonderilmeyen->isChecked();
    f.GeciciSatislar = chkGeciciSatislar->isVisibleTo(pnlFiltre) && chkGeciciSatislar->isChecked();
    f.TarihTipi = cbxTarihTipi->currentIndex();
    f.FaturaTipi = TFaturaTipi(cbxFaturaTipi->currentData().toInt());
    return f;
}

// Runs the query and rebuilds the list from its rows: values first, then columns, then the model
// is opened over both. It ends by focusing the first row and refreshing what depends on the focus
// and the marks. All rows are read into memory, so the grid does not go back to the cursor while
// scrolling.
void TFReceteSec::LoadBrowseList(bool aforceLoadBrowseList)
{
    // Callers need not check whether a load is allowed; a call that comes too early is dropped,
    // not postponed, so whoever raises the flag has to load once it is lowered.
    if (skipLoadBrowseList || !FGosterildi)
        return;
    const TReceteListeFiltresi f = Filtre(aforceLoadBrowseList);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including an exception from the query, so the wait
    // cursor cannot stay behind.
    struct TImlec {
        ~TImlec() { QApplication::restoreOverrideCursor(); }
    } imlec;
    const QStringList okcBasliklari = EnumCaptions<TOkcState>();
    const QStringList turler = EnumCaptions<TReceteTuru>();
    const QStringList hastaTipleri = EnumCaptions<TRecHastaTipi>();
    QList<QVariantList> satirlar;
    for (const kalmora::orm::ResultRow &r : receteService->GetBrowseListAsCursor(f)) {
        const int tur = r.Value(QStringLiteral("ReceteTuru")).toInt();
        const int hastaTipi = r.Value(QStringLiteral("RecHastaTipi")).toInt();
        const int okc = r.Value(QStringLiteral("OkcState")).toInt();
        // Values have no names here; each belongs to the field at the same place in kKolonlar. The
        // letters for patient type and colour are the first letter of the enum caption, with H for
        // a number the enum does not know, and the raw numbers follow further on for the commands
        // and the row colours.
        satirlar << QVariantList{r.Value(QStringLiteral("Id")),
                                 r.Value(QStringLiteral("CreationTime")),
                                 r.Value(QStringLiteral("ReceteTarihi")),
                                 r.Value(QStringLiteral("No")),
                                 r.Value(QStringLiteral("AlisTarihi")),
                                 r.Value(QStringLiteral("IslemNo")),
                                 r.Value(QStringLiteral("HastaAdi")),
                                 r.Value(QStringLiteral("TcKimlikNo")),
                                 r.Value(QStringLiteral("DefterNo")),
                                 hastaTipleri.value(hastaTipi, QStringLiteral("H")).left(1),
                                 turler.value(tur, QStringLiteral("H")).left(1),
                                 r.Value(QStringLiteral("FiyatFarkiToplam")).toDouble(),
                                 r.Value(QStringLiteral("IlacKatPayiToplam")).toDouble(),
                                 r.Value(QStringLiteral("RecBrutToplam")).toDouble(),
                                 r.Value(QStringLiteral("TeslimAdiSoyadi")),
                                 r.Value(QStringLiteral("Kullanici")),
                                 r.Value(QStringLiteral("ItsDurum")),
                                 r.Value(QStringLiteral("CetasGonderildi")),
                                 okcBasliklari.value(okc),
                                 r.Value(QStringLiteral("HastaId")).toInt(),
                                 r.Value(QStringLiteral("KurumAdi")),
                                 r.Value(QStringLiteral("KurumId")).toInt(),
                                 r.Value(QStringLiteral("EreceteNo")),
                                 Evet(r.Value(QStringLiteral("SgkRecetesi"))),
                                 Evet(r.Value(QStringLiteral("Raporlu"))),
                                 hastaTipi,
                                 tur,
                                 r.Value(QStringLiteral("OdenecekTutar")).toDouble(),
                                 r.Value(QStringLiteral("MuayeneKatilimElden")).toDouble(),
                                 r.Value(QStringLiteral("RecKatilimElden")).toDouble(),
                                 Evet(r.Value(QStringLiteral("HkpHastadan"))),
                                 Evet(r.Value(QStringLiteral("CetasRecetesi"))),
                                 okc,
                                 r.Value(QStringLiteral("ReceteAltTuru")).toInt()};
    }
    TGridModel *m = BrowseGridModel();
    // Columns are built anew at each load, so visibility and formats come from the table and the
    // feature switches and not from the previous list.
    m->Columns().clear();
    QStringList adlar;
    int i = 0;
    for (const TKolon &k : kKolonlar) {
        TGridColumn c = TGridColumn::Of(QString::fromLatin1(k.Alan), QString::fromUtf8(k.Baslik));
        c.ReadOnly = true;
        // Starts at 2 to leave out ID and CreationTime. The two feature columns are corrected
        // after the loop.
        c.Visible = i >= 2 && i <= kGorunenSon;
        if (k.Para)
            c.DisplayFormat = QStringLiteral(",0.00");
        m->Columns() << c;
        adlar << c.FieldName;
        ++i;
    }
    // The cash-register state shows with its check box, the Cetas state with Cetas.
    m->Column(cOkcStateStr).Visible = FOkcGorunur;
    m->Column(cCetasGonderildi).Visible = FCetasGorunur;
    m->Open(std::make_unique<kalmora::ui::TFixedRowSource>(adlar, satirlar));
    m->LoadAll();
    // The grid is bound to the model once. On later loads it keeps its source and just has the new
    // column settings applied.
    if (BrowseGrid()->DataSource() != m)
        BrowseGrid()->SetDataSource(m);
    else
        BrowseGrid()->ApplyColumnProperties();
    if (m->rowCount() > 0) {
        // Column 2 is the first visible one; columns 0 and 1 are hidden and would make a poor
        // place for the focus.
        BrowseGrid()->setCurrentIndex(m->index(0, 2));
    } else {
        dsDetail->Close();
        dsSeriMiadHareket->Close();
    }
    // Called directly and not left to the focus signal. With an empty list the id is 0, and this
    // is what clears the lines, the packs and the bottom panel of the previous prescription.
    ReceteOdakta();
    SecimToplamlari();
}

// Focused row, or -1 when the list is closed, has no focus or holds an index outside its rows.
// Alan accepts -1, so the result can be passed on unchecked.
int TFReceteSec::OdakSatir() const
{
    const int r = BrowseGrid()->currentIndex().row();
    return BrowseGridModel()->Active() && r >= 0 && r < BrowseGridModel()->rowCount() ? r : -1;
}

// Value of one field, or an invalid QVariant for a negative row or a closed list. Since toInt then
// gives 0 and toString an empty text, callers can simply test the id for being above 0.
QVariant TFReceteSec::Alan(int aRow, const QString &aAlan) const
{
    return aRow >= 0 && BrowseGridModel()->Active() ? BrowseGridModel()->FieldValue(aRow, aAlan) : QVariant();
}

QVariant TFReceteSec::OdakAlan(const QString &aAlan) const
{
    return Alan(OdakSatir(), aAlan);
}

// Shows the focused prescription: its lines, through SatirOdakta the packs of the first line, and
// then the bottom panel. It also runs for an empty list, where it opens the line grid with no rows
// and leaves the panel's fields blank.
void TFReceteSec::ReceteOdakta()
{
    const int id = OdakAlan(QStringLiteral("ID")).toInt();
    QList<QVariantList> satirlar;
    if (id > 0) {
        // Makes this prescription the service's current one. The line and pack queries that follow
        // take no prescription id, and btnOkcBilgiFisiYazdirClick and ItsBildir later work on the
        // same current record.
        receteService->Load(id);
        // Seventeen values per line, in the order of the kolonlar table below; the two lists have
        // to be changed together.
        for (const auto &d : receteService->GetStokHareketleriForRecete())
            satirlar << QVariantList{d->Barkod,
                                     d->UrunAdi,
                                     d->Miktar,
                                     d->BrutFiyat,
                                     d->KurumFiyat,
                                     d->KullanimMiktar,
                                     d->KullanimDozu,
                                     d->MajKullanimDozu,
                                     d->KendisiMuadil == rkmMuadil ? QStringLiteral("M") : QStringLiteral("K"),
                                     d->RaporluIlac,
                                     d->FiyatFarki,
                                     d->Tutar,
                                     d->Maliyet,
                                     d->KarTutar,
                                     d->TransientId,
                                     d->Id,
                                     d->StokId};
    }
    struct TSatirKolonu {
        const char *Alan, *Baslik;
        int Ondalik; // -1: not a number
        // Hidden fields are still needed: TransientId finds the packs, StokId and the barcode feed
        // the product actions.
        bool Gorunur;
    };
    static const TSatirKolonu kolonlar[] = {
        {"Barkod", "Barkodu", -1, true},         {"UrunAdi", "Ürün Adı", -1, true},
        {"Miktar", "Miktar", 0, true},           {"BrutFiyat", "Fiyat", 2, true},
        {"KurumFiyat", "Krm. Fiyat", 2, true},   {"KullanimMiktar", "G.Ad.", -1, true},
        {"KullanimDozu", "K.Ad.", -1, true},     {"MajKullanimDozu", "Kullanım Dozu", -1, true},
        {"KendisiMuadilStr", "K/M", -1, true},   {"RaporluIlac", "R", -1, true},
        {"FiyatFarki", "Fiyat Farkı", 2, true},  {"Tutar", "Tutar", 2, false},
        {"Maliyet", "Maliyet", 2, true},         {"KarTutar", "Kâr Tutarı", 2, true},
        {"TransientId", "", -1, false},          {"Id", "", -1, false},
        {"StokId", "", -1, false}};
    dsDetail->Columns().clear();
    QStringList adlar;
    for (const TSatirKolonu &k : kolonlar) {
        TGridColumn c = TGridColumn::Of(QString::fromLatin1(k.Alan), QString::fromUtf8(k.Baslik));
        c.ReadOnly = true;
        c.Visible = k.Gorunur;
        // 0 gives a whole number, 2 an amount with two decimals, and -1 leaves the value as it
        // comes.
        if (k.Ondalik == 0)
            c.DisplayFormat = QStringLiteral(",0");
        else if (k.Ondalik == 2)
            c.DisplayFormat = QStringLiteral(",0.00");
        if (qstrcmp(k.Alan, "RaporluIlac") == 0)
            c.Properties = kalmora::ui::CheckBoxProperties;
        if (qstrcmp(k.Alan, "UrunAdi") == 0)
            c.Focusable = false;
        dsDetail->Columns() << c;
        adlar << c.FieldName;
    }
    dsDetail->Open(std::make_unique<kalmora::ui::TFixedRowSource>(adlar, satirlar));
    // The read-only options are set once, with the first binding; later calls only apply the
    // rebuilt columns.
    if (DetailGridView->DataSource() != dsDetail) {
        DetailGridView->SetDataSource(dsDetail);
        DetailGridView->SetDataOptions(false, false, false, false);
    } else {
        DetailGridView->ApplyColumnProperties();
    }
    if (dsDetail->rowCount() > 0)
        DetailGridView->setCurrentIndex(dsDetail->index(0, 0));
    // Called even if the row number did not change: row 0 of the new prescription is a different
    // line from row 0 of the old one, and with no lines the pack grid has to be emptied.
    SatirOdakta();

    // The bottom panel from the prescription as stored.
    for (QLineEdit *e : {cedMuayeneUcreti, cedHKPToplam, edtDoktor, dedReceteTarihi, edtSeriNo, edtProtokolNo, edtFaturaNo,
                         edtFaturaTarihi, cedFaturaTutar, edtUlkesi, cedKdv8, cedKdv18, cedReceteKari, cedTopReceteKari,
                         cedOdenecekTutar})
        e->clear();
    TRecete *recete = id > 0 ? receteService->GetByIdRefreshed(id) : nullptr;
    if (!recete)
        return;
    // Two amounts paid in cash are shown as one sum.
    cedMuayeneUcreti->setText(Para(recete->MuayeneKatilimElden() + recete->RecKatilimElden()));
    if (TDoktor *d = recete->Doktor())
        edtDoktor->setText(d->Adi() + QLatin1Char(' ') + d->Soyadi());
    dedReceteTarihi->setText(recete->ReceteTarihi().date().toString(QStringLiteral("dd.MM.yyyy")));
    edtSeriNo->setText(recete->SeriNo());
    edtProtokolNo->setText(recete->ProtokolNo());
    if (TUlke *u = recete->Ulke())
        edtUlkesi->setText(u->Aciklama());
    cedKdv8->setText(Para(recete->RecKDV8()));
    cedKdv18->setText(Para(recete->RecKDV18()));
    double kar = 0;
    // The profit is summed from the line grid just filled, not taken from the record, and is
    // rounded once at the end.
    for (int r = 0; r < dsDetail->rowCount(); ++r)
        kar += dsDetail->FieldValue(r, QStringLiteral("KarTutar")).toDouble();
    cedReceteKari->setText(Para(Tools::RoundDecimal(kar, 2)));
    cedOdenecekTutar->setText(Para(recete->OdenecekTutar()));
}

// Shows the packs of the focused line, or an empty grid when there is no line. The packs are found
// by the line's TransientId, not by its Id.
void TFReceteSec::SatirOdakta()
{
    const int r = DetailGridView->currentIndex().row();
    QList<QVariantList> satirlar;
    if (dsDetail->Active() && r >= 0 && r < dsDetail->rowCount())
        for (const auto &s : receteService->GetSeriMiadHareketleri(dsDetail->FieldValue(r, QStringLiteral("TransientId")).toString()))
            satirlar << QVariantList{s->Barkod, s->SeriNo, s->MiadTarihi.date(), s->PartiNo, s->Id, s->TransientId};
    dsSeriMiadHareket->Columns() = {TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod")),
                                    TGridColumn::Of(QStringLiteral("SeriNo"), QStringLiteral("Seri No")),
                                    TGridColumn::Of(QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")),
                                    TGridColumn::Of(QStringLiteral("PartiNo"), QStringLiteral("Parti No")),
                                    TGridColumn::Of(QStringLiteral("ID"), QString()),
                                    TGridColumn::Of(QStringLiteral("TransientId"), QString())};
    for (TGridColumn &c : dsSeriMiadHareket->Columns()) {
        c.ReadOnly = true;
        // An empty caption is the sign for a hidden column, so ID and TransientId are carried
        // along without being shown.
        c.Visible = !c.Caption.isEmpty();
    }
    dsSeriMiadHareket->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("Barkod"), QStringLiteral("SeriNo"), QStringLiteral("MiadTarihi"), QStringLiteral("PartiNo"),
                    QStringLiteral("ID"), QStringLiteral("TransientId")},
        satirlar));
    if (SeriGridView->DataSource() != dsSeriMiadHareket) {
        SeriGridView->SetDataSource(dsSeriMiadHareket);
        SeriGridView->SetDataOptions(false, false, false, false);
    } else {
        SeriGridView->ApplyColumnProperties();
    }
}

// Recounts the marked rows from scratch instead of adjusting running totals, so it can be called
// at any time and as often as needed. A closed list gives 0 for all three fields.
void TFReceteSec::SecimToplamlari()
{
    // Each amount is rounded as it is added, the way the marks add up.
    int sayi = 0;
    double toplam = 0, katPayi = 0;
    if (BrowseGridModel()->Active())
        for (int r : BrowseGridModel()->MarkedRows()) {
            ++sayi;
            // The order of rounding shows in the result: 1.004 and 1.004 become 1.00 and then
            // 2.00, while rounding once at the end would give 2.01.
            toplam = Tools::RoundDecimal(toplam + Alan(r, QStringLiteral("RecBrutToplam")).toDouble(), 2);
            katPayi = Tools::RoundDecimal(katPayi + Alan(r, QStringLiteral("IlacKatPayiToplam")).toDouble(), 2);
        }
    cedSecReceteSayisi->setText(QString::number(sayi));
    cedSecRecToplam->setText(Para(toplam));
    cedSecIlacKatPayi->setText(Para(katPayi));
}

// Visits the marked rows one by one, moving the focus to each before its step runs. Moving the
// focus also loads that prescription and its lines through ReceteOdakta, so the user sees where
// the work is. A step that returns false ends the walk, and the focus stays on the last row
// visited.
void TFReceteSec::IsaretlileriGez(const std::function<bool(int aRow)> &aAdim)
{
    for (int r : BrowseGridModel()->MarkedRows()) {
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(r, 2));
        if (!aAdim(r))
            return;
    }
}

void TFReceteSec::btnSelectAllClick()
{
    kalmora::ui::TDevExpressGridProperties::SelectAll(BrowseGrid());
    SecimToplamlari();
}

void TFReceteSec::btnSelectNoneClick()
{
    kalmora::ui::TDevExpressGridProperties::ClearSelection(BrowseGrid());
    SecimToplamlari();
}

// Hands the focused prescription back to the caller and closes the window with Ok. Marks play no
// part: exactly one id is returned, and the old result is cleared first so that none is left over.
// Without a focused record nothing happens and the window stays open.
void TFReceteSec::btnSelectClick()
{
    const int id = FocusedId();
    if (id <= 0)
        return;
    SelectionResult()->SelectedItems().clear();
    SelectionResult()->SelectedItems() << id;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

// Keys of the whole window. Setting aKey to 0 marks the key as used; whatever is not handled here
// goes on to the base form. F9 and F10 work wherever the focus is, F4 just from the grids.
void TFReceteSec::HandleFormKey(int &aKey)
{
    if (aKey == Qt::Key_F9) {
        aKey = 0;
        RunAction([this] { F9(); });
        return;
    }
    if (aKey == Qt::Key_F10) {
        aKey = 0;
        RunAction([this] { ReceteArkasiYazdir(QStringLiteral("ReceteArkasiDokum")); });
        return;
    }
    QWidget *odak = QApplication::focusWidget();
    // A grid may pass the focus to an inner widget such as an editor or its viewport, hence the
    // test for descendants besides the grid itself.
    const bool listede = odak && (BrowseGrid()->isAncestorOf(odak) || odak == BrowseGrid() || DetailGridView->isAncestorOf(odak)
                                  || odak == DetailGridView || odak == SeriGridView);
    if (aKey == Qt::Key_F4 && listede) {
        aKey = 0;
        RunAction([this] { btnSorgulaIsaretleClick(); });
        return;
    }
    TFRepoSecim::HandleFormKey(aKey);
}

// --- filter and marking panels ---------------------------------------------------------------

void TFReceteSec::btnFiltreClick()
{
    FiltrePaneliIlkGiris();
    if (Tools::ShowControlForm(pnlFiltre, QStringLiteral("Filtrele"), QStringLiteral("&Tamam"), QStringLiteral("&Vazgeç"), {},
                               true, true))
        LoadBrowseList(true);
}

// Ticks the colours and patient types that belong to a group and makes the three boxes act like
// radio buttons. Clicking the group that is already ticked keeps it ticked, because the state is
// set by comparing with aGrup and not by toggling. The user may still change the single ticks
// afterwards.
void TFReceteSec::GrupSecildi(QCheckBox *aGrup)
{
    if (FGrupOlayiKapali)
        return;
    // Guards against a nested call while the boxes are being changed, which would untick what is
    // being ticked here.
    FGrupOlayiKapali = true;
    cbxReceteTuru->UnCheckAll();
    cbxHastaTipi->UnCheckAll();
    for (QCheckBox *c : {chckAGrubu, chckBGrubu, chckCGrubu})
        c->setChecked(c == aGrup);
    QStringList renkler, hastalar;
    if (aGrup == chckAGrubu) {
        renkler = {EnumCaption(rturBeyaz), EnumCaption(rturYesil), EnumCaption(rturKirmizi)};
        hastalar = {EnumCaption(rrhtRaporlu), EnumCaption(rrhtYatan)};
    } else if (aGrup == chckBGrubu) {
        renkler = {EnumCaption(rturBeyaz), EnumCaption(rturYesil), EnumCaption(rturKirmizi)};
        hastalar = {EnumCaption(rrhtCalisan), EnumCaption(rrhtEmekli), EnumCaption(rrhtDiger)};
    } else {
        renkler = {EnumCaption(rturMor), EnumCaption(rturTuruncu)};
        // Group C takes every patient type except the first caption of the enum; the colours are
        // what sets it apart from A and B.
        hastalar = EnumCaptions<TRecRaporHastaTipi>().mid(1);
    }
    for (const QString &s : renkler)
        cbxReceteTuru->CheckItem(s);
    for (const QString &s : hastalar)
        cbxHastaTipi->CheckItem(s);
    FGrupOlayiKapali = false;
}

// Marks the rows of the current list that fit the dates, colours and patient types chosen in the
// panel. It does not query for more prescriptions, so those outside the bar's filter are not
// found. Earlier marks are removed once the panel is confirmed, and cancelling keeps them.
void TFReceteSec::btnSorgulaIsaretleClick()
{
    if (!Tools::ShowControlForm(pnlSorgulaIsaretle, QStringLiteral("Sorgula ve İşaretle"), QStringLiteral("&Tamam"),
                                QStringLiteral("&Vazgeç"), {}, true, true))
        return;
    btnSelectNoneClick();
    // The tests below look for a one-letter code inside this joined text, case-sensitively. That
    // relies on captions whose capital letters tell them apart, so a new caption has to be checked
    // against the others.
    const QString renkMetni = Tools::GetSelectedItemText(cbxReceteTuru);
    const QString hastaMetni = Tools::GetSelectedItemText(cbxHastaTipi);
    const QDate bas = dedSorgulaBasTarih->Date(), bit = dedSorgulaBitTarih->Date();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TImlec {
        ~TImlec() { QApplication::restoreOverrideCursor(); }
    } imlec;
    TGridModel *m = BrowseGridModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        TRecete *recete = receteService->GetById(Alan(r, QStringLiteral("ID")).toInt());
        if (!recete)
            continue;
        QString hasta;
        // The order matters: a prescription with a report counts as R even for an inpatient, Y
        // comes next, and the letter from the list is used for the rest.
        if (Alan(r, QStringLiteral("Raporlu")).toBool())
            hasta = QStringLiteral("R");
        else if (recete->ReceteAltTuru() == raltturYatan)
            hasta = QStringLiteral("Y");
        else
            hasta = Alan(r, QStringLiteral("RecHastaTipiStr")).toString();
        const QString renk = EnumCaption(recete->ReceteTuru()).left(1);
        const QDate tarih = recete->ReceteTarihi().date();
        // Both dates are included: from 1 March to 31 March a prescription of the 31st fits. The
        // empty tests are needed because contains finds an empty string in any text, so a missing
        // code would otherwise fit everything.
        bool uygun = tarih >= bas && tarih <= bit && !renk.isEmpty() && renkMetni.contains(renk) && !hasta.isEmpty()
                     && hastaMetni.contains(hasta);
        // In group B, patients other than D are checked a second time by the type that follows
        // from the institution's rate, and stay in if that is htipCalisan or htipEmekli. D passes
        // without this check.
        if (uygun && chckBGrubu->isChecked() && hasta != QLatin1String("D")) {
            const TRecHastaTipi tip = receteService->KurumOranaGoreDigerHastaTipi(recete);
            uygun = tip == htipCalisan || tip == htipEmekli;
        }
        // Comes last because it replaces the result so far: such a prescription is marked when
        // group C is ticked and left out otherwise, whatever the tests above gave.
        if (recete->SiraliDagitim())
            uygun = chckCGrubu->isChecked();
        if (uygun)
            m->SetMarked(r, true);
    }
    // Needed for the case where no row fits, since then no mark changes and no signal refreshes
    // the totals.
    SecimToplamlari();
}

// --- context --------------------------------------------------------------------------------

void TFReceteSec::PublishContext(bool &aUrunVar, bool &aHastaVar)
{
    TBStringList &context = GlobalContextList();
    const int r = DetailGridView->currentIndex().row();
    aUrunVar = false;
    if (dsDetail->Active() && r >= 0 && r < dsDetail->rowCount()) {
        const int stokId = dsDetail->FieldValue(r, QStringLiteral("StokId")).toInt();
        // Lines without a stock card have no id from 1 up and count as having no product.
        if (stokId >= 1) {
            aUrunVar = true;
            context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId));
            context.SetValue(QStringLiteral("StokBarkod"), dsDetail->FieldValue(r, QStringLiteral("Barkod")).toString());
            context.SetValue(QStringLiteral("StokAdi"), dsDetail->FieldValue(r, QStringLiteral("UrunAdi")).toString());
        }
    }
    const int hastaId = OdakAlan(QStringLiteral("HastaId")).toInt();
    aHastaVar = hastaId >= 1;
    if (aHastaVar) {
        context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(hastaId));
        context.SetValue(QStringLiteral("HastaTCNo"), OdakAlan(QStringLiteral("TcKimlikNo")).toString());
        context.SetValue(QStringLiteral("HastaIsmi"), OdakAlan(QStringLiteral("HastaAdi")).toString());
    }
}

// --- commands on the focused or marked prescriptions ------------------------------------------------

void TFReceteSec::btnDeleteClick()
{
    const int id = FocusedId();
    TRecete *recete = id > 0 ? receteService->GetByIdRefreshed(id) : nullptr;
    if (!recete)
        return;
    // The right to delete is checked against the purchase date of this prescription, before any
    // question is put to the user.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum, recete->AlisTarihi());
    if (recete->ResmiFatura()) {
        Tools::MessageDialog(QString(), QStringLiteral("Faturalanmış reçete kaydını silemezsiniz."));
        return;
    }
    // An invoice rules deletion out, a printed receipt does not: the user is told to cancel it on
    // the cash register and may go on.
    if (recete->OkcState() == okcYazdirildi
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("Silmek istediğiniz reçete Fiş kesilmiş reçetedir, Yazarkasa üzerinden fiş "
                                                     "iptal yapmalısınız. Yinede devam etmek istiyor musunuz?"),
                                      mbYes))
        return;
    // Any outcome other than giving up reloads the list. The reload uses the bar's filter, not the
    // dates of the filter panel.
    if (ReceteKomutlari::Sil(*receteService, recete) != ReceteKomutlari::TSilmeSonucu::Vazgecildi)
        LoadBrowseList(false);
}

// Sets or clears SgkRecetesi on the marked prescriptions, depending on aAktarilmis, and saves each
// one separately. Those done before an error therefore stay changed.
void TFReceteSec::AktarilmisYap(bool aAktarilmis)
{
    const QString soru =
        aAktarilmis
            ? QStringLiteral("Bu bölüm herhangi bir sorun nedeniyle Meduladan Norvika aktarılmayan reçetelerin\r\nAKTARILMIŞ "
                             "reçeteler ile birlikte faturalaştırılması için kullanılır.\r\n\r\nDevam etmek istiyor musunuz?")
            : QStringLiteral("Bu bölüm Herhangi  bir sorun nedeni ile meduladan deneme reçetesi olarak Norvika aktarılan "
                             "reçetelerin\r\nAKTARILMAMIŞ reçete olarak diğer AKTARILMAMIŞ reçetelerle birlikte "
                             "faturalaştırılması için kullanılır.\r\n\r\nDevam etmek istiyor musunuz?");
    const QList<int> isaretli = BrowseGridModel()->MarkedRows();
    if (isaretli.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmelisiniz."));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), soru, mbYes))
        return;
    std::unique_ptr<IProgress> ilerleme =
        Tools::Interaction().BeginProgress(QStringLiteral("Reçete Güncelleme"), QStringLiteral("Reçete Güncelleniyor."),
                                           int(isaretli.size()), false);
    int adim = 0;
    IsaretlileriGez([&](int aRow) {
        // A separate service on the same object manager does the saving, apart from receteService,
        // which the focus change has just loaded with this prescription.
        TReceteService s(receteService->ObjectManager());
        if (TRecete *r = s.GetById(Alan(aRow, QStringLiteral("ID")).toInt())) {
            r->SetSgkRecetesi(aAktarilmis);
            s.Save(r);
            ilerleme->Update(++adim, r->IslemNo());
        }
        return true;
    });
}

// Sends the marked prescriptions to the cash register one after another. A refusal or an error
// concerns one prescription: the user gets a notice and the walk goes on. The list is loaded again
// at the end, because the states and with them the row colours have changed.
void TFReceteSec::btnOKCFisYazdirClick()
{
    const QList<int> isaretli = BrowseGridModel()->MarkedRows();
    if (isaretli.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmediniz."));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Seçili reçeteler tahsilat türlerine göre sırasıyla OKC Cihazına "
                                                  "gönderilecektir.Devam etmek istiyor musunuz?"),
                                   mbYes))
        return;
    std::unique_ptr<IProgress> ilerleme = Tools::Interaction().BeginProgress(
        QStringLiteral("OKC Gönderme"), QStringLiteral("Reçeteler Gönderiliyor"), int(isaretli.size()), false);
    const auto bildir = [](const QString &aBaslik, const QString &aMetin, unsigned aRenk) {
        TNotification n;
        n.Title = aBaslik;
        n.Text = aMetin;
        n.Rgb = aRenk;
        n.TimeOut = 3;
        Tools::Interaction().Notify(n);
    };
    int adim = 0;
    IsaretlileriGez([&](int aRow) {
        const int id = Alan(aRow, QStringLiteral("ID")).toInt();
        // Read afresh from storage, so that a receipt printed since the list was loaded is noticed
        // and not printed twice.
        TRecete *recete = receteService->GetByIdRefreshed(id);
        if (!recete)
            return true;
        const QString islemNo = recete->IslemNo();
        // Nothing to pay counts the same as a state that needs no receipt, so a prescription with
        // an amount of 0 is not sent.
        if (recete->OkcState() == okcYazdirmaGerekmiyor || recete->EczOdenecekTutar() == 0) {
            bildir(QStringLiteral("Yazdırma başarısız"), recete->No() + QStringLiteral(" için yazdırma gerekmiyor."),
                   TNotification::WarningRgb);
        } else if (recete->OkcState() == okcYazdirildi) {
            bildir(QStringLiteral("Yazdırma başarısız"), recete->No() + QStringLiteral(" daha önce yazdırılmış."),
                   TNotification::WarningRgb);
        } else {
            std::unique_ptr<TOkcXmlDto> istek;
            // Just the preparation is caught here. If it fails, istek stays null and the register
            // is not contacted for this prescription.
            try {
                istek = receteService->TakipKoprusu().PrepareOkcXmlDto(recete);
            } catch (const std::exception &e) {
                bildir(QStringLiteral("Yazdırma başarısız"), QString::fromUtf8(e.what()), TNotification::WarningRgb);
            }
            if (istek) {
                const TOkcFisYazdirResponseDto cevap = OkcTools::KasayaYazdir(*istek);
                // The state in the answer is stored for failures as well as successes, and before
                // the user is told, so the record matches what the register reported.
                receteService->UpdateOkcStateById(id, cevap.OkcState);
                if (cevap.OkcState == okcYazdirildi) {
                    bildir(QStringLiteral("Fiş yazdırma başarılı."), cevap.ResponseMessage, TNotification::SuccessRgb);
                } else {
                    // The sale stays stored; only its receipt is missing.
                    bildir(QStringLiteral("Fiş yazdırma başarısız."),
                           QStringLiteral("Satış kayıtlı, fiş yazdırılmadı. ") + cevap.ResponseMessage,
                           TNotification::ErrorRgb);
                    OkcTools::TDepartmanListesi liste = OkcTools::KasaDepartmanlari();
                    // The registry is asked first, so the copy of the list is made when there is a
                    // window that can receive it.
                    if (!liste.empty() && TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFOkcDepartmanListesi"))) {
                        // The list goes to the window as a plain pointer inside a QVariant and is
                        // not deleted here. It sits on the heap because the window opens with
                        // fskNormal and the list has to outlast this step of the walk.
                        auto *kopya = new OkcTools::TDepartmanListesi(std::move(liste));
                        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
                            QStringLiteral("TFOkcDepartmanListesi"), nullptr,
                            {{QStringLiteral("DepartmanListPointer"), QVariant::fromValue(quintptr(kopya))}});
                        // Ownership is released from the widget pointer after the cast has
                        // succeeded, and a new owner of the form type takes over at once. If the
                        // cast fails, w still deletes the widget.
                        if (auto *f = qobject_cast<TFRepoForm *>(w.get())) {
                            w.release();
                            TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(f), fskNormal);
                        }
                    }
                }
            }
        }
        ilerleme->Update(++adim, islemNo);
        return true;
    });
    // Ends the progress display before the reload, which shows its own wait cursor.
    ilerleme.reset();
    LoadBrowseList(false);
}

// Prints the information receipt for the service's current prescription, which ReceteOdakta loaded
// when the row got the focus. One that has not been stored has no id above 0 and is skipped;
// without a patient the name is left empty.
void TFReceteSec::btnOkcBilgiFisiYazdirClick()
{
    TRecete *recete = receteService->Entity();
    if (!recete || recete->Id() <= 0)
        return;
    const THasta *h = recete->Hasta();
    ReceteKomutlari::BilgiFisiYazdir(*recete, h ? h->Adi() + QLatin1Char(' ') + h->Soyadi() : QString());
}

// Reports the focused prescription to ITS, or cancels the report when aIptal is true. The patient
// is needed for the question, and the notice itself works on the service's current record, so both
// have to be there.
void TFReceteSec::ItsBildir(bool aIptal)
{
    const int hastaId = OdakAlan(QStringLiteral("HastaId")).toInt();
    THasta *hasta = hastaId > 0 ? receteService->HastaService().GetById(hastaId) : nullptr;
    if (!hasta || !receteService->Entity())
        return;
    const QString islem = aIptal ? QStringLiteral("İptal") : QStringLiteral("Onay");
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi() + QStringLiteral(",\r\nhastasına ait reçetenin İTS ")
                                       + islem + QStringLiteral(" işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                                   mbYes))
        return;
    std::unique_ptr<TITSIslemleriDto> sonuc = receteService->ReceteITSBildir(aIptal, true);
    if (!sonuc)
        return;
    TNotification n;
    n.TimeOut = 3;
    // Three outcomes are handled in this order: the exchange itself failed, single items were
    // refused, or an id came back. The id is looked at last, so a partly refused notice is not
    // stored as approved.
    if (sonuc->OperationFailed) {
        n.Title = QStringLiteral("İTS İletişim Hatası");
        n.Text = sonuc->ExceptionMsg;
        n.Rgb = TNotification::ErrorRgb;
        Tools::Interaction().Notify(n);
    } else if (sonuc->ErrorCount > 0) {
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
            QStringLiteral("TFItsSonuc"), this,
            {{QStringLiteral("ITSIslemleriDtoPointer"), QVariant::fromValue(quintptr(sonuc.get()))}}, false);
        if (auto *f = qobject_cast<TFRepoForm *>(w.get())) {
            w.release();
            TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(f), fskModal);
        } else {
            // Used when the result window is not available: the general error text, or the
            // exception's text if there is none.
            Tools::MessageDialog(QStringLiteral("Hata"), sonuc->ErrorMsg.isEmpty() ? sonuc->ExceptionMsg : sonuc->ErrorMsg);
        }
    } else if (!sonuc->ITSBildirimID.isEmpty()) {
        // Approval stores the id that was returned, cancelling stores an empty one, so the same
        // field tells whether the prescription is reported.
        receteService->UpdateReceteItsOnay(aIptal ? QString() : sonuc->ITSBildirimID);
        n.Title = QStringLiteral("İTS ") + islem + QStringLiteral(" Bildirimi Başarılı!");
        n.Rgb = TNotification::SuccessRgb;
        Tools::Interaction().Notify(n);
    }
}

// Copies one of two numbers of the focused row, taken from the list and not from the record.
// EReceteNo is one of the hidden fields kept in kKolonlar for commands such as this.
void TFReceteSec::NumaraKopyala(bool aEReceteNo)
{
    const QString s = OdakAlan(aEReceteNo ? QStringLiteral("EReceteNo") : QStringLiteral("IslemNo")).toString();
    Tools::CopyToMemory(s);
}

// Builds the data-matrix text of the focused pack, or of every pack of the line when aHepsi is
// true, and copies it as one line per pack: three packs give three lines.
void TFReceteSec::KarekodKopyala(bool aHepsi)
{
    if (!dsSeriMiadHareket->Active() || dsSeriMiadHareket->rowCount() == 0)
        return;
    QStringList satirlar;
    const int odak = SeriGridView->currentIndex().row();
    for (int r = 0; r < dsSeriMiadHareket->rowCount(); ++r) {
        // When no pack has the focus the row is -1, and max makes it the first one, so copying a
        // single code works without clicking into the grid.
        if (!aHepsi && r != std::max(0, odak))
            continue;
        const auto v = [&](const char *aAlan) { return dsSeriMiadHareket->FieldValue(r, QString::fromLatin1(aAlan)); };
        satirlar << Tools::KarekodOlustur(v("Barkod").toString(), v("SeriNo").toString(), v("PartiNo").toString(),
                                          Tools::DateToStrKarekodFormat(v("MiadTarihi").toDate()), QStringLiteral("-"));
    }
    const QString metin = satirlar.join(QLatin1Char('\n'));
    // If no usable text came out, the clipboard keeps what it holds.
    if (!metin.trimmed().isEmpty())
        Tools::CopyToMemory(metin);
}
