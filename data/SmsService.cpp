#include "data/SmsRepository.h"
#include "data/SmsService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSms>;
template class TRepositoryBase<TSms>;
template class IRepositoryBase<TSmsReport>;
template class TRepositoryBase<TSmsReport>;
template class IServiceBase<TSms>;
template class TServiceBase<TSms, TSmsRepository>;
template class IServiceBase<TSmsReport>;
template class TServiceBase<TSmsReport, TSmsReportRepository>;
