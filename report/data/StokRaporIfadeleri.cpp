#include "report/data/StokRaporIfadeleri.h"

namespace StokRaporIfadeleri {

QString Bakiye(const QString &aStokId)
{
    return QStringLiteral("coalesce((SELECT b.GIREN - b.CIKAN FROM STOK_BAKIYE b WHERE b.STOK_ID = %1), 0)::double precision")
        .arg(aStokId);
}

QString BakiyeKatilimi(const QString &aStokId, const QString &aTakmaAd)
{
    return QStringLiteral(" LEFT JOIN STOK_BAKIYE %2 ON %2.STOK_ID = %1").arg(aStokId, aTakmaAd);
}

QString BakiyeDegeri(const QString &aTakmaAd)
{
    return QStringLiteral("coalesce(%1.GIREN - %1.CIKAN, 0)::double precision").arg(aTakmaAd);
}

namespace {

// The price row in force at aAn of product aStokId, rounded as the lists show it.
QString satirlardanFiyat(const QString &aStokId, const QString &aAn)
{
    return QStringLiteral("(SELECT round(f.FIYAT::numeric, 2)::double precision FROM STOK_FIYAT f "
                          "WHERE f.STOK_ID = %1 AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI <= %2 "
                          "ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1)")
        .arg(aStokId, aAn);
}

// The kept price of the row under aTakmaAd while it holds, otherwise that
// product's price rows (no row: NULL).
QString tutulanFiyat(const QString &aTakmaAd)
{
    return QStringLiteral("CASE WHEN dbo.SatisFiyatiGecerli(%1.ISLEM_TARIHI, %1.SONRAKI_TARIHI, localtimestamp) "
                          "THEN %1.YUVARLAK_FIYAT ELSE %2 END")
        .arg(aTakmaAd, satirlardanFiyat(aTakmaAd + QStringLiteral(".STOK_ID"), QStringLiteral("localtimestamp")));
}

} // namespace

QString SatisFiyati(const QString &aStokId, const QString &aAn)
{
    if (aAn != QLatin1String("localtimestamp"))
        return QStringLiteral("coalesce(%1, 0)").arg(satirlardanFiyat(aStokId, aAn));
    // Now: the kept price while it holds (no row: no sale price).
    return QStringLiteral("coalesce((SELECT %2 FROM STOK_SATIS_FIYATI ssf_g WHERE ssf_g.STOK_ID = %1), 0)")
        .arg(aStokId, tutulanFiyat(QStringLiteral("ssf_g")));
}

QString SatisFiyatiKatilimi(const QString &aStokId, const QString &aTakmaAd)
{
    return QStringLiteral(" LEFT JOIN STOK_SATIS_FIYATI %2 ON %2.STOK_ID = %1").arg(aStokId, aTakmaAd);
}

QString SatisFiyatiDegeri(const QString &aTakmaAd)
{
    // No kept row: the window test holds for its NULL dates and the price is NULL.
    return QStringLiteral("coalesce(%1, 0)").arg(tutulanFiyat(aTakmaAd));
}

QString CariBilgileri(const QString &aKaynak)
{
    return QStringLiteral(
               "SELECT c.ID, COALESCE(ch.ADI || ' ' || ch.SOYADI, cc.HESAP_UNVANI, cd.ADI || ' ' || cd.SOYADI, ck.ADI, '') AS UNVAN, "
               "COALESCE(CASE WHEN ch.CARI_ID IS NOT NULL THEN dbo.isEmptyString(ch.GSM, ch.GSM_2) END, cc.GSM, cd.GSM, ck.GSM) AS GSM "
               "FROM (%1) c LEFT JOIN HASTA ch ON ch.CARI_ID = c.ID LEFT JOIN CARI cc ON cc.CARI_ID = c.ID "
               "LEFT JOIN DOKTOR cd ON cd.CARI_ID = c.ID LEFT JOIN KURUM ck ON ck.CARI_ID = c.ID")
        .arg(aKaynak);
}

} // namespace StokRaporIfadeleri
