#pragma once

#include "db/SeriBilgileriRaporu.h"
#include "report/data/RaporSorgu.h"

// The account reports' queries the stock report screens use.
class TCariRaporService {
public:
    // The address labels: every account (0), institution (1) or doctor (2,
    // first name and surname), ordered by the title; any other kind as 0.
    // Rows: HiddenCariGrubuId, HiddenCariId, HesapUnvani, Telefon1,
    // Telefon2, Adres, Postakodu, Il, Ilce.
    static TRaporSorgu GetEtiketBasimListesiSorgusu(int aEtiketTipi);
    TRaporVeriSeti GetEtiketBasimListesi(int aEtiketTipi);
};
