#pragma once

#include "data/EFaturaDepo.h"
#include "data/RepositoryBase.h"

using IEFaturaDepoRepository = IRepositoryBase<TEFaturaDepo>;
class TEFaturaDepoRepository : public TRepositoryBase<TEFaturaDepo> {
public:
    using TRepositoryBase<TEFaturaDepo>::TRepositoryBase;
};
