/*
 * Fills a log row from one call and tells the ORM which members to store. The list of changed
 * fields arrives as text and is kept as Windows-1254 bytes, and those bytes are what Map
 * registers.
 */
#include "data/UserLog.h"

#include "common/TextCodec.h"

TUserLog::TUserLog(int aUserId, const QDateTime &aLogDate, TLogActionType aActionType, const QString &aEntityName,
                   const QString &aFisNo, const QDateTime &aFisTarihi, const QString &aCariUnvani, int aFisTipi,
                   int aHareketTipi, const QString &aAciklama, const QString &aDegisenAlanlar)
{
    FUserId = aUserId;
    FLogDate = aLogDate;
    FActionType = aActionType;
    FEntityName = aEntityName;
    FFisNo = aFisNo;
    FFisTarihi = aFisTarihi;
    FCariUnvani = aCariUnvani;
    FFisTipi = aFisTipi;
    FHareketTipi = aHareketTipi;
    FAciklama = aAciklama;
    // Goes through the setter because FDegisenAlanlar holds bytes; the other parameters are copied
    // unchanged.
    SetDegisenAlanlarText(aDegisenAlanlar);
}

void TUserLog::Map(kalmora::orm::ClassMap<TUserLog> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FUserId);
    ORM_FIELD(m, FLogDate);
    ORM_FIELD(m, FActionType);
    ORM_FIELD(m, FEntityName);
    ORM_FIELD(m, FFisNo);
    ORM_FIELD(m, FCariUnvani);
    ORM_FIELD(m, FFisTarihi);
    // ordinal of TStokFisTipi
    ORM_FIELD(m, FFisTipi);
    // ordinal of TStokHareketTipi
    ORM_FIELD(m, FHareketTipi);
    ORM_FIELD(m, FAciklama);
    ORM_FIELD(m, FDegisenAlanlar);
}
