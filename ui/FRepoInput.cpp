#include "ui/FRepoInput.h"

#include "common/ApplicationExceptions.h"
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

std::shared_ptr<TFormResult> TFRepoInput::Execute(const QString &aClassName, QWidget *aOwner, bool aReturnFormResult,
                                                  const TFormParameters &aParameters)
{
    std::unique_ptr<QWidget> window = TWindowRegistry::Instance().Create(aClassName, aOwner, aParameters);
    if (!window)
        return nullptr;
    auto *dialog = qobject_cast<TFRepoInput *>(window.get());
    if (!dialog)
        throw Exception(QStringLiteral("%1 bir giriş penceresi değil.").arg(aClassName));
    window.release();
    return Run(std::unique_ptr<TFRepoInput>(dialog), aReturnFormResult);
}
