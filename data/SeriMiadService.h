/*
 * Declares the service for serial records; it does not update them from their movements, as it
 * adds nothing to TServiceBase.
 */
#pragma once

#include "data/SeriMiadRepository.h"
#include "data/ServiceBase.h"

class TSeriMiadService : public TServiceBase<TSeriMiad, TSeriMiadRepository> {
public:
    using TServiceBase<TSeriMiad, TSeriMiadRepository>::TServiceBase;
};

// The generic part, compiled once in data/SeriMiadService.cpp.
extern template class IServiceBase<TSeriMiad>;
extern template class TServiceBase<TSeriMiad, TSeriMiadRepository>;
