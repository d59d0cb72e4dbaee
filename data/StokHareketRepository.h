#pragma once

#include "data/StokHareket.h"
#include "data/RepositoryBase.h"

using IStokHareketRepository = IRepositoryBase<TStokHareket>;

class TStokHareketRepository : public TRepositoryBase<TStokHareket> {
public:
    using TRepositoryBase<TStokHareket>::TRepositoryBase;
};
