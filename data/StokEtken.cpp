/*
 * Maps the row that joins a product to an active substance, and passes each getter and setter
 * straight to one of its two lazy references.
 */
#include "data/StokEtken.h"

#include "data/GrupBase.h"
#include "data/Stok.h"

void TStokEtken::Map(kalmora::orm::ClassMap<TStokEtken> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FStokEtkenMadde);
}

TStok *TStokEtken::Stok() const
{
    return FStok.Get();
}

void TStokEtken::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}

TStokEtkenMadde *TStokEtken::StokEtkenMadde() const
{
    return FStokEtkenMadde.Get();
}

void TStokEtken::SetStokEtkenMadde(TStokEtkenMadde *aValue)
{
    FStokEtkenMadde.Set(aValue);
}
