#pragma once

#include "data/ServiceBase.h"
#include "data/UserLogRepository.h"

class TUserLogService : public TServiceBase<TUserLog, TUserLogRepository> {
public:
    using TServiceBase<TUserLog, TUserLogRepository>::TServiceBase;

    // One row of the user-activity log, saved in the service's transaction
    // (its own when none is open).
    void SaveUserLog(int aUserId, TLogActionType aActionType, const QString &aDegisenAlanlar, const QString &aAciklama,
                     int aHareketTipi, int aFisTipi, const QString &aCariUnvani, const QDateTime &aFisTarihi,
                     const QString &aFisNo, const QString &aEntityName, const QDateTime &aLogDate);
};

// The generic part, compiled once in data/UserLogService.cpp.
extern template class IServiceBase<TUserLog>;
extern template class TServiceBase<TUserLog, TUserLogRepository>;
