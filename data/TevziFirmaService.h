#pragma once

#include "data/TevziFirmaRepository.h"
#include "data/ServiceBase.h"

class TTevziFirmaService : public TServiceBase<TTevziFirma, TTevziFirmaRepository> {
public:
    using TServiceBase<TTevziFirma, TTevziFirmaRepository>::TServiceBase;
};
