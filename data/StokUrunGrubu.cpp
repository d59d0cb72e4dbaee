/*
 * Builds a product group from its constructor values and registers its fields with the
 * object-relational mapper, the row version separately from the rest, on top of TEntityBase's
 * mapping.
 */
#include "data/StokUrunGrubu.h"

TStokUrunGrubu::TStokUrunGrubu(const QString &aAdi, double aKdvOrani, TStokTipi aStokTipi, double aKarOrani,
                               bool aMajistralIlac)
    : FAdi(aAdi), FKdvOrani(aKdvOrani), FStokTipi(aStokTipi), FKarOrani(aKarOrani), FMajistralIlac(aMajistralIlac)
{
}

void TStokUrunGrubu::Map(kalmora::orm::ClassMap<TStokUrunGrubu> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FAdi);
    ORM_FIELD(m, FKdvOrani);
    ORM_FIELD(m, FStokTipi);
    ORM_FIELD(m, FKarOrani);
    ORM_FIELD(m, FMajistralIlac);
}
