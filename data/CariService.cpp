#include "data/CariRepository.h"
#include "data/CariService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<TCari>;
template class TRepositoryBase<TCari>;
template class IRepositoryBase<TCariSube>;
template class TRepositoryBase<TCariSube>;
template class IRepositoryBase<TCariOzelGrup1>;
template class TRepositoryBase<TCariOzelGrup1>;
template class IRepositoryBase<TCariOzelGrup2>;
template class TRepositoryBase<TCariOzelGrup2>;
template class IRepositoryBase<TCariOzelGrup3>;
template class TRepositoryBase<TCariOzelGrup3>;
template class IServiceBase<TCari>;
template class TServiceBase<TCari, TCariRepository>;
template class IServiceBase<TCariSube>;
template class TServiceBase<TCariSube, TCariSubeRepository>;
template class IServiceBase<TCariOzelGrup1>;
template class TServiceBase<TCariOzelGrup1, TCariOzelGrup1Repository>;
template class IServiceBase<TCariOzelGrup2>;
template class TServiceBase<TCariOzelGrup2, TCariOzelGrup2Repository>;
template class IServiceBase<TCariOzelGrup3>;
template class TServiceBase<TCariOzelGrup3, TCariOzelGrup3Repository>;
template class TGrupCommonServiceBase<TCariOzelGrup1, IServiceBase<TCariOzelGrup1>>;
template class TGrupCommonServiceBase<TCariOzelGrup2, IServiceBase<TCariOzelGrup2>>;
template class TGrupCommonServiceBase<TCariOzelGrup3, IServiceBase<TCariOzelGrup3>>;
