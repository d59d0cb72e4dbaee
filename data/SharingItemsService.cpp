#include "data/SharingItemsRepository.h"
#include "data/SharingItemsService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSharingItems>;
template class TRepositoryBase<TSharingItems>;
template class IServiceBase<TSharingItems>;
template class TServiceBase<TSharingItems, TSharingItemsRepository>;
