#pragma once

#include "data/RepositoryBase.h"
#include "data/SeriMiadYedek.h"
#include "data/ServiceBase.h"

using ISeriMiadYedekRepository = IRepositoryBase<TSeriMiadYedek>;
class TSeriMiadYedekRepository : public TRepositoryBase<TSeriMiadYedek> {
public:
    using TRepositoryBase<TSeriMiadYedek>::TRepositoryBase;
};

// The generic part, compiled once in data/SeriMiadYedekService.cpp; the
// service itself is the stock library's TSeriMiadYedekService.
extern template class IRepositoryBase<TSeriMiadYedek>;
extern template class TRepositoryBase<TSeriMiadYedek>;
extern template class IServiceBase<TSeriMiadYedek>;
extern template class TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository>;
