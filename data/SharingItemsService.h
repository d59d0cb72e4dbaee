#pragma once

#include "data/ServiceBase.h"
#include "data/SharingItemsRepository.h"

class TSharingItemsService : public TServiceBase<TSharingItems, TSharingItemsRepository> {
public:
    using TServiceBase<TSharingItems, TSharingItemsRepository>::TServiceBase;
};
