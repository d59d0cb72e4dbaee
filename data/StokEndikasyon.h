/*
 * Declares a join row as two lazy references, so both entity types need only forward declarations
 * here and the accessors that use them are defined in the .cpp.
 */
#pragma once

#include "data/EntityBase.h"

class TStok;
class TStokEndikasyonMadde;

// Links a product to an indication; owned by the product.
class TStokEndikasyon : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TStokEndikasyon> &m);

    int RowVersion() const { return FRowVersion; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    TStokEndikasyonMadde *StokEndikasyonMadde() const;
    void SetStokEndikasyonMadde(TStokEndikasyonMadde *aValue);

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TStok> FStok;
    kalmora::orm::Lazy<TStokEndikasyonMadde> FStokEndikasyonMadde;
};
