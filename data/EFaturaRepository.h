/*
 * Names the repository for TEFatura rows; it adds only the inherited constructors, the generic
 * code being instantiated in one source file.
 */
#pragma once

#include "data/EFatura.h"
#include "data/RepositoryBase.h"

using IEFaturaRepository = IRepositoryBase<TEFatura>;
class TEFaturaRepository : public TRepositoryBase<TEFatura> {
public:
    using TRepositoryBase<TEFatura>::TRepositoryBase;
};

// The generic part, compiled once in data/EFaturaService.cpp.
extern template class IRepositoryBase<TEFatura>;
extern template class TRepositoryBase<TEFatura>;
