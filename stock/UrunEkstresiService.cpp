#include "stock/UrunEkstresiService.h"

TStokSecimListesiSorgusu TGetUrunEkstresiService::GetUrunEkstresiSorgusu(int aStokId, int aFbStokId)
{
    return {QStringLiteral("SELECT ID, HAREKET_ID, OLD_DATA, ISLEM_TARIHI, FIS_TIPI, HAREKET_TIPI, "
                           "'Fiş No: ' || coalesce(FIS_NO, '') || ' - ' || coalesce(CARI_UNVANI, '') AS ISLEM_ACIKLAMASI, "
                           "MIKTAR, FIYAT, TUTAR, KURUM_FIYATI, SERI_SAYISI FROM dbo.GetUrunEkstresi(?, ?)"),
            {aStokId, aFbStokId}};
}
