#pragma once

#include "data/ResmiFaturaHareketRepository.h"
#include "data/ServiceBase.h"

class TResmiFaturaHareketService : public TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository> {
public:
    using TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository>::TServiceBase;
};
