/*
 * Maps the settlement row and passes its two links through lazy references. The linked classes'
 * headers are included here, so the class header gets by with forward declarations.
 */
#include "data/EvrakKapamaHareket.h"

#include "data/CKBHareket.h"
#include "data/StokFis.h"

TEvrakKapamaHareket::TEvrakKapamaHareket() = default;

TEvrakKapamaHareket::TEvrakKapamaHareket(TStokFis *aStokFisi, TCKBHareket *aCKBHareket)
{
    SetStokFisi(aStokFisi);
    SetCKBHareket(aCKBHareket);
}

void TEvrakKapamaHareket::Map(kalmora::orm::ClassMap<TEvrakKapamaHareket> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    // Neither link cascades, so the document and the movement are saved and deleted on their own,
    // not through this row.
    ORM_FIELD(m, FStokFisi).JoinColumn(QStringLiteral("FATURA_FIS_ID")).NoCascade();
    ORM_FIELD(m, FCKBHareket).JoinColumn(QStringLiteral("CKB_HAREKET_ID")).NoCascade();
}

TStokFis *TEvrakKapamaHareket::StokFisi() const { return FStokFisi.Get(); }
void TEvrakKapamaHareket::SetStokFisi(TStokFis *aValue) { FStokFisi.Set(aValue); }
TCKBHareket *TEvrakKapamaHareket::CKBHareket() const { return FCKBHareket.Get(); }
void TEvrakKapamaHareket::SetCKBHareket(TCKBHareket *aValue) { FCKBHareket.Set(aValue); }
