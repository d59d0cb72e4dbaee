#pragma once

// Small helpers of the stock services' hand-written queries: every value a
// bound parameter, run on the service's object manager's connection.

#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"

#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "stock/StokHareketiDto.h"

#include <vector>

namespace StokSorgu {

// The one rule of what counts in a quantity on hand: final rows only. A
// temporary row (a sale waiting for the cash register) never counts.
inline QString SayilanHareket(const QString &aAlias = QString())
{
    return (aAlias.isEmpty() ? QString() : aAlias + QLatin1Char('.')) + QStringLiteral("GECICI = 'F'");
}

// A date the user gave: the empty editor date (1899/1900) counts as none.
inline bool TarihVar(const QDateTime &aTarih)
{
    return aTarih.isValid() && aTarih.date() > QDate(1900, 1, 1);
}

QSqlQuery Sec(kalmora::orm::ObjectManager &aManager, const QString &aSql, const QVariantList &aParams = {});

// The columns of a product someone received, in this order, for DagitilanIlaclar.
inline QString DagitilanIlacSutunlari()
{
    return QStringLiteral("sh.STOK_ID, s.BARKOD_1, s.URUN_ADI, sh.ISLEM_TARIHI, sh.FIS_TIPI, sh.MIKTAR, sh.BRUT_FIYAT, "
                          "sh.INDIRIMLI_FIYAT, sh.TUTAR");
}
// The rows of a query that selects DagitilanIlacSutunlari() as line records.
std::vector<TStokHareketiDto> DagitilanIlaclar(QSqlQuery &aSorgu);
// Every row with the column names (upper case) as aliases.
QList<kalmora::orm::ResultRow> Satirlar(kalmora::orm::ObjectManager &aManager, const QString &aSql,
                                        const QVariantList &aParams = {});
// The first column of the first row; invalid without a row.
QVariant Deger(kalmora::orm::ObjectManager &aManager, const QString &aSql, const QVariantList &aParams = {});
// Runs a write under the connection's statement rules; returns the rows affected.
int Yaz(kalmora::orm::ObjectManager &aManager, const QString &aSql, const QVariantList &aParams = {});

// "The product row carries the code $n in one of its ten barcode slots",
// in the form the index IDX_STOK_BARKODLAR serves.
QString BarkodKosulu(const QString &aAlias, int aParam);
// The product row's ten barcode slots as one text array, the expression of
// IDX_STOK_BARKODLAR.
QString BarkodDizisi(const QString &aAlias);

// Midnight of the day, and midnight of the next day: a calendar day as a
// range that an index can use.
QDateTime GunBasi(const QDateTime &aTarih);
QDateTime SonrakiGun(const QDateTime &aTarih);

// The active user's id for the audit columns of direct writes; 1 when nobody is logged in.
int AktifKullaniciId();

// Ids as a PostgreSQL integer array literal ("{1,2,3}"), bound as one value.
QString IdDizisi(const QList<int> &aIds);
// Texts as a PostgreSQL array literal, each element quoted and escaped; a
// null QString is NULL. Bound as one value and cast in the statement.
QString MetinDizisi(const QStringList &aTexts);

// A user's text as a LIKE pattern of the search kind (1 starts, 2 contains,
// 3 ends, 4 equals), its % _ \ escaped.
QString LikeDeseni(const QString &aText, int aSearchType);

} // namespace StokSorgu
