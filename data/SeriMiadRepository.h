#pragma once

#include "data/SeriMiad.h"
#include "data/RepositoryBase.h"

using ISeriMiadRepository = IRepositoryBase<TSeriMiad>;

class TSeriMiadRepository : public TRepositoryBase<TSeriMiad> {
public:
    using TRepositoryBase<TSeriMiad>::TRepositoryBase;
};
