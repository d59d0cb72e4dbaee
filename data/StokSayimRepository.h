#pragma once

#include "data/RepositoryBase.h"
#include "data/StokSayim.h"
#include "data/StokSayimSeriMiad.h"

// Repositories of the stock count and its serial rows.

using IStokSayimRepository = IRepositoryBase<TStokSayim>;
class TStokSayimRepository : public TRepositoryBase<TStokSayim> {
public:
    using TRepositoryBase<TStokSayim>::TRepositoryBase;
};

using IStokSayimSeriMiadRepository = IRepositoryBase<TStokSayimSeriMiad>;
class TStokSayimSeriMiadRepository : public TRepositoryBase<TStokSayimSeriMiad> {
public:
    using TRepositoryBase<TStokSayimSeriMiad>::TRepositoryBase;
};

// The generic part, compiled once in data/StokSayimRepository.cpp.
extern template class IRepositoryBase<TStokSayim>;
extern template class TRepositoryBase<TStokSayim>;
extern template class IRepositoryBase<TStokSayimSeriMiad>;
extern template class TRepositoryBase<TStokSayimSeriMiad>;
