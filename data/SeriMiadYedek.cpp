/*
 * Builds and maps the kept copies of serials, and gives access to the product, institution and
 * patient they refer to.
 */
#include "data/SeriMiadYedek.h"

#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Stok.h"

// The barcode comes before the serial number here, while the TSeriMiad constructor takes the
// serial number first. Copying an argument list from one to the other would swap the two strings
// without a compile error.
TSeriMiadYedek::TSeriMiadYedek(TStok *aStok, TKurum *aKurum, const QDateTime &aTarih, const QString &aBarkod,
                               const QString &aSeriNo, const QString &aPartiNo, const QDateTime &aMiadTarihi,
                               const QString &aIslemNo, bool aITSBildirim, THasta *aHasta)
    : FTarih(aTarih), FBarkod(aBarkod), FSeriNo(aSeriNo), FPartiNo(aPartiNo), FMiadTarihi(aMiadTarihi),
      FIslemNo(aIslemNo), FITSBildirim(aITSBildirim)
{
    // The three links are lazy references, filled through Set after the plain values.
    FStok.Set(aStok);
    FKurum.Set(aKurum);
    FHasta.Set(aHasta);
}

void TSeriMiadYedek::Map(kalmora::orm::ClassMap<TSeriMiadYedek> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FBarkod);
    ORM_FIELD(m, FSeriNo);
    ORM_FIELD(m, FPartiNo);
    ORM_FIELD(m, FMiadTarihi);
    ORM_FIELD(m, FIslemNo);
    ORM_FIELD(m, FITSBildirim);
    // The links are mapped with the default join settings, so their column names follow the
    // mapping's own naming.
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FKurum);
    ORM_FIELD(m, FHasta);
}

TStok *TSeriMiadYedek::Stok() const
{
    return FStok.Get();
}

void TSeriMiadYedek::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}

TKurum *TSeriMiadYedek::Kurum() const
{
    return FKurum.Get();
}

void TSeriMiadYedek::SetKurum(TKurum *aValue)
{
    FKurum.Set(aValue);
}

THasta *TSeriMiadYedek::Hasta() const
{
    return FHasta.Get();
}

void TSeriMiadYedek::SetHasta(THasta *aValue)
{
    FHasta.Set(aValue);
}
