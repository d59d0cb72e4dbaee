#pragma once

#include "data/SiparisHareketRepository.h"
#include "data/ServiceBase.h"

class TSiparisHareketService : public TServiceBase<TSiparisHareket, TSiparisHareketRepository> {
public:
    using TServiceBase<TSiparisHareket, TSiparisHareketRepository>::TServiceBase;
};

// The generic part, compiled once in data/SiparisHareketService.cpp.
extern template class IServiceBase<TSiparisHareket>;
extern template class TServiceBase<TSiparisHareket, TSiparisHareketRepository>;
