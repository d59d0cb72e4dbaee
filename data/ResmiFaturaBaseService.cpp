#include "data/ResmiFaturaRepository.h"
#include "data/ResmiFaturaBaseService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TResmiFatura>;
template class TRepositoryBase<TResmiFatura>;
template class IServiceBase<TResmiFatura>;
template class TServiceBase<TResmiFatura, TResmiFaturaRepository>;
