#pragma once

#include "data/RepositoryBase.h"
#include "data/Sms.h"
#include "data/SmsReport.h"

// Repositories of the SMS templates and the report of sent messages.

using ISmsRepository = IRepositoryBase<TSms>;
class TSmsRepository : public TRepositoryBase<TSms> {
public:
    using TRepositoryBase<TSms>::TRepositoryBase;
};

using ISmsReportRepository = IRepositoryBase<TSmsReport>;
class TSmsReportRepository : public TRepositoryBase<TSmsReport> {
public:
    using TRepositoryBase<TSmsReport>::TRepositoryBase;
};

// The generic part, compiled once in data/SmsService.cpp.
extern template class IRepositoryBase<TSms>;
extern template class TRepositoryBase<TSms>;
extern template class IRepositoryBase<TSmsReport>;
extern template class TRepositoryBase<TSmsReport>;
