#pragma once

#include "data/ServiceBase.h"
#include "data/UserLogRepository.h"

class TUserLogService : public TServiceBase<TUserLog, TUserLogRepository> {
public:
    using TServiceBase<TUserLog, TUserLogRepository>::TServiceBase;
};

// The generic part, compiled once in data/UserLogService.cpp.
extern template class IServiceBase<TUserLog>;
extern template class TServiceBase<TUserLog, TUserLogRepository>;
