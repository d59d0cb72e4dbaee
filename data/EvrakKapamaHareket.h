/*
 * Declares a row that ties one stock document to one payment movement.
 */
#pragma once

#include "data/EntityBase.h"

class TCKBHareket;
class TStokFis;

// Settlement row: which payment movement closes which invoice.
class TEvrakKapamaHareket : public TEntityBase {
public:
    TEvrakKapamaHareket();
    TEvrakKapamaHareket(TStokFis *aStokFisi, TCKBHareket *aCKBHareket);

    static void Map(kalmora::orm::ClassMap<TEvrakKapamaHareket> &m);

    int RowVersion() const { return FRowVersion; }
    TStokFis *StokFisi() const;
    void SetStokFisi(TStokFis *aValue);
    TCKBHareket *CKBHareket() const;
    void SetCKBHareket(TCKBHareket *aValue);

private:
    int FRowVersion = 0;
    // Typed to the base TStokFis, not TFatura, so readers get a base pointer. TFatura's settlement
    // list refers to this link by the name StokFisi.
    kalmora::orm::Lazy<TStokFis> FStokFisi;
    kalmora::orm::Lazy<TCKBHareket> FCKBHareket;
};
