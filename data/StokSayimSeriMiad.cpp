/*
 * Builds a counted serial row, maps its fields and passes the product and count line references
 * through their lazy holders.
 */
#include "data/StokSayimSeriMiad.h"

#include "data/Stok.h"
#include "data/StokSayim.h"

// Without a serial and a lot number the row is marked as expiry only: "" and "" give true, "" and
// "L1" give false. The date plays no part in this.
TStokSayimSeriMiad::TStokSayimSeriMiad(TStok *aStok, const QString &aSeriNo, const QString &aBarkod,
                                       const QString &aPartiNo, const QDateTime &aMiadTarihi, double aAdet)
    : FBarkod(aBarkod), FSeriNo(aSeriNo), FMiadTarihi(aMiadTarihi), FPartiNo(aPartiNo),
      FIsMiad(aSeriNo.isEmpty() && aPartiNo.isEmpty()), FAdet(aAdet)
{
    // FStokSayim stays unset here; SetStokSayim() links the row to its count line.
    FStok.Set(aStok);
}

void TStokSayimSeriMiad::Map(kalmora::orm::ClassMap<TStokSayimSeriMiad> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FBarkod);
    ORM_FIELD(m, FSeriNo);
    ORM_FIELD(m, FMiadTarihi);
    ORM_FIELD(m, FPartiNo);
    ORM_FIELD(m, FIsMiad);
    ORM_FIELD(m, FAdet);
    ORM_FIELD(m, FStokSayim).JoinColumn(QStringLiteral("STOK_SAYIM_ID")).NoCascade();
}

TStok *TStokSayimSeriMiad::Stok() const
{
    return FStok.Get();
}

void TStokSayimSeriMiad::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}

TStokSayim *TStokSayimSeriMiad::StokSayim() const
{
    return FStokSayim.Get();
}

void TStokSayimSeriMiad::SetStokSayim(TStokSayim *aValue)
{
    FStokSayim.Set(aValue);
}
