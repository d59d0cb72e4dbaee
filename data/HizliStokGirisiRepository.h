#pragma once

#include "data/HizliStokGirisi.h"
#include "data/RepositoryBase.h"

using IHizliStokGirisiRepository = IRepositoryBase<THizliStokGirisi>;

class THizliStokGirisiRepository : public TRepositoryBase<THizliStokGirisi> {
public:
    using TRepositoryBase<THizliStokGirisi>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<THizliStokGirisi>;
extern template class TRepositoryBase<THizliStokGirisi>;
