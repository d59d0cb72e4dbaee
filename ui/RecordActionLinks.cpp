/*
 * Finds the main window's actions through the installed provider and adds them to menus, leaving
 * out names without one.
 */
#include "ui/RecordActionLinks.h"

#include <QMenu>

namespace RecordActionLinks {

QAction *Action(const QString &aName)
{
    return *Provider ? (*Provider)(aName) : nullptr;
}

QList<QAction *> Link(QMenu *aMenu, const QStringList &aNames)
{
    QList<QAction *> linked;
    for (const QString &name : aNames)
        if (QAction *action = Action(name)) {
            // QMenu does not take ownership of the action.
            aMenu->addAction(action);
            linked << action;
        }
    return linked;
}

} // namespace RecordActionLinks
