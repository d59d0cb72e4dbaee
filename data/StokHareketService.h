/*
 * Pairs the generic service with TStokHareket and its repository, and keeps files that include it
 * from instantiating the template bodies again.
 */
#pragma once

#include "data/StokHareketRepository.h"
#include "data/ServiceBase.h"

class TStokHareketService : public TServiceBase<TStokHareket, TStokHareketRepository> {
public:
    using TServiceBase<TStokHareket, TStokHareketRepository>::TServiceBase;
};

// The generic part, compiled once in data/StokHareketService.cpp.
extern template class IServiceBase<TStokHareket>;
extern template class TServiceBase<TStokHareket, TStokHareketRepository>;
