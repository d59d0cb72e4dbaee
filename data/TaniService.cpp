/*
 * Instantiates the generic classes for TTani and looks a diagnosis up by its code or its text.
 */
#include "data/TaniRepository.h"
#include "data/TaniService.h"
#include "data/GrupCommonServiceAdapters.h"

// The generic repositories, services and list adapters of the group, compiled once here.
template class IRepositoryBase<TTani>;
template class TRepositoryBase<TTani>;
template class IServiceBase<TTani>;
template class TServiceBase<TTani, TTaniRepository>;
template class TGrupCommonServiceBase<TTani, IServiceBase<TTani>>;

using kalmora::orm::Prop;

TTani *TTaniService::GetByKod(const QString &aKod)
{
    // Ordering by Id before Take(1) decides between duplicates: of ids 4 and 9 with one code, 4 is
    // returned.
    return GetAll().Where(Prop(QStringLiteral("Kod")) == aKod).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

TTani *TTaniService::GetByAdi(const QString &aAdi)
{
    return GetAll().Where(Prop(QStringLiteral("Aciklama")) == aAdi).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}
