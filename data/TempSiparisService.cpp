#include "data/TempSiparisRepository.h"
#include "data/TempSiparisService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTempSiparis>;
template class TRepositoryBase<TTempSiparis>;
template class IServiceBase<TTempSiparis>;
template class TServiceBase<TTempSiparis, TTempSiparisRepository>;
