#pragma once

// A product's movement statement for the product list's bottom page: the
// database function GetUrunEkstresi with its ids bound, one row a movement
// (the earlier program's movements flagged OLD_DATA), newest last.

#include "stock/StokSecimListesiService.h"

class TGetUrunEkstresiService {
public:
    // Columns ID, HAREKET_ID, OLD_DATA, ISLEM_TARIHI, FIS_TIPI, HAREKET_TIPI,
    // ISLEM_ACIKLAMASI ("Fiş No: <no> - <account>"), MIKTAR, FIYAT, TUTAR,
    // KURUM_FIYATI, SERI_SAYISI.
    static TStokSecimListesiSorgusu GetUrunEkstresiSorgusu(int aStokId, int aFbStokId);
};
