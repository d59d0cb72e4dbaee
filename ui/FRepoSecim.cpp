#include "ui/FRepoSecim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/YetkiManager.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using kalmora::ui::TNorvik_cxPopupMenu;

namespace {

QAction *AddButton(QToolBar *aBar, const QString &aName, const QString &aCaption, bool aGroup = false)
{
    if (aGroup)
        aBar->addSeparator();
    QAction *action = aBar->addAction(aCaption);
    action->setObjectName(aName);
    return action;
}

QTabWidget *TabsHidden(QWidget *aParent, const QString &aName)
{
    auto *tabs = new QTabWidget(aParent);
    tabs->setObjectName(aName);
    tabs->tabBar()->hide();
    return tabs;
}

// The search band on a screen narrower than its fields: they scroll across
// inside the band while the bar and the list stay where they are. The band
// is as tall as its fields (and the scroll bar when it shows) and is hidden
// with them.
class TBandScrollArea : public QScrollArea {
public:
    TBandScrollArea(QWidget *aBand, QWidget *aParent) : QScrollArea(aParent)
    {
        setObjectName(QStringLiteral("SearchBandScrollArea"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        setWidget(aBand);
        aBand->installEventFilter(this);
    }
    QSize sizeHint() const override { return QSize(widget()->sizeHint().width(), BandHeight()); }
    QSize minimumSizeHint() const override { return QSize(0, BandHeight()); }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aWatched == widget()) {
            if (aEvent->type() == QEvent::HideToParent)
                hide();
            else if (aEvent->type() == QEvent::ShowToParent)
                show();
            else if (aEvent->type() == QEvent::LayoutRequest)
                updateGeometry();
        }
        return QScrollArea::eventFilter(aWatched, aEvent);
    }
    void resizeEvent(QResizeEvent *aEvent) override
    {
        QScrollArea::resizeEvent(aEvent);
        updateGeometry(); // the scroll bar may have come or gone
    }

private:
    int BandHeight() const
    {
        const QWidget *band = widget();
        const bool across = band->minimumSizeHint().width() > viewport()->width() && width() > 0;
        return band->sizeHint().height() + (across ? horizontalScrollBar()->sizeHint().height() : 0);
    }
};

} // namespace

TFRepoSecim::TFRepoSecim(QWidget *aOwner)
    : TFRepoForm(aOwner), FSelectionResult(std::make_shared<TSelectionResult<int>>()),
      FBrowseGridModel(std::make_unique<TGridModel>())
{
    FSelectionResult->SetResult(FormResultCode::Cancel);

    FBar = new QToolBar(this);
    FBar->setObjectName(QStringLiteral("BarManager"));
    FBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FbtnNew = AddButton(FBar, QStringLiteral("btnNew"), QStringLiteral("Yeni"));
    FbtnNew->setToolTip(QStringLiteral("Yeni (Ins)"));
    FbtnEdit = AddButton(FBar, QStringLiteral("btnEdit"), QStringLiteral("Düzelt"));
    FbtnEdit->setToolTip(QStringLiteral("Düzelt (F3)"));
    FbtnDelete = AddButton(FBar, QStringLiteral("btnDelete"), QStringLiteral("Sil"));
    FbtnGridMode = AddButton(FBar, QStringLiteral("btnGridMode"), QStringLiteral("Konforlu Mod"), true);
    FbtnGridMode->setCheckable(true);
    FbtnDetailsMonitor = AddButton(FBar, QStringLiteral("btnDetailsMonitor"), QStringLiteral("Detay Ekranı"));
    FbtnDetailsMonitor->setCheckable(true);
    FbtnDetailsMonitor->setVisible(false);
    FbtnPrint = AddButton(FBar, QStringLiteral("btnPrint"), QStringLiteral("Liste"), true);
    FbtnPrint->setVisible(false);
    FbtnDetail = AddButton(FBar, QStringLiteral("btnDetail"), QStringLiteral("Detay"));
    FpopOzel = new QMenu(this);
    FpopOzel->setObjectName(QStringLiteral("popOzel"));
    FbtnDetail->setMenu(FpopOzel);
    if (auto *button = qobject_cast<QToolButton *>(FBar->widgetForAction(FbtnDetail)))
        button->setPopupMode(QToolButton::InstantPopup);
    FbtnSelect = AddButton(FBar, QStringLiteral("btnSelect"), QStringLiteral("Seç"), true);
    FbtnHelp = AddButton(FBar, QStringLiteral("btnHelp"), QStringLiteral("Yardım"), true);
    FbtnHelp->setVisible(false);
    FbtnClose = AddButton(FBar, QStringLiteral("btnClose"), QStringLiteral("Çık"), true);
    FbtnLocal = new QAction(QStringLiteral("Yerel"), this);
    FbtnLocal->setObjectName(QStringLiteral("btnLocal"));

    connect(FbtnNew, &QAction::triggered, this, &TFRepoSecim::PressNew);
    connect(FbtnEdit, &QAction::triggered, this, &TFRepoSecim::PressEdit);
    connect(FbtnDelete, &QAction::triggered, this, &TFRepoSecim::PressDelete);
    connect(FbtnSelect, &QAction::triggered, this, &TFRepoSecim::PressSelect);
    connect(FbtnClose, &QAction::triggered, this, [this] { RunAction([this] { btnCloseClick(); }); });
    connect(FbtnGridMode, &QAction::triggered, this, [this] { RunAction([this] { btnGridModeClick(); }); });
    connect(FbtnDetailsMonitor, &QAction::triggered, this, [this] { btnDetailsMonitorClick(); });

    // Search page on top, the list with its right-hand details, the bottom details.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FBar);
    QTabWidget *searchPages = TabsHidden(this, QStringLiteral("pcSearch"));
    FSearchPage = new QWidget(searchPages);
    FSearchPage->setObjectName(QStringLiteral("cxTabSheet1"));
    searchPages->addTab(FSearchPage, QString());
    searchPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(new TBandScrollArea(searchPages, this));

    FsplClientTop = new QSplitter(Qt::Vertical, this);
    FsplClientTop->setObjectName(QStringLiteral("splClientTop"));
    FsplRight = new QSplitter(Qt::Horizontal, FsplClientTop);
    FsplRight->setObjectName(QStringLiteral("splAdditionalInfo"));
    QTabWidget *gridPages = TabsHidden(FsplRight, QStringLiteral("pcBrowseGrid"));
    FBrowseGrid = new TNorvik_cxGrid(gridPages);
    FBrowseGrid->setObjectName(QStringLiteral("BrowseGrid"));
    gridPages->addTab(FBrowseGrid, QString());
    FpcAdditionalInfo = new QTabWidget(FsplRight);
    FpcAdditionalInfo->setObjectName(QStringLiteral("pcAdditionalInfo"));
    FpcAdditionalInfo->addTab(new QWidget(FpcAdditionalInfo), QStringLiteral("Ek Bilgiler"));
    FpcAdditionalInfo->hide();
    FpnlClientBottom = new QWidget(FsplClientTop);
    FpnlClientBottom->setObjectName(QStringLiteral("pnlClientBottom"));
    auto *bottomLayout = new QVBoxLayout(FpnlClientBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    FpcAdditionalInfoBottom = new QTabWidget(FpnlClientBottom);
    FpcAdditionalInfoBottom->setObjectName(QStringLiteral("pcAdditionalInfoBottom"));
    FpcAdditionalInfoBottom->addTab(new QWidget(FpcAdditionalInfoBottom), QStringLiteral("Ek Bilgiler"));
    bottomLayout->addWidget(FpcAdditionalInfoBottom);
    FpnlClientBottom->hide();
    layout->addWidget(FsplClientTop, 1);

    // The list grid: incremental search, no editing; its context menu mirrors the bar.
    FBrowseGrid->SetDataSource(FBrowseGridModel.get());
    TDevExpressGridProperties *properties =
        TDevExpressGridProperties::Prepare(FBrowseGrid, true, false, false, false, false, true);
    properties->OnKeyDown = [this](QKeyEvent *aEvent) { BrowseGridViewKeyDown(aEvent); };
    FpopMain = new TNorvik_cxPopupMenu(this);
    FpopMain->setObjectName(QStringLiteral("popMain"));
    FpopMain->SetToolbar(FBar);
    FBrowseGrid->PopupMenu = FpopMain;
    connect(FBrowseGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &aIndex) {
        if (aIndex.isValid())
            FSelectionMode ? PressSelect() : PressEdit();
    });
    resize(800, 560);
}

TFRepoSecim::~TFRepoSecim()
{
    if (FSettingsRestored)
        StoreSettings();
    // The grid goes before the model it shows.
    delete FBrowseGrid;
}

// --- launchers -------------------------------------------------------------------

std::shared_ptr<TSelectionResult<int>> TFRepoSecim::RunSelector(std::unique_ptr<TFRepoSecim> aList)
{
    std::shared_ptr<TSelectionResult<int>> result = aList->SelectionResult();
    TFRepoForm::Execute(std::move(aList), fskModal);
    return result;
}

void TFRepoSecim::ExecuteAsBrowser(const QString &aClassName, QWidget *aOwner, TFormParameters aParameters)
{
    aParameters.append({QStringLiteral("SelectionMode"), false});
    std::unique_ptr<QWidget> window = CreateRegistered(aClassName, aOwner, aParameters);
    auto *list = qobject_cast<TFRepoSecim *>(window.get());
    if (!list) {
        if (window)
            Tools::MessageDialog(QStringLiteral("Hata"), NotAListMessage(aClassName));
        return;
    }
    window.release();
    TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(list), fskNormal);
}

std::shared_ptr<TSelectionResult<int>> TFRepoSecim::ExecuteAsSelector(const QString &aClassName, QWidget *aOwner,
                                                                     TFormParameters aParameters)
{
    aParameters.append({QStringLiteral("SelectionMode"), true});
    std::unique_ptr<QWidget> window = CreateRegistered(aClassName, aOwner, aParameters);
    auto *list = qobject_cast<TFRepoSecim *>(window.get());
    if (!list) {
        if (window)
            Tools::MessageDialog(QStringLiteral("Hata"), NotAListMessage(aClassName));
        return nullptr;
    }
    window.release();
    return RunSelector(std::unique_ptr<TFRepoSecim>(list));
}

std::unique_ptr<QWidget> TFRepoSecim::CreateRegistered(const QString &aClassName, QWidget *aOwner,
                                                      const TFormParameters &aParameters)
{
    // Opened from menus and search edits: what the window raises while it
    // is made (its parameters) is shown here, and nothing opens.
    try {
        return TWindowRegistry::Instance().Create(aClassName, aOwner, aParameters);
    } catch (...) {
        kalmora::ui::ShowHandlerException();
        return nullptr;
    }
}

QString TFRepoSecim::NotAListMessage(const QString &aClassName)
{
    return QStringLiteral("\"%1\" bir liste penceresi değil.").arg(aClassName);
}

// --- rights and actions ------------------------------------------------------------

void TFRepoSecim::ApplyBolumYetkisi(const QString &aBolumKodu)
{
    if (aBolumKodu.trimmed().isEmpty())
        return;
    FBolumKodu = aBolumKodu;
    const TYetkiManager &yetki = TYetkiManager::GetInstance();
    FbtnNew->setVisible(yetki.GetAktifKullaniciYetkisi(yatYeni, FBolumKodu));
    FbtnEdit->setVisible(yetki.GetAktifKullaniciYetkisi(yatDuzelt, FBolumKodu));
    FbtnDelete->setVisible(yetki.GetAktifKullaniciYetkisi(yatSil, FBolumKodu));
}

void TFRepoSecim::CheckRight(TYetkiAksiyonTipi aAksiyon) const
{
    if (!FBolumKodu.isEmpty())
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, FBolumKodu);
}

void TFRepoSecim::RunAction(const std::function<void()> &aAction)
{
    try {
        aAction();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

void TFRepoSecim::PressNew()
{
    RunAction([this] {
        CheckRight(yatYeni);
        btnNewClick();
    });
}

void TFRepoSecim::PressEdit()
{
    RunAction([this] {
        CheckRight(yatDuzelt);
        btnEditClick();
    });
}

void TFRepoSecim::PressDelete()
{
    RunAction([this] {
        CheckRight(yatSil);
        btnDeleteClick();
    });
}

void TFRepoSecim::PressSelect()
{
    if (!FSelectionMode)
        return;
    RunAction([this] { btnSelectClick(); });
}

void TFRepoSecim::btnCloseClick()
{
    SetModalResult(FormResultCode::Cancel);
}

void TFRepoSecim::ExecuteEnter()
{
    if (FExecuteEnterKey && !FExecuteEnterKey())
        return;
    if (FSelectionMode)
        PressSelect();
    else
        PressEdit();
}

int TFRepoSecim::FocusedId() const
{
    const int row = FBrowseGrid->currentIndex().row();
    if (row < 0 || !FBrowseGridModel->Active())
        return -1;
    bool ok = false;
    const int id = FBrowseGridModel->FieldValue(row, QStringLiteral("ID")).toInt(&ok);
    return ok ? id : -1;
}

void TFRepoSecim::ReturnMarkedOrFocused()
{
    QList<int> ids;
    for (int row : FBrowseGridModel->MarkedRows())
        ids << FBrowseGridModel->FieldValue(row, QStringLiteral("ID")).toInt();
    if (ids.isEmpty() && FocusedId() > 0)
        ids << FocusedId();
    if (ids.isEmpty())
        return;
    FSelectionResult->SelectedItems() << ids;
    FSelectionResult->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

int TFRepoSecim::ExecuteKart(const QString &aKartClassName, int aId, const TFormParameters &aParameters)
{
    if (!TWindowRegistry::Instance().IsRegistered(aKartClassName)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(aKartClassName));
        return 0;
    }
    // A list is never the main window, so the card runs modally and is freed afterwards.
    const std::shared_ptr<TFormResult> result = TFRepoKart::Execute(aKartClassName, this, aId, true, true, aParameters);
    const int code = result ? result->Result() : FormResultCode::Closed;
    if (code == FormResultCode::Ok)
        LoadBrowseList(true);
    return code;
}

// --- keys ----------------------------------------------------------------------------

void TFRepoSecim::HandleFormKey(int &aKey)
{
    TFRepoForm::HandleFormKey(aKey);
    isShiftPressed = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    switch (aKey) {
    case 0:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget *focused = QApplication::focusWidget();
        if (focused && (focused == FBrowseGrid || FBrowseGrid->isAncestorOf(focused))) {
            aKey = 0;
            ExecuteEnter();
        }
        return;
    }
    case Qt::Key_Escape:
        aKey = 0;
        RunAction([this] { btnCloseClick(); });
        return;
    case Qt::Key_Insert:
        if (QGuiApplication::keyboardModifiers() == Qt::NoModifier) {
            aKey = 0;
            PressNew();
        }
        return;
    case Qt::Key_F3:
        aKey = 0;
        PressEdit();
        return;
    default:
        return;
    }
}

void TFRepoSecim::BrowseGridViewKeyDown(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_F5)
        RunAction([this] { LoadBrowseList(false); });
    else if (aEvent->key() == Qt::Key_Delete && aEvent->modifiers() == Qt::NoModifier)
        PressDelete();
}

void TFRepoSecim::SearchTextKeyDown(int &aKey)
{
    switch (aKey) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QKeyEvent press(QEvent::KeyPress, aKey, Qt::NoModifier);
        QApplication::sendEvent(FBrowseGrid, &press);
        aKey = 0;
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        aKey = 0;
        ExecuteEnter();
        return;
    default:
        return;
    }
}

// --- grid mode, details, settings ---------------------------------------------------

void TFRepoSecim::btnGridModeClick()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool down = FbtnGridMode->isChecked();
    // Groups need every row: they end when rows are fetched as needed again.
    if (!down)
        FBrowseGrid->SetGroupColumn(-1);
    FBrowseGrid->AllowGrouping = down;
    FBrowseGridModel->SetGridMode(!down);
    FBrowseGrid->SetFilterRowVisible(down);
    FBrowseGrid->horizontalHeader()->setSectionsMovable(down);
    FBrowseGrid->setSortingEnabled(down);
    QGuiApplication::restoreOverrideCursor();
}

void TFRepoSecim::btnDetailsMonitorClick()
{
    FpnlClientBottom->setVisible(FbtnDetailsMonitor->isChecked());
}

QString TFRepoSecim::AyarKey(const QString &aName) const
{
    // Stored while the window is destroyed, when it no longer knows its own class.
    const QString className = FAyarClassName.isEmpty() ? QLatin1String(metaObject()->className()) : FAyarClassName;
    return className + QLatin1Char('.') + aName;
}

void TFRepoSecim::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FSettingsRestored)
        return;
    FSettingsRestored = true;
    FAyarClassName = QLatin1String(metaObject()->className());
    FbtnSelect->setEnabled(FSelectionMode);
    if (FMultiSelect) {
        TDevExpressGridProperties::GetGridProperties(FBrowseGrid)->SetMultiSelect(true);
        FBrowseGridModel->SetGridMode(false);
        return;
    }
    RunAction([this] { RestoreSettings(); });
}

void TFRepoSecim::RestoreSettings()
{
    TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    if (!kullanici)
        return;
    if (kullanici->GetAyarAsBoolean(AyarKey(QStringLiteral("btnGridMode.Down")), false)) {
        FbtnGridMode->setChecked(true);
        btnGridModeClick();
    }
    if (kullanici->GetAyarAsBoolean(AyarKey(QStringLiteral("btnDetailsMonitor.Down")), false)) {
        FbtnDetailsMonitor->setChecked(true);
        btnDetailsMonitorClick();
    }
    FpcAdditionalInfoBottom->setCurrentIndex(
        kullanici->GetAyarAsInteger(AyarKey(QStringLiteral("pcAdditionalInfoBottom.ActivePageIndex")), 0));
    FBrowseGrid->RestoreLayout(kullanici->GetAyarAsString(AyarKey(QStringLiteral("BrowseGrid.Layout"))));
}

void TFRepoSecim::StoreSettings()
{
    TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    if (!kullanici)
        return;
    try {
        kullanici->SetAyarAsBoolean(AyarKey(QStringLiteral("btnGridMode.Down")), FbtnGridMode->isChecked());
        kullanici->SetAyarAsBoolean(AyarKey(QStringLiteral("btnDetailsMonitor.Down")),
                                    FbtnDetailsMonitor->isChecked());
        kullanici->SetAyarAsInteger(AyarKey(QStringLiteral("pcAdditionalInfoBottom.ActivePageIndex")),
                                    FpcAdditionalInfoBottom->currentIndex());
        kullanici->SetAyarAsString(AyarKey(QStringLiteral("BrowseGrid.Layout")), FBrowseGrid->StoreLayout());
        TAppManager::GetInstance().KullaniciAyarlariniSakla(kullanici);
    } catch (const Exception &e) {
        // The window is going away: nothing to show the message on.
        qWarning("Liste ayarları saklanamadı: %s", qUtf8Printable(e.Message()));
    } catch (const std::exception &e) {
        qWarning("Liste ayarları saklanamadı: %s", e.what());
    }
}
