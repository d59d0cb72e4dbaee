#include "data/TaniRepository.h"
#include "data/TaniService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTani>;
template class TRepositoryBase<TTani>;
template class IServiceBase<TTani>;
template class TServiceBase<TTani, TTaniRepository>;
