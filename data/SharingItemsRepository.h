#pragma once

#include "data/RepositoryBase.h"
#include "data/SharingItems.h"

using ISharingItemsRepository = IRepositoryBase<TSharingItems>;
class TSharingItemsRepository : public TRepositoryBase<TSharingItems> {
public:
    using TRepositoryBase<TSharingItems>::TRepositoryBase;
};
