/*
 * Runs a card or selection list by class name through the installed runners and reduces its result
 * to one id. Both methods first ask CanRun, which itself tells the user when the window cannot be
 * opened, so callers need no message of their own for that case.
 */
#include "ui/SearchButtonEditProvider.h"

#include "common/ToolsDialogs.h"

bool TSearchButtonForms::CanRun(const QString &aClassName, bool aRunnerInstalled)
{
    // A runner alone is not enough: the class must be registered too, and either lack gives the
    // same message.
    if (aRunnerInstalled && TWindowRegistry::Instance().IsRegistered(aClassName))
        return true;
    Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(aClassName));
    return false;
}

std::optional<int> TSearchButtonForms::ExecuteCard(const QString &aClassName, int aLoadEntityId,
                                                   const TFormParameters &aParameters)
{
    if (!CanRun(aClassName, bool(*CardRunner)))
        return std::nullopt;
    const std::shared_ptr<TFormResult> result = (*CardRunner)(aClassName, aLoadEntityId, aParameters);
    if (!result || result->Result() != FormResultCode::Ok)
        return std::nullopt;
    // Ok without an EntityId value comes back as 0, distinct from the nullopt of an unsaved card.
    return result->GetValue(QStringLiteral("EntityId"), 0).toInt();
}

std::optional<int> TSearchButtonForms::ExecuteSelector(const QString &aClassName, const TFormParameters &aParameters)
{
    if (!CanRun(aClassName, bool(*SelectorRunner)))
        return std::nullopt;
    const std::shared_ptr<TSelectionResult<int>> result = (*SelectorRunner)(aClassName, aParameters);
    if (!result || result->Result() != FormResultCode::Ok || result->SelectedItems().isEmpty())
        return std::nullopt;
    return result->SelectedItems().first();
}
