/*
 * Declares the service for kept serial copies; the repository header already has the same extern
 * declarations, and the language allows them to be repeated.
 */
#pragma once

#include "data/SeriMiadYedekRepository.h"
#include "data/ServiceBase.h"

class TSeriMiadYedekService : public TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository> {
public:
    using TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository>::TServiceBase;
};

// The generic part, compiled once in data/SeriMiadYedekService.cpp.
extern template class IServiceBase<TSeriMiadYedek>;
extern template class TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository>;
