/*
 * Builds the movements that tie a serial record to a stock line and maps them, along with their
 * notification fields.
 */
#include "data/SeriMiadHareket.h"

#include "data/SeriMiad.h"
#include "data/StokHareket.h"

TSeriMiadHareket::TSeriMiadHareket() = default;

// The notification flags keep their false defaults, so a new movement starts as not notified.
TSeriMiadHareket::TSeriMiadHareket(TStokHareket *aStokHareketi, TSeriMiad *aSeriMiad, TStokFisTipi aHareketFisTipi,
                                   TStokHareketTipi aHareketTipi)
    : FHareketTipi(aHareketTipi), FHareketFisTipi(aHareketFisTipi)
{
    SetStokHareketi(aStokHareketi);
    SetSeriMiad(aSeriMiad);
}

void TSeriMiadHareket::Map(kalmora::orm::ClassMap<TSeriMiadHareket> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FSeriMiad);
    ORM_FIELD(m, FITSBildirim);
    ORM_FIELD(m, FUTSBildirim);
    ORM_FIELD(m, FUTSBildirimId);
    ORM_FIELD(m, FHareketTipi);
    ORM_FIELD(m, FHareketFisTipi);
    ORM_FIELD(m, FGLNNo);
    // The column name is given outright and the index below uses it, so the two must change
    // together. The stock line is mapped without cascade, unlike the serial record above.
    ORM_FIELD(m, FStokHareketi).JoinColumn(QStringLiteral("STOK_HAREKET_ID")).NoCascade();
    // The slip type comes first, so the index suits searches by type, or by type and line, rather
    // than by line alone.
    m.Index(QStringLiteral("IDX_SERI_MIAD_HAREKET_01"), QStringLiteral("HAREKET_FIS_TIPI;STOK_HAREKET_ID"));
}

TSeriMiad *TSeriMiadHareket::SeriMiad() const { return FSeriMiad.Get(); }
void TSeriMiadHareket::SetSeriMiad(TSeriMiad *aValue) { FSeriMiad.Set(aValue); }
TStokHareket *TSeriMiadHareket::StokHareketi() const { return FStokHareketi.Get(); }
void TSeriMiadHareket::SetStokHareketi(TStokHareket *aValue) { FStokHareketi.Set(aValue); }
