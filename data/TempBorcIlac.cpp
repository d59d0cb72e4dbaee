/*
 * Registers the row's fields and its two links with the mapper, and defines the link accessors
 * where TStok and THasta are complete types.
 */
#include "data/TempBorcIlac.h"

#include "data/Hasta.h"
#include "data/Stok.h"

// Sets only date and price; the VAT rate stays 0 and the numbers and links stay empty until their
// setters run.
TTempBorcIlac::TTempBorcIlac(const QDateTime &aTarih, double aFiyat)
    : FTarih(aTarih), FFiyat(aFiyat)
{
}

void TTempBorcIlac::Map(kalmora::orm::ClassMap<TTempBorcIlac> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FKdvOrani);
    ORM_FIELD(m, FIslemNo);
    ORM_FIELD(m, FSeriNo);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FHasta);
}

TStok *TTempBorcIlac::Stok() const
{
    return FStok.Get();
}

void TTempBorcIlac::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}

THasta *TTempBorcIlac::Hasta() const
{
    return FHasta.Get();
}

void TTempBorcIlac::SetHasta(THasta *aValue)
{
    FHasta.Set(aValue);
}
