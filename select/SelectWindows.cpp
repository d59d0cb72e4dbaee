#include "select/SelectWindows.h"

#include "select/FKullaniciSec.h"
#include "select/FStokSec.h"
#include "select/FStokSeriSec.h"
#include "ui/ProviderEditForms.h"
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
    TWindowRegistry::Instance().Register(QStringLiteral("TFStokSeriSec"), Factory<TFStokSeriSec>());
    TWindowRegistry::Instance().Register(QStringLiteral("TFKullaniciSec"), Factory<TFKullaniciSec>(),
                                         TFKullaniciSec::BolumKodu());
    TProviderEditForms::SetKullaniciSec([] { return TFRepoSecim::ExecuteAsSelector<TFKullaniciSec>(nullptr); });
}

void Unregister()
{
    TProviderEditForms::SetKullaniciSec({});
    for (const char *name : {"TFStokSec", "TFStokSeriSec", "TFKullaniciSec"})
        TWindowRegistry::Instance().Unregister(QLatin1String(name));
}

} // namespace SelectWindows
