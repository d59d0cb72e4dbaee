/*
 * Gives orders their repository type by taking over the generic one, constructors included, with
 * no queries of its own.
 */
#pragma once

#include "data/RepositoryBase.h"
#include "data/Siparis.h"

using ISiparisRepository = IRepositoryBase<TSiparis>;
class TSiparisRepository : public TRepositoryBase<TSiparis> {
public:
    using TRepositoryBase<TSiparis>::TRepositoryBase;
};

// The generic part, compiled once in data/SiparisService.cpp.
extern template class IRepositoryBase<TSiparis>;
extern template class TRepositoryBase<TSiparis>;
