#pragma once

#include "data/ResmiFaturaHareket.h"
#include "data/RepositoryBase.h"

using IResmiFaturaHareketRepository = IRepositoryBase<TResmiFaturaHareket>;

class TResmiFaturaHareketRepository : public TRepositoryBase<TResmiFaturaHareket> {
public:
    using TRepositoryBase<TResmiFaturaHareket>::TRepositoryBase;
};
