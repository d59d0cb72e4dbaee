#pragma once

#include "data/KayitNumarasiRepository.h"
#include "data/ServiceBase.h"

class TKayitNumarasiService : public TServiceBase<TKayitNumarasi, TKayitNumarasiRepository> {
public:
    using TServiceBase<TKayitNumarasi, TKayitNumarasiRepository>::TServiceBase;
};
