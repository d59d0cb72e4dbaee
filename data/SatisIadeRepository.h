#pragma once

#include "data/SatisIade.h"
#include "data/RepositoryBase.h"

using ISatisIadeRepository = IRepositoryBase<TSatisIade>;

class TSatisIadeRepository : public TRepositoryBase<TSatisIade> {
public:
    using TRepositoryBase<TSatisIade>::TRepositoryBase;
};
