#include "data/SeriMiadRepository.h"
#include "data/StokGrupServices.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSeriMiad>;
template class TRepositoryBase<TSeriMiad>;
template class IServiceBase<TSeriMiad>;
template class TServiceBase<TSeriMiad, TSeriMiadRepository>;
