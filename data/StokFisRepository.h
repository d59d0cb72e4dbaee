/*
 * Names the repository types for TStokFis; the concrete class adds nothing to the generic one and
 * only inherits its constructors.
 */
#pragma once

#include "data/StokFis.h"
#include "data/RepositoryBase.h"

using IStokFisRepository = IRepositoryBase<TStokFis>;

class TStokFisRepository : public TRepositoryBase<TStokFis> {
public:
    using TRepositoryBase<TStokFis>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<TStokFis>;
extern template class TRepositoryBase<TStokFis>;
