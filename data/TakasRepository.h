/*
 * Gives TTakas a repository that only inherits the generic constructors, and keeps including files
 * from instantiating the templates again.
 */
#pragma once

#include "data/Takas.h"
#include "data/RepositoryBase.h"

using ITakasRepository = IRepositoryBase<TTakas>;

class TTakasRepository : public TRepositoryBase<TTakas> {
public:
    using TRepositoryBase<TTakas>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<TTakas>;
extern template class TRepositoryBase<TTakas>;
