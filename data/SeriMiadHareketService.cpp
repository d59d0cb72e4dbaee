#include "data/SeriMiadHareketRepository.h"
#include "data/StokGrupServices.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSeriMiadHareket>;
template class TRepositoryBase<TSeriMiadHareket>;
template class IServiceBase<TSeriMiadHareket>;
template class TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository>;
