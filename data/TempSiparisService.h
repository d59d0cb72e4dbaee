#pragma once

#include "data/TempSiparisRepository.h"
#include "data/ServiceBase.h"

class TTempSiparisService : public TServiceBase<TTempSiparis, TTempSiparisRepository> {
public:
    using TServiceBase<TTempSiparis, TTempSiparisRepository>::TServiceBase;
};

// The generic part, compiled once in data/TempSiparisService.cpp.
extern template class IServiceBase<TTempSiparis>;
extern template class TServiceBase<TTempSiparis, TTempSiparisRepository>;
