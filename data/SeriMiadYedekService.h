#pragma once

#include "data/SeriMiadYedekRepository.h"
#include "data/ServiceBase.h"

class TSeriMiadYedekService : public TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository> {
public:
    using TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository>::TServiceBase;
};
