#include "ui/FRepoInput.h"

#include "ui/Norvik_cxGrid.h" // the window base keeps a pointer to one

TFRepoInput::TFRepoInput(QWidget *aOwner) : TFRepoForm(aOwner)
{
    FFormResult->SetResult(FormResultCode::Closed);
}

std::shared_ptr<TFormResult> TFRepoInput::Run(std::unique_ptr<TFRepoInput> aDialog, bool aReturnFormResult)
{
    aDialog->FReturnFormResult = aReturnFormResult;
    std::shared_ptr<TFormResult> result = aDialog->FormResult();
    TFRepoForm::Execute(std::move(aDialog), fskNone);
    return aReturnFormResult ? result : nullptr;
}
