/*
 * Turns a mapped lookup class into a service adapter that callers can use without knowing the
 * entity type. A null class gets an empty result at once. Otherwise the product lists are tried
 * through GetStokAdapter, and then a chain of Dene calls tests the remaining classes one at a time
 * and stops at the first match. All steps write to the same result pointer, which stays empty if
 * none of them matches.
 */
#include "data/GrupCommonServiceAdapters.h"

#include "data/CalintiReceteService.h"
#include "data/CariService.h"
#include "data/DoktorService.h"
#include "data/HastaService.h"
#include "data/KurumService.h"
#include "data/StokGrupServices.h"
#include "data/TaniService.h"
#include "data/TevziFirmaService.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"

using kalmora::orm::ClassMapping;

std::shared_ptr<IGrupCommonService> GrupCommonServiceAdapterFactory::GetAdapter(const ClassMapping *aClass)
{
    // Dene writes to this pointer only on a match, so a failed test leaves it empty. For TSehir,
    // the TUlke test returns false, the TSehir test fills r and returns true, and || skips the
    // rest of the chain.
    std::shared_ptr<IGrupCommonService> r;
    // A null class gives the same empty pointer as a class that is no lookup list, so callers have
    // one condition to test.
    if (!aClass)
        return r;
    // The product's code lists are picked in StokGrupCommonServiceAdapters.cpp.
    if ((r = GetStokAdapter(aClass)))
        return r;
    (void)(Dene<TUlkeGrupCommonServiceAdapter, TUlke, TUlkeService>(aClass, r)
           || Dene<TSehirGrupCommonServiceAdapter, TSehir, TSehirService>(aClass, r)
           || Dene<TIlceGrupCommonServiceAdapter, TIlce, TIlceService>(aClass, r)
           || Dene<TSemtGrupCommonServiceAdapter, TSemt, TSemtService>(aClass, r)
           || Dene<TMahalleGrupCommonServiceAdapter, TMahalle, TMahalleService>(aClass, r)
           || Dene<THastaYakinlikGrupCommonServiceAdapter, THastaYakinlik, THastaYakinlikService>(aClass, r)
           || Dene<THastaMemurUniteGrupCommonServiceAdapter, THastaMemurUnite, THastaMemurUniteService>(aClass, r)
           || Dene<THastaOzelGrup1GrupCommonServiceAdapter, THastaOzelGrup1, THastaOzelGrup1Service>(aClass, r)
           || Dene<THastaOzelGrup2GrupCommonServiceAdapter, THastaOzelGrup2, THastaOzelGrup2Service>(aClass, r)
           || Dene<THastaOzelGrup3GrupCommonServiceAdapter, THastaOzelGrup3, THastaOzelGrup3Service>(aClass, r)
           || Dene<TDoktorUniteGrupCommonServiceAdapter, TDoktorUnite, TDoktorUniteService>(aClass, r)
           || Dene<TDoktorBransGrupCommonServiceAdapter, TDoktorBrans, TDoktorBransService>(aClass, r)
           || Dene<TDoktorSaglikKurulusGrupCommonServiceAdapter, TDoktorSaglikKurulus, TDoktorSaglikKurulusService>(aClass, r)
           || Dene<TDoktorOzelGrup1GrupCommonServiceAdapter, TDoktorOzelGrup1, TDoktorOzelGrup1Service>(aClass, r)
           || Dene<TDoktorOzelGrup2GrupCommonServiceAdapter, TDoktorOzelGrup2, TDoktorOzelGrup2Service>(aClass, r)
           || Dene<TDoktorOzelGrup3GrupCommonServiceAdapter, TDoktorOzelGrup3, TDoktorOzelGrup3Service>(aClass, r)
           || Dene<TCariOzelGrup1GrupCommonServiceAdapter, TCariOzelGrup1, TCariOzelGrup1Service>(aClass, r)
           || Dene<TCariOzelGrup2GrupCommonServiceAdapter, TCariOzelGrup2, TCariOzelGrup2Service>(aClass, r)
           || Dene<TCariOzelGrup3GrupCommonServiceAdapter, TCariOzelGrup3, TCariOzelGrup3Service>(aClass, r)
           || Dene<TStokEtkenMaddeCommonServiceAdapter, TStokEtkenMadde, TStokEtkenMaddeService>(aClass, r)
           || Dene<TStokEndikasyonMaddeCommonServiceAdapter, TStokEndikasyonMadde, TStokEndikasyonMaddeService>(aClass, r)
           || Dene<TTevziFirmaCommonServiceAdapter, TTevziFirma, TTevziFirmaService>(aClass, r)
           || Dene<TKurumOzelGrup1GrupCommonServiceAdapter, TKurumOzelGrup1, TKurumOzelGrup1Service>(aClass, r)
           || Dene<TKurumOzelGrup2GrupCommonServiceAdapter, TKurumOzelGrup2, TKurumOzelGrup2Service>(aClass, r)
           || Dene<TKurumOzelGrup3GrupCommonServiceAdapter, TKurumOzelGrup3, TKurumOzelGrup3Service>(aClass, r)
           || Dene<TCalintiReceteGrupCommonServiceAdapter, TCalintiRecete, TCalintiReceteService>(aClass, r)
           || Dene<TTaniGrupCommonServiceAdapter, TTani, TTaniService>(aClass, r));
    // The bool of the chain is dropped because r already tells the outcome. A new list needs an
    // entry in the chain or behind GetStokAdapter; without one the call compiles and returns an
    // empty pointer.
    return r;
}
