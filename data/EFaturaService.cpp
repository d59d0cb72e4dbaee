#include "data/EFaturaRepository.h"
#include "data/EFaturaService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEFatura>;
template class TRepositoryBase<TEFatura>;
template class IServiceBase<TEFatura>;
template class TServiceBase<TEFatura, TEFaturaRepository>;
