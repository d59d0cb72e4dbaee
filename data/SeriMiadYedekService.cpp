#include "data/SeriMiadYedekRepository.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSeriMiadYedek>;
template class TRepositoryBase<TSeriMiadYedek>;
template class IServiceBase<TSeriMiadYedek>;
template class TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository>;
