#pragma once

#include "data/StokFis.h"

// Wastage and expired goods taken out of stock (table ZAYIAT).
class TZayiat : public TStokFis {
public:
    TZayiat();
    explicit TZayiat(TCariBase *aCari);

    static void Map(kalmora::orm::ClassMap<TZayiat> &m);
};
