#pragma once

#include "data/EvrakKapamaHareket.h"
#include "data/RepositoryBase.h"

using IEvrakKapamaHareketRepository = IRepositoryBase<TEvrakKapamaHareket>;

class TEvrakKapamaHareketRepository : public TRepositoryBase<TEvrakKapamaHareket> {
public:
    using TRepositoryBase<TEvrakKapamaHareket>::TRepositoryBase;
};
