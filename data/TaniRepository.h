#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

using ITaniRepository = IRepositoryBase<TTani>;
class TTaniRepository : public TRepositoryBase<TTani> {
public:
    using TRepositoryBase<TTani>::TRepositoryBase;
};
