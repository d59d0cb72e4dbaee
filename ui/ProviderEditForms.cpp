/*
 * Opens the selection dialogs for the combo providers through installable hooks and turns a
 * dialog's outcome into one id. The dialog methods pass their hook and window class name to run(),
 * which either calls the installed function or shows a message and returns nullptr. ResultId
 * accepts that nullptr, so a caller can pass the result straight on.
 */
#include "ui/ProviderEditForms.h"

#include "common/ToolsDialogs.h"
#include "ui/WindowRegistry.h"

namespace {

template <class F, class... A>
std::shared_ptr<TSelectionResult<int>> run(const F &aFunc, const QString &aClassName, A &&...aArgs)
{
    if (!aFunc) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(aClassName));
        return nullptr;
    }
    return aFunc(std::forward<A>(aArgs)...);
}

} // namespace

std::shared_ptr<TSelectionResult<int>> TProviderEditForms::GenericGrupSecim(const kalmora::orm::ClassMapping &aClass,
                                                                            TGrupBase *aNewObject, bool aUseKod,
                                                                            bool aUseAciklama)
{
    return run(*GenericGrupSecimDialog, QStringLiteral("TFGenericGrupSecim"), aClass, aNewObject, aUseKod,
               aUseAciklama);
}

std::shared_ptr<TSelectionResult<int>> TProviderEditForms::StokUrunGrubuSecim(TStokUrunGrubu *aNewObject)
{
    return run(*StokUrunGrubuSecimDialog, QStringLiteral("TFStokUrunGrubuSecim"), aNewObject);
}

std::shared_ptr<TSelectionResult<int>> TProviderEditForms::DepartmanSec(TStokDepartman *aNewObject)
{
    return run(*DepartmanSecDialog, QStringLiteral("TFDepartmanSec"), aNewObject);
}

std::shared_ptr<TSelectionResult<int>> TProviderEditForms::KullaniciSec()
{
    return run(*KullaniciSecDialog, QStringLiteral("TFKullaniciSec"));
}

int TProviderEditForms::ResultId(const std::shared_ptr<TSelectionResult<int>> &aResult, bool aPassOnMinus1000)
{
    if (!aResult)
        return -1;
    // Tested before the chosen ids, since -1000 counts without any selection. With Ok and the ids
    // 7 and 9 the answer is 7; Ok without ids, or -1000 when aPassOnMinus1000 is false, gives -1.
    if (aPassOnMinus1000 && aResult->Result() == -1000)
        return -1000;
    if (aResult->Result() == FormResultCode::Ok && !aResult->SelectedItems().isEmpty())
        return aResult->SelectedItems().constFirst();
    return -1;
}
