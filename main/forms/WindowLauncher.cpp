/*
 * Opens a window by class name, after checking that the name is registered. Cards, documents and
 * selection lists go to the launcher of their base class; for the rest the registry creates the
 * window here, and its actual type decides how it is shown and who owns it afterwards.
 */
#include "main/forms/WindowLauncher.h"

#include "ui/FRepoForm.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_cxGrid.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

bool TWindowLaunch::Open() const
{
    TWindowRegistry &registry = TWindowRegistry::Instance();
    if (!registry.IsRegistered(ClassName)) {
        registry.Create(ClassName, Owner, Parameters); // tells the user
        return false;
    }
    if (Kind == Card) {
        TFRepoKart::Execute(ClassName, Owner, Id, CloseAfterSave, ReturnFormResult, Parameters, ShowKind);
        return true;
    }
    if (Kind == Document) {
        TFRepoHareket::Execute(ClassName, Owner, Id, CloseAfterSave, ReturnFormResult, Parameters, ShowKind,
                               OnlyOneInstance);
        return true;
    }
    if (Kind == Browse) {
        TFRepoSecim::ExecuteAsBrowser(ClassName, Owner, Parameters);
        return true;
    }
    if (Kind == Selector) {
        TFRepoSecim::ExecuteAsSelector(ClassName, Owner, Parameters);
        return true;
    }
    QMdiArea *area = TFRepoForm::MdiAreaOf(Owner);
    if (OnlyOneInstance && area) {
        // inherits() also accepts derived classes, so an open window of a subclass is brought
        // forward instead of a new one being made.
        for (QMdiSubWindow *w : area->subWindowList())
            if (w->widget() && w->widget()->inherits(ClassName.toLatin1().constData())) {
                area->setActiveSubWindow(w);
                return true;
            }
    }
    std::unique_ptr<QWidget> window = registry.Create(ClassName, Owner, Parameters);
    if (!window)
        return false;
    // The plain pointer is kept because release() empties the unique_ptr.
    QWidget *shown = window.get();
    if (auto *form = qobject_cast<TFRepoForm *>(shown)) {
        window.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), ShowKind);
    } else if (auto *dialog = qobject_cast<QDialog *>(shown)) {
        // exec() blocks, and window still owns the dialog, so it is destroyed on return.
        dialog->exec();
    } else {
        // From here closing the window deletes it.
        window.release()->setAttribute(Qt::WA_DeleteOnClose);
        if (area && ShowKind != fskModal) {
            area->addSubWindow(shown)->show();
        } else {
            shown->setWindowModality(Qt::ApplicationModal);
            shown->show();
        }
    }
    return true;
}
