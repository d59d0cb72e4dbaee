#pragma once

#include "data/ServiceBase.h"
#include "data/SharingAppsRepository.h"

class TSharingAppsService : public TServiceBase<TSharingApps, TSharingAppsRepository> {
public:
    using TServiceBase<TSharingApps, TSharingAppsRepository>::TServiceBase;

    // The first application row of that code, nullptr for none.
    TSharingApps *GetByAppCode(TPaylasimSharingAppCode aAppCode);
    bool isWhatsappSharingUsable();
    // True when the sharing program, on any computer, has renewed its
    // heartbeat within the last aMaxAgeSeconds (by the database server's clock).
    bool isSharingProgramRunning(int aMaxAgeSeconds = DefaultHeartbeatAgeSeconds);

    static constexpr int DefaultHeartbeatAgeSeconds = 60;
};

// The generic part, compiled once in data/SharingAppsService.cpp.
extern template class IServiceBase<TSharingApps>;
extern template class TServiceBase<TSharingApps, TSharingAppsRepository>;
