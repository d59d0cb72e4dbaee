/*
 * Gives the product's code lists one shared service interface, chosen at run time by mapped class.
 * The explicit instantiations compile the common implementation for each listed entity type, and
 * GetStokAdapter turns a class mapping into the adapter for its type. It offers the mapping to one
 * Dene call after another, each naming an adapter, an entity and a service that belong together,
 * and the matching call leaves its adapter in a shared pointer. A new code list needs an
 * instantiation and, to be found through GetStokAdapter, a Dene entry of its own.
 */
#include "data/GrupCommonServiceAdapters.h"
#include "data/StokGrupServices.h"

// The common implementation of the product's code lists, compiled once here.
template class TGrupCommonServiceBase<TStokEtkenMadde, IServiceBase<TStokEtkenMadde>>;
// Both arguments name the same entity, the second one inside its service interface, so a line
// copied for a new type must be changed in both places.
template class TGrupCommonServiceBase<TStokEndikasyonMadde, IServiceBase<TStokEndikasyonMadde>>;
template class TGrupCommonServiceBase<TStokIcAdet, IServiceBase<TStokIcAdet>>;
template class TGrupCommonServiceBase<TStokFormulBirim, IServiceBase<TStokFormulBirim>>;
template class TGrupCommonServiceBase<TStokFarmasotikForm, IServiceBase<TStokFarmasotikForm>>;
template class TGrupCommonServiceBase<TStokFarmasotikSekil, IServiceBase<TStokFarmasotikSekil>>;
template class TGrupCommonServiceBase<TStokFarmakolojikGrup, IServiceBase<TStokFarmakolojikGrup>>;
template class TGrupCommonServiceBase<TStokDoz, IServiceBase<TStokDoz>>;
template class TGrupCommonServiceBase<TStokAzamiDoz, IServiceBase<TStokAzamiDoz>>;
template class TGrupCommonServiceBase<TStokKullanimSekli, IServiceBase<TStokKullanimSekli>>;
template class TGrupCommonServiceBase<TStokPerakendeUyari, IServiceBase<TStokPerakendeUyari>>;
template class TGrupCommonServiceBase<TStokReceteUyari, IServiceBase<TStokReceteUyari>>;
template class TGrupCommonServiceBase<TStokFirma, IServiceBase<TStokFirma>>;
template class TGrupCommonServiceBase<TStokRaf, IServiceBase<TStokRaf>>;
template class TGrupCommonServiceBase<TStokAtcKodu, IServiceBase<TStokAtcKodu>>;
template class TGrupCommonServiceBase<TStokIcBirim, IServiceBase<TStokIcBirim>>;
template class TGrupCommonServiceBase<TStokButceTalimati, IServiceBase<TStokButceTalimati>>;
template class TGrupCommonServiceBase<TStokOzelGrup1, IServiceBase<TStokOzelGrup1>>;
template class TGrupCommonServiceBase<TStokOzelGrup2, IServiceBase<TStokOzelGrup2>>;
template class TGrupCommonServiceBase<TStokOzelGrup3, IServiceBase<TStokOzelGrup3>>;

// Returns the adapter for aClass, or an empty pointer when none of the types tried here matches,
// so callers must check the result before using it.
std::shared_ptr<IGrupCommonService> GrupCommonServiceAdapterFactory::GetStokAdapter(const kalmora::orm::ClassMapping *aClass)
{
    // Starts empty and is passed to each Dene call in turn. The || chain runs from top to bottom
    // and stops at the first call that yields true, so the entries after it are not tried. The
    // cast to void drops the value of the chain itself, since the answer is carried by r.
    std::shared_ptr<IGrupCommonService> r;
    (void)(Dene<TStokIcAdetGrupCommonServiceAdapter, TStokIcAdet, TStokIcAdetService>(aClass, r)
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
           || Dene<TStokOzelGrup3GrupCommonServiceAdapter, TStokOzelGrup3, TStokOzelGrup3Service>(aClass, r));
    return r;
}
