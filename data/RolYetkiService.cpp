#include "data/RolYetkiRepository.h"
#include "data/RolYetkiService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TRolYetki>;
template class TRepositoryBase<TRolYetki>;
template class IServiceBase<TRolYetki>;
template class TServiceBase<TRolYetki, TRolYetkiRepository>;
