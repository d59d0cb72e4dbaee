#include "data/ResmiFaturaHareketRepository.h"
#include "data/ResmiFaturaHareketService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TResmiFaturaHareket>;
template class TRepositoryBase<TResmiFaturaHareket>;
template class IServiceBase<TResmiFaturaHareket>;
template class TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository>;
