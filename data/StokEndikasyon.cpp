/*
 * Maps the link between a product and an indication, and reads and sets its two ends through lazy
 * references.
 */
#include "data/StokEndikasyon.h"

#include "data/GrupBase.h"
#include "data/Stok.h"

void TStokEndikasyon::Map(kalmora::orm::ClassMap<TStokEndikasyon> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FStokEndikasyonMadde);
}

TStok *TStokEndikasyon::Stok() const
{
    // The reference is lazy, so this call may have to load the product.
    return FStok.Get();
}

void TStokEndikasyon::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}

TStokEndikasyonMadde *TStokEndikasyon::StokEndikasyonMadde() const
{
    return FStokEndikasyonMadde.Get();
}

void TStokEndikasyon::SetStokEndikasyonMadde(TStokEndikasyonMadde *aValue)
{
    FStokEndikasyonMadde.Set(aValue);
}
