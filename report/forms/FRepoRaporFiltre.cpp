/*
 * Runs the common part of a report screen: toolbar and filter pages above, a result grid below,
 * with saved designs, printing and Excel export around it. A run starts in btnShowReportClick,
 * which here only commits the open edit. SorguCalistir returns a dataset, SetDataSourceList keeps
 * it, and LoadDataSourceListToGrid turns it into the columns and rows of dsMain. Printing and
 * export read back from dsMain and MasterGrid rather than from the kept dataset, so they follow
 * the grid's filter; both take field types from FGridTypes by column index. The section name
 * raporBolumAdi keys the stored designs as well as the user's remembered choice.
 */
#include "report/forms/FRepoRaporFiltre.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "db/connection/DBConnection.h"
#include "report/RaporKolonlari.h"
#include "report/RaporSorgusu.h"
#include "db/RaporTasarimService.h"
#include "report/TabloXlsx.h"
#include "report/forms/FRaporOnizleme.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"
#include "ui/ToolsControls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using kalmora::ui::TSummaryKind;

namespace {

void uyari(const QString &aText)
{
    Tools::MessageDialog(QStringLiteral("Uyarı"), aText);
}

// Rows of a result, read-only, in the fields of the grid's columns.
class TSonucSatirlari : public kalmora::ui::TFixedRowSource {
public:
    using TFixedRowSource::TFixedRowSource;
    QList<QVariantList> Fetch(int aCount) override
    {
        // The whole result at once: the footer sums, the filter and the
        // sort work on every row, and a page at a time gains nothing here.
        Q_UNUSED(aCount);
        // FFetched doubles as the end mark. With three rows the first call finds 0 < 3, hands out
        // all three and sets it to 3; the second finds 3 >= 3 and returns nothing. An empty result
        // ends on the first call.
        if (FFetched >= FRows.size())
            return {};
        FFetched = int(FRows.size());
        return FRows;
    }
};

// Built on the first call and kept until the program ends. The constructor links these names to
// popStok, and the actions it gets back are the ones the menu's hook enables or disables.
const QStringList &stokEylemleri()
{
    static const QStringList names{
        QStringLiteral("actStokBarkodCopy"),      QStringLiteral("actStokKart"),       QStringLiteral("actStokAlisFiyat"),
        QStringLiteral("actStokSatisFiyat"),      QStringLiteral("actStokEkstre"),     QStringLiteral("actStokAylik"),
        QStringLiteral("actStokMuadil"),          QStringLiteral("actStokEtken"),      QStringLiteral("actStokEndikasyon"),
        QStringLiteral("actStokHasta"),           QStringLiteral("actStokDoktor"),     QStringLiteral("actStokBekleyenSiparis"),
        QStringLiteral("actStokSiparisVer"),      QStringLiteral("actStokSeriBilgi")};
    return names;
}

} // namespace

// --- range box ---------------------------------------------------------------------------

TRaporAralikKutusu::TRaporAralikKutusu(QWidget *aParent) : TNorvik_cxLookupComboBox(aParent) {}

TRaporAralikKutusu::~TRaporAralikKutusu() = default;

// Stores the loader without running it. Until the first popup the box has an empty provider that
// only settles the key field "Id" and the shown field. Setting a loader again clears FYuklendi, so
// the next popup loads the new list.
void TRaporAralikKutusu::SetYukleyici(TYukleyici aYukleyici, const QString &aGosterimAlani)
{
    FYukleyici = std::move(aYukleyici);
    FGosterimAlani = aGosterimAlani;
    FYuklendi = false;
    FProvider = std::make_unique<TLookupComboBoxDataProvider>();
    SetListSource(FProvider.get(), QStringLiteral("Id"), aGosterimAlani);
}

void TRaporAralikKutusu::showPopup()
{
    // The list must be bound before the base class opens the popup, or the first opening would
    // show an empty one. FYuklendi is set last: a loader that throws is tried again at the next
    // opening, while an empty list counts as loaded.
    if (!FYuklendi && FYukleyici && FProvider) {
        FProvider->BindExternalList(FYukleyici());
        SetListSource(FProvider.get(), QStringLiteral("Id"), FGosterimAlani);
        FYuklendi = true;
    }
    TNorvik_cxLookupComboBox::showPopup();
}

// --- the screen ----------------------------------------------------------------------------

TFRepoRaporFiltre::TFRepoRaporFiltre(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FRepoRaporFiltre"));
    setWindowTitle(QStringLiteral("Rapor"));
    resize(1000, 700);
    auto *layout = new QVBoxLayout(this);
    // Narrow edges: a filter page of 1000 px fits the work area of a 1024 px screen.
    layout->setContentsMargins(4, 4, 4, 4);

    BarManager = new QToolBar(QStringLiteral("Rapor"), this);
    BarManager->setObjectName(QStringLiteral("BarManager"));
    BarManager->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(BarManager);
    // Commands made here run through Calistir, so an exception ends in a message instead of
    // leaving a Qt slot. aRun is captured by copy because the connection outlives this
    // constructor.
    auto action = [this](const QString &aName, const QString &aCaption, std::function<void()> aRun) {
        QAction *a = BarManager->addAction(aCaption);
        a->setObjectName(aName);
        connect(a, &QAction::triggered, this, [this, aRun] { Calistir(aRun); });
        return a;
    };
    QAction *raporAl = action(QStringLiteral("btnRaporAl"), QStringLiteral("Rapor Al"), [this] { btnShowReportClick(); });
    raporAl->setToolTip(QStringLiteral("Rapor Al (F5)"));
    BarManager->addWidget(new QLabel(QStringLiteral(" Tasarım "), BarManager));
    cbxRaporTasarim = new QComboBox(BarManager);
    cbxRaporTasarim->setObjectName(QStringLiteral("cbxRaporTasarim"));
    cbxRaporTasarim->setFixedWidth(199);
    cbxRaporTasarim->setFocusPolicy(Qt::ClickFocus);
    BarManager->addWidget(cbxRaporTasarim);
    action(QStringLiteral("btnTasarimSil"), QStringLiteral("Sil"), [this] { TasarimSil(); });
    action(QStringLiteral("btnExcelAktar"), QStringLiteral("Excel Aktar"), [this] { ExcelAktar(); });
    action(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), [this] { Yazdir(); });

    popStok = new kalmora::ui::TNorvik_cxPopupMenu(this);
    popStok->setObjectName(QStringLiteral("popStok"));
    popStok->SetDataActions({});
    const QList<QAction *> stok = RecordActionLinks::Link(popStok, stokEylemleri());
    // Publishes the focused product just before the menu opens, so the linked actions work on the
    // row under the focus. The hook returns true either way; without a product the actions are
    // merely disabled.
    popStok->BeforePopup = [this, stok](QObject *) {
        const bool var = PublishContext();
        for (QAction *a : stok)
            a->setEnabled(var);
        return true;
    };
    popCari = new kalmora::ui::TNorvik_cxPopupMenu(this);
    popCari->setObjectName(QStringLiteral("popCari"));
    popCari->SetDataActions({});
    const QList<QAction *> cari =
        RecordActionLinks::Link(popCari, {QStringLiteral("actCariKart"), QStringLiteral("actCariOdeme")});
    // Same pattern for the account menu, with group 0. CariBaglaminiYayinla writes the context
    // even when the row has no account, and its result decides whether the two actions are
    // enabled.
    popCari->BeforePopup = [this, cari](QObject *) {
        const bool var = CariBaglaminiYayinla(0);
        for (QAction *a : cari)
            a->setEnabled(var);
        return true;
    };
    // Unlike popStok and popCari, menus made here get no BeforePopup in this constructor, so
    // nothing at this point ties their actions to the focused row.
    auto menu = [this](const QString &aName, const QStringList &aActions) {
        auto *m = new kalmora::ui::TNorvik_cxPopupMenu(this);
        m->setObjectName(aName);
        m->SetDataActions({});
        RecordActionLinks::Link(m, aActions);
        return m;
    };
    popHasta = menu(QStringLiteral("popHasta"),
                    {QStringLiteral("actHastaTCNoCopy"), QStringLiteral("actHastaKart"), QStringLiteral("actHastaIlac"),
                     QStringLiteral("actHastaDoktor"), QStringLiteral("actHastaBorcIlac"), QStringLiteral("actHastaIlacBitim"),
                     QStringLiteral("actKurumKart"), QStringLiteral("actKurumRecete")});
    popKurum = menu(QStringLiteral("popKurum"), {QStringLiteral("actKurumKart"), QStringLiteral("actKurumRecete")});
    popDoktor = menu(QStringLiteral("popDoktor"), {QStringLiteral("actDoktorHasta")});

    auto *detay = new QToolButton(BarManager);
    detay->setObjectName(QStringLiteral("btnDetay"));
    detay->setText(QStringLiteral("Detay"));
    detay->setPopupMode(QToolButton::InstantPopup);
    detay->setMenu(popStok);
    // A menu attached to a tool button is opened by Qt itself, so the hook is called from
    // aboutToShow. Without this the Detay menu could work with the product published for an
    // earlier row.
    connect(popStok, &QMenu::aboutToShow, this, [this] {
        if (popStok->BeforePopup)
            popStok->BeforePopup(popStok);
    });
    BarManager->addWidget(detay);
    QAction *yardim = BarManager->addAction(QStringLiteral("Yardım"));
    yardim->setObjectName(QStringLiteral("btnYardim"));
    yardim->setEnabled(false);
    action(QStringLiteral("btnCik"), QStringLiteral("Çık"), [this] { CloseWindow(); });

    // The filter page.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    tsGenel = new QWidget(PageControl);
    tsGenel->setObjectName(QStringLiteral("tsGenel"));
    PageControl->addTab(tsGenel, QStringLiteral("Genel"));
    PnlBekle = new QWidget(tsGenel);
    PnlBekle->setObjectName(QStringLiteral("PnlBekle"));
    auto *bekle = new QVBoxLayout(PnlBekle);
    bekle->addWidget(new QLabel(QStringLiteral("Excel Dosyası Oluşturuluyor."), PnlBekle));
    bekle->addWidget(new QLabel(QStringLiteral("Lütfen bekleyiniz ..."), PnlBekle));
    PnlBekle->hide();
    NavBar = new QListWidget(this);
    NavBar->setObjectName(QStringLiteral("NavBar"));
    NavBar->setFixedWidth(160);
    // Hidden by default. FormShow fills the list and hides the tabs only when NavBar has been made
    // visible before the first show.
    NavBar->hide();
    // The page is found by the object name that BuildNavBar stored on the item, so page names have
    // to be unique within PageControl.
    connect(NavBar, &QListWidget::itemClicked, this, [this](QListWidgetItem *aItem) {
        if (QWidget *page = PageControl->findChild<QWidget *>(aItem->data(Qt::UserRole).toString()))
            PageControl->setCurrentWidget(page);
    });
    auto *filters = new QHBoxLayout;
    filters->addWidget(NavBar);
    filters->addWidget(PageControl, 1);
    layout->addLayout(filters);

    btnGizle = new QPushButton(QStringLiteral("Filtreleri Gizle"), this);
    btnGizle->setObjectName(QStringLiteral("btnGizle"));
    btnGizle->setFocusPolicy(Qt::NoFocus);
    connect(btnGizle, &QPushButton::clicked, this, [this] { FiltreleriGizleGoster(); });
    auto *gizle = new QHBoxLayout;
    gizle->addStretch();
    gizle->addWidget(btnGizle);
    layout->addLayout(gizle);

    // The result.
    RaporPageControl = new QTabWidget(this);
    RaporPageControl->setObjectName(QStringLiteral("RaporPageControl"));
    tsRaporGenel = new QWidget(RaporPageControl);
    tsRaporGenel->setObjectName(QStringLiteral("tsRaporGenel"));
    RaporPageControl->addTab(tsRaporGenel, QStringLiteral("Rapor"));
    dsMain = new TGridModel(this);
    dsMain->setObjectName(QStringLiteral("dsMain"));
    dsMain->SetGridMode(false);
    MasterGrid = new TNorvik_cxGrid(tsRaporGenel);
    MasterGrid->setObjectName(QStringLiteral("MasterGrid"));
    MasterGrid->SetDataSource(dsMain);
    MasterGrid->SetFilterRowVisible(true);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, false, false);
    MasterGrid->SetDataOptions(false, false, false, false);
    MasterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MasterGrid->setSortingEnabled(true);
    MasterGrid->AllowGrouping = true;
    // A report's totals are those of the rows it shows.
    MasterGrid->SummariesOfShownRows = true;
    // The product menu is the grid's default; the other menus are created above but not attached
    // to the grid here.
    MasterGrid->PopupMenu = popStok;
    QFont header = MasterGrid->horizontalHeader()->font();
    header.setBold(true);
    MasterGrid->horizontalHeader()->setFont(header);
    MasterGrid->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(51, 102, 153);"));
    auto *grid = new QVBoxLayout(tsRaporGenel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(MasterGrid);
    layout->addWidget(RaporPageControl, 1);

    lblStokMevcudu = new QLabel(QStringLiteral("Stok Mevcudu : 0"), this);
    lblStokMevcudu->setObjectName(QStringLiteral("lblStokMevcudu"));
    layout->addWidget(lblStokMevcudu);
    // The lookup on each focus change goes through Calistir too, so a failing stock query shows a
    // message and does not escape into the grid's signal.
    connect(MasterGrid, &TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int aRow) { Calistir([this, aRow] { StokMevcudunuGoster(aRow); }); });
}

void TFRepoRaporFiltre::StokMevcudunuGoster(int aRow)
{
    // The row is checked against the model because a focus change may report no row at all (below
    // 0).
    if (!StokMevcuduGosterilsin || !dsMain->Active() || aRow < 0 || aRow >= dsMain->rowCount())
        return;
    const QVariant id = dsMain->FieldValue(aRow, StokIdAlani);
    if (id.isNull() || dsMain->FindColumn(StokIdAlani) < 0)
        return;
    // The service is created on the first row that needs it and then kept, so moving through the
    // grid does not build a new one each time.
    if (!FStokService)
        FStokService = std::make_unique<TStokService>();
    // The OldData column is optional; where it is missing or false the id is used as it stands.
    // With OldData true and id 500, the product whose earlier id is 500 is looked up and its
    // present Id replaces 500 for the balance.
    int stok = id.toInt();
    // An earlier program's row names its product by the id it had there.
    if (dsMain->FindColumn(QStringLiteral("OldData")) >= 0 && dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool()) {
        const TStok *s = FStokService->GetStokByFBID(stok);
        if (!s)
            return;
        stok = s->Id();
    }
    // The Turkish locale groups thousands with a dot: a balance of 1234 appears as 1.234.
    lblStokMevcudu->setText(QStringLiteral("Stok Mevcudu : ") + QLocale(QLocale::Turkish).toString(FStokService->GetBakiye(stok)));
}

TFRepoRaporFiltre::~TFRepoRaporFiltre()
{
    // Covers a screen destroyed without passing FormCloseQuery; otherwise the call does nothing.
    // It has to happen in this body, while the combo box still exists: Qt deletes child widgets
    // later, in the base destructor.
    TasarimSeciminiSakla();
}

QString TFRepoRaporFiltre::BolumAdi() const
{
    // The meta object gives the run-time class, so a derived screen needs Q_OBJECT to have a
    // section of its own; without it the name of its nearest base with Q_OBJECT is used. Renaming
    // a class therefore also cuts it off from designs and choices stored under the old name.
    return QString::fromLatin1(metaObject()->className());
}

// Runs a user action and turns its exceptions into message boxes. EAbort ends the action silently
// and has to stay the first handler, since C++ takes the first one that matches. Types outside
// these three handlers pass through.
void TFRepoRaporFiltre::Calistir(const std::function<void()> &aAction)
{
    try {
        aAction();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

void TFRepoRaporFiltre::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // Qt sends a show event each time the window reappears, but FormShow may run only once, as it
    // would reload the designs and reset the selection. The flag is set before the call, so a show
    // event arriving during FormShow does not start it again.
    if (FShown)
        return;
    FShown = true;
    Calistir([this] { FormShow(); });
}

void TFRepoRaporFiltre::FormShow()
{
    // Stored in a member here because the destructor needs it later: by then the meta object would
    // no longer report the derived class.
    raporBolumAdi = BolumAdi();
    pageControlHeight = PageControl->sizeHint().height();
    RaporPageControl->setCurrentWidget(tsRaporGenel);
    // isHidden reports whether the widget itself was hidden, independent of its parents, which is
    // the question here; isVisible would also depend on the window.
    if (!NavBar->isHidden())
        BuildNavBar();
    RaporTasarimlariniYukle();
    TKullanici *user = TAppManager::GetInstance().AktifKullanici();
    // The designs must already be in the box for this lookup. The remembered name has to match in
    // full and in case; if it is gone, the first design is taken, and with no designs the index is
    // -1.
    const QString saved = user ? user->GetAyarAsString(raporBolumAdi) : QString();
    const int index = saved.isEmpty() ? -1 : cbxRaporTasarim->findText(saved, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    cbxRaporTasarim->setCurrentIndex(index >= 0 ? index : (cbxRaporTasarim->count() > 0 ? 0 : -1));
}

void TFRepoRaporFiltre::TasarimSeciminiSakla()
{
    // Kept once, when the screen goes (the settings line reads "class|design").
    if (FSecimSaklandi || !FShown)
        return;
    // Set before the save is tried, so that a failure during FormCloseQuery is not repeated by the
    // destructor. The FShown test above keeps a screen that was never shown from overwriting the
    // stored choice with an empty one.
    FSecimSaklandi = true;
    try {
        TAppManager &app = TAppManager::GetInstance();
        TKullanici *user = app.AktifKullanici();
        if (!user)
            return;
        user->SetAyarAsString(raporBolumAdi, SeciliTasarim());
        app.KullaniciAyarlariniSakla(user);
    } catch (const std::exception &) {
        // A screen closing must not fail on its remembered choice.
    }
}

bool TFRepoRaporFiltre::FormCloseQuery()
{
    TasarimSeciminiSakla();
    return true;
}

void TFRepoRaporFiltre::HandleFormKey(int &aKey)
{
    // F5 is taken before the base class sees it, and aKey, passed by reference, is set to 0 to
    // mark the key as used.
    if (aKey == Qt::Key_F5) {
        aKey = 0;
        Calistir([this] { btnShowReportClick(); });
        return;
    }
    // The base class goes first with the other keys. If it changes aKey, the Escape test below no
    // longer matches and the window stays open.
    TFRepoForm::HandleFormKey(aKey);
    if (aKey == Qt::Key_Escape) {
        aKey = 0;
        CloseWindow();
    }
}

// --- result and grid ----------------------------------------------------------------------

void TFRepoRaporFiltre::btnShowReportClick()
{
    // F5 and a click on the toolbar leave the focus in the filter editor, so its typed text may
    // not be committed yet. This has to come before any filter value is read.
    CommitActiveEdit(QApplication::focusWidget());
}

void TFRepoRaporFiltre::SetDataSourceList(TRaporVeriSeti aList)
{
    // From here on the screen has a result, even if it holds no rows. Until then
    // LoadDataSourceListToGrid does nothing and Yazdir runs the report first.
    FDataSourceList = std::move(aList);
}

void TFRepoRaporFiltre::LoadDataSourceListToGrid(bool aClear, const QStringList *aHiddenFields,
                                                 const QStringList *aVisibleFields)
{
    if (!FDataSourceList)
        return;
    LoadResultListToGrid(*FDataSourceList, FDataSourceColumnsList, dsMain, MasterGrid, aClear, aHiddenFields,
                         aVisibleFields);
}

// Fills a grid model from a result. Columns are built when aClear is set or the model has none;
// otherwise the present columns, with their captions, formats and sums, stay and only the rows
// change.
void TFRepoRaporFiltre::LoadResultListToGrid(const TRaporVeriSeti &aList, const QHash<QString, QString> &aCaptions,
                                             TGridModel *aModel, TNorvik_cxGrid *aGrid, bool aClear,
                                             const QStringList *aHiddenFields, const QStringList *)
{
    const bool build = aClear || aModel->Columns().isEmpty();
    QList<TGridColumn> columns = aModel->Columns();
    if (build) {
        QStringList names;
        QList<QMetaType::Type> types;
        for (const TRaporVeriAlani &f : aList.Alanlar) {
            names << f.Adi;
            types << f.Tipi;
        }
        // The pharmacy's seven rates take part in choosing the summed fields. With no parameters
        // available the list stays empty and the choice rests on names and types.
        QList<double> kdv;
        if (TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
            kdv = {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7};
        const QStringList sums = RaporKolonlari::ToplamAlanlari(names, types, kdv);
        columns.clear();
        for (const TRaporVeriAlani &f : aList.Alanlar) {
            TGridColumn c = TGridColumn::Of(f.Adi, RaporKolonlari::Baslik(f.Adi, aCaptions.value(f.Adi)));
            c.ReadOnly = true;
            // A hidden column still exists in the model with its values. PublishContext and
            // CariBaglaminiYayinla can therefore read ids from it, and the print copy includes it.
            // The names in aHiddenFields match regardless of case.
            c.Visible = !RaporKolonlari::TeknikAlanMi(f.Adi)
                     && !(aHiddenFields && aHiddenFields->contains(f.Adi, Qt::CaseInsensitive));
            c.DisplayFormat = RaporKolonlari::GosterimFormati(f.Adi, f.Tipi);
            c.Bold = FDataSourceColumnsBolds.value(f.Adi, false);
            if (sums.contains(f.Adi))
                c.Summary = TSummaryKind::skSum;
            columns << c;
        }
        // The row count under the first visible column (its own sum, if any, stays).
        for (TGridColumn &c : columns)
            if (c.Visible) {
                if (c.Summary == TSummaryKind::skNone)
                    c.Summary = TSummaryKind::skCount;
                // The search ends at the first visible column even when it already has a sum; in
                // that case no column shows the row count.
                break;
            }
        // FGridTypes describes the columns of dsMain alone. Filling another model must not replace
        // it, because printing and the Excel export look up types by dsMain's column index.
        if (aModel == dsMain)
            FGridTypes = types;
    }
    // The rows in the fields of the columns (a later result of another shape
    // fills the columns it shares with the first).
    QList<int> source;
    QStringList fields;
    for (const TGridColumn &c : std::as_const(columns)) {
        fields << c.FieldName;
        // Finds the column's field in the result, regardless of case; -1 means the result lacks
        // it. Columns A, B, C with a result C, A give the indexes 1, -1, 0, so a result row (7, 9)
        // becomes (9, empty, 7).
        int index = -1;
        for (int i = 0; i < aList.Alanlar.size() && index < 0; ++i)
            if (aList.Alanlar.at(i).Adi.compare(c.FieldName, Qt::CaseInsensitive) == 0)
                index = i;
        source << index;
    }
    QList<QVariantList> rows;
    // When the fields match the columns one to one, the rows are taken over without rebuilding
    // them. The size test matters: columns A, B with a result A, B, C give the indexes 0, 1, yet
    // each row holds a value too many and has to be rebuilt.
    bool same = source.size() == aList.Alanlar.size();
    for (int i = 0; same && i < source.size(); ++i)
        same = source.at(i) == i;
    if (same) {
        rows = aList.Satirlar;
    } else {
        rows.reserve(aList.Satirlar.size());
        for (const QVariantList &r : aList.Satirlar) {
            QVariantList row;
            row.reserve(source.size());
            for (int i : std::as_const(source))
                row << (i >= 0 ? r.value(i) : QVariant());
            rows << row;
        }
    }
    // The columns are put in place before the rows are opened; both lists follow the same order,
    // so value i of a row belongs to column i.
    aModel->Columns() = columns;
    aModel->Open(std::make_unique<TSonucSatirlari>(fields, std::move(rows)));
    if (build && !FDataSourceColumnsWidths.isEmpty()) {
        // The widths are proportions of the grid's width (100 where none is given).
        QHeaderView *header = aGrid->horizontalHeader();
        // Only visible columns share the room. With widths 50 and 150 and a third column without
        // one, the total is 50 + 150 + 100 = 300; a room of 600 then gives 100, 300 and 200
        // pixels.
        double total = 0;
        for (const TGridColumn &c : std::as_const(columns))
            total += c.Visible ? FDataSourceColumnsWidths.value(c.FieldName, 100) : 0;
        // A grid that has not been laid out yet can report a very small width; the floor of 400
        // keeps the columns from collapsing.
        const int room = std::max(aGrid->viewport()->width(), 400);
        // Qt ignores widths set by code on sections in stretch or fit-to-contents mode, so the
        // mode is changed first. The stretched last section takes up what the rounding down to
        // whole pixels leaves over.
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setStretchLastSection(true);
        for (int c = 0; c < columns.size() && total > 0; ++c)
            if (columns.at(c).Visible)
                aGrid->setColumnWidth(c, int(room * FDataSourceColumnsWidths.value(columns.at(c).FieldName, 100) / total));
    }
}

// Runs the query through RunInWorker, with a progress text, and returns its rows. The lambda fills
// a local by reference, so this relies on RunInWorker coming back only after the work has ended;
// no widget may be touched inside it.
TRaporVeriSeti TFRepoRaporFiltre::SorguCalistir(const QString &aSql, const QVariantList &aParams)
{
    TRaporVeriSeti result;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Rapor Hazırlanıyor"), QStringLiteral("Rapor hazırlanıyor, lütfen bekleyiniz..."), 0, true,
        [&](TDataConnection &aConnection, IProgress &aProgress) {
            result = RaporSorgusu::Calistir(aConnection, &aProgress, aSql, aParams);
        });
    return result;
}

// --- printing ---------------------------------------------------------------------------------

TRaporVeriSeti TFRepoRaporFiltre::ApplyGridFilterAndSort() const
{
    // The print copy: every field of the result, the rows as the grid shows
    // them (its order, its filter; folded groups are printed).
    TRaporVeriSeti v;
    v.Adi = RaporSorgusu::KRaporHareketleri;
    const QList<TGridColumn> &columns = dsMain->Columns();
    // Columns and FGridTypes share their index, as both come from the same build. A column beyond
    // the type list counts as text.
    for (int c = 0; c < columns.size(); ++c)
        v.Alanlar << TRaporVeriAlani{columns.at(c).FieldName, FGridTypes.value(c, QMetaType::QString), 0};
    const int n = dsMain->rowCount();
    v.Satirlar.reserve(n);
    for (int r = 0; r < n; ++r) {
        if (MasterGrid->FilteredOut(r))
            continue;
        QVariantList row;
        row.reserve(columns.size());
        // Hidden columns are copied as well, so a design can print fields the grid does not show.
        for (int c = 0; c < columns.size(); ++c)
            row << dsMain->Value(r, c);
        v.Satirlar << std::move(row);
    }
    return v;
}

// Yazdir repeats these two set names as literals in the list it passes to the preview, in the same
// order; a change of name or order has to be made in both places.
QList<TRaporVeriSeti> TFRepoRaporFiltre::ParametreVeriSetleri()
{
    TAppManager &app = TAppManager::GetInstance();
    const TEczaneParametreleri *eczane = app.EczaneParametreleri();
    const TProgramParametreleri *program = app.ProgramParametreleri();
    return {RaporSorgusu::ParametreVeriSeti(QStringLiteral("Eczane Parametreleri"), TEczaneParametreleri::ParametreClass(),
                                            eczane),
            RaporSorgusu::ParametreVeriSeti(QStringLiteral("Program Parametreleri"),
                                            TProgramParametreleri::ParametreClass(), program)};
}

void TFRepoRaporFiltre::Yazdir(bool aAlanListeleri)
{
    // A missing result is produced first, and if the run yields none nothing is printed. A result
    // already there is printed as it is, even when the filters have been changed since.
    if (!FDataSourceList)
        btnShowReportClick();
    if (!FDataSourceList)
        return;
    // The rows last: the data band "DetailData1" shows the last dataset.
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    sets << ApplyGridFilterAndSort();
    // Kept in a member that goes into the preview and is read again afterwards, so the design used
    // there can be selected in the box.
    yuklenenTasarimAdi = SeciliTasarim();
    TFRaporOnizleme::Execute(nullptr, raporBolumAdi.isEmpty() ? BolumAdi() : raporBolumAdi, yuklenenTasarimAdi, sets,
                             {QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri"),
                              RaporSorgusu::KRaporHareketleri},
                             {QStringLiteral("AskForTasarimAdi"), true}, aAlanListeleri ? &HiddenFieldsList : nullptr,
                             aAlanListeleri ? &VisibleFieldsList : nullptr);
    // Designs may have been made, saved or deleted in the preview.
    const QString chosen = yuklenenTasarimAdi;
    // Reloading empties the box and selects the first design, so the chosen one has to be put back
    // afterwards. If it no longer exists, the first stays selected.
    RaporTasarimlariniYukle();
    if (const int i = cbxRaporTasarim->findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}

// --- designs ------------------------------------------------------------------------------------

void TFRepoRaporFiltre::RaporTasarimlariniYukle()
{
    // The designs may be requested before FormShow has set the section name; an empty name would
    // find the wrong section.
    if (raporBolumAdi.isEmpty())
        raporBolumAdi = BolumAdi();
    // Refills the box from the database and selects the first design, or none if the section has
    // none. Callers that want another selection restore it themselves. Only the names go into the
    // box, so nothing in it refers to the local service's objects.
    cbxRaporTasarim->clear();
    TRaporTasarimService service;
    for (TRaporTasarim *t : service.GetAllByAdi(raporBolumAdi))
        cbxRaporTasarim->addItem(t->Adi());
    cbxRaporTasarim->setCurrentIndex(cbxRaporTasarim->count() > 0 ? 0 : -1);
}

QString TFRepoRaporFiltre::SeciliTasarim() const
{
    return cbxRaporTasarim->currentIndex() >= 0 ? cbxRaporTasarim->currentText() : QString();
}

void TFRepoRaporFiltre::TasarimSil()
{
    const QString name = SeciliTasarim();
    if (name.isEmpty()) {
        uyari(QStringLiteral("Bir tasarım seçiniz!"));
        return;
    }
    // The default design is refused by its exact name, before the user is asked to confirm
    // anything.
    if (name == QStringLiteral("Varsayılan")) {
        uyari(QStringLiteral("Varsayılan Tasarımı Silemezsiniz!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   u'[' + name + QStringLiteral("] Adlı Tasarım Silinecektir! Onaylıyormusunuz?"), mbNo))
        return;
    TRaporTasarimService service;
    // The design is looked up again by name. If it has been removed in the meantime, nothing is
    // deleted and the list is just refreshed.
    if (TRaporTasarim *t = service.GetByAdi(raporBolumAdi, name)) {
        // The service keeps a shipped design and a section's last one.
        service.DeleteValidate(t);
        // DeleteValidate's result is not read, so it can stop the deletion only by throwing. That
        // also skips the reload below and ends in Calistir, which runs this command.
        service.Delete(t);
    }
    RaporTasarimlariniYukle();
}

// --- Excel --------------------------------------------------------------------------------------

void TFRepoRaporFiltre::ExcelAktar()
{
    // Tests the loaded rows, not the shown ones: if the filter hides them all, a workbook with
    // headings and no data rows is still written.
    if (dsMain->rowCount() == 0)
        return;
    // Carries the proposed name into the dialog and the chosen path out of it.
    QString file = QDir::current().filePath(QStringLiteral("Rapor Hareketleri.xlsx"));
    if (!Tools::SaveFileDialog(QStringLiteral("Excel Aktar"), QDir::currentPath(),
                               QStringLiteral("Excel Dosyaları|*.xls;*.xlsx;*.xlsm"), QStringLiteral("xlsx"), file)
        || file.isEmpty())
        return;
    // The workbook is always xlsx; another extension is replaced.
    if (!file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        // A dot counts as the start of an extension only after the last slash. "C:/a/rapor.xls"
        // becomes "C:/a/rapor.xlsx", while in "C:/a.b/rapor" the dot belongs to the folder and the
        // name becomes "C:/a.b/rapor.xlsx".
        const int dot = file.lastIndexOf(u'.');
        file = (dot > file.lastIndexOf(u'/') ? file.left(dot) : file) + QStringLiteral(".xlsx");
    }
    PnlBekle->show();
    PnlBekle->raise();
    // Draws the notice at once; the writing below keeps the event loop busy, so an ordinary update
    // would come too late.
    PnlBekle->repaint();
    // Hides the notice on every way out, including an exception while the workbook is written.
    const auto hide = qScopeGuard([this] { PnlBekle->hide(); });
    // What the grid shows: its visible columns in their shown order, its rows
    // in their order, its filter applied, the footer sums under them.
    QHeaderView *header = MasterGrid->horizontalHeader();
    QList<int> columns;
    for (int v = 0; v < header->count(); ++v) {
        // Goes through the header by shown position and gets the model's column. If column 2 was
        // dragged to the front, position 0 gives 2. The list keeps model indexes, which the types,
        // captions and values below are looked up by.
        const int c = header->logicalIndex(v);
        if (!MasterGrid->isColumnHidden(c))
            columns << c;
    }
    QList<int> rows;
    rows.reserve(dsMain->rowCount());
    for (int r = 0; r < dsMain->rowCount(); ++r)
        if (!MasterGrid->FilteredOut(r))
            rows << r;
    QList<TabloXlsx::TKolon> kolonlar;
    QStringList toplamlar;
    bool anySum = false;
    for (int c : std::as_const(columns)) {
        const TGridColumn &gc = dsMain->Column(c);
        TabloXlsx::TKolon k;
        k.Baslik = gc.Caption;
        k.Tipi = FGridTypes.value(c, QMetaType::QString);
        // Only the whole-number format ",0." gets no decimals; any other format, an empty one
        // included, gets 2.
        k.Ondalik = gc.DisplayFormat == QStringLiteral(",0.") ? 0 : 2;
        // The pixel width is divided by 7 with a floor of 8: 140 pixels give 20, while 35 give 5
        // and are raised to 8.
        k.Genislik = std::max(8.0, MasterGrid->columnWidth(c) / 7.0);
        k.Kalin = gc.Bold;
        kolonlar << k;
        // The footer of the rows written (the filter applied), as the grid shows it.
        const QString toplam = gc.Summary == TSummaryKind::skNone ? QString() : MasterGrid->FooterText(c);
        // A row count is a summary too, so it alone is enough for a footer. The list gets one text
        // per column, empty where there is no summary, to stay in step with the columns.
        anySum = anySum || gc.Summary != TSummaryKind::skNone;
        toplamlar << toplam;
    }
    // The callback receives positions in the written table and maps them through rows and columns
    // to the model, which supplies raw values, not formatted text. Without any summary an empty
    // list is passed in place of the footer.
    TabloXlsx::Yaz(file, QStringLiteral("Rapor Hareketleri"), kolonlar, int(rows.size()),
                   [&](int aRow, int aColumn) { return dsMain->Value(rows.at(aRow), columns.at(aColumn)); },
                   anySum ? toplamlar : QStringList());
    Tools::MessageDialog(QStringLiteral("Bilgi"),
                         QStringLiteral("Liste başarıyla \"%1\" kaydedildi.").arg(QDir::toNativeSeparators(file)));
}

void TFRepoRaporFiltre::BuildNavBar()
{
    // The list takes over the choice of page, so the tabs disappear. The entries are a snapshot:
    // after pages are added, disabled or hidden this has to run again, which the clear below
    // allows.
    PageControl->tabBar()->hide();
    NavBar->clear();
    auto *group = new QListWidgetItem(QStringLiteral("Bölümler"), NavBar);
    // The heading is enabled but not selectable, so it cannot become the current entry.
    group->setFlags(Qt::ItemIsEnabled);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    for (int i = 0; i < PageControl->count(); ++i) {
        QWidget *page = PageControl->widget(i);
        if (!PageControl->isTabEnabled(i) || !PageControl->isTabVisible(i))
            continue;
        // The click handler finds pages by name, so an unnamed page needs one: the third page,
        // index 2, becomes "tsSayfa2".
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("tsSayfa%1").arg(i));
        auto *item = new QListWidgetItem(PageControl->tabText(i), NavBar);
        item->setData(Qt::UserRole, page->objectName());
    }
}

void TFRepoRaporFiltre::FiltreleriGizleGoster()
{
    // The button's caption is the state itself, so it has to stay identical to the text set in the
    // constructor.
    if (btnGizle->text() == QStringLiteral("Filtreleri Gizle")) {
        // The height is squeezed to 0 instead of hiding the widgets. A NavBar that was never shown
        // thus stays hidden when the filters come back.
        PageControl->setMaximumHeight(0);
        NavBar->setMaximumHeight(0);
        btnGizle->setText(QStringLiteral("Filtreleri Göster"));
    } else {
        PageControl->setMaximumHeight(QWIDGETSIZE_MAX);
        NavBar->setMaximumHeight(QWIDGETSIZE_MAX);
        btnGizle->setText(QStringLiteral("Filtreleri Gizle"));
    }
}

// --- filters ------------------------------------------------------------------------------------

QVariantList TFRepoRaporFiltre::GetSelectedItemValues(TNorvik_cxEntityCheckComboBox *aCombo)
{
    return Tools::GetSelectedItemValues(aCombo);
}

// Each value passes through a number, so the text holds only digits, signs and commas; a value
// that is not numeric becomes 0. The ids 3 and 7 give "3,7", an empty list an empty string.
QString TFRepoRaporFiltre::JoinIds(const QVariantList &aIds)
{
    QStringList parts;
    for (const QVariant &v : aIds)
        parts << QString::number(v.toLongLong());
    return parts.join(u',');
}

// The outer commas let an id be searched as a whole: ",7," is found in ",3,7," but not in
// ",3,17,". An empty list gives an empty string rather than ",,".
QString TFRepoRaporFiltre::JoinIdsWithOuterCommas(const QVariantList &aIds)
{
    return aIds.isEmpty() ? QString() : u',' + JoinIds(aIds) + u',';
}

// Several types share a code: 6, 10 and 11 all give "51", so a code cannot be turned back into one
// type. An unlisted type gives an empty string.
QString TFRepoRaporFiltre::GetOldFisTipiCode(int aFisTipi)
{
    switch (aFisTipi) {
    case 1: return QStringLiteral("11");
    case 2: return QStringLiteral("21");
    case 3: return QStringLiteral("22");
    case 4: return QStringLiteral("24");
    case 5: return QStringLiteral("-58");
    case 6: return QStringLiteral("51");
    case 7: return QStringLiteral("52");
    case 8: return QStringLiteral("55");
    case 9: return QStringLiteral("27");
    case 10: return QStringLiteral("51");
    case 11: return QStringLiteral("51");
    default: return {};
    }
}

// Duplicates are kept and an unlisted type leaves an empty place: 1, 6, 10 give ",11,51,51,", and
// 1, 99 give ",11,,".
QString TFRepoRaporFiltre::JoinOldFisTipiCodes(const QList<int> &aFisTipleri)
{
    if (aFisTipleri.isEmpty())
        return {};
    QStringList parts;
    for (int t : aFisTipleri)
        parts << GetOldFisTipiCode(t);
    return u',' + parts.join(u',') + u',';
}

// Checks the pair whenever either editor is finished; a missing or invalid date and equal dates
// pass. Each connection ends with its own editor but also reads the other one, so the two have to
// live equally long.
void TFRepoRaporFiltre::TarihAraligiBagla(TNorvik_cxDateEdit *aBaslangic, TNorvik_cxDateEdit *aBitis)
{
    // Only a warning: the query runs with what was typed.
    QObject::connect(aBaslangic, &QLineEdit::editingFinished, aBaslangic, [aBaslangic, aBitis] {
        if (aBaslangic->Date().isValid() && aBitis->Date().isValid() && aBitis->Date() < aBaslangic->Date())
            uyari(QStringLiteral("Başlangıç Tarihi Bitiş Tarihinden Büyük Olamaz."));
    });
    QObject::connect(aBitis, &QLineEdit::editingFinished, aBitis, [aBaslangic, aBitis] {
        if (aBaslangic->Date().isValid() && aBitis->Date().isValid() && aBitis->Date() < aBaslangic->Date())
            uyari(QStringLiteral("Bitiş Tarihi Başlangıç Tarihinden Küçük Olamaz."));
    });
}

void TFRepoRaporFiltre::VarsayilanTarihAraligi(TNorvik_cxDateEdit *aBaslangic, TNorvik_cxDateEdit *aBitis)
{
    const QDate today = QDate::currentDate();
    aBitis->SetDate(today);
    // Qt moves to the last day of a shorter month: on 31 March the range starts on the last day of
    // February.
    aBaslangic->SetDate(today.addMonths(-1));
}

// --- context of the focused row -----------------------------------------------------------------

bool TFRepoRaporFiltre::PublishContext()
{
    // The grid's current row is used directly as a model row, and the bounds test covers a grid
    // without a current row (-1).
    const int row = MasterGrid->currentIndex().row();
    if (!dsMain->Active() || row < 0 || row >= dsMain->rowCount())
        return false;
    const QVariant id = dsMain->FieldValue(row, StokIdAlani);
    // A row without a product id, or with one below StokIdEnAz, publishes nothing: the context
    // keeps its earlier values, so callers have to heed the false result, as popStok's hook does
    // by disabling its actions.
    if (id.isNull() || id.toLongLong() < StokIdEnAz)
        return false;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(id.toLongLong()));
    context.SetValue(QStringLiteral("StokBarkod"), dsMain->FieldValue(row, BarkodAlani).toString());
    context.SetValue(QStringLiteral("StokAdi"), dsMain->FieldValue(row, QStringLiteral("UrunAdi")).toString());
    return true;
}

bool TFRepoRaporFiltre::CariBaglaminiYayinla(int aGrup)
{
    // These starting values are written when there is no row or no account, so an account
    // published earlier does not linger in the context. PublishContext differs: it leaves the
    // context untouched in that case.
    qlonglong cari = -1;
    int grup = 0;
    const int row = MasterGrid->currentIndex().row();
    if (dsMain->Active() && row >= 0 && row < dsMain->rowCount()) {
        const QVariant id = dsMain->FieldValue(row, QStringLiteral("HiddenCariId"));
        if (!id.isNull()) {
            cari = id.toLongLong();
            grup = aGrup;
        }
    }
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(cari));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(grup));
    // The id is published whatever its value, but only one above 0 counts as an account: a row
    // with id 0 writes "0" and still returns false.
    return cari > 0;
}
