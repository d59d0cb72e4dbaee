#include "ui/Norvik_cxPopupMenu.h"

#include "ui/GridModel.h"

#include <QToolBar>
#include <QWidgetAction>

namespace kalmora::ui {

namespace {

const char *const kTag = "Tag";

void setTag(QAction *aAction, qintptr aTag)
{
    aAction->setProperty(kTag, QVariant::fromValue<qlonglong>(aTag));
}

} // namespace

TNorvik_cxPopupMenu::TNorvik_cxPopupMenu(QWidget *aParent) : QMenu(aParent) {}

void TNorvik_cxPopupMenu::SetToolbar(QToolBar *aValue)
{
    FToolbar = aValue;
    if (aValue)
        FSubMenu = nullptr;
}

void TNorvik_cxPopupMenu::SetSubMenu(QMenu *aValue)
{
    FSubMenu = aValue;
    if (aValue)
        FToolbar = nullptr;
}

qintptr TNorvik_cxPopupMenu::TagOf(const QAction *aAction)
{
    return qintptr(aAction->property(kTag).toLongLong());
}

QString TNorvik_cxPopupMenu::HintText(const TPopupDataActions &aActions)
{
    QString hint;
    if (aActions.count(TPopupDataAction::daNew))
        hint += QStringLiteral("INS - Yeni    ");
    if (aActions.count(TPopupDataAction::daEdit))
        hint += QStringLiteral("ENTER - Düzelt    ");
    if (aActions.count(TPopupDataAction::daDelete))
        hint += QStringLiteral("CTRL+DEL - Sil");
    return hint;
}

bool TNorvik_cxPopupMenu::Popup(int X, int Y)
{
    if (FSubMenu)
        emit FSubMenu->aboutToShow();
    if (BeforePopup && !BeforePopup(this))
        return false;
    PreparePopup();
    const QList<QAction *> items = actions();
    const bool any = std::any_of(items.cbegin(), items.cend(),
                                 [](const QAction *a) { return a->isVisible() && !a->isSeparator(); });
    if (any)
        popup(QPoint(X, Y));
    return any;
}

void TNorvik_cxPopupMenu::PreparePopup()
{
    const QList<QAction *> items = actions();
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (TagOf(*it) != 0) {
            removeAction(*it);
            if ((*it)->parent() == this)
                delete *it; // the menu made it
        }
    setTag(addSeparator(), -1);
    if (FSubMenu) {
        emit FSubMenu->aboutToShow();
        mirror(this, FSubMenu->actions());
    } else if (FToolbar) {
        mirror(this, FToolbar->actions());
    }
    if (FDataSource) {
        const QString hint = HintText(FDataActions);
        if (!hint.isEmpty()) {
            setTag(addSeparator(), -1);
            QAction *row = addAction(hint);
            setTag(row, 1);
        }
    }
}

QAction *TNorvik_cxPopupMenu::addTagged(QMenu *aTarget, QAction *aSource)
{
    QAction *copy = aTarget->addAction(aSource->icon(), aSource->text());
    setTag(copy, qintptr(aSource));
    copy->setToolTip(aSource->toolTip());
    copy->setStatusTip(aSource->statusTip());
    copy->setCheckable(aSource->isCheckable());
    copy->setChecked(aSource->isChecked());
    copy->setEnabled(aSource->isEnabled());
    copy->setVisible(aSource->isVisible());
    return copy;
}

void TNorvik_cxPopupMenu::mirror(QMenu *aTarget, const QList<QAction *> &aSource)
{
    for (QAction *source : aSource) {
        if (source->isSeparator()) {
            QAction *sep = aTarget->addSeparator();
            setTag(sep, -1);
            sep->setVisible(source->isVisible());
            continue;
        }
        if (QMenu *sub = source->menu()) {
            emit sub->aboutToShow();
            QAction *copy = addTagged(aTarget, source);
            auto *menu = new QMenu(aTarget); // owned by the menu it hangs in
            copy->setMenu(menu);
            connect(copy, &QObject::destroyed, menu, &QObject::deleteLater);
            mirror(menu, sub->actions());
            continue;
        }
        if (qobject_cast<QWidgetAction *>(source))
            continue; // other item kinds are not mirrored
        QAction *copy = addTagged(aTarget, source);
        // The copy's click runs the source item (a check item toggles).
        QPointer<QAction> target(source);
        connect(copy, &QAction::triggered, source, [target] {
            if (target && target->isEnabled())
                target->trigger();
        });
    }
}

} // namespace kalmora::ui
