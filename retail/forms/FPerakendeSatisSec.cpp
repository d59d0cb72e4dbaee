/*
 * Runs a window that lists retail sales by date, user and product, serial or number, and shows the
 * focused sale's lines and the focused line's serials in two grids below. LoadBrowseList reads the
 * filter widgets, fills the sale grid and calls SatisDegisti, which loads the focused sale into
 * faturaService, fills the line grid and calls SatirDegisti for the serials. The lower two steps
 * depend on the sale that faturaService currently holds, so a reload, which replaces that service,
 * has to end by running them again. Deleting, selecting and cash-register printing act on the
 * focused sale, while the list, Küpür and Şahıs Faturası commands act on the marked ones.
 */
#include "retail/forms/FPerakendeSatisSec.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Fatura.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "invoice/FaturaService.h"
#include "retail/OkcTools.h"
#include "retail/forms/FOkcDepartmanListesi.h"
#include "retail/forms/OkcBilgiFisi.h"
#include "data/Hasta.h"
#include "data/KullaniciService.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/providers/KullaniciProvider.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/WindowRegistry.h"
#include "stock/forms/PencereAraclari.h"
#include "stock/StokFisKoprusu.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/FRepoHareket.h"
#include "ui/RecordActionLinks.h"
#include "ui/providers/SearchButtonProviders.h"
#include "common/widgets/ToolsWindows.h"
#include "common/BStringList.h"
#include "stock/StokService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;

namespace {
// The same key serves ApplyBolumYetkisi in showEvent and the delete permission in btnDeleteClick,
// so both follow one section's rights.
const QString kBolum = QStringLiteral("satışlar.perakendesatışlar");
// These are column positions in the sale grid. The row values, field names and captions in
// LoadBrowseList stand in this same order, so a new column has to go into all four at the same
// place. cSira is last in the data and is moved to the left on screen.
enum { cId, cNo, cTarih, cHesapUnvani, cToplam, cTahsilat, cIskonto, cOdemeTip, cKullanici, cItsDurum, cOkcState,
       cCariId, cCariGrup, cSira };
// The line grid's fields; the last two are hidden.
enum { dBarkod, dUrunAdi, dKdvOrani, dMiktar, dBrutFiyat, dIndirimliFiyat, dTutar, dIskonto1, dIskontoTutar1, dStokBakiye,
       // The stock id feeds the pop-up's context in PublishContext; the transient id is the key by
       // which SatirDegisti asks for the line's serials.
       dStokId, dTransientId };
// The serial grid's fields.
enum { sBarkod, sSeriNo, sMiadTarihi, sPartiNo, sId, sTransientId, sSeriId };
// The registry name of the invoice window that SahisFaturasi opens; the button is enabled only
// while a window is registered under it.
const QString kSahisFaturasi = QStringLiteral("TFResmiFatura");
// The product actions of the line grid's pop-up, in this order.
const QStringList kUrunEylemleri{
    QStringLiteral("actStokBarkodCopy"), QStringLiteral("actStokKart"),         QStringLiteral("actStokAlisFiyat"),
    QStringLiteral("actStokAylik"),      QStringLiteral("actStokBekleyenSiparis"), QStringLiteral("actStokDoktor"),
    QStringLiteral("actStokEkstre"),     QStringLiteral("actStokEndikasyon"),   QStringLiteral("actStokEtken"),
    QStringLiteral("actStokHasta"),      QStringLiteral("actStokIlacEtkilesim"), QStringLiteral("actStokMuadil"),
    QStringLiteral("actStokSatisFiyat"), QStringLiteral("actStokSeriBilgi"),    QStringLiteral("actStokSiparisVer"),
    QStringLiteral("actVdUrunBilgi")};
} // namespace

// Builds the widgets, models and connections without fetching sales. Filter defaults, permissions
// and the first load wait for showEvent, so a window that is created but not shown runs no sale
// query.
TFPerakendeSatisSec::TFPerakendeSatisSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), faturaService(std::make_unique<TFaturaService>()),
      kullaniciService(std::make_unique<TKullaniciService>()), stokService(std::make_unique<TStokService>())
{
    setObjectName(QStringLiteral("FPerakendeSatisSec"));
    setWindowTitle(QStringLiteral("Perakende Satış Seçim"));
    btnNew()->setVisible(false);
    btnEdit()->setVisible(false);
    btnSelect()->setText(QStringLiteral("Seç"));
    auto *bar = new QHBoxLayout(cxTabSheet1());
    bar->addWidget(new QLabel(QStringLiteral("Tarih Aralığı")));
    deBaslangicTarihi = new TNorvik_cxDateEdit;
    deBaslangicTarihi->setObjectName(QStringLiteral("deBaslangicTarihi"));
    deBitisTarihi = new TNorvik_cxDateEdit;
    deBitisTarihi->setObjectName(QStringLiteral("deBitisTarihi"));
    bar->addWidget(deBaslangicTarihi);
    bar->addWidget(deBitisTarihi);
    bar->addWidget(new QLabel(QStringLiteral("Kullanıcı")));
    cbxKullanici = new TNorvik_cxEntityCheckComboBox;
    cbxKullanici->setObjectName(QStringLiteral("cbxKullanici"));
    bar->addWidget(cbxKullanici);
    cbxSearch = new QComboBox;
    cbxSearch->setObjectName(QStringLiteral("cbxSearch"));
    // The order is a contract: LoadBrowseList and AramaTuruDegisti test the index, with 0 for the
    // product, 1 for the data matrix and the rest for the number.
    cbxSearch->addItems({QStringLiteral("Ürün Adına Göre"), QStringLiteral("Karekoduna Göre"), QStringLiteral("No'ya Göre")});
    bar->addWidget(cbxSearch);
    sbeStok = new TNorvik_cxSearchButtonEdit;
    sbeStok->setObjectName(QStringLiteral("sbeStok"));
    sbeStok->SetAskForNewEntity(true);
    sbeStok->SetProvider(std::make_shared<TStokSearchButtonProvider>(*stokService));
    bar->addWidget(sbeStok);
    edtKarekod = new QLineEdit;
    edtKarekod->setObjectName(QStringLiteral("edtKarekod"));
    bar->addWidget(edtKarekod);
    auto *ara = new QPushButton(QStringLiteral("Ara"));
    ara->setObjectName(QStringLiteral("btnSearch"));
    bar->addWidget(ara);
    chkGeciciSatis = new QCheckBox(QStringLiteral("Geçici Satışları Göster"));
    chkGeciciSatis->setObjectName(QStringLiteral("chkGeciciSatis"));
    bar->addWidget(chkGeciciSatis);
    bar->addStretch();
    connect(ara, &QPushButton::clicked, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    connect(chkGeciciSatis, &QCheckBox::toggled, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    connect(edtKarekod, &QLineEdit::returnPressed, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    connect(cbxSearch, &QComboBox::currentIndexChanged, this, [this] { AramaTuruDegisti(); });
    // The combo box took index 0 when its items were added, before the connection existed, so the
    // matching editor has to be shown by a direct call.
    AramaTuruDegisti();

    // The commands, in their groups, before "Konforlu Mod".
    QAction *once = BarManager()->actions().contains(btnGridMode()) ? btnGridMode() : btnClose();
    // Creates a named action and inserts it in front of one fixed anchor, so the order of the
    // calls below is the order on the toolbar. The anchor is btnClose when the bar has no grid
    // mode button. showEvent finds some of these actions by the object name given here.
    const auto komut = [this, once](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        QAction *a = new QAction(aBaslik, this);
        a->setObjectName(QString::fromLatin1(aAd));
        BarManager()->insertAction(once, a);
        connect(a, &QAction::triggered, this, [this, aIs = std::move(aIs)] { RunAction(aIs); });
        return a;
    };
    const auto ayirac = [this, once] { BarManager()->insertSeparator(once); };
    ayirac();
    // Marks decide what Yazdir and SahisFaturasi work on; moving the focus does not replace them.
    komut("btnSelectAll", QStringLiteral("Hepsi"), [this] {
        for (int r = 0; r < BrowseGridModel()->rowCount(); ++r)
            BrowseGridModel()->SetMarked(r, true);
    });
    komut("btnClearAll", QStringLiteral("Kaldır"), [this] {
        for (int r : BrowseGridModel()->MarkedRows())
            BrowseGridModel()->SetMarked(r, false);
    });
    ayirac();
    QAction *sahis = komut("btnSahisFaturasi", QStringLiteral("Şahıs Faturası (F9)"), [this] { SahisFaturasi(); });
    sahis->setShortcut(Qt::Key_F9);
    sahis->setShortcutContext(Qt::WindowShortcut);
    ayirac();
    komut("btnOkcBilgiFisiYazdir", QStringLiteral("OKC Bilgi Fişi"), [this] { OkcBilgiFisiYazdir(); });
    komut("btnOkcYazdir", QStringLiteral("OKC Yazdir"), [this] { OkcYazdir(); });
    ayirac();
    komut("btnListe", QStringLiteral("Liste"), [this] { Yazdir(false); });
    komut("btnKupurYazdir", QStringLiteral("Küpür Yazdır"), [this] { Yazdir(true); });
    ayirac();

    // The account actions of the sale grid's pop-up.
    FCariEylemleri = RecordActionLinks::Link(popOzel(), {QStringLiteral("actCariKart"), QStringLiteral("actCariOdeme")});
    // The account is written to the context at every opening of the menu, so the linked actions
    // get the row focused at that moment. CariContextYaz returns -1 for a sale without an account,
    // which disables them.
    connect(popOzel(), &QMenu::aboutToShow, this, [this] {
        const int cari = CariContextYaz();
        for (QAction *a : std::as_const(FCariEylemleri))
            a->setEnabled(cari > 0);
    });

    DetailGridView = new kalmora::ui::TNorvik_cxGrid(pnlClientBottom());
    DetailGridView->setObjectName(QStringLiteral("DetailGridView"));
    // The panel may already have a layout, and a widget can hold just one, so a new one is made
    // only when it is missing. Adding the serial grid further down relies on a layout being there
    // after this step.
    if (pnlClientBottom()->layout())
        pnlClientBottom()->layout()->addWidget(DetailGridView);
    else
        (new QVBoxLayout(pnlClientBottom()))->addWidget(DetailGridView);
    dsDetail = new TGridModel(this);
    DetailGridView->SetDataSource(dsDetail);
    kalmora::ui::TDevExpressGridProperties::Prepare(DetailGridView, false, false, true, true, false, false, false, false);
    // The product actions of the line grid's pop-up.
    auto *popSatir = new kalmora::ui::TNorvik_cxPopupMenu(this);
    popSatir->setObjectName(QStringLiteral("popMainDetail"));
    popSatir->SetDataActions({});
    const QList<QAction *> urunEylemleri = RecordActionLinks::Link(popSatir, kUrunEylemleri);
    // Publishes the focused product before the menu shows. Without a product the actions are
    // disabled, but the function still returns true.
    popSatir->BeforePopup = [this, urunEylemleri](QObject *) {
        const bool urunVar = PublishContext();
        for (QAction *a : urunEylemleri)
            a->setEnabled(urunVar);
        return true;
    };
    DetailGridView->PopupMenu = popSatir;
    // Moving through the lines refreshes the serial grid; the sale itself is not loaded again.
    connect(DetailGridView, &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int) { RunAction([this] { SatirDegisti(); }); });

    // The serial rows of the focused line, with the data-matrix copy.
    SeriGridView = new kalmora::ui::TNorvik_cxGrid(pnlClientBottom());
    SeriGridView->setObjectName(QStringLiteral("SeriGridView"));
    pnlClientBottom()->layout()->addWidget(SeriGridView);
    dsSeriMiadHareket = new TGridModel(this);
    SeriGridView->SetDataSource(dsSeriMiadHareket);
    kalmora::ui::TDevExpressGridProperties::Prepare(SeriGridView, false, false, true, true, false, false, false, false);
    auto *seriMenu = new kalmora::ui::TNorvik_cxPopupMenu(this);
    seriMenu->setObjectName(QStringLiteral("popSeri"));
    seriMenu->SetDataActions({});
    popSeri = seriMenu;
    QAction *kopya = seriMenu->addAction(QStringLiteral("Karekod Kopyala"));
    kopya->setObjectName(QStringLiteral("btnKarekodKopyala"));
    connect(kopya, &QAction::triggered, this, [this] { RunAction([this] { KarekodKopyala(); }); });
    // Copying needs a row, so the action is greyed while the serial model is closed or empty.
    seriMenu->BeforePopup = [this, kopya](QObject *) {
        kopya->setEnabled(dsSeriMiadHareket->Active() && dsSeriMiadHareket->rowCount() > 0);
        return true;
    };
    SeriGridView->PopupMenu = seriMenu;

    // Created idle here; showEvent starts it if the user has a refresh period. A tick does a full
    // reload, which also puts the focus back on the last sale.
    TimerGuncelleme = new QTimer(this);
    connect(TimerGuncelleme, &QTimer::timeout, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    // A sale's cash-register state colours its row.
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &aText) {
        // Without parameters, with the retail cash-register option off or with a closed model, the
        // function returns false and leaves both colours untouched.
        const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        if (!p || !p->UseOKCPerakende || !BrowseGridModel()->Active())
            return false;
        // The cell holds the state's caption, not its number. LoadBrowseList took that caption
        // from the same list by enum value, so its position gives the value back; an unknown text
        // gives -1.
        const int durum = EnumCaptions<TOkcState>().indexOf(BrowseGridModel()->Value(aRow, cOkcState).toString());
        // Indexed by state. Place 0 is an unused filler, so that state 2, for example, reads
        // QColor(143, 3, 3) directly.
        static const QColor renkler[] = {QColor(), QColor(221, 221, 221), QColor(143, 3, 3), QColor(51, 102, 0),
                                         QColor(204, 102, 0)};
        // Keeps the index inside the array's coloured entries: -1 and 0 leave here, and so would a
        // fifth state added to the enum until it gets a colour.
        if (durum < 1 || durum > 4)
            return false;
        aBackground = renkler[durum];
        aText = Qt::white;
        return true;
    };
    connect(BrowseGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int) { RunAction([this] { SatisDegisti(); }); });
}

TFPerakendeSatisSec::~TFPerakendeSatisSec()
{
    // Member services are destroyed before the base class deletes the child widgets, so sbeStok
    // outlives the stokService that its provider was built on. The provider is therefore dropped
    // while the service still exists.
    sbeStok->SetProvider(nullptr);
    // Views let go of their models before the models are closed, from the serials up to the lines,
    // so no grid is left showing a closed source.
    SeriGridView->SetDataSource(nullptr);
    dsSeriMiadHareket->Close();
    DetailGridView->SetDataSource(nullptr);
    dsDetail->Close();
    BrowseGridModel()->Close();
}

// Qt sends a show event on each showing, also when a minimised window is restored. FGosterildi
// limits the set-up to the first, so the user's dates and checked users survive later ones.
void TFPerakendeSatisSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FGosterildi)
        return;
    // Set before the work starts, so a show event that arrives during it does not run the set-up
    // twice.
    FGosterildi = true;
    // The lines and serials of the focused sale are always shown below it.
    btnDetailsMonitor()->setVisible(false);
    pnlClientBottom()->show();
    if (QWidget *ek = pnlClientBottom()->findChild<QWidget *>(QStringLiteral("pcAdditionalInfoBottom")))
        ek->hide();
    ApplyBolumYetkisi(kBolum);
    // Repeated from the constructor because ApplyBolumYetkisi has run in between; coming after it,
    // these settings hold whatever it did to the buttons.
    btnNew()->setVisible(false);
    btnEdit()->setVisible(false);
    btnSelect()->setEnabled(SelectionMode());
    deBaslangicTarihi->SetDate(QDate::currentDate());
    deBitisTarihi->SetDate(QDate::currentDate());
    // Items are loaded and then checked, before the first list. With the selected count equal to
    // the item count, LoadBrowseList adds no user filter.
    cbxKullanici->SetProvider(std::make_shared<TKullaniciProvider>(*kullaniciService), false);
    cbxKullanici->LoadItems();
    cbxKullanici->CheckAll();
    const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    // The period is in seconds and the timer takes milliseconds: 30 becomes 30000. With no active
    // user, or a period of zero or less, the timer stays stopped.
    if (k && k->PerGuncelSure() > 0) {
        TimerGuncelleme->setInterval(k->PerGuncelSure() * 1000);
        TimerGuncelleme->start();
    }
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    const bool okc = p && p->UseOKCPerakende;
    // Has to precede the first load, since LoadBrowseList reads this box's visibility both for the
    // temporary sales filter and for showing the OKC column.
    chkGeciciSatis->setVisible(okc);
    bool burada = false;
    // The connection is queried only when the cash-register option is on. A failing query counts
    // as not connected: burada stays false, the print button is hidden and the window still opens.
    try {
        burada = okc && OkcTools::OkcConnectedThisPc();
    } catch (const Exception &) {
    }
    // The found action is used without a null check here and below, so these names must stay equal
    // to those passed to komut in the constructor.
    findChild<QAction *>(QStringLiteral("btnOkcYazdir"))->setVisible(burada);
    findChild<QAction *>(QStringLiteral("btnOkcBilgiFisiYazdir"))->setVisible(okc);
    // Both print commands end in the preview window, so they are offered only if it is registered.
    const bool onizleme = TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFRaporOnizleme"));
    for (const char *ad : {"btnListe", "btnKupurYazdir"})
        findChild<QAction *>(QString::fromLatin1(ad))->setEnabled(onizleme);
    findChild<QAction *>(QStringLiteral("btnSahisFaturasi"))
        ->setEnabled(TWindowRegistry::Instance().IsRegistered(kSahisFaturasi));
    // Last, because the load reads the dates, users and visibility set above.
    RunAction([this] { LoadBrowseList(true); });
}

// Rebuilds the sale list from the current filter widgets, focuses the last row and refreshes the
// two lower grids. The model is reopened with new rows, so row numbers taken before a call no
// longer identify the same sales.
void TFPerakendeSatisSec::LoadBrowseList(bool)
{
    TFaturaListeFiltresi f;
    f.FisTipi = sftPerakendeSatis;
    // An empty date stands for today. The range covers whole days: with the same day in both
    // editors it runs from 00:00:00.000 to 23:59:59.999 of that day.
    f.BaslangicTarihi = QDateTime(deBaslangicTarihi->Date().isValid() ? deBaslangicTarihi->Date() : QDate::currentDate(),
                                  QTime(0, 0));
    f.BitisTarihi = QDateTime(deBitisTarihi->Date().isValid() ? deBitisTarihi->Date() : QDate::currentDate(),
                              QTime(23, 59, 59, 999));
    // One of the three criteria is filled, by search kind; text left in a hidden editor has no
    // effect. A negative item id is raised to 0.
    if (cbxSearch->currentIndex() == 0)
        f.StokId = std::max(0, sbeStok->CurrentItemId());
    else if (cbxSearch->currentIndex() == 1)
        f.Seri = edtKarekod->text().trimmed();
    else
        f.FisNo = edtKarekod->text().trimmed();
    // A hidden box counts as unchecked, so temporary sales cannot be asked for while the
    // cash-register option is off.
    f.GeciciSatislar = chkGeciciSatis->isVisible() && chkGeciciSatis->isChecked();
    // Every user checked filters nothing: sales of no recorded user stay listed.
    if (cbxKullanici->GetSelectedCount() < cbxKullanici->count())
        for (const QVariant &id : cbxKullanici->GetSelectedItems())
            f.Kullanicilar << id.toInt();
    // Drops the old service together with the sale it had loaded; SatisDegisti loads the focused
    // one into the new service. Methods holding a TFatura pointer from the old service, such as
    // btnDeleteClick, must therefore reload as their last step.
    faturaService = std::make_unique<TFaturaService>();
    QList<QVariantList> satirlar;
    const QStringList durumlar = EnumCaptions<TOkcState>();
    // Values go in the order of the column enum. The last one numbers the rows from 1: the list is
    // still empty when the first row is built, so it gets 0 + 1.
    for (const TFaturaListeSatiri &s : faturaService->GetBrowseList(f))
        satirlar << QVariantList{s.Id,         s.No,       s.Tarih,     s.HesapUnvani, s.Toplam,
                                 s.TahsilatToplam, s.IskontoToplam, s.OdemeTip, s.Kullanici, s.ItsDurum,
                                 durumlar.value(int(s.OkcState)), s.HiddenCariId, s.HiddenCariGrubuId,
                                 int(satirlar.size()) + 1};
    TGridModel *m = BrowseGridModel();
    m->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("ID"), QStringLiteral("No"), QStringLiteral("Tarih"),
                                       QStringLiteral("HesapUnvani"), QStringLiteral("Toplam"),
                                       QStringLiteral("TahsilatToplam"), QStringLiteral("IskontoToplam"),
                                       QStringLiteral("OdemeTip"), QStringLiteral("Kullanici"),
                                       QStringLiteral("ItsDurum"), QStringLiteral("OkcState"),
                                       QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId"),
                                       QStringLiteral("Sira")},
                                      true),
        satirlar));
    // One caption per column, by position. The loop below runs to the model's column count, so a
    // new field needs an entry here too or the read leaves the array.
    const char *basliklar[] = {"#",           "No",         "Tarih",      "Hesap Ünvanı", "Toplam Tutar", "Alınan Tutar",
                               "İskonto",     "Ödeme Tipi", "Kullanıcı",  "Its Durum",    "OKC Durumu",   "",  "", "#"};
    for (int c = 0; c < m->columnCount(); ++c)
        m->Column(c).Caption = QString::fromUtf8(basliklar[c]);
    for (int c : {int(cId), int(cCariId), int(cCariGrup)})
        m->Column(c).Visible = false;
    for (int c : {int(cToplam), int(cTahsilat), int(cIskonto)}) {
        m->Column(c).DisplayFormat = QStringLiteral(",0.00");
        const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
        // Totals are switched off only by an active user whose setting says so; with no active
        // user the sums are shown.
        m->Column(c).Summary = k && !k->ShowPerakendeSubTotals() ? kalmora::ui::TSummaryKind::skNone
                                                                 : kalmora::ui::TSummaryKind::skSum;
    }
    // "#": the row's place in the list, first on the left, with the row count below.
    m->Column(cSira).Summary = kalmora::ui::TSummaryKind::skCount;
    // Follows the visibility of the box, not whether it is checked.
    m->Column(cOkcState).Visible = chkGeciciSatis->isVisible();
    BrowseGrid()->ApplyColumnProperties();
    QHeaderView *baslik = BrowseGrid()->horizontalHeader();
    // Moves the section on screen only; its logical index stays cSira, so the enum remains valid
    // for reading cells. The test leaves the header alone once the column is already first.
    if (baslik->visualIndex(cSira) != 0)
        baslik->moveSection(baslik->visualIndex(cSira), 0);
    // The focus goes to the No column because the id column is hidden.
    if (m->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(m->index(m->rowCount() - 1, cNo));
    // Called directly, since an empty list gives no row to focus and the lower grids would
    // otherwise keep the lines and serials of the previous result.
    SatisDegisti();
}

// Returns the focused sale's id, or 0 with no focused row or a closed model; the callers treat 0
// as nothing to do.
int TFPerakendeSatisSec::OdakId() const
{
    const int r = BrowseGrid()->currentIndex().row();
    return r >= 0 && BrowseGridModel()->Active() ? BrowseGridModel()->Value(r, cId).toInt() : 0;
}

// Loads the focused sale into faturaService and shows its lines. With no focused sale, or one that
// can't be loaded, the line grid is reopened empty rather than left with old rows.
void TFPerakendeSatisSec::SatisDegisti()
{
    QList<QVariantList> satirlar;
    const int id = OdakId();
    if (id > 0) {
        faturaService->Load(id);
        if (faturaService->Entity())
            for (const auto &h : faturaService->GetStokHareketleriWithBakiye())
                satirlar << QVariantList{h->Barkod,          h->UrunAdi,        h->KdvOrani,
                                         h->Miktar,          h->BrutFiyat,      h->IndirimliFiyat,
                                         h->Tutar,           h->Iskonto1,       h->IskontoTutar1,
                                         h->StokBakiye,      h->StokId,         h->TransientId};
    }
    // Opened even without rows, because the column settings below need the fields to exist.
    dsDetail->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("KdvOrani"),
                                       QStringLiteral("Miktar"), QStringLiteral("BrutFiyat"),
                                       QStringLiteral("IndirimliFiyat"), QStringLiteral("Tutar"),
                                       QStringLiteral("Iskonto1"), QStringLiteral("IskontoTutar1"),
                                       QStringLiteral("StokBakiye"), QStringLiteral("StokId"),
                                       QStringLiteral("TransientId")},
                                      true),
        satirlar));
    const char *basliklar[] = {"Barkodu", "Ürün Adı", "Kdv", "Miktar", "Fiyat", "İndirimli Fiyat",
                               "Tutar",   "(%) İskonto Oranı", "İskonto Tutar", "Mevcut", "", ""};
    for (int c = 0; c < dsDetail->columnCount(); ++c) {
        dsDetail->Column(c).Caption = QString::fromUtf8(basliklar[c]);
        // Covers columns 3 to 8, from the quantity to the discount amount. It relies on these
        // standing together in the enum, so a text column must not be put between them.
        if (c >= dMiktar && c <= dIskontoTutar1)
            dsDetail->Column(c).DisplayFormat = QStringLiteral(",0.00");
    }
    dsDetail->Column(dStokId).Visible = false;
    dsDetail->Column(dTransientId).Visible = false;
    DetailGridView->ApplyColumnProperties();
    if (dsDetail->rowCount() > 0)
        DetailGridView->setCurrentIndex(dsDetail->index(0, dBarkod));
    // Run directly for the same reason as in LoadBrowseList: a sale without lines must also empty
    // the serial grid.
    SatirDegisti();
}


// Hands the focused sale's id to the caller. Earlier entries are cleared first, so the result
// holds exactly one id, and it is complete before SetModalResult is called.
void TFPerakendeSatisSec::btnSelectClick()
{
    const int id = OdakId();
    if (id <= 0)
        return;
    SelectionResult()->SelectedItems().clear();
    SelectionResult()->SelectedItems() << id;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

// Deletes the focused sale after its checks. A refusal leaves by exception before the question is
// asked, so the user confirms only a deletion that has passed them.
void TFPerakendeSatisSec::btnDeleteClick()
{
    const int id = OdakId();
    TFatura *fis = id > 0 ? faturaService->GetByIdRefreshed(id) : nullptr;
    if (!fis)
        return;
    // The right is checked against the date of the sale, not today's, which is why the sale has to
    // be loaded first.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum, fis->Tarih());
    if (fis->OkcState() == okcYazdirildi)
        throw Exception(QStringLiteral("Yazdırılmış fiş silinemez"));
    // Looks at each serial on the sale's lines. If a serial moved again after this sale and its
    // latest movement is an entry by sales return, the deletion is refused; later movements of
    // another kind do not stop it. Rows without a serial record are skipped.
    for (TStokHareket *h : fis->StokHareketleri().Items())
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            if (!s->SeriMiad())
                continue;
            const int seri = s->SeriMiad()->Id();
            if (!faturaService->IsSerininBuHarekettenSonraHareketiVarMi(seri, s->Id()))
                continue;
            // GetSonHareketBolumu fills both through references. Their starting values do not meet
            // the condition below, so a call that leaves them unset does not block the deletion.
            TStokFisTipi tip = sftHepsi;
            TStokHareketTipi yon = shrtHepsi;
            faturaService->GetSonHareketBolumu(seri, tip, yon);
            if (yon == shrtGiris && tip == sftSatisIade)
                throw Exception(QStringLiteral("Seri/Miad bilgilerinin başka hareketi mevcuttur, silme yapılamaz!"));
        }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QLatin1Char('[') + fis->No()
                                       + QStringLiteral("] Numaralı Fatura Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    faturaService->Delete(fis);
    LoadBrowseList(true);
}

// Sends the focused sale to the cash register and stores the outcome. Sales already printed or not
// needing a print are turned away; the other states pass, so a print that failed can be tried
// again.
void TFPerakendeSatisSec::OkcYazdir()
{
    const int id = OdakId();
    TFatura *fis = id > 0 ? faturaService->GetById(id) : nullptr;
    if (!fis)
        return;
    if (fis->OkcState() == okcYazdirildi) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bu satış daha önce yazdırılmış. Tekrar yazdırılamaz"));
        return;
    }
    if (fis->OkcState() == okcYazdirmaGerekmiyor) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bu satış için yazdırma gerekmiyor"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Satış OKC cihazına iletilecektir. ONAYLIYOR MUSUNUZ ?"), mbYes))
        return;
    // Save works on the service's loaded entity, so the sale is loaded and fis is pointed at that
    // object; changes below would otherwise go to the one found by GetById.
    faturaService->Load(id);
    fis = faturaService->Entity();
    std::unique_ptr<TOkcXmlDto> istek = faturaService->TakipKoprusu().PrepareOkcXmlDto(fis);
    const TOkcFisYazdirResponseDto cevap = OkcTools::OkcYazdir(*istek);
    fis->SetOkcState(cevap.OkcState);
    // The argument is false only after a successful print and true for every other answer.
    fis->UpdateGeciciStokHareketleri(cevap.OkcState != okcYazdirildi);
    // The new state is saved on failure too, and before the user is told, so the reloaded list
    // shows the outcome in either case.
    faturaService->Save();
    TNotification n;
    n.TimeOut = 3;
    if (cevap.OkcState == okcYazdirildi) {
        n.Title = QStringLiteral("Fiş yazdırma başarılı.");
        n.Text = cevap.ResponseMessage;
        n.Rgb = TNotification::SuccessRgb;
        n.Height = 80;
        Tools::Interaction().Notify(n);
    } else {
        TFOkcDepartmanListesi::YazdirmaHatasiniGoster(cevap.ResponseMessage);
    }
    LoadBrowseList(true);
}

// Builds an information slip from the focused sale without changing or saving it, so unlike
// OkcYazdir it needs neither a confirmation nor a reload.
void TFPerakendeSatisSec::OkcBilgiFisiYazdir()
{
    const int id = OdakId();
    TFatura *fis = id > 0 ? faturaService->GetById(id) : nullptr;
    if (!fis)
        return;
    TOkcBilgiFisiDto b;
    b.Id = b.StokFisId = fis->Id();
    // The cast gives null for a missing account as well as for one that is not a THasta; both get
    // the general retail name.
    if (auto *hasta = dynamic_cast<THasta *>(fis->Cari()))
        b.HesapUnvani = hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi();
    else
        b.HesapUnvani = QStringLiteral("Perakende Carisi");
    b.Tarih = fis->Tarih();
    b.FisTipi = sftPerakendeSatis;
    b.FisNo = fis->No();
    b.OdenecekTutar = fis->Toplam();
    b.IskontoToplam = fis->IskontoToplam();
    std::vector<TOkcBilgiFisiStokHareketDto> satirlar;
    // A line without a product is still printed, with an empty name, so the rows stay in step with
    // the sale's total.
    for (TStokHareket *h : fis->StokHareketleri().Items())
        satirlar.push_back({h->Stok() ? h->Stok()->UrunAdi() : QString(), h->Miktar(), h->Fiyat(), h->Tutar(), h->KdvOrani()});
    OkcBilgiFisi::OkcBilgiFisiYazdir(b, satirlar);
}

// Collects the marked sales into data sets for the preview: aKupur selects the Küpür report with
// serials, otherwise the plain list is opened.
void TFPerakendeSatisSec::Yazdir(bool aKupur)
{
    const auto alan = [](const char *aAd, QMetaType::Type aTip) { return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0}; };
    // Row values are matched to fields by position, so the lists appended further down must keep
    // the order declared here.
    TRaporVeriSeti toplamlar{QStringLiteral("Fis Toplami"),
                             {alan("FisNo", QMetaType::QString), alan("Tarih", QMetaType::QDateTime),
                              alan("Iskonto", QMetaType::Double), alan("Toplam", QMetaType::Double),
                              alan("HesapUnvani", QMetaType::QString), alan("StokFisId", QMetaType::Int)},
                             {}};
    // The data set's name differs between the two reports in its Turkish letters, so a search for
    // one spelling does not find the other.
    TRaporVeriSeti satislar{aKupur ? QStringLiteral("Satış Hareketleri") : QStringLiteral("Satis Hareketleri"),
                            {alan("FisNo", QMetaType::QString), alan("Barkod", QMetaType::QString),
                             alan("UrunAdi", QMetaType::QString), alan("Miktar", QMetaType::Int),
                             alan("Fiyat", QMetaType::Double), alan("Iskonto", QMetaType::Double),
                             alan("StokFisId", QMetaType::Int), alan("StokHareketId", QMetaType::Int)},
                            {}};
    TRaporVeriSeti seriler{QStringLiteral("Seri Hareketleri"),
                           {alan("FisNo", QMetaType::QString), alan("Barkod", QMetaType::QString),
                            alan("SeriNo", QMetaType::QString), alan("PartiNo", QMetaType::QString),
                            alan("MiadTarihi", QMetaType::QDate), alan("Karekod", QMetaType::QString),
                            alan("StokFisId", QMetaType::Int), alan("StokHareketId", QMetaType::Int)},
                           {}};
    TGridModel *m = BrowseGridModel();
    for (int r : m->MarkedRows()) {
        TFatura *fis = faturaService->GetById(m->Value(r, cId).toInt());
        if (!fis)
            continue;
        // The account name comes from the grid row, the rest from the sale itself. The sale's id
        // is repeated in the line and serial rows, which ties them to this one.
        toplamlar.Satirlar << QVariantList{fis->No(), fis->Tarih(), fis->IskontoToplam(), fis->Toplam(),
                                           m->Value(r, cHesapUnvani), fis->Id()};
        for (TStokHareket *h : fis->StokHareketleri().Items()) {
            TStok *stok = h->Stok();
            satislar.Satirlar << QVariantList{fis->No(), stok ? stok->Barkod1() : QString(), stok ? stok->UrunAdi() : QString(),
                                              int(h->Miktar()), h->BrutFiyat(), h->IskontoTutar1(), fis->Id(), h->Id()};
            // The plain list has no serial data set, so the walk through the serials is left out
            // for it.
            if (!aKupur)
                continue;
            for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items()) {
                const TSeriMiad *seri = sh->SeriMiad();
                if (!seri)
                    continue;
                // One row per serial, with its data matrix built from barcode, serial, lot and
                // expiry. h->Id() is the same value as in the line's row, so serials can be
                // matched to their line.
                seriler.Satirlar << QVariantList{
                    fis->No(), seri->Barkod(), seri->SeriNo(), seri->PartiNo(), seri->MiadTarihi().date(),
                    Tools::KarekodOlustur(seri->Barkod(), seri->SeriNo(), seri->PartiNo(),
                                          Tools::DateToStrKarekodFormat(seri->MiadTarihi().date()), QString()),
                    fis->Id(), h->Id()};
            }
        }
    }
    if (aKupur) {
        // Tests the collected lines rather than the marks, so marked sales that have no lines lead
        // to the same message.
        if (satislar.Satirlar.isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Space tuşu ile satır seçmelisiniz.!"));
            return;
        }
        OkcBilgiFisi::OnizlemeAc(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Kupur"), {toplamlar, seriler, satislar});
        return;
    }
    TRaporVeriSeti basliklar{QStringLiteral("Basliklar"),
                             {alan("UstBaslik", QMetaType::QString), alan("AltBaslik", QMetaType::QString)},
                             {{QString(), QString()}}};
    // Here the grid's rows are tested, not the marks: an empty list opens nothing, while a filled
    // one opens the preview even with no sale marked.
    if (m->rowCount() > 0)
        OkcBilgiFisi::OnizlemeAc(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Varsayılan"),
                                 {toplamlar, basliklar, satislar});
}

// Shows the serials of the focused line. They are read from the sale in faturaService by the
// line's transient id, so this must run after SatisDegisti has loaded the sale those lines came
// from.
void TFPerakendeSatisSec::SatirDegisti()
{
    QList<QVariantList> satirlar;
    const int r = DetailGridView->currentIndex().row();
    // The upper bound guards against a current index left from a longer list; without a valid line
    // or a loaded sale the grid is emptied.
    if (r >= 0 && r < dsDetail->rowCount() && faturaService->Entity())
        for (const auto &s : faturaService->GetSeriMiadHareketleri(dsDetail->Value(r, dTransientId).toString()))
            satirlar << QVariantList{s->Barkod, s->SeriNo, s->MiadTarihi.date(), s->PartiNo, s->Id, s->TransientId, s->SeriID};
    dsSeriMiadHareket->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("Barkod"), QStringLiteral("SeriNo"), QStringLiteral("MiadTarihi"),
                                       QStringLiteral("PartiNo"), QStringLiteral("ID"), QStringLiteral("TransientId"),
                                       QStringLiteral("SeriID")},
                                      true),
        satirlar));
    const char *basliklar[] = {"Barkod", "Seri No", "Miad Tarihi", "Parti No"};
    // Stops at sPartiNo because the array has four captions; the three columns after it are hidden
    // and need none.
    for (int c = sBarkod; c <= sPartiNo; ++c)
        dsSeriMiadHareket->Column(c).Caption = QString::fromUtf8(basliklar[c]);
    for (int c : {int(sId), int(sTransientId), int(sSeriId)})
        dsSeriMiadHareket->Column(c).Visible = false;
    SeriGridView->ApplyColumnProperties();
    // Focusing the first serial lets KarekodKopyala work without a click on a row first.
    if (dsSeriMiadHareket->rowCount() > 0)
        SeriGridView->setCurrentIndex(dsSeriMiadHareket->index(0, sSeriNo));
}

void TFPerakendeSatisSec::AramaTuruDegisti()
{
    // Changing the kind does not reload.
    const bool urun = cbxSearch->currentIndex() == 0;
    // Exactly one of the two editors is visible at a time; the data matrix and number searches
    // share edtKarekod.
    sbeStok->setVisible(urun);
    edtKarekod->setVisible(!urun);
    // The constructor calls this before the window is shown, when moving the focus would be
    // pointless.
    if (isVisible())
        (urun ? static_cast<QWidget *>(sbeStok) : edtKarekod)->setFocus();
}

// Writes the focused sale's account and group to the global context and returns the account id. It
// writes in the empty case too, so the account of an earlier row cannot linger there.
int TFPerakendeSatisSec::CariContextYaz()
{
    TBStringList &context = GlobalContextList();
    const int r = BrowseGrid()->currentIndex().row();
    TGridModel *m = BrowseGridModel();
    int cari = -1;
    int grup = 0;
    // A missing, null or non-positive id keeps the defaults. Account 42 in group 3 writes "42" and
    // "3" and returns 42; a sale without an account writes "-1" and "0" and returns -1.
    if (m->Active() && r >= 0 && r < m->rowCount() && !m->Value(r, cCariId).isNull() && m->Value(r, cCariId).toInt() > 0) {
        cari = m->Value(r, cCariId).toInt();
        grup = m->Value(r, cCariGrup).toInt();
    }
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(cari));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(grup));
    return cari;
}

// Writes the focused line's product to the global context. Unlike CariContextYaz it writes nothing
// when there is no product, so the earlier values stay; callers must heed the false result, as the
// pop-up does by disabling its actions.
bool TFPerakendeSatisSec::PublishContext()
{
    const int r = DetailGridView->currentIndex().row();
    if (!dsDetail->Active() || r < 0 || r >= dsDetail->rowCount() || dsDetail->Value(r, dStokId).toInt() < 1)
        return false;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(dsDetail->Value(r, dStokId).toInt()));
    context.SetValue(QStringLiteral("StokBarkod"), dsDetail->Value(r, dBarkod).toString());
    context.SetValue(QStringLiteral("StokAdi"), dsDetail->Value(r, dUrunAdi).toString());
    return true;
}

// Copies the focused serial's data matrix text to the clipboard.
void TFPerakendeSatisSec::KarekodKopyala()
{
    const int r = SeriGridView->currentIndex().row();
    if (!dsSeriMiadHareket->Active() || r < 0 || r >= dsSeriMiadHareket->rowCount())
        return;
    // A pack row without its own barcode has its line's.
    QString barkod = dsSeriMiadHareket->Value(r, sBarkod).toString().trimmed();
    // The serial grid belongs to the focused line, so that line's barcode is the matching one. The
    // check on the row covers a line grid without focus, where the barcode simply stays empty.
    const int satir = DetailGridView->currentIndex().row();
    if (barkod.isEmpty() && satir >= 0 && satir < dsDetail->rowCount())
        barkod = dsDetail->Value(satir, dBarkod).toString();
    const QString metin = Tools::KarekodOlustur(
        barkod, dsSeriMiadHareket->Value(r, sSeriNo).toString(),
        dsSeriMiadHareket->Value(r, sPartiNo).toString(),
        Tools::DateToStrKarekodFormat(dsSeriMiadHareket->Value(r, sMiadTarihi).toDate()), QStringLiteral("-"));
    // A blank text is not copied, which keeps the current clipboard content.
    if (!metin.trimmed().isEmpty())
        Tools::CopyToMemory(metin);
}

// Gathers the lines of the marked sales and opens the invoice window with them. The sales
// themselves are not changed here.
void TFPerakendeSatisSec::SahisFaturasi()
{
    TGridModel *m = BrowseGridModel();
    const QList<int> isaretli = m->MarkedRows();
    if (isaretli.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Space tuşu ile satır seçmelisiniz.!"));
        return;
    }
    if (!TWindowRegistry::Instance().IsRegistered(kSahisFaturasi))
        return;
    // The lines of every marked sale, in marking order, as one invoice's lines.
    auto satirlar = std::make_unique<PencereAraclari::TResmiFaturaSatirlari>();
    // A service of its own, because moving the focus in the loop makes SatisDegisti load sales
    // through faturaService at the same time.
    TStokFisService<TFatura, TFaturaRepository> fisler;
    for (int r : isaretli) {
        // The focus follows the sale being read, so the lower grids change along and the last
        // marked sale is focused at the end.
        BrowseGrid()->setCurrentIndex(m->index(r, cNo));
        fisler.Load(m->Value(r, cId).toInt());
        if (!fisler.Entity())
            continue;
        // The lines are copied into the common list before the next Load reuses the service. Two
        // sales with 2 and 3 lines give one list of 5; a sale that can't be loaded adds nothing.
        const auto fisinSatirlari = PencereAraclari::ResmiFaturaSatirlari(fisler.GetStokHareketleri());
        satirlar->insert(satirlar->end(), fisinSatirlari->begin(), fisinSatirlari->end());
    }
    // The list is moved into the parameters, so satirlar is empty from here on. The account is
    // passed as -1, the value CariContextYaz also uses for no account, as the marked sales may
    // belong to different ones.
    TFRepoHareket::Execute(kSahisFaturasi, this, 0, false, false,
                           {{QStringLiteral("OwnerStokFisTipi"), int(sftPerakendeSatis)},
                            {QStringLiteral("SelectedCariID"), -1},
                            PencereAraclari::ResmiFaturaSatirParametresi(std::move(satirlar))},
                           fskNone);
}
