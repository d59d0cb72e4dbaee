/*
 * Declares the service for serial movements over TSeriMiadHareketRepository; with no override
 * here, loading and saving follow the generic service unchanged.
 */
#pragma once

#include "data/SeriMiadHareketRepository.h"
#include "data/ServiceBase.h"

class TSeriMiadHareketService : public TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository> {
public:
    using TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository>::TServiceBase;
};

// The generic part, compiled once in data/SeriMiadHareketService.cpp.
extern template class IServiceBase<TSeriMiadHareket>;
extern template class TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository>;
