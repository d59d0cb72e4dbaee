#pragma once

#include "common/ApplicationConsts.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

// The main menu and the quick-access bar as data: the main window builds its
// bars from these tables, and the rules below decide what the active user
// sees. Nothing here opens a window.

enum class TMenuItemKind { Submenu, Button, LargeButton };

// When an item is shown at all (before the rights).
enum class TMenuShown {
    Always,
    Never,
    ServiceMode,      // "/servis"
    DataTransferMode, // "/aktarim"
    UtsReady,         // the device-tracking client is ready
    Okc,              // a cash register is used for retail or prescription sales
};

// How an item opens its target.
enum class TMenuLaunch {
    None,          // inert
    Document,      // document form launcher
    Card,          // card form launcher
    Browse,        // browse list
    Input,         // input dialog
    Report,        // report screen
    ClassFunction, // the form class's own Execute
    PlainModal,    // created, shown modally, freed
    Url,           // a web address (a setting) opened by the desktop
    Command,       // a command of the main window itself or a tool registered later
};

struct TMainMenuItem {
    QString Name;
    QString Caption;
    QString Parent; // empty: top level
    TMenuItemKind Kind = TMenuItemKind::Button;
    QString Shortcut; // QKeySequence text, "Ctrl+F7"
    QString SectionCode;
    bool Dated = false; // today's date decides through the current-date right
    TMenuShown Shown = TMenuShown::Always;
    TMenuLaunch Launch = TMenuLaunch::None;
    // The window class (or, for Command and Url, the command's or setting's name).
    QString Target;
    // A command's window: the command is usable only while it is registered.
    QString Window;
    QList<QPair<QString, QVariant>> Parameters;
    bool NoOwner = false; // opens modally without the main window as owner
    bool OnlyOneInstance = false;
    int ForceShowKind = 0; // 0 by the owner, 1 non-modal, 2 modal
    bool CloseAfterSave = false;
    // A right checked when the command runs (bulk changes without a section code).
    QString GuardCode;
    TYetkiAksiyonTipi GuardAction = yatHepsi;
    bool GuardSuperUser = false;
};

struct TQuickAccessItem {
    QString Name;
    QString Caption;
    QString Original; // the main-menu item whose handler, visibility and rights it shares; empty: the logo
    bool BeginGroup = false;
};

// What the rules need to know of the program and the active user.
struct TMenuContext {
    bool ServiceMode = false;
    bool DataTransferMode = false;
    bool UtsReady = false;
    bool OkcUsed = false;
    bool EBelgeUsed = false; // the e-invoice usage type is not "not used"
    bool SchemaValid = true;
    bool LocalDrive = true;
    // The view right of a section; aDated: with today's date.
    std::function<bool(const QString &aSectionCode, bool aDated)> HasViewRight;
    // The user of a top role, and the rights of the items a guard stands
    // before: an item the user may not run is not shown.
    bool SuperUser = true;
    std::function<bool(const QString &aSectionCode, TYetkiAksiyonTipi aAction)> HasRight;
    // The user's "Yedek alabilsin".
    bool MayBackup = true;
};

struct TMenuItemState {
    bool Visible = true;
    bool Enabled = true;
};

namespace MainMenu {

// Every item, submenus before their children, in menu order.
const QList<TMainMenuItem> &Items();
const TMainMenuItem *Find(const QString &aName);
// The copies of "Hızlı Erişim", in bar order.
const QList<TQuickAccessItem> &QuickAccessItems();
// The items of one parent in menu order (empty parent: the top level).
QList<const TMainMenuItem *> Children(const QString &aParent);

// Visibility and enabled state of every item under the mode, parameter,
// schema, drive and permission rules.
QHash<QString, TMenuItemState> States(const TMenuContext &aContext);

// True when the command may run for the active user: its guard right, and
// for the service tools a super user.
bool MayRun(const TMainMenuItem &aItem, bool aSuperUser,
            const std::function<bool(const QString &, TYetkiAksiyonTipi)> &aHasRight);

} // namespace MainMenu
