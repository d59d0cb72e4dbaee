/*
 * Declares the repository for serial movements; it inherits the constructors and adds no query, so
 * searches are built on the generic interface.
 */
#pragma once

#include "data/SeriMiadHareket.h"
#include "data/RepositoryBase.h"

using ISeriMiadHareketRepository = IRepositoryBase<TSeriMiadHareket>;

class TSeriMiadHareketRepository : public TRepositoryBase<TSeriMiadHareket> {
public:
    using TRepositoryBase<TSeriMiadHareket>::TRepositoryBase;
};

// The generic part, compiled once in data/SeriMiadHareketService.cpp.
extern template class IRepositoryBase<TSeriMiadHareket>;
extern template class TRepositoryBase<TSeriMiadHareket>;
