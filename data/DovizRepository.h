#pragma once

#include "data/Doviz.h"
#include "data/RepositoryBase.h"

using IDovizRepository = IRepositoryBase<TDoviz>;
class TDovizRepository : public TRepositoryBase<TDoviz> {
public:
    using TRepositoryBase<TDoviz>::TRepositoryBase;
};
