#include "select/SelectWindows.h"

#include "select/FCariBaseSec.h"
#include "select/FCariSec.h"
#include "select/FDepartmanSec.h"
#include "select/FDoktorSec.h"
#include "select/FGenericGrupSecim.h"
#include "select/FHastaSec.h"
#include "select/FKullaniciSec.h"
#include "select/FKurumSec.h"
#include "select/FSmsSec.h"
#include "select/FStokSec.h"
#include "select/FStokSeriSec.h"
#include "select/FStokUrunGrubuSecim.h"
#include "select/FTevziTipSec.h"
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

const char *const Pencereler[] = {"TFStokSec",          "TFStokSeriSec",        "TFKullaniciSec", "TFSmsSec",
                                  "TFGenericGrupSecim", "TFStokUrunGrubuSecim", "TFDepartmanSec", "TFTevziTipSec",
                                  "TFKurumSec",         "TFDoktorSec",          "TFCariSec",      "TFHastaSec",
                                  "TFCariBaseSec"};
} // namespace

void Register()
{
    TWindowRegistry &registry = TWindowRegistry::Instance();
    registry.Register(QStringLiteral("TFStokSec"), Factory<TFStokSec>(), QStringLiteral("tanımlar.ürüntanımları"));
    registry.Register(QStringLiteral("TFStokSeriSec"), Factory<TFStokSeriSec>());
    registry.Register(QStringLiteral("TFKullaniciSec"), Factory<TFKullaniciSec>(), TFKullaniciSec::BolumKodu());
    // Pick lists: opening one needs no right, changing its rows does (checked inside).
    registry.Register(QStringLiteral("TFSmsSec"), Factory<TFSmsSec>());
    registry.Register(QStringLiteral("TFGenericGrupSecim"), Factory<TFGenericGrupSecim>());
    registry.Register(QStringLiteral("TFStokUrunGrubuSecim"), Factory<TFStokUrunGrubuSecim>());
    registry.Register(QStringLiteral("TFDepartmanSec"), Factory<TFDepartmanSec>());
    registry.Register(QStringLiteral("TFTevziTipSec"), Factory<TFTevziTipSec>());
    // The party lists under the rights of their cards (the list of all
    // parties checks the right of each card's kind itself).
    registry.Register(QStringLiteral("TFKurumSec"), Factory<TFKurumSec>(), TFKurumSec::BolumKodu());
    registry.Register(QStringLiteral("TFDoktorSec"), Factory<TFDoktorSec>(), TFDoktorSec::BolumKodu());
    registry.Register(QStringLiteral("TFCariSec"), Factory<TFCariSec>(), TFCariSec::BolumKodu());
    registry.Register(QStringLiteral("TFHastaSec"), Factory<TFHastaSec>(), TFHastaSec::BolumKodu());
    registry.Register(QStringLiteral("TFCariBaseSec"), Factory<TFCariBaseSec>());

    // The combo boxes' "edit" buttons: the list as selector, offering the typed text as a new row.
    TProviderEditForms::SetKullaniciSec([] { return TFRepoSecim::ExecuteAsSelector<TFKullaniciSec>(nullptr); });
    TProviderEditForms::SetGenericGrupSecim(
        [](const kalmora::orm::ClassMapping &aClass, TGrupBase *aNewObject, bool aUseKod, bool aUseAciklama) {
            return TFGenericGrupSecim::ExecuteAsSelector(nullptr, aClass, true, aNewObject != nullptr, aNewObject,
                                                         aUseKod, aUseAciklama);
        });
    TProviderEditForms::SetStokUrunGrubuSecim([](TStokUrunGrubu *aNewObject) {
        return TFStokUrunGrubuSecim::ExecuteAsSelector(nullptr, aNewObject != nullptr, aNewObject);
    });
    TProviderEditForms::SetDepartmanSec([](TStokDepartman *aNewObject) {
        return TFDepartmanSec::ExecuteAsSelector(nullptr, aNewObject != nullptr, aNewObject, true);
    });
}

void Unregister()
{
    TProviderEditForms::SetKullaniciSec({});
    TProviderEditForms::SetGenericGrupSecim({});
    TProviderEditForms::SetStokUrunGrubuSecim({});
    TProviderEditForms::SetDepartmanSec({});
    for (const char *name : Pencereler)
        TWindowRegistry::Instance().Unregister(QLatin1String(name));
}

} // namespace SelectWindows
