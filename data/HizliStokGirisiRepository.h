#pragma once

#include "data/HizliStokGirisi.h"
#include "data/RepositoryBase.h"

using IHizliStokGirisiRepository = IRepositoryBase<THizliStokGirisi>;

class THizliStokGirisiRepository : public TRepositoryBase<THizliStokGirisi> {
public:
    using TRepositoryBase<THizliStokGirisi>::TRepositoryBase;
};
