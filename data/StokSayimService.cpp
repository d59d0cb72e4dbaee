#include "data/StokSayimRepository.h"
#include "data/StokSayimService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TStokSayim>;
template class TRepositoryBase<TStokSayim>;
template class IRepositoryBase<TStokSayimSeriMiad>;
template class TRepositoryBase<TStokSayimSeriMiad>;
template class IServiceBase<TStokSayim>;
template class TServiceBase<TStokSayim, TStokSayimRepository>;
template class IServiceBase<TStokSayimSeriMiad>;
template class TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository>;
