#pragma once

#include "data/SiparisRepository.h"
#include "data/ServiceBase.h"

class TSiparisService : public TServiceBase<TSiparis, TSiparisRepository> {
public:
    using TServiceBase<TSiparis, TSiparisRepository>::TServiceBase;
};

// The generic part, compiled once in data/SiparisService.cpp.
extern template class IServiceBase<TSiparis>;
extern template class TServiceBase<TSiparis, TSiparisRepository>;
