#include "data/GrupCommonServiceAdapters.h"

#include "data/CalintiReceteService.h"
#include "data/CariService.h"
#include "data/DoktorService.h"
#include "data/HastaService.h"
#include "data/KurumService.h"
#include "data/StokService.h"
#include "data/TaniService.h"
#include "data/TevziFirmaService.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"

using kalmora::orm::ClassMapping;
using kalmora::orm::Model;

namespace {

template <class Adapter, class Class, class Service>
bool Dene(const ClassMapping *aClass, std::shared_ptr<IGrupCommonService> &aResult)
{
    if (aClass != Model::Class<Class>())
        return false;
    aResult = std::make_shared<Adapter>(std::make_shared<Service>());
    return true;
}

} // namespace

std::shared_ptr<IGrupCommonService> GrupCommonServiceAdapterFactory::GetAdapter(const ClassMapping *aClass)
{
    std::shared_ptr<IGrupCommonService> r;
    if (!aClass)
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
           || Dene<TStokIcAdetGrupCommonServiceAdapter, TStokIcAdet, TStokIcAdetService>(aClass, r)
           || Dene<TStokFormulBirimGrupCommonServiceAdapter, TStokFormulBirim, TStokFormulBirimService>(aClass, r)
           || Dene<TStokFarmasotikFormGrupCommonServiceAdapter, TStokFarmasotikForm, TStokFarmasotikFormService>(aClass, r)
           || Dene<TStokFarmasotikSekilGrupCommonServiceAdapter, TStokFarmasotikSekil, TStokFarmasotikSekilService>(aClass, r)
           || Dene<TStokFarmakolojikGrupGrupCommonServiceAdapter, TStokFarmakolojikGrup, TStokFarmakolojikGrupService>(aClass, r)
           || Dene<TStokDozGrupCommonServiceAdapter, TStokDoz, TStokDozService>(aClass, r)
           || Dene<TStokAzamiDozGrupCommonServiceAdapter, TStokAzamiDoz, TStokAzamiDozService>(aClass, r)
           || Dene<TStokKullanimSekliGrupCommonServiceAdapter, TStokKullanimSekli, TStokKullanimSekliService>(aClass, r)
           || Dene<TStokPerakendeUyariGrupCommonServiceAdapter, TStokPerakendeUyari, TStokPerakendeUyariService>(aClass, r)
           || Dene<TStokReceteUyariGrupCommonServiceAdapter, TStokReceteUyari, TStokReceteUyariService>(aClass, r)
           || Dene<TStokFirmaGrupCommonServiceAdapter, TStokFirma, TStokFirmaService>(aClass, r)
           || Dene<TStokRafGrupCommonServiceAdapter, TStokRaf, TStokRafService>(aClass, r)
           || Dene<TStokAtcKoduGrupCommonServiceAdapter, TStokAtcKodu, TStokAtcKoduService>(aClass, r)
           || Dene<TStokIcBirimGrupCommonServiceAdapter, TStokIcBirim, TStokIcBirimService>(aClass, r)
           || Dene<TStokButceTalimatiGrupCommonServiceAdapter, TStokButceTalimati, TStokButceTalimatiService>(aClass, r)
           || Dene<TStokOzelGrup1GrupCommonServiceAdapter, TStokOzelGrup1, TStokOzelGrup1Service>(aClass, r)
           || Dene<TStokOzelGrup2GrupCommonServiceAdapter, TStokOzelGrup2, TStokOzelGrup2Service>(aClass, r)
           || Dene<TStokOzelGrup3GrupCommonServiceAdapter, TStokOzelGrup3, TStokOzelGrup3Service>(aClass, r)
           || Dene<TStokEtkenMaddeCommonServiceAdapter, TStokEtkenMadde, TStokEtkenMaddeService>(aClass, r)
           || Dene<TStokEndikasyonMaddeCommonServiceAdapter, TStokEndikasyonMadde, TStokEndikasyonMaddeService>(aClass, r)
           || Dene<TTevziFirmaCommonServiceAdapter, TTevziFirma, TTevziFirmaService>(aClass, r)
           || Dene<TKurumOzelGrup1GrupCommonServiceAdapter, TKurumOzelGrup1, TKurumOzelGrup1Service>(aClass, r)
           || Dene<TKurumOzelGrup2GrupCommonServiceAdapter, TKurumOzelGrup2, TKurumOzelGrup2Service>(aClass, r)
           || Dene<TKurumOzelGrup3GrupCommonServiceAdapter, TKurumOzelGrup3, TKurumOzelGrup3Service>(aClass, r)
           || Dene<TCalintiReceteGrupCommonServiceAdapter, TCalintiRecete, TCalintiReceteService>(aClass, r)
           || Dene<TTaniGrupCommonServiceAdapter, TTani, TTaniService>(aClass, r));
    return r;
}

