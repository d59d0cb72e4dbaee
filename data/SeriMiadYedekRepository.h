#pragma once

#include "data/RepositoryBase.h"
#include "data/SeriMiadYedek.h"

using ISeriMiadYedekRepository = IRepositoryBase<TSeriMiadYedek>;
class TSeriMiadYedekRepository : public TRepositoryBase<TSeriMiadYedek> {
public:
    using TRepositoryBase<TSeriMiadYedek>::TRepositoryBase;
};
