/*
 * Adds a swap type and a price type to what TStokFis already holds; each starts at its Hepsi value
 * until a caller or the mapper sets it.
 */
#pragma once

#include "data/StokFis.h"

// A swap of goods with another pharmacy (table TAKAS).
class TTakas : public TStokFis {
public:
    TTakas();
    explicit TTakas(TCariBase *aCari);

    static void Map(kalmora::orm::ClassMap<TTakas> &m);

    TTakasTipi TakasTipi() const { return FTakasTipi; }
    void SetTakasTipi(TTakasTipi aValue) { FTakasTipi = aValue; }
    TTakasFiyatTipi TakasFiyatTipi() const { return FTakasFiyatTipi; }
    void SetTakasFiyatTipi(TTakasFiyatTipi aValue) { FTakasFiyatTipi = aValue; }

private:
    TTakasTipi FTakasTipi = ttHepsi;
    TTakasFiyatTipi FTakasFiyatTipi = tftHepsi;
};
