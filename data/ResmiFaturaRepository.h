/*
 * Gives issued invoices a repository type of their own that adds no members to the generic one,
 * only taking over its constructors.
 */
#pragma once

#include "data/ResmiFatura.h"
#include "data/RepositoryBase.h"

using IResmiFaturaRepository = IRepositoryBase<TResmiFatura>;

class TResmiFaturaRepository : public TRepositoryBase<TResmiFatura> {
public:
    using TRepositoryBase<TResmiFatura>::TRepositoryBase;
};

// The generic part, compiled once in data/ResmiFaturaBaseService.cpp.
extern template class IRepositoryBase<TResmiFatura>;
extern template class TRepositoryBase<TResmiFatura>;
