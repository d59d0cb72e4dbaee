/*
 * Sets up a department from its three values and maps those fields and the row version for
 * persistence.
 */
#include "data/StokDepartman.h"

TStokDepartman::TStokDepartman(const QString &aAdi, double aKdvOrani, int aNo)
    : FAdi(aAdi), FKdvOrani(aKdvOrani), FNo(aNo)
{
}

void TStokDepartman::Map(kalmora::orm::ClassMap<TStokDepartman> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FAdi);
    ORM_FIELD(m, FKdvOrani);
    ORM_FIELD(m, FNo);
}
