#pragma once

#include "data/Parametre.h"
#include "data/RepositoryBase.h"

using IParametreRepository = IRepositoryBase<TParametre>;
class TParametreRepository : public TRepositoryBase<TParametre> {
public:
    using TRepositoryBase<TParametre>::TRepositoryBase;
};

// The generic part, compiled once in data/ParametreService.cpp.
extern template class IRepositoryBase<TParametre>;
extern template class TRepositoryBase<TParametre>;
