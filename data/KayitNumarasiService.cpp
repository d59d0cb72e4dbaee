#include "data/KayitNumarasiRepository.h"
#include "data/KayitNumarasiService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TKayitNumarasi>;
template class TRepositoryBase<TKayitNumarasi>;
template class IServiceBase<TKayitNumarasi>;
template class TServiceBase<TKayitNumarasi, TKayitNumarasiRepository>;
