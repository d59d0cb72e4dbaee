/*
 * Fills and maps a row of the order work list, and reaches its product through the lazy link.
 */
#include "data/TempSiparis.h"

#include "data/Stok.h"

// The calculated figure comes before the price; both are double, so swapped arguments would still
// compile.
TTempSiparis::TTempSiparis(const QDateTime &aTarih, double aHesaplanan, double aFiyat)
    : FTarih(aTarih), FFiyat(aFiyat), FHesaplanan(aHesaplanan)
{
}

void TTempSiparis::Map(kalmora::orm::ClassMap<TTempSiparis> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FHesaplanan);
    ORM_FIELD(m, FVerilen);
    ORM_FIELD(m, FBekleyen);
    ORM_FIELD(m, FEczaciKari);
    ORM_FIELD(m, FMalFazlasi);
    ORM_FIELD(m, FStok);
}

TStok *TTempSiparis::Stok() const
{
    return FStok.Get();
}

void TTempSiparis::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}
