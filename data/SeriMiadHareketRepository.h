#pragma once

#include "data/SeriMiadHareket.h"
#include "data/RepositoryBase.h"

using ISeriMiadHareketRepository = IRepositoryBase<TSeriMiadHareket>;

class TSeriMiadHareketRepository : public TRepositoryBase<TSeriMiadHareket> {
public:
    using TRepositoryBase<TSeriMiadHareket>::TRepositoryBase;
};
