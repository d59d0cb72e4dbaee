#pragma once

#include "data/ResmiFaturaHareketRepository.h"
#include "data/ServiceBase.h"

class TResmiFaturaHareketService : public TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository> {
public:
    using TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository>::TServiceBase;
};

// The generic part, compiled once in data/ResmiFaturaHareketService.cpp.
extern template class IServiceBase<TResmiFaturaHareket>;
extern template class TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository>;
