/*
 * Declares the sale-return repository; its generic code is instantiated beside that of the stock
 * slips, so a user must link that unit.
 */
#pragma once

#include "data/SatisIade.h"
#include "data/RepositoryBase.h"

using ISatisIadeRepository = IRepositoryBase<TSatisIade>;

class TSatisIadeRepository : public TRepositoryBase<TSatisIade> {
public:
    using TRepositoryBase<TSatisIade>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<TSatisIade>;
extern template class TRepositoryBase<TSatisIade>;
