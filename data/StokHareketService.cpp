#include "data/StokHareketRepository.h"
#include "data/StokGrupServices.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TStokHareket>;
template class TRepositoryBase<TStokHareket>;
template class IServiceBase<TStokHareket>;
template class TServiceBase<TStokHareket, TStokHareketRepository>;
