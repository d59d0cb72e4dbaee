#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TBStringList;

// The right-click commands on a record that lists and documents share (the
// main window's record actions), as data: what each reads from the context
// list and which window it opens with which parameters. Nothing here opens a
// window.

enum class TRecordActionKind {
    Card,     // a card, modal, closing after save, with the id
    Window,   // a document or list window, modal
    Selector, // a selection list as a browser with the main window as owner
    Copy,     // copies a context value to the clipboard
    None,     // bound to nothing
    Command,  // a service of another subsystem, registered under the action's name
    Report,   // a report screen, modal, shown as it shows itself (no record of its own)
};

struct TRecordAction {
    QString Name;
    QString Caption;
    QString Category; // "Stok", "Cari", "Hasta", "Doktor", "Kurum"
    TRecordActionKind Kind = TRecordActionKind::Window;
    QString Target;   // window class (for Copy: the context key copied)
    QString Shortcut;
    bool PassId = true; // the window gets the record's id (else 0)
    // Parameter name → context key ("#id" the category's id, "#name" its name).
    QList<QPair<QString, QString>> Parameters;
};

// The context of the focused record, read once per command.
struct TRecordContext {
    int Id = -1;        // the category's id key
    QString Name;       // the category's name key
    int CariGrup = 2;   // "ActiveCariGrup"
    QString Value(const QString &aKey) const;
    TBStringList *List = nullptr;
};

namespace RecordActions {

const QList<TRecordAction> &Items();
const TRecordAction *Find(const QString &aName);

// The context of the category from the program's context list (missing keys: -1, empty, 2).
TRecordContext ReadContext(const QString &aCategory, const TBStringList &aList);
// Resets every key of the context list to "no record".
void ClearContext(TBStringList &aList);

// The window class the action opens for this context ("Cari Kart Bilgisi" by
// the account kind) and its parameters (the id goes to the launcher).
QString TargetOf(const TRecordAction &aAction, const TRecordContext &aContext);
QList<QPair<QString, QVariant>> ParametersOf(const TRecordAction &aAction, const TRecordContext &aContext);

} // namespace RecordActions
