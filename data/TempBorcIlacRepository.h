/*
 * Gives the owed-drug rows a repository that only inherits the generic constructors, and declares
 * the templates as instantiated in a single source file.
 */
#pragma once

#include "data/RepositoryBase.h"
#include "data/TempBorcIlac.h"

using ITempBorcIlacRepository = IRepositoryBase<TTempBorcIlac>;
class TTempBorcIlacRepository : public TRepositoryBase<TTempBorcIlac> {
public:
    using TRepositoryBase<TTempBorcIlac>::TRepositoryBase;
};

// The generic part, compiled once in data/TempBorcIlacService.cpp.
extern template class IRepositoryBase<TTempBorcIlac>;
extern template class TRepositoryBase<TTempBorcIlac>;
