/*
 * Emits the member code of the repository and service templates for twelve code list entities,
 * from TStokFarmasotikSekil to TStokOzelGrup3. StokRepository.h and StokService.h declare the same
 * specializations extern, so a source file that calls their members leaves the call to the linker,
 * which finds the code made here. Repositories stand first and services follow in the same entity
 * order. Nothing here runs; each line takes effect at build time.
 */
#include "data/StokRepository.h"
#include "data/StokGrupServices.h"

// The generic repositories and services of the remaining code lists of the
// product, compiled once here.
template class IRepositoryBase<TStokFarmasotikSekil>;
// Instantiating a class template does not instantiate the members of its base classes, so the
// interface and the implementation each need a line of their own.
template class TRepositoryBase<TStokFarmasotikSekil>;
template class IRepositoryBase<TStokFarmakolojikGrup>;
template class TRepositoryBase<TStokFarmakolojikGrup>;
template class IRepositoryBase<TStokDoz>;
template class TRepositoryBase<TStokDoz>;
template class IRepositoryBase<TStokAzamiDoz>;
template class TRepositoryBase<TStokAzamiDoz>;
template class IRepositoryBase<TStokKullanimSekli>;
template class TRepositoryBase<TStokKullanimSekli>;
template class IRepositoryBase<TStokFirma>;
template class TRepositoryBase<TStokFirma>;
template class IRepositoryBase<TStokButceTalimati>;
template class TRepositoryBase<TStokButceTalimati>;
template class IRepositoryBase<TStokPerakendeUyari>;
template class TRepositoryBase<TStokPerakendeUyari>;
template class IRepositoryBase<TStokReceteUyari>;
template class TRepositoryBase<TStokReceteUyari>;
template class IRepositoryBase<TStokOzelGrup1>;
template class TRepositoryBase<TStokOzelGrup1>;
template class IRepositoryBase<TStokOzelGrup2>;
template class TRepositoryBase<TStokOzelGrup2>;
template class IRepositoryBase<TStokOzelGrup3>;
template class TRepositoryBase<TStokOzelGrup3>;
template class IServiceBase<TStokFarmasotikSekil>;
// The entity and the repository class together name the specialization. The pair must be the one
// that StokService.h declares extern, or that declaration is left without a definition and its
// users fail to link.
template class TServiceBase<TStokFarmasotikSekil, TStokFarmasotikSekilRepository>;
template class IServiceBase<TStokFarmakolojikGrup>;
template class TServiceBase<TStokFarmakolojikGrup, TStokFarmakolojikGrupRepository>;
template class IServiceBase<TStokDoz>;
template class TServiceBase<TStokDoz, TStokDozRepository>;
template class IServiceBase<TStokAzamiDoz>;
template class TServiceBase<TStokAzamiDoz, TStokAzamiDozRepository>;
template class IServiceBase<TStokKullanimSekli>;
template class TServiceBase<TStokKullanimSekli, TStokKullanimSekliRepository>;
template class IServiceBase<TStokFirma>;
template class TServiceBase<TStokFirma, TStokFirmaRepository>;
template class IServiceBase<TStokButceTalimati>;
template class TServiceBase<TStokButceTalimati, TStokButceTalimatiRepository>;
template class IServiceBase<TStokPerakendeUyari>;
template class TServiceBase<TStokPerakendeUyari, TStokPerakendeUyariRepository>;
template class IServiceBase<TStokReceteUyari>;
template class TServiceBase<TStokReceteUyari, TStokReceteUyariRepository>;
template class IServiceBase<TStokOzelGrup1>;
template class TServiceBase<TStokOzelGrup1, TStokOzelGrup1Repository>;
template class IServiceBase<TStokOzelGrup2>;
template class TServiceBase<TStokOzelGrup2, TStokOzelGrup2Repository>;
template class IServiceBase<TStokOzelGrup3>;
template class TServiceBase<TStokOzelGrup3, TStokOzelGrup3Repository>;
