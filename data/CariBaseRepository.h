/*
 * Gives the generic repository a concrete class for TCariBase, adding only inherited constructors.
 */
#pragma once

#include "data/CariBase.h"
#include "data/RepositoryBase.h"

using ICariBaseRepository = IRepositoryBase<TCariBase>;
class TCariBaseRepository : public TRepositoryBase<TCariBase> {
public:
    using TRepositoryBase<TCariBase>::TRepositoryBase;
};

// The generic part, compiled once in data/CariBaseService.cpp.
extern template class IRepositoryBase<TCariBase>;
// Relies on the explicit instantiation in data/CariBaseService.cpp at link time.
extern template class TRepositoryBase<TCariBase>;
