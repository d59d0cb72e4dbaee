#pragma once

#include "data/StokFis.h"

// A quick stock entry (table HIZLI_STOK_GIRISI).
class THizliStokGirisi : public TStokFis {
public:
    THizliStokGirisi();
    explicit THizliStokGirisi(TCariBase *aCari);

    static void Map(kalmora::orm::ClassMap<THizliStokGirisi> &m);
};
