/*
 * Binds the generic repository to the settlement row and adds only the inherited constructors; the
 * extern declarations keep including files from instantiating the templates again.
 */
#pragma once

#include "data/EvrakKapamaHareket.h"
#include "data/RepositoryBase.h"

using IEvrakKapamaHareketRepository = IRepositoryBase<TEvrakKapamaHareket>;

class TEvrakKapamaHareketRepository : public TRepositoryBase<TEvrakKapamaHareket> {
public:
    using TRepositoryBase<TEvrakKapamaHareket>::TRepositoryBase;
};

// The generic part, compiled once in data/EvrakKapamaHareketService.cpp.
extern template class IRepositoryBase<TEvrakKapamaHareket>;
extern template class TRepositoryBase<TEvrakKapamaHareket>;
