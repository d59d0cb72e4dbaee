#pragma once

#include "data/ServiceBase.h"
#include "data/SharingItemsRepository.h"

class TSharingItemsService : public TServiceBase<TSharingItems, TSharingItemsRepository> {
public:
    using TServiceBase<TSharingItems, TSharingItemsRepository>::TServiceBase;
};

// The generic part, compiled once in data/SharingItemsService.cpp.
extern template class IServiceBase<TSharingItems>;
extern template class TServiceBase<TSharingItems, TSharingItemsRepository>;
