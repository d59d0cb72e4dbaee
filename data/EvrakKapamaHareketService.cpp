/*
 * Holds the one explicit instantiation of the settlement templates and a query by payment
 * movement.
 */
#include "data/EvrakKapamaHareketRepository.h"
#include "data/EvrakKapamaHareketService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEvrakKapamaHareket>;
template class TRepositoryBase<TEvrakKapamaHareket>;
template class IServiceBase<TEvrakKapamaHareket>;
template class TServiceBase<TEvrakKapamaHareket, TEvrakKapamaHareketRepository>;

QList<TEvrakKapamaHareket *> TEvrakKapamaHareketService::GetByCKBHareketIdList(int aCKBHareketId)
{
    // The path follows the row's link to the movement's Id; sorting by the row's own Id makes the
    // order repeatable.
    return GetAll()
        .Where(kalmora::orm::Prop(QStringLiteral("CKBHareket.Id")) == aCKBHareketId)
        .OrderBy(QStringLiteral("Id"))
        .List();
}
