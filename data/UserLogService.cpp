#include "data/UserLogRepository.h"
#include "data/UserLogService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TUserLog>;
template class TRepositoryBase<TUserLog>;
template class IServiceBase<TUserLog>;
template class TServiceBase<TUserLog, TUserLogRepository>;
