#include "select/SelectWindows.h"

#include "select/FStokSec.h"
#include "ui/WindowRegistry.h"

namespace SelectWindows {

namespace {
template <typename TList>
TWindowRegistry::TFactory Factory()
{
    return [](QWidget *aOwner, const TFormParameters &aParameters) -> std::unique_ptr<QWidget> {
        auto list = std::make_unique<TList>(aOwner);
        TFRepoForm::SetFormParameters(list.get(), aParameters);
        return list;
    };
}
} // namespace

void Register()
{
    TWindowRegistry::Instance().Register(QStringLiteral("TFStokSec"), Factory<TFStokSec>(),
                                         QStringLiteral("tanımlar.ürüntanımları"));
}

void Unregister()
{
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFStokSec"));
}

} // namespace SelectWindows
