#include "data/HastaRepository.h"
#include "data/HastaService.h"

// The generic repositories and services of the group, compiled once here.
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
