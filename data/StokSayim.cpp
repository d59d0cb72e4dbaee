#include "data/StokSayim.h"

#include "data/Stok.h"
#include "data/StokSayimSeriMiad.h"

TStokSayim::TStokSayim(TStok *aStok, double aMiktar, double aFiyat, double aSayimMiktar, double aFarkMiktar,
                       double aTutar)
    : FMiktar(aMiktar), FFiyat(aFiyat), FSayimMiktar(aSayimMiktar), FFarkMiktar(aFarkMiktar), FTutar(aTutar)
{
    FStok.Set(aStok);
}

void TStokSayim::Map(kalmora::orm::ClassMap<TStokSayim> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FMiktar);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FSayimMiktar);
    ORM_FIELD(m, FFarkMiktar);
    ORM_FIELD(m, FTutar);
    ORM_LIST(m, FSeriMiadHareketleri, QStringLiteral("StokSayim"));
    // One row per product: a product stands in one user's count at a time,
    // also when two workstations count it at once.
    m.Index(QStringLiteral("UQ_STOK_SAYIM_STOK_ID"), QStringLiteral("STOK_ID"), true);
}

TStok *TStokSayim::Stok() const
{
    return FStok.Get();
}

void TStokSayim::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}
