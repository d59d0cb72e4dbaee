/*
 * Holds the explicit instantiations behind the extern template lines of the two address headers,
 * so that the generic code for the five entities is compiled in this one place. For each entity
 * come the repository pair, then the service pair, whose second argument is the entity's own
 * repository class.
 */
#include "data/UlkeSehirIlceSemtMahalleRepository.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<TUlke>;
template class TRepositoryBase<TUlke>;
template class IRepositoryBase<TSehir>;
template class TRepositoryBase<TSehir>;
template class IRepositoryBase<TIlce>;
template class TRepositoryBase<TIlce>;
template class IRepositoryBase<TSemt>;
template class TRepositoryBase<TSemt>;
template class IRepositoryBase<TMahalle>;
template class TRepositoryBase<TMahalle>;
template class IServiceBase<TUlke>;
template class TServiceBase<TUlke, TUlkeRepository>;
template class IServiceBase<TSehir>;
template class TServiceBase<TSehir, TSehirRepository>;
template class IServiceBase<TIlce>;
template class TServiceBase<TIlce, TIlceRepository>;
template class IServiceBase<TSemt>;
template class TServiceBase<TSemt, TSemtRepository>;
template class IServiceBase<TMahalle>;
template class TServiceBase<TMahalle, TMahalleRepository>;
// Explicit instantiation compiles the ordinary members whether they are used or not, so they must
// be valid for each of the five entities.
template class TGrupCommonServiceBase<TUlke, IServiceBase<TUlke>>;
template class TGrupCommonServiceBase<TSehir, IServiceBase<TSehir>>;
template class TGrupCommonServiceBase<TIlce, IServiceBase<TIlce>>;
template class TGrupCommonServiceBase<TSemt, IServiceBase<TSemt>>;
template class TGrupCommonServiceBase<TMahalle, IServiceBase<TMahalle>>;
