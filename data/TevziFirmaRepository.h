/*
 * Gives distribution firms a repository that only inherits the generic constructors; the extern
 * declarations keep including files from instantiating it again.
 */
#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

using ITevziFirmaRepository = IRepositoryBase<TTevziFirma>;
class TTevziFirmaRepository : public TRepositoryBase<TTevziFirma> {
public:
    using TRepositoryBase<TTevziFirma>::TRepositoryBase;
};

// The generic part, compiled once in data/TevziFirmaService.cpp.
extern template class IRepositoryBase<TTevziFirma>;
extern template class TRepositoryBase<TTevziFirma>;
