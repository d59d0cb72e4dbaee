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
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"

namespace SelectWindows {

namespace {
const char *const Pencereler[] = {"TFStokSec",          "TFStokSeriSec",        "TFKullaniciSec", "TFSmsSec",
                                  "TFGenericGrupSecim", "TFStokUrunGrubuSecim", "TFDepartmanSec", "TFTevziTipSec",
                                  "TFKurumSec",         "TFDoktorSec",          "TFCariSec",      "TFHastaSec",
                                  "TFCariBaseSec"};
} // namespace

void Register()
{
    PencereKaydet<TFStokSec>(QStringLiteral("TFStokSec"), QStringLiteral("tanımlar.ürüntanımları"));
    PencereKaydet<TFStokSeriSec>(QStringLiteral("TFStokSeriSec"));
    PencereKaydet<TFKullaniciSec>(QStringLiteral("TFKullaniciSec"), TFKullaniciSec::BolumKodu());
    // Pick lists: opening one needs no right, changing its rows does (checked inside).
    PencereKaydet<TFSmsSec>(QStringLiteral("TFSmsSec"));
    PencereKaydet<TFGenericGrupSecim>(QStringLiteral("TFGenericGrupSecim"));
    PencereKaydet<TFStokUrunGrubuSecim>(QStringLiteral("TFStokUrunGrubuSecim"));
    PencereKaydet<TFDepartmanSec>(QStringLiteral("TFDepartmanSec"));
    PencereKaydet<TFTevziTipSec>(QStringLiteral("TFTevziTipSec"));
    // The party lists under the rights of their cards (the list of all
    // parties checks the right of each card's kind itself).
    PencereKaydet<TFKurumSec>(QStringLiteral("TFKurumSec"), TFKurumSec::BolumKodu());
    PencereKaydet<TFDoktorSec>(QStringLiteral("TFDoktorSec"), TFDoktorSec::BolumKodu());
    PencereKaydet<TFCariSec>(QStringLiteral("TFCariSec"), TFCariSec::BolumKodu());
    PencereKaydet<TFHastaSec>(QStringLiteral("TFHastaSec"), TFHastaSec::BolumKodu());
    PencereKaydet<TFCariBaseSec>(QStringLiteral("TFCariBaseSec"));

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
