/*
 * Asks the database function for the movements of a range of days and turns each row into one
 * record; which rows belong is the function's decision, nothing is filtered here.
 */
#include "stock/IMSStokHareketService.h"

#include "stock/StokSorgu.h"

std::vector<TIMSStokHareketDto> TIMSStokHareketService::GetList(int basDay, int basMonth, int BasYear, int bitDay,
                                                                int bitMonth, int BitYear)
{
    QSqlQuery q = StokSorgu::Sec(FManager,
                                 QStringLiteral("SELECT ID, STOK_ID, BARKOD_1, URUN_ADI, ISLEM_TARIHI, FIS_TIPI, FIYAT, "
                                                "MIKTAR, KDV_ORANI, STOK_FIS_ID FROM dbo.GetIMSStokHareketList("
                                                "$1::int, $2::int, $3::int, $4::int, $5::int, $6::int) ORDER BY ID"),
                                 {basDay, basMonth, BasYear, bitDay, bitMonth, BitYear});
    std::vector<TIMSStokHareketDto> list;
    while (q.next()) {
        // Columns are read by position, so the order of the SELECT list and the indexes 0 to 9
        // must change together. A null column arrives as 0, an empty text or an invalid time.
        TIMSStokHareketDto d;
        d.Id = q.value(0).toInt();
        d.StokId = q.value(1).toInt();
        d.Barkod1 = q.value(2).toString();
        d.UrunAdi = q.value(3).toString();
        d.IslemTarihi = q.value(4).toDateTime();
        d.FisTipi = q.value(5).toInt();
        d.Fiyat = q.value(6).toDouble();
        d.Miktar = q.value(7).toDouble();
        d.KdvOrani = q.value(8).toDouble();
        d.StokFisId = q.value(9).toInt();
        list.push_back(std::move(d));
    }
    return list;
}
