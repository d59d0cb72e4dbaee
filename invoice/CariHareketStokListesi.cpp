/*
 * Reads a card's debit note movements, follows each to its stock document and returns the product
 * lines found there, using one PostgreSQL query.
 */
#include "invoice/CariHareketStokListesi.h"

#include "common/ApplicationConsts.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <QSqlQuery>

std::vector<TCariHareketIslemleriStokListesiDto> CariHareketStokListesi(kalmora::orm::ObjectManager &aManager,
                                                                       int aCariId, const QDateTime &aBaslangicTarih,
                                                                       const QDateTime &aBitisTarih)
{
    // The inner joins drop debit notes that have no stock document. An invalid date is bound as
    // NULL, which switches its condition off; the ::timestamp cast gives that parameter a type.
    // Both ends are inclusive, so an end of 7 March 00:00 leaves out a movement made at 09:00 that
    // day.
    QSqlQuery q = aManager.GetConnection().Select(
        QStringLiteral("SELECT sh.STOK_FIS_ID, s.URUN_ADI, COALESCE(sh.MIKTAR, 0), COALESCE(sh.FIYAT, 0), "
                       "COALESCE(sh.TUTAR, 0) "
                       "FROM CKBHAREKET h JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = h.STOK_FIS_ID "
                       "JOIN STOK s ON s.ID = sh.STOK_ID "
                       "WHERE h.CARI_ID = $1 AND h.FIS_TIPI = $2 AND COALESCE(s.URUN_ADI, '') <> '' "
                       "AND ($3::timestamp IS NULL OR h.ISLEM_TARIHI >= $3) "
                       "AND ($4::timestamp IS NULL OR h.ISLEM_TARIHI <= $4)"),
        {aCariId, int(ApplicationConsts::ckbBorcDekontu),
         aBaslangicTarih.isValid() ? QVariant(aBaslangicTarih) : QVariant(),
         aBitisTarih.isValid() ? QVariant(aBitisTarih) : QVariant()});
    // Columns are read by position: the SELECT order and the field order of the row type must
    // change together.
    std::vector<TCariHareketIslemleriStokListesiDto> satirlar;
    while (q.next())
        satirlar.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                            q.value(4).toDouble()});
    return satirlar;
}
