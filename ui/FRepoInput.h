#pragma once

#include "ui/FRepoForm.h"
#include "ui/FormResult.h"
#include "ui/WindowRegistry.h"

#include <memory>

// Base of the small dialogs that ask for a few values and hand them back in
// a TFormResult (code 8 until the dialog sets another).
class TFRepoInput : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(bool ReturnFormResult MEMBER FReturnFormResult)
public:
    explicit TFRepoInput(QWidget *aOwner = nullptr);

    // Opens the dialog: non-modal as an MDI child when the owner is the main
    // window's MDI area, else modal. Returns the result when aReturnFormResult
    // (for a non-modal dialog it is filled in later), else nullptr.
    template <typename TDialog>
    static std::shared_ptr<TFormResult> Execute(QWidget *aOwner, bool aReturnFormResult,
                                                const QVariantList &aPropNamesAndValues = {})
    {
        return Run(CreateAndSetupForm<TDialog>(aOwner, aPropNamesAndValues), aReturnFormResult);
    }

    // The same for a dialog registered in the window registry by class name
    // (a dialog of a library above the caller). Nullptr when the class is not
    // registered (the user is told so); raises when it is no input dialog.
    static std::shared_ptr<TFormResult> Execute(const QString &aClassName, QWidget *aOwner, bool aReturnFormResult,
                                                const TFormParameters &aParameters = {});

    const std::shared_ptr<TFormResult> &FormResult() const { return FFormResult; }
    bool ReturnFormResult() const { return FReturnFormResult; }

private:
    static std::shared_ptr<TFormResult> Run(std::unique_ptr<TFRepoInput> aDialog, bool aReturnFormResult);

    bool FReturnFormResult = false;
    std::shared_ptr<TFormResult> FFormResult = std::make_shared<TFormResult>();
};
