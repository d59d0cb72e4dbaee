#pragma once

#include "data/CKBHareketRepository.h"
#include "data/ServiceBase.h"

class TCKBHareketService : public TServiceBase<TCKBHareket, TCKBHareketRepository> {
public:
    using TServiceBase<TCKBHareket, TCKBHareketRepository>::TServiceBase;
};

// The generic part, compiled once in data/CKBHareketService.cpp.
extern template class IServiceBase<TCKBHareket>;
extern template class TServiceBase<TCKBHareket, TCKBHareketRepository>;
