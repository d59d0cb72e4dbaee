#pragma once

#include "data/TempBorcIlacRepository.h"
#include "data/ServiceBase.h"

class TTempBorcIlacService : public TServiceBase<TTempBorcIlac, TTempBorcIlacRepository> {
public:
    using TServiceBase<TTempBorcIlac, TTempBorcIlacRepository>::TServiceBase;
};
