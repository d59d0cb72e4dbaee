/*
 * Registers the measurement's fields with the mapper and defines the patient accessors here, where
 * Hasta.h makes THasta a complete type.
 */
#include "data/TansiyonTakip.h"

#include "data/Hasta.h"

void TTansiyonTakip::Map(kalmora::orm::ClassMap<TTansiyonTakip> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FBuyukTansiyon);
    ORM_FIELD(m, FKucukTansiyon);
    ORM_FIELD(m, FNotlar);
    ORM_FIELD(m, FHasta);
}

THasta *TTansiyonTakip::Hasta() const
{
    return FHasta.Get();
}

void TTansiyonTakip::SetHasta(THasta *aValue)
{
    FHasta.Set(aValue);
}
