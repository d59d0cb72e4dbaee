#pragma once

#include "data/Parametre.h"
#include "data/RepositoryBase.h"

using IParametreRepository = IRepositoryBase<TParametre>;
class TParametreRepository : public TRepositoryBase<TParametre> {
public:
    using TRepositoryBase<TParametre>::TRepositoryBase;
};
