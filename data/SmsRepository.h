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
