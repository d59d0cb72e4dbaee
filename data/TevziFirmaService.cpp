#include "data/TevziFirmaRepository.h"
#include "data/TevziFirmaService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTevziFirma>;
template class TRepositoryBase<TTevziFirma>;
template class IServiceBase<TTevziFirma>;
template class TServiceBase<TTevziFirma, TTevziFirmaRepository>;
