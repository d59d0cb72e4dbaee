#pragma once

#include "data/ServiceBase.h"
#include "data/SharingAppsRepository.h"

class TSharingAppsService : public TServiceBase<TSharingApps, TSharingAppsRepository> {
public:
    using TServiceBase<TSharingApps, TSharingAppsRepository>::TServiceBase;
};
