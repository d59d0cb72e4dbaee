#pragma once

#include "data/EntityBase.h"

class TStok;
class TStokEtkenMadde;

// Links a product to an active substance; owned by the product.
class TStokEtken : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TStokEtken> &m);

    int RowVersion() const { return FRowVersion; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    TStokEtkenMadde *StokEtkenMadde() const;
    void SetStokEtkenMadde(TStokEtkenMadde *aValue);

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TStok> FStok;
    kalmora::orm::Lazy<TStokEtkenMadde> FStokEtkenMadde;
};
