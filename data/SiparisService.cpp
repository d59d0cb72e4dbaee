#include "data/SiparisRepository.h"
#include "data/SiparisService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSiparis>;
template class TRepositoryBase<TSiparis>;
template class IServiceBase<TSiparis>;
template class TServiceBase<TSiparis, TSiparisRepository>;
