#include "data/CalintiReceteRepository.h"
#include "data/CalintiReceteService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TCalintiRecete>;
template class TRepositoryBase<TCalintiRecete>;
template class IServiceBase<TCalintiRecete>;
template class TServiceBase<TCalintiRecete, TCalintiReceteRepository>;
