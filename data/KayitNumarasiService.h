/*
 * Gives record-number series a service of their own over TKayitNumarasiRepository, adding nothing
 * to the generic base but the distinct type.
 */
#pragma once

#include "data/KayitNumarasiRepository.h"
#include "data/ServiceBase.h"

class TKayitNumarasiService : public TServiceBase<TKayitNumarasi, TKayitNumarasiRepository> {
public:
    using TServiceBase<TKayitNumarasi, TKayitNumarasiRepository>::TServiceBase;
};

// The generic part, compiled once in data/KayitNumarasiService.cpp.
extern template class IServiceBase<TKayitNumarasi>;
extern template class TServiceBase<TKayitNumarasi, TKayitNumarasiRepository>;
