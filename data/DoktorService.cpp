#include "data/DoktorRepository.h"
#include "data/DoktorService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<TDoktor>;
template class TRepositoryBase<TDoktor>;
template class IRepositoryBase<TDoktorBrans>;
template class TRepositoryBase<TDoktorBrans>;
template class IRepositoryBase<TDoktorOzelGrup1>;
template class TRepositoryBase<TDoktorOzelGrup1>;
template class IRepositoryBase<TDoktorOzelGrup2>;
template class TRepositoryBase<TDoktorOzelGrup2>;
template class IRepositoryBase<TDoktorOzelGrup3>;
template class TRepositoryBase<TDoktorOzelGrup3>;
template class IRepositoryBase<TDoktorSaglikKurulus>;
template class TRepositoryBase<TDoktorSaglikKurulus>;
template class IRepositoryBase<TDoktorUnite>;
template class TRepositoryBase<TDoktorUnite>;
template class IServiceBase<TDoktor>;
template class TServiceBase<TDoktor, TDoktorRepository>;
template class IServiceBase<TDoktorBrans>;
template class TServiceBase<TDoktorBrans, TDoktorBransRepository>;
template class IServiceBase<TDoktorOzelGrup1>;
template class TServiceBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository>;
template class IServiceBase<TDoktorOzelGrup2>;
template class TServiceBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository>;
template class IServiceBase<TDoktorOzelGrup3>;
template class TServiceBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository>;
template class IServiceBase<TDoktorSaglikKurulus>;
template class TServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository>;
template class IServiceBase<TDoktorUnite>;
template class TServiceBase<TDoktorUnite, TDoktorUniteRepository>;
template class TGrupCommonServiceBase<TDoktorUnite, IServiceBase<TDoktorUnite>>;
template class TGrupCommonServiceBase<TDoktorBrans, IServiceBase<TDoktorBrans>>;
template class TGrupCommonServiceBase<TDoktorSaglikKurulus, IServiceBase<TDoktorSaglikKurulus>>;
template class TGrupCommonServiceBase<TDoktorOzelGrup1, IServiceBase<TDoktorOzelGrup1>>;
template class TGrupCommonServiceBase<TDoktorOzelGrup2, IServiceBase<TDoktorOzelGrup2>>;
template class TGrupCommonServiceBase<TDoktorOzelGrup3, IServiceBase<TDoktorOzelGrup3>>;
