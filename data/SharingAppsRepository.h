#pragma once

#include "data/RepositoryBase.h"
#include "data/SharingApps.h"

using ISharingAppsRepository = IRepositoryBase<TSharingApps>;
class TSharingAppsRepository : public TRepositoryBase<TSharingApps> {
public:
    using TRepositoryBase<TSharingApps>::TRepositoryBase;
};

// The generic part, compiled once in data/SharingAppsService.cpp.
extern template class IRepositoryBase<TSharingApps>;
extern template class TRepositoryBase<TSharingApps>;
