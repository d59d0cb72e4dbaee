/*
 * Declares the repository for serial records as a distinct type with the generic repository's
 * constructors and nothing added to it.
 */
#pragma once

#include "data/SeriMiad.h"
#include "data/RepositoryBase.h"

using ISeriMiadRepository = IRepositoryBase<TSeriMiad>;

class TSeriMiadRepository : public TRepositoryBase<TSeriMiad> {
public:
    using TRepositoryBase<TSeriMiad>::TRepositoryBase;
};

// The generic part, compiled once in data/SeriMiadService.cpp.
extern template class IRepositoryBase<TSeriMiad>;
extern template class TRepositoryBase<TSeriMiad>;
