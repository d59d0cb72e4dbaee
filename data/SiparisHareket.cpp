/*
 * Maps an order line's amounts and its two lazy references, to the product and to the order, and
 * passes those references in and out.
 */
#include "data/SiparisHareket.h"

#include "data/Siparis.h"
#include "data/Stok.h"

void TSiparisHareket::Map(kalmora::orm::ClassMap<TSiparisHareket> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FVerilen);
    ORM_FIELD(m, FEczaciKari);
    ORM_FIELD(m, FKdv);
    ORM_FIELD(m, FMalFazlasi);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FSiparis);
}

TStok *TSiparisHareket::Stok() const
{
    return FStok.Get();
}

void TSiparisHareket::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}

TSiparis *TSiparisHareket::Siparis() const
{
    return FSiparis.Get();
}

// The link is set on this side alone: TSiparis has no list of lines to update.
void TSiparisHareket::SetSiparis(TSiparis *aValue)
{
    FSiparis.Set(aValue);
}
