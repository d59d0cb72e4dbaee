#pragma once

#include "data/Fatura.h"
#include "data/RepositoryBase.h"

using IFaturaRepository = IRepositoryBase<TFatura>;

class TFaturaRepository : public TRepositoryBase<TFatura> {
public:
    using TRepositoryBase<TFatura>::TRepositoryBase;
};
