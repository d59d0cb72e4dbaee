#include "data/HastaRepository.h"
#include "data/HastaService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<THasta>;
template class TRepositoryBase<THasta>;
template class IRepositoryBase<THastaYakinlik>;
template class TRepositoryBase<THastaYakinlik>;
template class IRepositoryBase<THastaMemurUnite>;
template class TRepositoryBase<THastaMemurUnite>;
template class IRepositoryBase<THastaOzelGrup1>;
template class TRepositoryBase<THastaOzelGrup1>;
template class IRepositoryBase<THastaOzelGrup2>;
template class TRepositoryBase<THastaOzelGrup2>;
template class IRepositoryBase<THastaOzelGrup3>;
template class TRepositoryBase<THastaOzelGrup3>;
template class IServiceBase<THasta>;
template class TServiceBase<THasta, THastaRepository>;
template class IServiceBase<THastaYakinlik>;
template class TServiceBase<THastaYakinlik, THastaYakinlikRepository>;
template class IServiceBase<THastaMemurUnite>;
template class TServiceBase<THastaMemurUnite, THastaMemurUniteRepository>;
template class IServiceBase<THastaOzelGrup1>;
template class TServiceBase<THastaOzelGrup1, THastaOzelGrup1Repository>;
template class IServiceBase<THastaOzelGrup2>;
template class TServiceBase<THastaOzelGrup2, THastaOzelGrup2Repository>;
template class IServiceBase<THastaOzelGrup3>;
template class TServiceBase<THastaOzelGrup3, THastaOzelGrup3Repository>;
template class TGrupCommonServiceBase<THastaYakinlik, IServiceBase<THastaYakinlik>>;
template class TGrupCommonServiceBase<THastaMemurUnite, IServiceBase<THastaMemurUnite>>;
template class TGrupCommonServiceBase<THastaOzelGrup1, IServiceBase<THastaOzelGrup1>>;
template class TGrupCommonServiceBase<THastaOzelGrup2, IServiceBase<THastaOzelGrup2>>;
template class TGrupCommonServiceBase<THastaOzelGrup3, IServiceBase<THastaOzelGrup3>>;
