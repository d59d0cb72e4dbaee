#pragma once

#include "data/RepositoryBase.h"
#include "data/SeriMiadYedek.h"

using ISeriMiadYedekRepository = IRepositoryBase<TSeriMiadYedek>;
class TSeriMiadYedekRepository : public TRepositoryBase<TSeriMiadYedek> {
public:
    using TRepositoryBase<TSeriMiadYedek>::TRepositoryBase;
};

// The generic part, compiled once in data/SeriMiadYedekService.cpp.
extern template class IRepositoryBase<TSeriMiadYedek>;
extern template class TRepositoryBase<TSeriMiadYedek>;
