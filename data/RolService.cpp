#include "data/RolRepository.h"
#include "data/RolService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TRol>;
template class TRepositoryBase<TRol>;
template class IServiceBase<TRol>;
template class TServiceBase<TRol, TRolRepository>;
