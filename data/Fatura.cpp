/*
 * Maps the invoice on top of its base document: plain fields, fields paired with a control name,
 * and three lists of dependent rows.
 */
#include "data/Fatura.h"

#include "data/EvrakKapamaHareket.h"
#include "data/FaturaOwnerIade.h"
#include "data/FaturaVade.h"
#include "data/ValidationAttributes.h"

TFatura::TFatura() = default;

TFatura::TFatura(TCariBase *aCari) : TStokFis(aCari) {}

void TFatura::Map(kalmora::orm::ClassMap<TFatura> &m)
{
    // The invoice's own columns are joined to the base document's row through STOK_FIS_ID, so one
    // invoice spans both tables.
    m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
    // The control name is plain text that the compiler cannot check, so a renamed control needs
    // the same change here.
    MapControlName(ORM_FIELD(m, FIsIrsaliye), QStringLiteral("cbxIsIrsaliye"));
    MapControlName(ORM_FIELD(m, FAdres1), QStringLiteral("edtAdres1"));
    MapControlName(ORM_FIELD(m, FAdres2), QStringLiteral("edtAdres2"));
    MapControlName(ORM_FIELD(m, FIlce), QStringLiteral("edtIlce"));
    MapControlName(ORM_FIELD(m, FSehir), QStringLiteral("edtSehir"));
    MapControlName(ORM_FIELD(m, FVergiDairesi), QStringLiteral("edtVergiDairesi"));
    MapControlName(ORM_FIELD(m, FVergiNumarasi), QStringLiteral("edtVergiNumarasi"));
    ORM_FIELD(m, FToplamKar);
    ORM_FIELD(m, FOrtalamaVade);
    ORM_FIELD(m, FToplamOdeme);
    // The last argument names the row's link back to this invoice: StokFisi here, because that
    // link is typed to the base document, and Fatura for the next two lists.
    ORM_LIST(m, FEvrakKapamaHareketleri, QStringLiteral("StokFisi"));
    ORM_LIST(m, FVadeHareketleri, QStringLiteral("Fatura"));
    ORM_LIST(m, FOwnerFaturaBilgileri, QStringLiteral("Fatura"));
    MapControlName(ORM_FIELD(m, FEBelgeTipi), QStringLiteral("cbxEBelgeTipi"));
    MapControlName(ORM_FIELD(m, FEBelgeGonderimSekli), QStringLiteral("cbxEBelgeGonderimSekli"));
    ORM_FIELD(m, FEBelgeGonderildi);
    ORM_FIELD(m, FEBelgeUUID);
    ORM_FIELD(m, FEBelgeDurum);
    ORM_FIELD(m, FEBelgeDurumKodu);
    ORM_FIELD(m, FDepoEFaturaNo);
    ORM_FIELD(m, FIsIptal);
    MapControlName(ORM_FIELD(m, FKdvDurumu), QStringLiteral("cbxKdvDurumu"));
    ORM_FIELD(m, FTevkifatTutari);
}
