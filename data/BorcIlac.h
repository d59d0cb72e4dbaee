#pragma once

#include "data/StokFis.h"

// Medicines given now and owed on a prescription (table BORC_ILAC).
class TBorcIlac : public TStokFis {
public:
    TBorcIlac();
    explicit TBorcIlac(TCariBase *aCari);

    static void Map(kalmora::orm::ClassMap<TBorcIlac> &m);
};
