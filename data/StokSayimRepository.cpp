#include "data/StokSayimRepository.h"

// The generic repositories of the stock count, compiled once here.
template class IRepositoryBase<TStokSayim>;
template class TRepositoryBase<TStokSayim>;
template class IRepositoryBase<TStokSayimSeriMiad>;
template class TRepositoryBase<TStokSayimSeriMiad>;
