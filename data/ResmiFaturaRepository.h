#pragma once

#include "data/ResmiFatura.h"
#include "data/RepositoryBase.h"

using IResmiFaturaRepository = IRepositoryBase<TResmiFatura>;

class TResmiFaturaRepository : public TRepositoryBase<TResmiFatura> {
public:
    using TRepositoryBase<TResmiFatura>::TRepositoryBase;
};
