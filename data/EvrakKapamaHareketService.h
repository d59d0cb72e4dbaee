#pragma once

#include "data/EvrakKapamaHareketRepository.h"
#include "data/ServiceBase.h"

class TEvrakKapamaHareketService : public TServiceBase<TEvrakKapamaHareket, TEvrakKapamaHareketRepository> {
public:
    using TServiceBase<TEvrakKapamaHareket, TEvrakKapamaHareketRepository>::TServiceBase;

    // The closing rows whose payment is the movement aCKBHareketId.
    QList<TEvrakKapamaHareket *> GetByCKBHareketIdList(int aCKBHareketId);
};

// The generic part, compiled once in data/EvrakKapamaHareketService.cpp.
extern template class IServiceBase<TEvrakKapamaHareket>;
extern template class TServiceBase<TEvrakKapamaHareket, TEvrakKapamaHareketRepository>;
