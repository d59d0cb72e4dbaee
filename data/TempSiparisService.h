#pragma once

#include "data/TempSiparisRepository.h"
#include "data/ServiceBase.h"

class TTempSiparisService : public TServiceBase<TTempSiparis, TTempSiparisRepository> {
public:
    using TServiceBase<TTempSiparis, TTempSiparisRepository>::TServiceBase;
};
