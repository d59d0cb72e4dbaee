#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

using ITaniRepository = IRepositoryBase<TTani>;
class TTaniRepository : public TRepositoryBase<TTani> {
public:
    using TRepositoryBase<TTani>::TRepositoryBase;
};

// The generic part, compiled once in data/TaniService.cpp.
extern template class IRepositoryBase<TTani>;
extern template class TRepositoryBase<TTani>;
