#pragma once

#include "data/TempBorcIlacRepository.h"
#include "data/ServiceBase.h"

class TTempBorcIlacService : public TServiceBase<TTempBorcIlac, TTempBorcIlacRepository> {
public:
    using TServiceBase<TTempBorcIlac, TTempBorcIlacRepository>::TServiceBase;
};

// The generic part, compiled once in data/TempBorcIlacService.cpp.
extern template class IServiceBase<TTempBorcIlac>;
extern template class TServiceBase<TTempBorcIlac, TTempBorcIlacRepository>;
