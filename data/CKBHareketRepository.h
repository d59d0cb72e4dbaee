/*
 * Gives TCKBHareket a repository that inherits everything, constructors included, from the generic
 * base, without instantiating it in including files.
 */
#pragma once

#include "data/CKBHareket.h"
#include "data/RepositoryBase.h"

using ICKBHareketRepository = IRepositoryBase<TCKBHareket>;

class TCKBHareketRepository : public TRepositoryBase<TCKBHareket> {
public:
    using TRepositoryBase<TCKBHareket>::TRepositoryBase;
};

// The generic part, compiled once in data/CKBHareketService.cpp.
extern template class IRepositoryBase<TCKBHareket>;
extern template class TRepositoryBase<TCKBHareket>;
