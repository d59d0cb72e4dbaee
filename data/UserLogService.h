#pragma once

#include "data/ServiceBase.h"
#include "data/UserLogRepository.h"

class TUserLogService : public TServiceBase<TUserLog, TUserLogRepository> {
public:
    using TServiceBase<TUserLog, TUserLogRepository>::TServiceBase;
};
