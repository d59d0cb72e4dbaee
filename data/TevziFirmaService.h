#pragma once

#include "data/TevziFirmaRepository.h"
#include "data/GrupServiceBase.h"

// The distribution firms: known by their name, they need no code (GrupServiceBase.cpp).
class TTevziFirmaService : public TGrupServiceBase<TTevziFirma, TTevziFirmaRepository> {
public:
    using TGrupServiceBase<TTevziFirma, TTevziFirmaRepository>::TGrupServiceBase;
};

// The generic part, compiled once in data/TevziFirmaService.cpp.
extern template class IServiceBase<TTevziFirma>;
extern template class TServiceBase<TTevziFirma, TTevziFirmaRepository>;
