#include "data/EFaturaDepoRepository.h"
#include "data/EFaturaDepoService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEFaturaDepo>;
template class TRepositoryBase<TEFaturaDepo>;
template class IServiceBase<TEFaturaDepo>;
template class TServiceBase<TEFaturaDepo, TEFaturaDepoRepository>;
