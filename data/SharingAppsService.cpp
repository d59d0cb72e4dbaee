#include "data/SharingAppsRepository.h"
#include "data/SharingAppsService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSharingApps>;
template class TRepositoryBase<TSharingApps>;
template class IServiceBase<TSharingApps>;
template class TServiceBase<TSharingApps, TSharingAppsRepository>;
