#pragma once

#include "data/EvrakKapamaHareketRepository.h"
#include "data/ServiceBase.h"

class TEvrakKapamaHareketService : public TServiceBase<TEvrakKapamaHareket, TEvrakKapamaHareketRepository> {
public:
    using TServiceBase<TEvrakKapamaHareket, TEvrakKapamaHareketRepository>::TServiceBase;
};
