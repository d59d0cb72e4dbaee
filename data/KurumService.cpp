/*
 * Holds the explicit instantiation definitions that answer the extern template lines of
 * data/KurumRepository.h and data/KurumService.h. Other sources that include those headers link
 * against the member code generated here.
 */
#include "data/KurumRepository.h"
#include "data/KurumService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<TKurum>;
template class TRepositoryBase<TKurum>;
template class IRepositoryBase<TKurumOzelGrup1>;
template class TRepositoryBase<TKurumOzelGrup1>;
template class IRepositoryBase<TKurumOzelGrup2>;
template class TRepositoryBase<TKurumOzelGrup2>;
template class IRepositoryBase<TKurumOzelGrup3>;
template class TRepositoryBase<TKurumOzelGrup3>;
template class IServiceBase<TKurum>;
// The repository argument must be the same as in the extern line: a different one would be another
// type and leave the declared one undefined.
template class TServiceBase<TKurum, TKurumRepository>;
template class IServiceBase<TKurumOzelGrup1>;
template class TServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository>;
template class IServiceBase<TKurumOzelGrup2>;
template class TServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository>;
template class IServiceBase<TKurumOzelGrup3>;
template class TServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository>;
// Takes the service interface as its argument, not the concrete service.
template class TGrupCommonServiceBase<TKurumOzelGrup1, IServiceBase<TKurumOzelGrup1>>;
template class TGrupCommonServiceBase<TKurumOzelGrup2, IServiceBase<TKurumOzelGrup2>>;
template class TGrupCommonServiceBase<TKurumOzelGrup3, IServiceBase<TKurumOzelGrup3>>;
