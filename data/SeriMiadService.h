#pragma once

#include "data/SeriMiadRepository.h"
#include "data/ServiceBase.h"

class TSeriMiadService : public TServiceBase<TSeriMiad, TSeriMiadRepository> {
public:
    using TServiceBase<TSeriMiad, TSeriMiadRepository>::TServiceBase;
};
