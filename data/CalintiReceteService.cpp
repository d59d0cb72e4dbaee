#include "data/CalintiReceteRepository.h"
#include "data/CalintiReceteService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<TCalintiRecete>;
template class TRepositoryBase<TCalintiRecete>;
template class IServiceBase<TCalintiRecete>;
template class TServiceBase<TCalintiRecete, TCalintiReceteRepository>;
template class TGrupCommonServiceBase<TCalintiRecete, IServiceBase<TCalintiRecete>>;
