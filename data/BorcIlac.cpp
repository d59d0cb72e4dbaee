/*
 * Joins this type's own row to its TStokFis base row through STOK_FIS_ID.
 */
#include "data/BorcIlac.h"

TBorcIlac::TBorcIlac() = default;

TBorcIlac::TBorcIlac(TCariBase *aCari) : TStokFis(aCari) {}

void TBorcIlac::Map(kalmora::orm::ClassMap<TBorcIlac> &m)
{
    m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
}
