#pragma once

#include "common/Hook.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QWidget;

// The main window's record actions ("ActionList"): one QAction per record
// command, which lists and documents link into their pop-up menus. A command
// acts on the focused row of the active window, which is asked to publish it
// at that moment (its invokable PublishContext() writes the program's context
// list); a window that cannot answer leaves no record, never the context of
// some earlier pop-up. Each command checks the active user's view right of
// the window it opens.
class TRecordActionList : public QObject {
    Q_OBJECT
public:
    TRecordActionList(QMdiArea *aMdiArea, QWidget *aShortcutOwner);

    QAction *Action(const QString &aName) const { return FActions.value(aName); }
    // The actions of a category ("Stok", "Cari", "Hasta", "Doktor", "Kurum") in table order.
    QList<QAction *> Actions(const QString &aCategory) const;

    // Runs the command as its action would; false when nothing was done
    // (unknown, not allowed, nothing registered).
    bool Execute(const QString &aName);

    // A service of another subsystem behind a command of kind Command.
    using TCommand = std::function<void(int aId)>;
    [[nodiscard]] static THookRegistration SetCommand(const QString &aName, TCommand aCommand);

    // The active window's focused record into the program's context list.
    static void PublishActiveContext(QWidget *aActive);

private:
    QPointer<QMdiArea> FMdiArea;
    QHash<QString, QAction *> FActions;
};
