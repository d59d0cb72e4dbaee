#pragma once

#include "data/CKBHareketRepository.h"
#include "data/ServiceBase.h"

class TCKBHareketService : public TServiceBase<TCKBHareket, TCKBHareketRepository> {
public:
    using TServiceBase<TCKBHareket, TCKBHareketRepository>::TServiceBase;
};
