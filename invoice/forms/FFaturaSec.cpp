/*
 * Lists invoices by date, number, account, branch and payment state, and lets the user pick,
 * delete, print or pay them. LoadBrowseList turns the search fields into a filter and refills the
 * list; focusing a row makes FaturaOdakta load that invoice into the shared FFaturaService, from
 * which SatirOdakta then reads the serials of the focused line. Ticked rows feed the totals and
 * the two payment actions, while selecting and deleting work on the focused row. The start
 * parameters are applied once, in the first showEvent.
 */
#include "invoice/forms/FFaturaSec.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/EvrakKapamaHareket.h"
#include "data/Fatura.h"
#include "data/YetkiManager.h"
#include "invoice/CariService.h"
#include "invoice/forms/FCariHareketIslemleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <numeric>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {
// Column positions of the invoice list. The row values, field names and captions in LoadBrowseList
// follow this order, and the columns from fNo to fItsDurum are the visible ones, so a new column
// has to be placed with that range in mind.
enum { fID, fNo, fTarih, fHesapUnvani, fYetkili, fToplamOdeme, fFatToplam, fItsDurum, fToplamKar, fGonderildi, fIsIptal,
       fGlnNo, fOrtalamaVade, fAciklama, fSayi };
// Turkish grouping and decimal comma: 1234.5 becomes "1.234,50".
QString Para(double aValue) { return QLocale(QLocale::Turkish).toString(aValue, 'f', 2); }

// Adds a caption and a read-only field that can't take the focus. Each logical column takes two
// grid columns: aColumn 2 puts the caption in 4 and the field in 5, which is why lblBakiyeTipi is
// later placed in 6, right beside the balance.
QLineEdit *Alan(QWidget *aParent, QGridLayout *aLayout, int aRow, int aColumn, const char *aName, const QString &aCaption)
{
    auto *e = new QLineEdit(aParent);
    e->setObjectName(QString::fromLatin1(aName));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    aLayout->addWidget(new QLabel(aCaption, aParent), aRow, aColumn * 2);
    aLayout->addWidget(e, aRow, aColumn * 2 + 1);
    return e;
}
} // namespace

// Builds the controls and connections only. Whatever depends on the start parameters, such as the
// invoice type or the payment mode, waits for showEvent.
TFFaturaSec::TFFaturaSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), FFaturaService(std::make_unique<TFaturaService>()), FSatirlar(new TGridModel(this)),
      FSeriler(new TGridModel(this))
{
    setObjectName(QStringLiteral("FFaturaSec"));
    setWindowTitle(QStringLiteral("Alış Fatura Seçim"));
    auto *ust = new QGridLayout(cxTabSheet1());
    deBaslangicTarihi = new TNorvik_cxDateEdit(cxTabSheet1());
    deBaslangicTarihi->setObjectName(QStringLiteral("deBaslangicTarihi"));
    deBitisTarihi = new TNorvik_cxDateEdit(cxTabSheet1());
    deBitisTarihi->setObjectName(QStringLiteral("deBitisTarihi"));
    edtFaturaNo = new TNorvik_cxTextEdit(cxTabSheet1());
    edtFaturaNo->setObjectName(QStringLiteral("edtFaturaNo"));
    cbxOdemeDurumu = new QComboBox(cxTabSheet1());
    cbxOdemeDurumu->setObjectName(QStringLiteral("cbxOdemeDurumu"));
    // The filter reads the item's data, but showEvent preselects odOdenmemis by index, so the
    // entries must stand in the order of the enum's values.
    for (TOdemeDurumu o : {odHepsi, odOdenmis, odOdenmemis})
        cbxOdemeDurumu->addItem(EnumCaption(o), int(o));
    lcbSube = new QComboBox(cxTabSheet1());
    lcbSube->setObjectName(QStringLiteral("lcbSube"));
    auto *ara = new QPushButton(QStringLiteral("Ara"), cxTabSheet1());
    ara->setObjectName(QStringLiteral("btnSearch"));
    sbeCari = new TNorvik_cxSearchButtonEdit(cxTabSheet1());
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    ust->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), cxTabSheet1()), 0, 0);
    ust->addWidget(deBaslangicTarihi, 0, 1);
    ust->addWidget(deBitisTarihi, 0, 2);
    ust->addWidget(new QLabel(QStringLiteral("Fatura No"), cxTabSheet1()), 0, 3);
    ust->addWidget(edtFaturaNo, 0, 4);
    auto *odemeEtiket = new QLabel(QStringLiteral("Ödeme Durumu"), cxTabSheet1());
    odemeEtiket->setObjectName(QStringLiteral("lblOdemeDurumu"));
    ust->addWidget(odemeEtiket, 0, 5);
    ust->addWidget(cbxOdemeDurumu, 0, 6);
    ust->addWidget(new QLabel(QStringLiteral("Hesap Ünv."), cxTabSheet1()), 1, 0);
    ust->addWidget(sbeCari, 1, 1, 1, 2);
    ust->addWidget(new QLabel(QStringLiteral("Şube Adı"), cxTabSheet1()), 1, 3);
    ust->addWidget(lcbSube, 1, 4);
    ust->addWidget(ara, 1, 6);
    connect(ara, &QPushButton::clicked, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    connect(sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] { RunAction([this] { CariDegisti(); }); });
    // activated fires only for a choice by the user, so refilling the combo in CariDegisti does
    // not start another search from here.
    connect(lcbSube, &QComboBox::activated, this, [this] {
        if (isVisible())
            RunAction([this] { LoadBrowseList(true); });
    });

    btnOdemeYap = new QAction(QStringLiteral("Ödeme Yap"), this);
    btnOdemeYap->setObjectName(QStringLiteral("btnOdemeYap"));
    btnOrtalamaVadeHesapla = new QAction(QStringLiteral("Ortalama Vade Hesapla"), this);
    btnOrtalamaVadeHesapla->setObjectName(QStringLiteral("btnOrtalamaVadeHesapla"));
    if (auto *bar = findChild<QToolBar *>())
        bar->insertActions(btnSelect(), {btnOdemeYap, btnOrtalamaVadeHesapla});
    connect(btnOdemeYap, &QAction::triggered, this, [this] { RunAction([this] { btnOdemeYapClick(); }); });
    connect(btnOrtalamaVadeHesapla, &QAction::triggered, this, [this] { RunAction([this] { btnOrtalamaVadeHesaplaClick(); }); });

    // Lines and serials of the focused invoice, and the totals, in the
    // bottom panel's own layout (a second layout on it would lay out
    // nothing: the panel's contents kept their first 100 × 30 pixels).
    // The base's empty additional-information pages give way to them.
    auto *alt = qobject_cast<QVBoxLayout *>(pnlClientBottom()->layout());
    if (!alt)
        alt = new QVBoxLayout(pnlClientBottom());
    pcAdditionalInfoBottom()->hide();
    auto *split = new QSplitter(Qt::Horizontal, pnlClientBottom());
    split->setObjectName(QStringLiteral("pnlDetails"));
    pnlDetails = split;
    DetailGrid = new kalmora::ui::TNorvik_cxGrid(split);
    DetailGrid->setObjectName(QStringLiteral("DetailGrid"));
    SeriGrid = new kalmora::ui::TNorvik_cxGrid(split);
    SeriGrid->setObjectName(QStringLiteral("SeriGrid"));
    split->addWidget(DetailGrid);
    split->addWidget(SeriGrid);
    alt->addWidget(split, 1);
    auto *toplam = new QWidget(pnlClientBottom());
    toplam->setObjectName(QStringLiteral("pnlOdemeYap"));
    auto *g = new QGridLayout(toplam);
    cedSecilenFaturaAdedi = Alan(toplam, g, 0, 0, "cedSecilenFaturaAdedi", QStringLiteral("Seçilen Fatura Adedi"));
    cedSecilenFaturaToplami = Alan(toplam, g, 1, 0, "cedSecilenFaturaToplami", QStringLiteral("Seçilen Fatura Toplamı"));
    cedSecilenFaturaKarToplami = Alan(toplam, g, 2, 0, "cedSecilenFaturaKarToplami", QStringLiteral("Seçilen Fatura Kar Toplamı"));
    cedGLNNo = Alan(toplam, g, 0, 1, "cedGLNNo", QStringLiteral("GLN No"));
    cedOrtalamaGunVade = Alan(toplam, g, 1, 1, "cedOrtalamaGunVade", QStringLiteral("Ortalama Gün/Vade"));
    cedFaturaAciklamasi = Alan(toplam, g, 2, 1, "cedFaturaAciklamasi", QStringLiteral("Fatura Açıklaması"));
    cedBorc = Alan(toplam, g, 0, 2, "cedBorc", QStringLiteral("Borç"));
    cedAlacak = Alan(toplam, g, 1, 2, "cedAlacak", QStringLiteral("Alacak"));
    cedBakiye = Alan(toplam, g, 2, 2, "cedBakiye", QStringLiteral("Bakiye"));
    lblBakiyeTipi = new QLabel(toplam);
    lblBakiyeTipi->setObjectName(QStringLiteral("lblBakiyeTipi"));
    g->addWidget(lblBakiyeTipi, 2, 6);
    alt->addWidget(toplam);

    // Colours the text of a row: red for a cancelled invoice, green for a sent one. Cancelled is
    // tested first, so an invoice that is both appears red.
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        if (BrowseGridModel()->Value(aRow, fIsIptal).toBool()) {
            aText = QColor(255, 0, 0);
            return true;
        }
        if (BrowseGridModel()->Value(aRow, fGonderildi).toBool()) {
            aText = QColor(0, 128, 0);
            return true;
        }
        return false;
    };
    connect(BrowseGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this] { RunAction([this] { FaturaOdakta(); }); });

    btnPrint()->setVisible(true);
    connect(btnPrint(), &QAction::triggered, this, [this] { RunAction([this] { btnPrintClick(); }); });
    btnDetails = new QAction(QStringLiteral("Detay Ekranı"), this);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    btnDetails->setCheckable(true);
    // Set before the connection and without a click, so no handler runs here; the user's stored
    // choice is applied in showEvent.
    btnDetails->setChecked(true);
    connect(btnDetails, &QAction::triggered, this, [this] { RunAction([this] { btnDetailsClick(); }); });
    popOzel()->addAction(btnDetails);
    popOzel()->addSeparator();
    FCariEylemleri = RecordActionLinks::Link(
        popOzel(), {QStringLiteral("actCariKart"), QStringLiteral("actCariOdeme"), QStringLiteral("actCariAylik")});
    popOzel()->addSeparator();
    // The product actions of the lines, in the list's pop-up and in the line grid's.
    QStringList urun = PencereAraclari::UrunEylemleri();
    // These two actions are taken out of the shared product list before linking, so they appear in
    // neither pop-up menu.
    urun.removeAll(QStringLiteral("actStokSiparisVer"));
    urun.removeAll(QStringLiteral("actVdUrunBilgi"));
    FUrunEylemleri = RecordActionLinks::Link(popOzel(), urun);
    auto *popSatir = new kalmora::ui::TNorvik_cxPopupMenu(this);
    popSatir->setObjectName(QStringLiteral("popMainDetail"));
    popSatir->SetDataActions({});
    const QList<QAction *> satirEylemleri = RecordActionLinks::Link(popSatir, urun);
    // The context is published just before the menu opens, so the linked actions work on the line
    // that is focused at that moment. Without a product line they are disabled.
    popSatir->BeforePopup = [this, satirEylemleri](QObject *) {
        const bool urunVar = PublishContext();
        for (QAction *a : satirEylemleri)
            a->setEnabled(urunVar);
        return true;
    };
    DetailGrid->PopupMenu = popSatir;
    // The list's own menu follows the same rule for products. The account actions depend on the
    // account chosen in sbeCari, not on the account of the focused invoice.
    connect(popOzel(), &QMenu::aboutToShow, this, [this] {
        const bool urunVar = PublishContext();
        for (QAction *a : std::as_const(FUrunEylemleri))
            a->setEnabled(urunVar);
        for (QAction *a : std::as_const(FCariEylemleri))
            a->setEnabled(sbeCari->CurrentItemId() > 0);
    });
    connect(DetailGrid, &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this] { RunAction([this] { SatirOdakta(); }); });
    // Ticking a row changes only its mark, so the totals are recalculated for that role and not
    // for other data changes.
    connect(BrowseGridModel(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &aRoles) {
                if (aRoles.contains(TGridModel::MarkedRole))
                    SecimToplamlari();
            });
}

// Both models are children of the form, so the grids are detached while the models still exist.
TFFaturaSec::~TFFaturaSec()
{
    DetailGrid->SetDataSource(nullptr);
    SeriGrid->SetDataSource(nullptr);
}

// Section code for the user's permissions, used on opening and again when deleting. Every type
// other than the purchase return falls under the plain purchase invoice.
QString TFFaturaSec::BolumKodu() const
{
    return FInitialFaturaTipi == sftAlisIadeFaturasi ? QStringLiteral("alışlar.alışiadefaturası")
                                                     : QStringLiteral("alışlar.alışfaturası");
}

void TFFaturaSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    // Later shows, for example after the window was hidden, keep the user's filter and list as
    // they are.
    if (FGosterildi)
        return;
    FGosterildi = true;
    ApplyBolumYetkisi(BolumKodu());
    // The provider has to be in place before ShowItemId further down can look up the initial
    // account.
    sbeCari->SetProvider(std::make_shared<TCariSearchButtonProvider>(FFaturaService->CariService(), chtDepolar));
    const QDate bugun = QDate::currentDate();
    // The default range is the whole current calendar year, future dates included.
    deBaslangicTarihi->SetDate(QDate(bugun.year(), 1, 1));
    deBitisTarihi->SetDate(QDate(bugun.year(), 12, 31));
    btnSelect()->setEnabled(SelectionMode());
    btnPrint()->setEnabled(PencereAraclari::RaporOnizlemeVar());
    // The lines, serials and totals always show; "Detay Ekranı" hides the lines and serials only.
    pnlClientBottom()->setVisible(true);
    // Runs before the stored setting is applied, so the room is also reserved when the details
    // start out hidden.
    DetaylaraYerVer();
    if (TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici())
        if (!kullanici->GetAyarAsBoolean(AyarKey(QStringLiteral("btnDetails.Down")), true)) {
            // setChecked does not emit triggered, so the handler is called by hand to hide the
            // panel.
            btnDetails->setChecked(false);
            btnDetailsClick();
        }
    // For returns the payment state is neither offered nor shown, and the payment actions stay
    // hidden even in payment mode.
    const bool iade = FInitialFaturaTipi == sftAlisIadeFaturasi;
    if (iade) {
        setWindowTitle(QStringLiteral("Alış İade Fatura Seçimi"));
        cbxOdemeDurumu->hide();
        findChild<QLabel *>(QStringLiteral("lblOdemeDurumu"))->hide();
    }
    btnOdemeYap->setVisible(!iade && FIsOdemeSecim);
    btnOrtalamaVadeHesapla->setVisible(!iade && FIsOdemeSecim);
    // The plan window is opened by class name, so the action is enabled only when that class is
    // registered.
    btnOrtalamaVadeHesapla->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFOrtalamaVadeOdemePlani")));
    if (TCari *cari = FInitialCariID > 0 ? FFaturaService->FindCariById(FInitialCariID) : nullptr)
        sbeCari->ShowItemId(cari->Id());
    // Called directly so that branches and balance are filled in even when no initial account was
    // given.
    RunAction([this] { CariDegisti(); });
    if (FIsOdemeSecim) {
        // In payment mode invoices are ticked and paid from this window, so there is nothing to
        // hand back and the select action disappears.
        btnSelect()->setVisible(false);
        cbxOdemeDurumu->setCurrentIndex(odOdenmemis);
    }
    // The list then shows the invoices of one payment, so the date range, the account and the
    // search button are locked.
    if (FInitialCKBHareketId > 0) {
        setWindowTitle(QStringLiteral("Ödemeye Ait Faturalar"));
        // The casts give the list a single element type; the search button is a local of the
        // constructor and is found again by its object name.
        for (QWidget *w : {static_cast<QWidget *>(deBaslangicTarihi), static_cast<QWidget *>(deBitisTarihi),
                           static_cast<QWidget *>(sbeCari), findChild<QWidget *>(QStringLiteral("btnSearch"))})
            w->setEnabled(false);
    }
    if (!FIsOdemeSecim)
        RunAction([this] { LoadBrowseList(true); });
}

// Refills the branch list and the balance for the chosen account. With no account the branches are
// empty and disabled, and all amounts read 0,00.
void TFFaturaSec::CariDegisti()
{
    lcbSube->clear();
    lcbSube->setEnabled(false);
    double borc = 0, alacak = 0;
    auto *cari = dynamic_cast<TCari *>(sbeCari->CurrentItemObject());
    if (cari) {
        // The blank first entry carries 0 and means all branches. The combo is enabled only if at
        // least one real branch follows it.
        lcbSube->addItem(QString(), 0);
        for (TCariSube *s : cari->Subeler().Items())
            lcbSube->addItem(s->Adi(), s->Id());
        lcbSube->setEnabled(lcbSube->count() > 1);
        FFaturaService->CariService().GetBorcAlacak(cari, borc, alacak);
    }
    cedBorc->setText(Para(borc));
    cedAlacak->setText(Para(alacak));
    double bakiye = 0;
    QString tip;
    // Rounding before the sign is judged keeps floating-point residue from counting as a balance:
    // 1000.10 minus 1000.00 is 0.10 here, not 0.0999….
    Tools::SetBalanceAndBalanceType(Tools::RoundDecimal(borc - alacak, 2), bakiye, tip);
    cedBakiye->setText(Para(bakiye));
    lblBakiyeTipi->setText(tip);
    // Before the first show the date range has no defaults yet, so no search is started.
    if (isVisible() && FGosterildi)
        LoadBrowseList(true);
}

// The flag has no effect; every call reads the search fields afresh and rebuilds the list, which
// also drops the ticks.
void TFFaturaSec::LoadBrowseList(bool)
{
    TFaturaListeFiltresi f;
    f.FisTipi = TStokFisTipi(FInitialFaturaTipi);
    // A negative id, meaning no account, is turned into 0. An empty branch combo has no data and
    // gives 0 as well.
    f.CariId = std::max(0, sbeCari->CurrentItemId());
    f.SubeId = lcbSube->currentData().toInt();
    f.BaslangicTarihi = QDateTime(deBaslangicTarihi->Date(), QTime(0, 0));
    // The end runs to the last millisecond of the day, so an invoice of 31 December at 15:30 still
    // falls in a range ending on that date.
    f.BitisTarihi = QDateTime(deBitisTarihi->Date(), QTime(23, 59, 59, 999));
    f.No = edtFaturaNo->text().trimmed();
    f.OdemeDurumu = TOdemeDurumu(std::max(0, cbxOdemeDurumu->currentData().toInt()));
    f.EvrakKapamaCKBHareketId = FInitialCKBHareketId;
    QList<QVariantList> rows;
    for (const TFaturaListeSatiri &s : FFaturaService->GetBrowseList(f))
        rows << QVariantList{s.Id,          s.No,         s.Tarih,     s.HesapUnvani, s.Yetkili,    s.ToplamOdeme,
                             s.FatToplam,   s.ItsDurum,   s.ToplamKar, s.Gonderildi,  s.IsIptal,    s.GlnNo,
                             s.OrtalamaVade, s.Aciklama};
    // The columns are rebuilt on each search; without clearing, every reload would append another
    // fourteen.
    BrowseGridModel()->Columns().clear();
    const char *alanlar[fSayi] = {"ID", "No", "Tarih", "HesapUnvani", "Yetkili", "ToplamOdeme", "FatToplam",
                                  "ItsDurum", "ToplamKar", "Gonderildi", "IsIptal", "GlnNo", "OrtalamaVade", "Aciklama"};
    const char *basliklar[fSayi] = {"ID", "No", "Tarih", "Hesap Ünvanı", "Yetkili", "Ödeme", "Fat. Toplam", "Its Durum",
                                    "Kâr", "Gönderildi", "İptal", "GLN No", "Ortalama Vade", "Açıklama"};
    QStringList adlar;
    for (int i = 0; i < fSayi; ++i) {
        TGridColumn c = TGridColumn::Of(QString::fromLatin1(alanlar[i]), QString::fromUtf8(basliklar[i]));
        c.ReadOnly = true;
        // Id, profit, sent and cancelled flags, GLN, average due date and note stay hidden but are
        // still read by the drawing, the totals and the detail fields.
        c.Visible = i >= fNo && i <= fItsDurum;
        if (i == fToplamOdeme || i == fFatToplam)
            c.DisplayFormat = QStringLiteral(",0.00");
        BrowseGridModel()->Columns() << c;
        adlar << c.FieldName;
    }
    BrowseGridModel()->Open(std::make_unique<kalmora::ui::TFixedRowSource>(adlar, rows));
    BrowseGridModel()->LoadAll();
    // The grid is attached on the first load only; afterwards the model is already its source and
    // just the column settings are applied again.
    if (BrowseGrid()->DataSource() != BrowseGridModel())
        BrowseGrid()->SetDataSource(BrowseGridModel());
    else
        BrowseGrid()->ApplyColumnProperties();
    // The first row gets the focus, on fNo because the id column is hidden. For an empty result
    // the detail models are closed, or lines and serials of the previous invoice would stay on
    // screen.
    if (BrowseGridModel()->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, fNo));
    else {
        FSatirlar->Close();
        FSeriler->Close();
    }
    SecimToplamlari();
}

// Sums total and profit over the ticked rows. Two ticked invoices of 100.50 and 200.00 show a
// count of 2 and "300,50"; with nothing ticked all of it is zero.
void TFFaturaSec::SecimToplamlari()
{
    double toplam = 0, kar = 0;
    const QList<int> marked = BrowseGridModel()->MarkedRows();
    for (int r : marked) {
        toplam += BrowseGridModel()->Value(r, fFatToplam).toDouble();
        kar += BrowseGridModel()->Value(r, fToplamKar).toDouble();
    }
    cedSecilenFaturaAdedi->setText(QString::number(marked.size()));
    cedSecilenFaturaToplami->setText(Para(toplam));
    cedSecilenFaturaKarToplami->setText(Para(kar));
}

// Ids of the ticked rows in the order MarkedRows gives them; btnOdemeYapClick uses the last one as
// its initial invoice.
QList<int> TFFaturaSec::SeciliFaturalar() const
{
    QList<int> ids;
    for (int r : BrowseGridModel()->MarkedRows())
        ids << BrowseGridModel()->Value(r, fID).toInt();
    return ids;
}

// Loads the focused invoice into FFaturaService and shows its lines. This service is the form's
// shared state: the serials are read from whatever was loaded here last.
void TFFaturaSec::FaturaOdakta()
{
    const int row = BrowseGrid()->currentIndex().row();
    // The current index may be invalid or lie beyond the rows after a reload. In that case the
    // lines and the text fields are emptied.
    const bool var = row >= 0 && row < BrowseGridModel()->rowCount();
    const int id = var ? BrowseGridModel()->Value(row, fID).toInt() : 0;
    QList<QVariantList> rows;
    if (id > 0) {
        FFaturaService->Load(id);
        for (const auto &d : FFaturaService->GetStokHareketleri())
            rows << QVariantList{d->Barkod, d->UrunAdi, d->Miktar, d->MalFazlasi, d->BrutFiyat, d->KurumFiyat, d->Tutar,
                                 d->TransientId, d->StokId};
    }
    FSatirlar->Columns().clear();
    // Positions matter: SatirOdakta reads the transient id at 7, PublishContext reads barcode,
    // name and product id at 0, 1 and 8. Moving a column means changing those numbers too.
    const QList<std::pair<const char *, const char *>> kolonlar = {
        {"Barkod", "Barkodu"}, {"UrunAdi", "Ürün Adı"}, {"Miktar", "Miktar"}, {"MalFazlasi", "Mal Faz."},
        {"BrutFiyat", "Fiyat"}, {"KurumFiyat", "Krm. Fiyat"}, {"Tutar", "Tutar"}, {"TransientId", ""}, {"StokId", ""}};
    QStringList adlar;
    for (const auto &[alan, baslik] : kolonlar) {
        TGridColumn c = TGridColumn::Of(QString::fromLatin1(alan), QString::fromUtf8(baslik));
        c.ReadOnly = true;
        // An empty caption marks a key column that stays hidden.
        c.Visible = *baslik != 0;
        FSatirlar->Columns() << c;
        adlar << c.FieldName;
    }
    FSatirlar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(adlar, rows));
    if (DetailGrid->DataSource() != FSatirlar) {
        DetailGrid->SetDataSource(FSatirlar);
        DetailGrid->SetDataOptions(false, false, false, false);
    } else {
        DetailGrid->ApplyColumnProperties();
    }
    if (FSatirlar->rowCount() > 0)
        DetailGrid->setCurrentIndex(FSatirlar->index(0, 1));
    // Called directly because an invoice without lines gives no focus change, and the serials of
    // the previous one must still be cleared.
    SatirOdakta();
    cedGLNNo->setText(var ? BrowseGridModel()->Value(row, fGlnNo).toString() : QString());
    cedFaturaAciklamasi->setText(var ? BrowseGridModel()->Value(row, fAciklama).toString() : QString());
    const QDateTime vade = var ? BrowseGridModel()->Value(row, fOrtalamaVade).toDateTime() : QDateTime();
    // Years up to 1900 count as no date, so a zero date such as 30.12.1899 leaves the field empty.
    cedOrtalamaGunVade->setText(vade.isValid() && vade.date().year() > 1900 ? vade.toString(QStringLiteral("dd.MM.yyyy"))
                                                                            : QString());
}

// Shows the serial and expiry records of the focused line, looked up by its transient id. It
// relies on FaturaOdakta having loaded the invoice first; with no valid line the grid is emptied.
void TFFaturaSec::SatirOdakta()
{
    const int row = DetailGrid->currentIndex().row();
    QList<QVariantList> rows;
    if (row >= 0 && row < FSatirlar->rowCount())
        for (const auto &s : FFaturaService->GetSeriMiadHareketleri(FSatirlar->Value(row, 7).toString()))
            rows << QVariantList{s->Barkod, s->SeriNo, s->MiadTarihi, s->PartiNo};
    FSeriler->Columns() = {TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod")),
                           TGridColumn::Of(QStringLiteral("SeriNo"), QStringLiteral("Seri No")),
                           TGridColumn::Of(QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")),
                           TGridColumn::Of(QStringLiteral("PartiNo"), QStringLiteral("Parti No"))};
    FSeriler->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("Barkod"), QStringLiteral("SeriNo"), QStringLiteral("MiadTarihi"), QStringLiteral("PartiNo")},
        rows));
    if (SeriGrid->DataSource() != FSeriler) {
        SeriGrid->SetDataSource(FSeriler);
        SeriGrid->SetDataOptions(false, false, false, false);
    } else {
        SeriGrid->ApplyColumnProperties();
    }
}

void TFFaturaSec::btnSelectClick()
{
    // Only the focused invoice is returned; ticks play no part here.
    const int id = FocusedId();
    if (id <= 0)
        return;
    // Emptied first, so the caller receives exactly one id.
    SelectionResult()->SelectedItems().clear();
    SelectionResult()->SelectedItems() << id;
    // The code is set on the result object and on the window itself, as the caller reads the one
    // and the modal loop ends by the other.
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

void TFFaturaSec::btnDeleteClick()
{
    const int id = FocusedId();
    // Read again from the database, so the sent flag and the date checked below are current and
    // not those of the list.
    TFatura *f = id > 0 ? FFaturaService->GetByIdRefreshed(id) : nullptr;
    if (!f)
        return;
    // A sent invoice stops here, before the permission check and the question. The message has
    // told the user why, and EAbort ends the action.
    if (f->EBelgeGonderildi()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("GIB'e gönderilen faturalar silinemez"));
        throw EAbort();
    }
    // The right to delete is checked against the invoice's own date, not today's.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, BolumKodu(), f->Tarih());
    const QString text = QStringLiteral("LÜTFEN OKUYUNUZ!\r\n[") + f->No() +
                         QStringLiteral("] Numaralı Fatura Silinecektir!") + QStringLiteral("\r\n") +
                         QStringLiteral("Fatura Tutarı Deponun Alacağından Düşecektir!") + QStringLiteral("\r\n") +
                         QStringLiteral("Belirtilen Şartlar Altında Bu Fatura İptal Edilecektir!") +
                         QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                         QStringLiteral("Not: Eğer Varsa Faturanın Ödemeleride Silinecektir!") + QStringLiteral("\r\n") +
                         QStringLiteral("Onaylıyormusunuz?");
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), text, mbNo))
        return;
    FFaturaService->Delete(f);
    LoadBrowseList(true);
}

// Opens the payment plan for the ticked invoices. An account must be chosen and at least one
// invoice ticked.
void TFFaturaSec::btnOrtalamaVadeHesaplaClick()
{
    if (sbeCari->CurrentItemId() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hesap Ünvanı Seçmelisiniz!"));
        return;
    }
    QList<int> faturalar = SeciliFaturalar();
    if (faturalar.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Ödeme Yapılacak Fatura Seçiniz!"));
        return;
    }
    // The window receives the address of the local list. That holds only because the call is modal
    // and the list outlives it; a non-modal window would be left with a dangling pointer.
    std::shared_ptr<TFormResult> r = TFRepoHareket::Execute(
        QStringLiteral("TFOrtalamaVadeOdemePlani"), this, 0, false, true,
        TFormParameters{{QStringLiteral("SecFaturaIDListPointer"), quintptr(&faturalar)}}, fskModal);
    if (r && r->GetValue(QStringLiteral("SomethingsChanged"), false).toBool())
        LoadBrowseList(true);
}

// Checks that the ticked invoices can be paid together, opens the payment window with their sum,
// and then links every returned payment to every invoice.
void TFFaturaSec::btnOdemeYapClick()
{
    if (sbeCari->CurrentItemId() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hesap Ünvanı Seçmelisiniz!"));
        return;
    }
    const QList<int> faturalar = SeciliFaturalar();
    if (faturalar.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Ödeme Yapılacak Fatura Seçiniz!"));
        return;
    }
    // Paid and unpaid invoices, or invoices of different payments, are not paid together.
    double toplam = 0;
    // -1 means no invoice has been compared yet; the first one found sets the count and payment
    // that the others must match.
    int ilkSayi = -1, ilkOdeme = 0;
    for (int r : BrowseGridModel()->MarkedRows()) {
        toplam += BrowseGridModel()->Value(r, fFatToplam).toDouble();
        // A separate service leaves FFaturaService on the focused invoice. The entity belongs to
        // this service, so it is used only within the same pass.
        TFaturaService s;
        TFatura *f = s.GetByIdRefreshed(BrowseGridModel()->Value(r, fID).toInt());
        if (!f)
            continue;
        const QList<TEvrakKapamaHareket *> kapamalar = f->EvrakKapamaHareketleri().Items();
        const int sayi = int(kapamalar.size());
        // The lowest payment id stands for the invoice's payments. Without any, min gives NULL,
        // which reads as 0.
        QSqlQuery q = s.ObjectManager().GetConnection().Select(
            QStringLiteral("SELECT min(CKB_HAREKET_ID) FROM EVRAK_KAPAMA_HAREKET WHERE FATURA_FIS_ID = $1"), {f->Id()});
        const int odeme = q.next() ? q.value(0).toInt() : 0;
        if (ilkSayi < 0) {
            ilkSayi = sayi;
            ilkOdeme = odeme;
        } else if (sayi != ilkSayi) {
            Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Ödeme Yapılmış ve Yapılmamış Faturalar Aynı Anda Seçilemez!"));
            return;
        } else if (sayi > 0 && odeme != ilkOdeme) {
            Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Farklı Ödemelere Sahip Faturalar Aynı Anda Seçilemez!"));
            return;
        }
    }
    // The window gets the last ticked invoice as its initial one, but the sum of them all.
    std::shared_ptr<TFormResult> r = TFRepoHareket::Execute<TFCariHareketIslemleri>(
        this, 0, false, true,
        {QStringLiteral("IsFaturaOdeme"), true, QStringLiteral("InitialCariId"), sbeCari->CurrentItemId(),
         QStringLiteral("InitialFaturaId"), faturalar.last(), QStringLiteral("FaturaToplami"), toplam},
        fskModal);
    if (!r || !r->GetValue(QStringLiteral("SomethingsChanged"), false).toBool())
        return;
    QList<int> odemeler;
    // Payment ids come back under the names "0", "1", "2" and so on, and the first missing name
    // ends the list. With 12, 0 and 15 under the first three, the result is 12 and 15.
    for (int i = 0;; ++i) {
        const QVariant v = r->GetValue(QString::number(i));
        if (!v.isValid())
            break;
        if (v.toInt() > 0)
            odemeler << v.toInt();
    }
    if (odemeler.isEmpty())
        return;
    // Each invoice is closed against the full payment list in a service of its own, so no entity
    // is carried from one to the next.
    for (int id : faturalar) {
        TFaturaService s;
        s.EvrakKapama(id, odemeler);
    }
    // Payment amounts and the filter by payment state may both have changed, so the list is read
    // again.
    LoadBrowseList(true);
}

// --- list print-out, details and the record actions -----------------------------------

void TFFaturaSec::btnPrintClick()
{
    TGridModel *rows = BrowseGridModel();
    // An empty list gives no preview.
    if (!rows || rows->rowCount() == 0)
        return;
    TRaporVeriSeti veri{QStringLiteral("Rapor Hareketleri"), {}, {}};
    // Every column is passed on, hidden ones included, so a report design can use fields that the
    // list doesn't show. Fields and row values are both taken in column order and must stay
    // aligned.
    for (const TGridColumn &c : rows->Columns())
        veri.Alanlar << TRaporVeriAlani{c.FieldName, QMetaType::QString, 0};
    // All listed invoices are printed, whether ticked or not.
    for (int r = 0; r < rows->rowCount(); ++r) {
        QVariantList v;
        for (int c = 0; c < rows->columnCount(); ++c)
            v << rows->Value(r, c);
        veri.Satirlar << v;
    }
    const QList<TRaporVeriSeti> veriSetleri{veri};
    PencereAraclari::RaporOnizle(nullptr, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFFaturaSec")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
                                  {QStringLiteral("RaporBaslik"), sbeCari->CurrentItemText()},
                                  {QStringLiteral("AskForTasarimAdi"), true}});
}

void TFFaturaSec::DetaylaraYerVer()
{
    // Four lines of the focused invoice at least, and the totals under them:
    // the list above gives way to them, never the other way round.
    const int satir = DetailGrid->verticalHeader()->defaultSectionSize();
    // The captions, the footer of sums and a scroll bar across come on top.
    constexpr int Alt = 24;
    // With a header of 25, rows of 24, a frame of 1 and a scroll bar of 15, the minimum is 25 + 96
    // + 2 + 24 + 15 = 162 pixels.
    pnlDetails->setMinimumHeight(DetailGrid->horizontalHeader()->height() + 4 * satir + 2 * DetailGrid->frameWidth() + Alt
                                 + DetailGrid->horizontalScrollBar()->sizeHint().height());
    auto *bolme = findChild<QSplitter *>(QStringLiteral("splClientTop"));
    if (!bolme)
        return;
    const int alt = bolme->indexOf(pnlClientBottom());
    if (alt < 0)
        return;
    // Keeps the user from dragging the lower pane shut.
    bolme->setCollapsible(alt, false);
    QPointer<QSplitter> b(bolme);
    // Queued so that the layouts have taken in the new minimum height before it is measured. The
    // splitter is held by QPointer because it could be gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, b, alt] {
            if (!b)
                return;
            QList<int> boylar = b->sizes();
            const int gereken = pnlClientBottom()->minimumSizeHint().height();
            // A pane that is already tall enough is left alone, which preserves a size the user
            // has set.
            if (alt >= boylar.size() || boylar.at(alt) >= gereken)
                return;
            const int toplam = std::accumulate(boylar.begin(), boylar.end(), 0);
            // With heights 400 and 100 and 220 needed, the total of 500 is split into 280 and 220.
            // The first pane gives up the room, any further pane is set to 0, and the total stays
            // the same unless the need exceeds it.
            const int kalan = std::max(0, toplam - gereken);
            for (int i = 0; i < boylar.size(); ++i)
                boylar[i] = i == alt ? gereken : (i == 0 ? kalan : 0);
            b->setSizes(boylar);
        },
        Qt::QueuedConnection);
}

void TFFaturaSec::btnDetailsClick()
{
    pnlDetails->setVisible(btnDetails->isChecked());
    // Room is made only if the panel is really on screen; isVisible is also false while a parent
    // is hidden.
    if (pnlDetails->isVisible())
        DetaylaraYerVer();
    // Kept with the list's other settings when it closes.
    if (TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici())
        kullanici->SetAyarAsBoolean(AyarKey(QStringLiteral("btnDetails.Down")), btnDetails->isChecked());
}

// Writes the chosen account and the focused line's product into the global context that the linked
// actions read. Returns whether there is a product. On false the product entries keep their
// earlier values, so callers have to disable the product actions.
bool TFFaturaSec::PublishContext()
{
    TBStringList &context = GlobalContextList();
    if (sbeCari->CurrentItemId() > 0)
        context.SetValue(QStringLiteral("ActiveCariID"), QString::number(sbeCari->CurrentItemId()));
    const int row = DetailGrid->currentIndex().row();
    const int stokId = row >= 0 && row < FSatirlar->rowCount() ? FSatirlar->Value(row, 8).toInt() : 0;
    if (stokId <= 0)
        return false;
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId));
    context.SetValue(QStringLiteral("StokBarkod"), FSatirlar->Value(row, 0).toString());
    context.SetValue(QStringLiteral("StokAdi"), FSatirlar->Value(row, 1).toString());
    return true;
}
