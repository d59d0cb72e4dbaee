#pragma once

#include "data/RepositoryBase.h"
#include "data/SharingItems.h"

using ISharingItemsRepository = IRepositoryBase<TSharingItems>;
class TSharingItemsRepository : public TRepositoryBase<TSharingItems> {
public:
    using TRepositoryBase<TSharingItems>::TRepositoryBase;
};

// The generic part, compiled once in data/SharingItemsService.cpp.
extern template class IRepositoryBase<TSharingItems>;
extern template class TRepositoryBase<TSharingItems>;
