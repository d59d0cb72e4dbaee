#pragma once

#include "data/StokHareketRepository.h"
#include "data/ServiceBase.h"

class TStokHareketService : public TServiceBase<TStokHareket, TStokHareketRepository> {
public:
    using TServiceBase<TStokHareket, TStokHareketRepository>::TServiceBase;
};
