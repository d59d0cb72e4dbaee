/*
 * Names the repository interface and class for invoices and leaves their template code to be
 * instantiated in one source file.
 */
#pragma once

#include "data/Fatura.h"
#include "data/RepositoryBase.h"

using IFaturaRepository = IRepositoryBase<TFatura>;

class TFaturaRepository : public TRepositoryBase<TFatura> {
public:
    using TRepositoryBase<TFatura>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<TFatura>;
extern template class TRepositoryBase<TFatura>;
