#pragma once

// The main window's record actions as the pop-up menus of cards and lists
// link them: the program's wiring installs where the main window's actions
// are found, so that the windows below it need not know it. An action run from a pop-up asks the
// active window for its record (its invokable PublishContext()).

#include "common/Hook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace RecordActionLinks {

using TProvider = std::function<QAction *(const QString &aName)>;

// The main window's actions, installed by the program's wiring.
inline THook<TProvider> Provider;
// The action of that name; nullptr before the main window installed its
// actions or for an unknown name.
QAction *Action(const QString &aName);
// Adds the named actions that exist to the menu, in order; returns them.
QList<QAction *> Link(QMenu *aMenu, const QStringList &aNames);

} // namespace RecordActionLinks
