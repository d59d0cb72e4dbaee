#include "ui/FRepoKart.h"

#include "common/ApplicationExceptions.h"
#include "ui/Norvik_Edits.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Asks for the room its pages want (a plain scroll area asks for a fixed
// few hundred pixels) and takes what it is given.
class TPageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        // Room for the scroll bar down as well: on a low screen it takes its
        // width from the pages, which would then scroll sideways too.
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(frame, frame)
            + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }
};

} // namespace

TFRepoKart::TFRepoKart(QWidget *aOwner)
    : TFRepoEntityForm(aOwner), FNavBar(new QFrame(this)), FNavItems(new QListWidget(FNavBar)),
      FPageControl(new TNorvik_PageControl(this)), FGenel(new QWidget(FPageControl))
{
    FFormResult->SetValue(QStringLiteral("EntityId"), -1);

    // The bar's handlers are the user's actions: what one raises is shown, the window stays.
    auto connectButton = [this](QAction *aButton, void (TFRepoKart::*aHandler)()) {
        ConnectButton(aButton, [this, aHandler] { (this->*aHandler)(); });
    };
    connectButton(AddButton(QStringLiteral("btnNew"), QStringLiteral("Yeni")), &TFRepoKart::btnNewClick);
    connectButton(AddButton(QStringLiteral("btnDelete"), QStringLiteral("Sil")), &TFRepoKart::btnDeleteClick);
    BarManager()->addSeparator();
    connectButton(AddButton(QStringLiteral("btnSave"), QStringLiteral("Kaydet")), &TFRepoKart::btnSaveClick);
    QAction *detail = AddButton(QStringLiteral("btnDetail"), QStringLiteral("Detay"));
    detail->setMenu(popOzel());
    if (auto *button = qobject_cast<QToolButton *>(BarManager()->widgetForAction(detail)))
        button->setPopupMode(QToolButton::InstantPopup);
    BarManager()->addSeparator();
    connectButton(AddButton(QStringLiteral("btnHelp"), QStringLiteral("Yardım")), &TFRepoKart::btnHelpClick);
    BarManager()->addSeparator();
    connectButton(AddButton(QStringLiteral("btnClose"), QStringLiteral("Çık")), &TFRepoKart::btnCloseClick);
    connectButton(AddButton(QStringLiteral("btnCancel"), QStringLiteral("İptal"), false), &TFRepoKart::btnCancelClick);
    AddButton(QStringLiteral("btnLocal"), QStringLiteral("Yerel"), false);
    connectButton(AddButton(QStringLiteral("btnSelect"), QStringLiteral("Seç"), false), &TFRepoKart::btnSelectClick);

    FNavBar->setObjectName(QStringLiteral("NavBar"));
    FNavBar->setFixedWidth(NavBarWidth);
    auto *navLayout = new QVBoxLayout(FNavBar);
    navLayout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QLabel(QStringLiteral("Bölümler"), FNavBar);
    group->setObjectName(QStringLiteral("NavBarGroup"));
    navLayout->addWidget(group);
    FNavItems->setObjectName(QStringLiteral("NavBarItems"));
    navLayout->addWidget(FNavItems);
    connect(FNavItems, &QListWidget::itemClicked, this, [this](QListWidgetItem *aItem) {
        if (auto *page = FPageControl->findChild<QWidget *>(aItem->data(Qt::UserRole).toString()))
            FPageControl->setCurrentWidget(page);
    });

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("pnlSeparator"));
    separator->setFixedWidth(4);

    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FGenel->setObjectName(QStringLiteral("tsGenel"));
    FPageControl->addTab(FGenel, QStringLiteral("Genel"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BarManager());
    // On a small screen the pages scroll under the bar and beside the
    // navigator, which stay in sight; the card itself is never wider than
    // the room it has.
    auto *pages = new TPageScrollArea(this);
    pages->setObjectName(QStringLiteral("PageScrollArea"));
    pages->setFrameShape(QFrame::NoFrame);
    pages->setWidgetResizable(true);
    pages->setWidget(FPageControl);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(FNavBar);
    body->addWidget(separator);
    body->addWidget(pages, 1);
    layout->addLayout(body, 1);
}

std::shared_ptr<TFormResult> TFRepoKart::Execute(const QString &aClassName, QWidget *aOwner, int aLoadEntityId,
                                                 bool aCloseAfterSave, bool aReturnFormResult,
                                                 const TFormParameters &aParameters,
                                                 TFormShowKind aForceFormShowKind)
{
    std::unique_ptr<TFRepoEntityForm> form = CreateRegistered(
        aClassName, aOwner,
        aParameters + LauncherParameters(MdiAreaOf(aOwner) ? 1 : 0, aLoadEntityId, aCloseAfterSave, aReturnFormResult));
    if (!qobject_cast<TFRepoKart *>(form.get()))
        throw Exception(QStringLiteral("%1 bir kart penceresi değil.").arg(aClassName));
    return Launch(std::move(form), aForceFormShowKind);
}

void TFRepoKart::NewEntity()
{
    FPageControl->setCurrentIndex(0);
}

void TFRepoKart::LoadEntity(int aId)
{
    Q_UNUSED(aId);
    FPageControl->setCurrentIndex(0);
}

void TFRepoKart::showEvent(QShowEvent *aEvent)
{
    TFRepoEntityForm::showEvent(aEvent);
    if (!FNavigatorBuilt) {
        FNavigatorBuilt = true;
        BuildNavigator();
        FocusFirstField();
    }
}

void TFRepoKart::FocusFirstField()
{
    QWidget *page = FPageControl->currentWidget();
    if (!page)
        return;
    // A field the card chose itself keeps the focus.
    if (QWidget *chosen = focusWidget(); chosen && page->isAncestorOf(chosen))
        return;
    // The window's tab order runs through the whole card; the page's first stop in it.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TFRepoKart::BuildNavigator()
{
    if (FNavBar->isHidden()) {
        // The pages take the navigator's room; the window keeps their width.
        resize(width() - FNavBar->width(), height());
        return;
    }
    FPageControl->tabBar()->hide();
    FNavItems->clear();
    for (int i = 0; i < FPageControl->count(); ++i) {
        QWidget *page = FPageControl->widget(i);
        if (!FPageControl->isTabEnabled(i) || !FPageControl->isTabVisible(i))
            continue;
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("tsPage%1").arg(i));
        auto *item = new QListWidgetItem(FPageControl->tabText(i), FNavItems);
        item->setData(Qt::UserRole, page->objectName());
    }
}

void TFRepoKart::HandleFormKey(int &aKey)
{
    TFRepoEntityForm::HandleFormKey(aKey);
    if (aKey == Qt::Key_Escape) {
        aKey = 0;
        btnCloseClick();
    } else if (aKey == Qt::Key_F2) {
        aKey = 0;
        btnSaveClick();
    }
}
