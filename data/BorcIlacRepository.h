#pragma once

#include "data/BorcIlac.h"
#include "data/RepositoryBase.h"

using IBorcIlacRepository = IRepositoryBase<TBorcIlac>;

class TBorcIlacRepository : public TRepositoryBase<TBorcIlac> {
public:
    using TRepositoryBase<TBorcIlac>::TRepositoryBase;
};
