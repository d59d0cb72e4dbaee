#include "ui/RecordActionLinks.h"

#include <QMenu>

namespace RecordActionLinks {

namespace {

TProvider &provider()
{
    static TProvider instance;
    return instance;
}

} // namespace

void SetProvider(TProvider aProvider)
{
    provider() = std::move(aProvider);
}

QAction *Action(const QString &aName)
{
    return provider() ? provider()(aName) : nullptr;
}

QList<QAction *> Link(QMenu *aMenu, const QStringList &aNames)
{
    QList<QAction *> linked;
    for (const QString &name : aNames)
        if (QAction *action = Action(name)) {
            aMenu->addAction(action);
            linked << action;
        }
    return linked;
}

} // namespace RecordActionLinks
