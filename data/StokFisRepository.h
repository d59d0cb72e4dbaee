#pragma once

#include "data/StokFis.h"
#include "data/RepositoryBase.h"

using IStokFisRepository = IRepositoryBase<TStokFis>;

class TStokFisRepository : public TRepositoryBase<TStokFis> {
public:
    using TRepositoryBase<TStokFis>::TRepositoryBase;
};
