/*
 * Gives the generic repository a concrete class for TCalintiRecete, adding only inherited
 * constructors, and declares its template code extern so including units don't instantiate it
 * again.
 */
#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

using ICalintiReceteRepository = IRepositoryBase<TCalintiRecete>;
// Adds no queries of its own; the using line only makes the base constructors callable.
class TCalintiReceteRepository : public TRepositoryBase<TCalintiRecete> {
public:
    using TRepositoryBase<TCalintiRecete>::TRepositoryBase;
};

// The generic part, compiled once in data/CalintiReceteService.cpp.
extern template class IRepositoryBase<TCalintiRecete>;
// Needs the matching explicit instantiation in data/CalintiReceteService.cpp; without that one the
// program fails to link.
extern template class TRepositoryBase<TCalintiRecete>;
