/*
 * Names the repository type for issued-invoice lines; it only inherits the generic class's
 * constructors, so its behaviour is that of TRepositoryBase.
 */
#pragma once

#include "data/ResmiFaturaHareket.h"
#include "data/RepositoryBase.h"

using IResmiFaturaHareketRepository = IRepositoryBase<TResmiFaturaHareket>;

class TResmiFaturaHareketRepository : public TRepositoryBase<TResmiFaturaHareket> {
public:
    using TRepositoryBase<TResmiFaturaHareket>::TRepositoryBase;
};

// The generic part, compiled once in data/ResmiFaturaHareketService.cpp.
extern template class IRepositoryBase<TResmiFaturaHareket>;
extern template class TRepositoryBase<TResmiFaturaHareket>;
