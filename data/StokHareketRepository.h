/*
 * Binds the generic repository to TStokHareket under a class name of its own, adding no members
 * and taking over the base constructors.
 */
#pragma once

#include "data/StokHareket.h"
#include "data/RepositoryBase.h"

using IStokHareketRepository = IRepositoryBase<TStokHareket>;

class TStokHareketRepository : public TRepositoryBase<TStokHareket> {
public:
    using TRepositoryBase<TStokHareket>::TRepositoryBase;
};

// The generic part, compiled once in data/StokHareketService.cpp.
extern template class IRepositoryBase<TStokHareket>;
extern template class TRepositoryBase<TStokHareket>;
