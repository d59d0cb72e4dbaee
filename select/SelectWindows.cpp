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

THookRegistrations Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFStokSec>(QStringLiteral("TFStokSec"), QStringLiteral("tanımlar.ürüntanımları"));
    r << PencereKaydet<TFStokSeriSec>(QStringLiteral("TFStokSeriSec"));
    r << PencereKaydet<TFKullaniciSec>(QStringLiteral("TFKullaniciSec"), TFKullaniciSec::BolumKodu());
    // Pick lists: opening one needs no right, changing its rows does (checked inside).
    r << PencereKaydet<TFSmsSec>(QStringLiteral("TFSmsSec"));
    r << PencereKaydet<TFGenericGrupSecim>(QStringLiteral("TFGenericGrupSecim"));
    r << PencereKaydet<TFStokUrunGrubuSecim>(QStringLiteral("TFStokUrunGrubuSecim"));
    r << PencereKaydet<TFDepartmanSec>(QStringLiteral("TFDepartmanSec"));
    r << PencereKaydet<TFTevziTipSec>(QStringLiteral("TFTevziTipSec"));
    // The party lists under the rights of their cards (the list of all
    // parties checks the right of each card's kind itself).
    r << PencereKaydet<TFKurumSec>(QStringLiteral("TFKurumSec"), TFKurumSec::BolumKodu());
    r << PencereKaydet<TFDoktorSec>(QStringLiteral("TFDoktorSec"), TFDoktorSec::BolumKodu());
    r << PencereKaydet<TFCariSec>(QStringLiteral("TFCariSec"), TFCariSec::BolumKodu());
    r << PencereKaydet<TFHastaSec>(QStringLiteral("TFHastaSec"), TFHastaSec::BolumKodu());
    r << PencereKaydet<TFCariBaseSec>(QStringLiteral("TFCariBaseSec"));

    // The combo boxes' "edit" buttons: the list as selector, offering the typed text as a new row.
    r << TProviderEditForms::KullaniciSecDialog.Install(
        [] { return TFRepoSecim::ExecuteAsSelector<TFKullaniciSec>(nullptr); });
    r << TProviderEditForms::GenericGrupSecimDialog.Install(
        [](const kalmora::orm::ClassMapping &aClass, TGrupBase *aNewObject, bool aUseKod, bool aUseAciklama) {
            return TFGenericGrupSecim::ExecuteAsSelector(nullptr, aClass, true, aNewObject != nullptr, aNewObject,
                                                         aUseKod, aUseAciklama);
        });
    r << TProviderEditForms::StokUrunGrubuSecimDialog.Install([](TStokUrunGrubu *aNewObject) {
        return TFStokUrunGrubuSecim::ExecuteAsSelector(nullptr, aNewObject != nullptr, aNewObject);
    });
    r << TProviderEditForms::DepartmanSecDialog.Install([](TStokDepartman *aNewObject) {
        return TFDepartmanSec::ExecuteAsSelector(nullptr, aNewObject != nullptr, aNewObject, true);
    });
    return r;
}

} // namespace SelectWindows
