/*
 * Builds an order for a wholesaler's account, lists its stored members for the ORM and reaches the
 * account through a lazy reference.
 */
#include "data/Siparis.h"

#include "data/Cari.h"

TSiparis::TSiparis(TCari *aCari, const QDateTime &aTarih)
    : FTarih(aTarih)
{
    FCari.Set(aCari);
}

void TSiparis::Map(kalmora::orm::ClassMap<TSiparis> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FCari);
}

TCari *TSiparis::Cari() const
{
    return FCari.Get();
}

void TSiparis::SetCari(TCari *aValue)
{
    FCari.Set(aValue);
}
