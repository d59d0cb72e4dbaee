/*
 * Builds the frame that document windows share, with a tool bar, a top page, the line grid and a
 * bottom page, and opens such windows by their registered class name. The bar's handlers run as
 * user's actions of the window. Before a save, PrepareSave brings the line being typed into the
 * line model and drops one without a product; a line still in edit after that stops the save.
 * Moving the focus in the grid and appending a line can be put off to the event loop through the
 * Request methods.
 */
#include "ui/FRepoHareket.h"

#include "common/ApplicationExceptions.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using kalmora::ui::TDataSetState;
using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// A line without a product is no line: it is dropped, the rest saved.
void DropLine(TGridModel *aLines)
{
    if (aLines && aLines->rowCount() > 0 && aLines->IsEditing())
        aLines->Cancel();
}

// A page control of one page whose tab is not shown.
QTabWidget *SinglePage(QWidget *aParent, const QString &aName, const QString &aPageName, QWidget *&aPage)
{
    auto *pages = new QTabWidget(aParent);
    pages->setObjectName(aName);
    aPage = new QWidget(pages);
    aPage->setObjectName(aPageName);
    pages->addTab(aPage, QString());
    pages->tabBar()->hide();
    pages->setDocumentMode(true);
    return pages;
}

} // namespace

TFRepoHareket::TFRepoHareket(QWidget *aOwner) : TFRepoEntityForm(aOwner)
{
    // The bar's handlers are the user's actions: what one raises is shown, the window stays.
    auto connectButton = [this](QAction *aButton, void (TFRepoHareket::*aHandler)()) {
        // A pointer to a virtual method is resolved at the call, so a descendant's override of
        // btnNewClick runs without connecting the button again.
        ConnectButton(aButton, [this, aHandler] { (this->*aHandler)(); });
    };
    connectButton(AddButton(QStringLiteral("btnNew"), QStringLiteral("Yeni")), &TFRepoHareket::btnNewClick);
    connectButton(AddButton(QStringLiteral("btnDelete"), QStringLiteral("Sil")), &TFRepoHareket::btnDeleteClick);
    BarManager()->addSeparator();
    connectButton(AddButton(QStringLiteral("btnSave"), QStringLiteral("Kaydet")), &TFRepoHareket::btnSaveClick);
    connectButton(AddButton(QStringLiteral("btnCancel"), QStringLiteral("İptal")), &TFRepoHareket::btnCancelClick);
    BarManager()->addSeparator();
    QAction *select = AddButton(QStringLiteral("btnSelect"), QStringLiteral("Seçim"));
    select->setShortcut(QKeySequence(Qt::Key_F6));
    select->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context works within the widgets that hold the action. Added to the
    // window and not just to the bar, F6 works wherever the focus is inside this document, but not
    // from another one.
    addAction(select);
    connectButton(select, &TFRepoHareket::btnSelectClick);
    BarManager()->addSeparator();
    QAction *print = AddButton(QStringLiteral("btnPrint"), QStringLiteral("Liste"));
    // Connected although hidden: making the action visible is enough for it to run its handler.
    print->setVisible(false);
    connectButton(print, &TFRepoHareket::btnPrintClick);
    QAction *detail = AddButton(QStringLiteral("btnDetail"), QStringLiteral("Detay"));
    detail->setMenu(popOzel());
    // The bar has a button for the action only once the action is on it. With InstantPopup a plain
    // click opens the menu; the action has no handler here.
    if (auto *button = qobject_cast<QToolButton *>(BarManager()->widgetForAction(detail)))
        button->setPopupMode(QToolButton::InstantPopup);
    BarManager()->addSeparator();
    connectButton(AddButton(QStringLiteral("btnSelectAll"), QStringLiteral("Hepsi")), &TFRepoHareket::btnSelectAllClick);
    connectButton(AddButton(QStringLiteral("btnSelectNone"), QStringLiteral("Kaldır")),
                  &TFRepoHareket::btnSelectNoneClick);
    BarManager()->addSeparator();
    QAction *help = AddButton(QStringLiteral("btnHelp"), QStringLiteral("Yardım"));
    help->setVisible(false);
    connectButton(help, &TFRepoHareket::btnHelpClick);
    BarManager()->addSeparator();
    connectButton(AddButton(QStringLiteral("btnClose"), QStringLiteral("Çık")), &TFRepoHareket::btnCloseClick);
    // Placed by the descendants that use them.
    AddButton(QStringLiteral("btnEdit"), QStringLiteral("Düzelt"), false);
    AddButton(QStringLiteral("btnLocal"), QStringLiteral("Yerel"), false)->setVisible(false);

    auto *pnlRoot = new QWidget(this);
    pnlRoot->setObjectName(QStringLiteral("pnlRoot"));
    auto *pnlTop = new QWidget(pnlRoot);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    FUst = SinglePage(pnlTop, QStringLiteral("pcUst"), QStringLiteral("tsFisBilgileri"), FFisBilgileri);
    auto *topLayout = new QVBoxLayout(pnlTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(FUst);

    auto *pnlMain = new QWidget(pnlRoot);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto *pnlHareket = new QWidget(pnlMain);
    pnlHareket->setObjectName(QStringLiteral("pnlHareket"));
    FMasterGrid = new TNorvik_cxGrid(pnlHareket);
    FMasterGrid->setObjectName(QStringLiteral("MasterGrid"));
    auto *gridLayout = new QVBoxLayout(pnlHareket);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(FMasterGrid);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(pnlHareket);

    FAlt = SinglePage(pnlRoot, QStringLiteral("pcAlt"), QStringLiteral("tsAltToplamlar"), FAltToplamlar);

    auto *rootLayout = new QVBoxLayout(pnlRoot);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->addWidget(pnlTop);
    // The stretch gives the spare height to the line grid; the pages above and below get none of
    // it.
    rootLayout->addWidget(pnlMain, 1);
    rootLayout->addWidget(FAlt);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BarManager());
    layout->addWidget(pnlRoot, 1);

    // Lines are typed in: a digit or Enter on the last line starts a new one.
    TDevExpressGridProperties::Prepare(FMasterGrid, false, false, true, true, true, true, false, false, false);
}

// The grid is a child widget, deleted only later by QWidget's destructor, so it can still be
// detached from its model here.
TFRepoHareket::~TFRepoHareket()
{
    // The line model may be a member of a descendant, gone by now.
    FMasterGrid->SetDataSource(nullptr);
}

// Must agree with how TFRepoForm::Execute chooses: fskNone gives 1 with an MDI area and 0, modal,
// without one. Otherwise the window would be told a style it is not shown in.
int TFRepoHareket::FormStyleFor(QWidget *aOwner, TFormShowKind aShowKind)
{
    switch (aShowKind) {
    case fskNormal: return 1;
    case fskModal: return 0;
    default: return MdiAreaOf(aOwner) ? 1 : 0;
    }
}

bool TFRepoHareket::BringToFront(QWidget *aOwner, const std::function<bool(QWidget *)> &aMatches)
{
    QMdiArea *area = MdiAreaOf(aOwner);
    if (!area)
        return false;
    const QList<QMdiSubWindow *> children = area->subWindowList(QMdiArea::CreationOrder);
    // Goes from the newest to the oldest, so of several matches the last one opened comes forward.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->widget() && aMatches((*it)->widget())) {
            area->setActiveSubWindow(*it);
            (*it)->showNormal();
            (*it)->raise();
            return true;
        }
    }
    return false;
}

std::shared_ptr<TFormResult> TFRepoHareket::Execute(const QString &aClassName, QWidget *aOwner, int aLoadEntityId,
                                                    bool aCloseAfterSave, bool aReturnFormResult,
                                                    const TFormParameters &aParameters,
                                                    TFormShowKind aForceFormShowKind, bool aOnlyOneInstance)
{
    // A nullptr result means that an open window was brought forward; aLoadEntityId and
    // aParameters are not applied to it. inherits() also accepts windows of derived classes.
    // Without an MDI area nothing is found and a new window opens.
    if (aOnlyOneInstance &&
        BringToFront(aOwner, [&aClassName](QWidget *w) { return w->inherits(aClassName.toLatin1().constData()); }))
        return nullptr;
    std::unique_ptr<TFRepoEntityForm> form =
        CreateRegistered(aClassName, aOwner,
                         aParameters + LauncherParameters(FormStyleFor(aOwner, aForceFormShowKind), aLoadEntityId,
                                                          aCloseAfterSave, aReturnFormResult));
    if (!qobject_cast<TFRepoHareket *>(form.get()))
        throw Exception(QStringLiteral("%1 bir belge penceresi değil.").arg(aClassName));
    return Launch(std::move(form), aForceFormShowKind);
}

bool TFRepoHareket::PrepareSave()
{
    TGridModel *lines = FMasterGrid->DataSource();
    // Only the missing product is forgiven here; another exception goes on to the caller and ends
    // the save.
    try {
        TFRepoEntityForm::PrepareSave();
    } catch (const EStokHareketStokCannotBeEmpty &) {
        DropLine(ActiveGrid() ? ActiveGrid()->DataSource() : nullptr);
    }
    // With the focus in the line grid the base step has posted its line
    // already; a line it refused is not posted (and refused) twice.
    if (lines && lines->IsEditing() && ActiveGrid() != FMasterGrid) {
        // Reached when a line was left in edit and the focus is elsewhere. If that line has no
        // product and the user is in a field of the top page, Post() raises, the line is dropped
        // and the save goes on.
        try {
            lines->Post();
        } catch (const EStokHareketStokCannotBeEmpty &) {
            DropLine(lines);
        }
    }
    // A line that its required check refused stays being edited: no save.
    return !(lines && lines->IsEditing());
}

void TFRepoHareket::HandleFormKey(int &aKey)
{
    // The grid comes first: while it has a row or cell to cancel, the base sets aKey to 0 and the
    // document stays open. The 0 set below keeps eventFilter from closing the window a second
    // time.
    TFRepoEntityForm::HandleFormKey(aKey);
    if (aKey == Qt::Key_Escape) {
        aKey = 0;
        btnCloseClick();
    }
}

void TFRepoHareket::btnSelectAllClick()
{
    TDevExpressGridProperties::SelectAll(FMasterGrid);
}

void TFRepoHareket::btnSelectNoneClick()
{
    TDevExpressGridProperties::ClearSelection(FMasterGrid);
}

void TFRepoHareket::RequestFocusFirstItem(TNorvik_cxGrid *aView)
{
    // The queued call runs once control is back in the event loop. The guarded pointer covers a
    // grid deleted by then, and a call whose window is gone is dropped by Qt.
    QPointer<TNorvik_cxGrid> view(aView);
    QMetaObject::invokeMethod(
        this, [this, view] { if (view) FocusFirstItem(view); }, Qt::QueuedConnection);
}

void TFRepoHareket::RequestAppendRecord(TNorvik_cxGrid *aView)
{
    QPointer<TNorvik_cxGrid> view(aView);
    QMetaObject::invokeMethod(
        this, [this, view] { if (view) AppendRecord(view); }, Qt::QueuedConnection);
}

void TFRepoHareket::FocusFirstItem(TNorvik_cxGrid *aView)
{
    QWidget *editor = aView->ActiveEditor();
    if (!editor)
        return;
    // The value is written first, because closing the editor does not store it. NoHint keeps the
    // close from moving on to another cell, so the last call alone decides where the focus goes.
    // The slot is found by name at run time, so the argument types must match its signature.
    aView->PostEditor();
    QMetaObject::invokeMethod(aView, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    aView->FocusFirstAvailableItem();
}

// Runs at once and does not check aView; RequestAppendRecord has checked it when it calls this.
void TFRepoHareket::AppendRecord(TNorvik_cxGrid *aView)
{
    TDevExpressGridProperties::AppendRecord(aView, true, false);
}
