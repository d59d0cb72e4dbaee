#pragma once

#include "data/SeriMiadHareketRepository.h"
#include "data/ServiceBase.h"

class TSeriMiadHareketService : public TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository> {
public:
    using TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository>::TServiceBase;
};
