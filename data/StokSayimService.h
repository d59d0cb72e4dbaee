#pragma once

#include "data/StokSayimRepository.h"
#include "data/ServiceBase.h"

// Services of the stock count and its serial rows.
// Their own operations come with the stock screens.

class TStokSayimService : public TServiceBase<TStokSayim, TStokSayimRepository> {
public:
    using TServiceBase<TStokSayim, TStokSayimRepository>::TServiceBase;
};

class TStokSayimSeriMiadService : public TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository> {
public:
    using TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository>::TServiceBase;
};

// The generic part, compiled once in data/StokSayimService.cpp.
extern template class IServiceBase<TStokSayim>;
extern template class TServiceBase<TStokSayim, TStokSayimRepository>;
extern template class IServiceBase<TStokSayimSeriMiad>;
extern template class TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository>;
