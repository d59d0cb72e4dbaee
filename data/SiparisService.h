#pragma once

#include "data/SiparisRepository.h"
#include "data/ServiceBase.h"

class TSiparisService : public TServiceBase<TSiparis, TSiparisRepository> {
public:
    using TServiceBase<TSiparis, TSiparisRepository>::TServiceBase;
};
