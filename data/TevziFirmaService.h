#pragma once

#include "data/TevziFirmaRepository.h"
#include "data/ServiceBase.h"

class TTevziFirmaService : public TServiceBase<TTevziFirma, TTevziFirmaRepository> {
public:
    using TServiceBase<TTevziFirma, TTevziFirmaRepository>::TServiceBase;
};

// The generic part, compiled once in data/TevziFirmaService.cpp.
extern template class IServiceBase<TTevziFirma>;
extern template class TServiceBase<TTevziFirma, TTevziFirmaRepository>;
