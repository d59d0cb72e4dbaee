/*
 * Names the repository for TEFaturaDepo rows; it adds only the inherited constructors, the generic
 * code being instantiated in one source file.
 */
#pragma once

#include "data/EFaturaDepo.h"
#include "data/RepositoryBase.h"

using IEFaturaDepoRepository = IRepositoryBase<TEFaturaDepo>;
class TEFaturaDepoRepository : public TRepositoryBase<TEFaturaDepo> {
public:
    using TRepositoryBase<TEFaturaDepo>::TRepositoryBase;
};

// The generic part, compiled once in data/EFaturaDepoService.cpp.
extern template class IRepositoryBase<TEFaturaDepo>;
extern template class TRepositoryBase<TEFaturaDepo>;
