/*
 * Gives TBorcIlac a repository that takes its whole behaviour from the generic one, with template
 * instantiation held back in including files.
 */
#pragma once

#include "data/BorcIlac.h"
#include "data/RepositoryBase.h"

using IBorcIlacRepository = IRepositoryBase<TBorcIlac>;

class TBorcIlacRepository : public TRepositoryBase<TBorcIlac> {
public:
    using TRepositoryBase<TBorcIlac>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<TBorcIlac>;
extern template class TRepositoryBase<TBorcIlac>;
