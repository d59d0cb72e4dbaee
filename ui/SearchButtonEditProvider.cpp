#include "ui/SearchButtonEditProvider.h"

#include "common/ToolsDialogs.h"

namespace {

TSearchButtonForms::TCardRunner &cardRunner()
{
    static TSearchButtonForms::TCardRunner runner;
    return runner;
}

TSearchButtonForms::TSelectorRunner &selectorRunner()
{
    static TSearchButtonForms::TSelectorRunner runner;
    return runner;
}

} // namespace

void TSearchButtonForms::SetCardRunner(TCardRunner aRunner)
{
    cardRunner() = std::move(aRunner);
}

void TSearchButtonForms::SetSelectorRunner(TSelectorRunner aRunner)
{
    selectorRunner() = std::move(aRunner);
}

bool TSearchButtonForms::CanRun(const QString &aClassName, bool aRunnerInstalled)
{
    if (aRunnerInstalled && TWindowRegistry::Instance().IsRegistered(aClassName))
        return true;
    Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(aClassName));
    return false;
}

std::optional<int> TSearchButtonForms::ExecuteCard(const QString &aClassName, int aLoadEntityId,
                                                   const TFormParameters &aParameters)
{
    if (!CanRun(aClassName, bool(cardRunner())))
        return std::nullopt;
    const std::shared_ptr<TFormResult> result = cardRunner()(aClassName, aLoadEntityId, aParameters);
    if (!result || result->Result() != FormResultCode::Ok)
        return std::nullopt;
    return result->GetValue(QStringLiteral("EntityId"), 0).toInt();
}

std::optional<int> TSearchButtonForms::ExecuteSelector(const QString &aClassName, const TFormParameters &aParameters)
{
    if (!CanRun(aClassName, bool(selectorRunner())))
        return std::nullopt;
    const std::shared_ptr<TSelectionResult<int>> result = selectorRunner()(aClassName, aParameters);
    if (!result || result->Result() != FormResultCode::Ok || result->SelectedItems().isEmpty())
        return std::nullopt;
    return result->SelectedItems().first();
}
