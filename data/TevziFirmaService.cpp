#include "data/TevziFirmaRepository.h"
#include "data/TevziFirmaService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<TTevziFirma>;
template class TRepositoryBase<TTevziFirma>;
template class IServiceBase<TTevziFirma>;
template class TServiceBase<TTevziFirma, TTevziFirmaRepository>;
template class TGrupCommonServiceBase<TTevziFirma, IServiceBase<TTevziFirma>>;
