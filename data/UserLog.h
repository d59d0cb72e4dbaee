/*
 * Represents one row of the action log as plain values with getters and setters, plus a text view
 * of the changed fields. That text is converted on the way in and out, so the member itself stays
 * in its stored byte form. Map registers the members with the ORM, while TUserLogService builds
 * rows with the long constructor.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "common/TextCodec.h"
#include "data/EntityBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One logged user action on a stock document or line. The changed fields are kept as
// text in Windows-1254, one line a changed column.
class TUserLog : public TEntityBase {
public:
    TUserLog() = default;
    // aFisTipi and aHareketTipi are neighbouring ints, and TUserLogService::SaveUserLog takes them
    // in the opposite order, so the compiler can't notice a swap.
    TUserLog(int aUserId, const QDateTime &aLogDate, TLogActionType aActionType, const QString &aEntityName,
             const QString &aFisNo, const QDateTime &aFisTarihi, const QString &aCariUnvani, int aFisTipi,
             int aHareketTipi, const QString &aAciklama, const QString &aDegisenAlanlar);

    static void Map(kalmora::orm::ClassMap<TUserLog> &m);

    // Has no setter: the version belongs to the ORM, which gets it through ORM_VERSION.
    int RowVersion() const { return FRowVersion; }
    int UserId() const { return FUserId; }
    void SetUserId(int aValue) { FUserId = aValue; }
    QDateTime LogDate() const { return FLogDate; }
    void SetLogDate(const QDateTime &aValue) { FLogDate = aValue; }
    TLogActionType ActionType() const { return FActionType; }
    void SetActionType(TLogActionType aValue) { FActionType = aValue; }
    QString EntityName() const { return FEntityName; }
    void SetEntityName(const QString &aValue) { FEntityName = aValue; }
    QString FisNo() const { return FFisNo; }
    void SetFisNo(const QString &aValue) { FFisNo = aValue; }
    QString CariUnvani() const { return FCariUnvani; }
    void SetCariUnvani(const QString &aValue) { FCariUnvani = aValue; }
    QDateTime FisTarihi() const { return FFisTarihi; }
    void SetFisTarihi(const QDateTime &aValue) { FFisTarihi = aValue; }
    int FisTipi() const { return FFisTipi; }
    void SetFisTipi(int aValue) { FFisTipi = aValue; }
    int HareketTipi() const { return FHareketTipi; }
    void SetHareketTipi(int aValue) { FHareketTipi = aValue; }
    QString Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &aValue) { FAciklama = aValue; }
    QByteArray DegisenAlanlar() const { return FDegisenAlanlar; }
    // Takes the bytes as they are; they must already be Windows-1254, because DegisenAlanlarText
    // decodes them as such.
    void SetDegisenAlanlar(const QByteArray &aValue) { FDegisenAlanlar = aValue; }

    // DEGISEN_ALANLAR as text.
    QString DegisenAlanlarText() const { return TextCodec::fromWindows1254(FDegisenAlanlar); }
    void SetDegisenAlanlarText(const QString &aValue) { FDegisenAlanlar = TextCodec::toWindows1254(aValue); }

private:
    int FRowVersion = 0;
    int FUserId = 0;
    // EmptyDateTime() stands for no date until a real one is set.
    QDateTime FLogDate = kalmora::orm::EmptyDateTime();
    TLogActionType FActionType = TLogActionType(0);
    QString FEntityName;
    QString FFisNo;
    QString FCariUnvani;
    QDateTime FFisTarihi = kalmora::orm::EmptyDateTime();
    int FFisTipi = 0;
    int FHareketTipi = 0;
    QString FAciklama;
    QByteArray FDegisenAlanlar;
};
