#pragma once

#include "data/StokFis.h"

// A sale return (table SATIS_IADE).
class TSatisIade : public TStokFis {
public:
    TSatisIade();
    explicit TSatisIade(TCariBase *aCari);

    static void Map(kalmora::orm::ClassMap<TSatisIade> &m);
};
