#pragma once

#include "data/TaniRepository.h"
#include "data/GrupServiceBase.h"

class TTaniService : public TGrupServiceBase<TTani, TTaniRepository> {
public:
    using TGrupServiceBase<TTani, TTaniRepository>::TGrupServiceBase;
};

// The generic part, compiled once in data/TaniService.cpp.
extern template class IServiceBase<TTani>;
extern template class TServiceBase<TTani, TTaniRepository>;
