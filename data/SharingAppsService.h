#pragma once

#include "data/ServiceBase.h"
#include "data/SharingAppsRepository.h"

class TSharingAppsService : public TServiceBase<TSharingApps, TSharingAppsRepository> {
public:
    using TServiceBase<TSharingApps, TSharingAppsRepository>::TServiceBase;
};

// The generic part, compiled once in data/SharingAppsService.cpp.
extern template class IServiceBase<TSharingApps>;
extern template class TServiceBase<TSharingApps, TSharingAppsRepository>;
