/*
 * Compiles the generic repository and service code for TUserLog and writes log rows: SaveUserLog
 * builds a row, hands it to the service and saves it.
 */
#include "data/UserLogRepository.h"
#include "data/UserLogService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TUserLog>;
template class TRepositoryBase<TUserLog>;
template class IServiceBase<TUserLog>;
template class TServiceBase<TUserLog, TUserLogRepository>;

void TUserLogService::SaveUserLog(int aUserId, TLogActionType aActionType, const QString &aDegisenAlanlar,
                                  const QString &aAciklama, int aHareketTipi, int aFisTipi, const QString &aCariUnvani,
                                  const QDateTime &aFisTarihi, const QString &aFisNo, const QString &aEntityName,
                                  const QDateTime &aLogDate)
{
    // The constructor's parameter order differs from this method's, so match the arguments by
    // name.
    auto row = std::make_unique<TUserLog>(aUserId, aLogDate, aActionType, aEntityName, aFisNo, aFisTarihi, aCariUnvani,
                                          aFisTipi, aHareketTipi, aAciklama, aDegisenAlanlar);
    // Must precede Save(), which takes no row and works on the entity set here.
    SetEntity(std::move(row));
    Save();
}
