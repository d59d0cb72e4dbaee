/*
 * Builds serial, lot and expiry records of a product and maps them to their table, with the
 * product as a lazy reference.
 */
#include "data/SeriMiad.h"

#include "data/Stok.h"

TSeriMiad::TSeriMiad() = default;

// Takes the serial number before the barcode. Both are strings, so swapped arguments would still
// compile. FIsMiad is worked out once here: a later SetSeriNo or SetPartiNo does not change it.
TSeriMiad::TSeriMiad(TStok *aStok, const QString &aSeriNo, const QString &aBarkod, const QString &aPartiNo,
                     const QDateTime &aMiadTarihi, TSeriMiadDurumTipi aSonDurumu, TStokFisTipi aSonHareketBolumu)
    : FBarkod(aBarkod), FSeriNo(aSeriNo), FMiadTarihi(aMiadTarihi), FPartiNo(aPartiNo), FSonDurumu(aSonDurumu),
      FSonHareketBolumu(aSonHareketBolumu), FIsMiad(aSeriNo.isEmpty() && aPartiNo.isEmpty())
{
    SetStok(aStok);
}

void TSeriMiad::Map(kalmora::orm::ClassMap<TSeriMiad> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FFbId);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FBarkod);
    ORM_FIELD(m, FSeriNo);
    ORM_FIELD(m, FMiadTarihi);
    ORM_FIELD(m, FPartiNo);
    ORM_FIELD(m, FSonDurumu);
    ORM_FIELD(m, FSonHareketBolumu);
    ORM_FIELD(m, FIsMiad);
    ORM_FIELD(m, FIsGecici);
    ORM_FIELD(m, FITSBildirim);
    // The product leads the index, so it serves searches by product alone or by product and state.
    m.Index(QStringLiteral("IDX_SERI_MIAD_01"), QStringLiteral("STOK_ID;SON_DURUMU"));
}

TStok *TSeriMiad::Stok() const { return FStok.Get(); }
void TSeriMiad::SetStok(TStok *aValue) { FStok.Set(aValue); }
