#include "data/SiparisHareketRepository.h"
#include "data/SiparisHareketService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSiparisHareket>;
template class TRepositoryBase<TSiparisHareket>;
template class IServiceBase<TSiparisHareket>;
template class TServiceBase<TSiparisHareket, TSiparisHareketRepository>;
