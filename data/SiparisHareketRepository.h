/*
 * Binds the generic repository to order lines, adding no queries of its own.
 */
#pragma once

#include "data/RepositoryBase.h"
#include "data/SiparisHareket.h"

using ISiparisHareketRepository = IRepositoryBase<TSiparisHareket>;
// A named class, so that TServiceBase can take it as its repository argument.
class TSiparisHareketRepository : public TRepositoryBase<TSiparisHareket> {
public:
    using TRepositoryBase<TSiparisHareket>::TRepositoryBase;
};

// The generic part, compiled once in data/SiparisHareketService.cpp.
extern template class IRepositoryBase<TSiparisHareket>;
extern template class TRepositoryBase<TSiparisHareket>;
