#pragma once

#include "data/Takas.h"
#include "data/RepositoryBase.h"

using ITakasRepository = IRepositoryBase<TTakas>;

class TTakasRepository : public TRepositoryBase<TTakas> {
public:
    using TRepositoryBase<TTakas>::TRepositoryBase;
};
