#include "data/CariBaseRepository.h"
#include "data/CariBaseService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TCariBase>;
template class TRepositoryBase<TCariBase>;
template class IServiceBase<TCariBase>;
template class TServiceBase<TCariBase, TCariBaseRepository>;
