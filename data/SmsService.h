#pragma once

#include "data/ServiceBase.h"
#include "data/SmsRepository.h"

// Services of the SMS templates and the report of sent messages.

class TSmsService : public TServiceBase<TSms, TSmsRepository> {
public:
    using TServiceBase<TSms, TSmsRepository>::TServiceBase;
};

class TSmsReportService : public TServiceBase<TSmsReport, TSmsReportRepository> {
public:
    using TServiceBase<TSmsReport, TSmsReportRepository>::TServiceBase;
};

// The generic part, compiled once in data/SmsService.cpp.
extern template class IServiceBase<TSms>;
extern template class TServiceBase<TSms, TSmsRepository>;
extern template class IServiceBase<TSmsReport>;
extern template class TServiceBase<TSmsReport, TSmsReportRepository>;
