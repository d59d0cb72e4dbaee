#include "data/CKBHareketRepository.h"
#include "data/CKBHareketService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TCKBHareket>;
template class TRepositoryBase<TCKBHareket>;
template class IServiceBase<TCKBHareket>;
template class TServiceBase<TCKBHareket, TCKBHareketRepository>;
