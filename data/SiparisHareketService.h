#pragma once

#include "data/SiparisHareketRepository.h"
#include "data/ServiceBase.h"

class TSiparisHareketService : public TServiceBase<TSiparisHareket, TSiparisHareketRepository> {
public:
    using TServiceBase<TSiparisHareket, TSiparisHareketRepository>::TServiceBase;
};
