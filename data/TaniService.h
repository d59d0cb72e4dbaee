#pragma once

#include "data/TaniRepository.h"
#include "data/ServiceBase.h"

class TTaniService : public TServiceBase<TTani, TTaniRepository> {
public:
    using TServiceBase<TTani, TTaniRepository>::TServiceBase;
};

// The generic part, compiled once in data/TaniService.cpp.
extern template class IServiceBase<TTani>;
extern template class TServiceBase<TTani, TTaniRepository>;
