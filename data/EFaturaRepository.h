#pragma once

#include "data/EFatura.h"
#include "data/RepositoryBase.h"

using IEFaturaRepository = IRepositoryBase<TEFatura>;
class TEFaturaRepository : public TRepositoryBase<TEFatura> {
public:
    using TRepositoryBase<TEFatura>::TRepositoryBase;
};
