/*
 * Builds one QAction per row of the record-action table and runs the chosen command on the record
 * in focus. Each trigger goes through Execute, which finds the active window, has it publish its
 * record into the global context list, reads that list back, checks the view right and then copies
 * a value, calls a registered command or opens a modal window. Commands that other subsystems
 * supply are kept in one program-wide table filled by SetCommand. Because the context list is
 * shared and rewritten on each run, publishing and reading must stay next to each other.
 */
#include "main/forms/RecordActionList.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "data/VeritabaniHatasi.h"
#include "data/YetkiManager.h"
#include "main/RecordActions.h"
#include "main/forms/WindowLauncher.h"
#include "ui/FRepoForm.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QHash<QString, TRecordActionList::TCommand> &commands()
{
    // Built on first use, so a command can be registered at any moment, even before other static
    // objects exist.
    static QHash<QString, TRecordActionList::TCommand> c;
    return c;
}

bool publishes(QObject *aObject)
{
    // The meta-object knows only slots and invokable methods, so a PublishContext() declared as a
    // plain virtual would not be found.
    return aObject && aObject->metaObject()->indexOfMethod("PublishContext()") >= 0;
}

// The section whose view right a command needs: the target window's, or for
// the identity-number copy the patients'.
QString sectionOf(const TRecordAction &aAction, const QString &aTarget)
{
    if (aAction.Kind == TRecordActionKind::Copy)
        return aAction.Target == QLatin1String("HastaTCNo") ? QStringLiteral("tanımlar.hastatanımları") : QString();
    return TWindowRegistry::Instance().SectionCode(aTarget);
}

} // namespace

THookRegistration TRecordActionList::SetCommand(const QString &aName, TCommand aCommand)
{
    return InstallInto(commands(), aName, std::move(aCommand));
}

TRecordActionList::TRecordActionList(QMdiArea *aMdiArea, QWidget *aShortcutOwner)
    : QObject(aShortcutOwner), FMdiArea(aMdiArea)
{
    setObjectName(QStringLiteral("ActionList"));
    for (const TRecordAction &r : RecordActions::Items()) {
        auto *action = new QAction(r.Caption, this);
        action->setObjectName(r.Name);
        action->setProperty("Category", r.Category);
        if (!r.Shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(r.Shortcut));
            action->setShortcutContext(Qt::ApplicationShortcut);
            // A shortcut works only once its action belongs to a widget; the application-wide
            // context then lets it fire from the program's other windows too.
            aShortcutOwner->addAction(action);
        }
        // The slot keeps a copy of the name, and Execute looks the row up again at each trigger.
        const QString name = r.Name;
        connect(action, &QAction::triggered, this, [this, name] { Execute(name); });
        // A window not built yet: the action stays disabled until it is registered.
        if (r.Kind != TRecordActionKind::Copy && r.Kind != TRecordActionKind::None
            && r.Kind != TRecordActionKind::Command && r.Name != QLatin1String("actCariKart")) {
            TWindowRegistry::Instance().SetCaption(r.Target, r.Caption);
            TWindowRegistry::Instance().BindAction(action, r.Target);
        }
        FActions.insert(r.Name, action);
    }
}

QList<QAction *> TRecordActionList::Actions(const QString &aCategory) const
{
    QList<QAction *> result;
    // Walks the table and not FActions, because a QHash keeps no order.
    for (const TRecordAction &r : RecordActions::Items())
        if (r.Category == aCategory)
            result.append(FActions.value(r.Name));
    return result;
}

void TRecordActionList::PublishActiveContext(QWidget *aActive)
{
    TBStringList &context = GlobalContextList();
    // Cleared before the null test, so having no active window also leaves an empty context.
    RecordActions::ClearContext(context);
    if (!aActive)
        return;
    QObject *publisher = publishes(aActive) ? aActive : nullptr;
    if (!publisher) {
        // A window that cannot publish itself may hold one that can; the search covers all nesting
        // levels and the first match wins.
        for (QWidget *child : aActive->findChildren<QWidget *>())
            if (publishes(child)) {
                publisher = child;
                break;
            }
    }
    if (publisher)
        QMetaObject::invokeMethod(publisher, "PublishContext", Qt::DirectConnection);
}

bool TRecordActionList::Execute(const QString &aName)
{
    const TRecordAction *action = RecordActions::Find(aName);
    if (!action || action->Kind == TRecordActionKind::None)
        return false;
    // The active window's focused row, asked for now.
    QWidget *active = QApplication::activeModalWidget();
    // A modal window comes first, since it covers the main window and holds the row the user sees;
    // then the active MDI window, then whatever window is active.
    if (!active && FMdiArea && FMdiArea->activeSubWindow())
        active = FMdiArea->activeSubWindow()->widget();
    if (!active)
        active = QApplication::activeWindow();
    // Must come before ReadContext: the call is direct, so the list is filled when it returns.
    PublishActiveContext(active);
    const TRecordContext context = RecordActions::ReadContext(action->Category, GlobalContextList());
    const QString target = RecordActions::TargetOf(*action, context);
    try {
        // An empty section means no right is asked for, as with copying anything but HastaTCNo.
        // The check stands inside the try, so an exception from it ends in the message box and
        // false, before anything is copied or opened.
        const QString section = sectionOf(*action, target);
        if (!section.isEmpty())
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatGoruntule, section);
        switch (action->Kind) {
        case TRecordActionKind::Copy:
            Tools::CopyToMemory(context.Value(action->Target));
            return true;
        case TRecordActionKind::Command:
            // A command nobody has registered yields an empty function, which leads to the notice
            // below and false.
            if (const auto command = commands().value(action->Name)) {
                command(context.Id);
                return true;
            }
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("\"%1\" bu sürümde henüz yok.").arg(action->Caption));
            return false;
        default:
            break;
        }
        // Modal, without an owner: a card with its result and closing after
        // save, a report screen as it shows itself, any other window as a
        // document or list window.
        TWindowLaunch launch;
        launch.ClassName = target;
        launch.Kind = action->Kind == TRecordActionKind::Card ? TWindowLaunch::Card
            : action->Kind == TRecordActionKind::Selector     ? TWindowLaunch::Selector
            : action->Kind == TRecordActionKind::Report       ? TWindowLaunch::Other
                                                              : TWindowLaunch::Document;
        // The prescription list as a selector belongs to the main window.
        if (action->Kind == TRecordActionKind::Selector)
            launch.Owner = FMdiArea ? FMdiArea->window() : nullptr;
        // Actions that do not pass the id open their window with 0 even when a record is in focus.
        launch.Id = action->PassId ? context.Id : 0;
        launch.Parameters = RecordActions::ParametersOf(*action, context);
        launch.ShowKind = fskModal;
        launch.CloseAfterSave = action->Kind == TRecordActionKind::Card;
        launch.ReturnFormResult = action->Kind == TRecordActionKind::Card;
        if (!launch.Open())
            return false;
        return true;
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), HataMesaji(e));
        return false;
    }
}
