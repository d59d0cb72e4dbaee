#include "data/TempBorcIlacRepository.h"
#include "data/TempBorcIlacService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTempBorcIlac>;
template class TRepositoryBase<TTempBorcIlac>;
template class IServiceBase<TTempBorcIlac>;
template class TServiceBase<TTempBorcIlac, TTempBorcIlacRepository>;
