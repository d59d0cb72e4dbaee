#include "data/EvrakKapamaHareketRepository.h"
#include "data/EvrakKapamaHareketService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEvrakKapamaHareket>;
template class TRepositoryBase<TEvrakKapamaHareket>;
template class IServiceBase<TEvrakKapamaHareket>;
template class TServiceBase<TEvrakKapamaHareket, TEvrakKapamaHareketRepository>;
