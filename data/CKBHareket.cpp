/*
 * Maps a movement to its columns, splits an amount into debit, credit and difference, and resolves
 * its links to card, stock document and invoice. The link accessors are defined here because the
 * header only forward declares the linked types.
 */
#include "data/CKBHareket.h"

#include "common/ToolsDocumentKinds.h"
#include "data/CariBase.h"
#include "data/ResmiFatura.h"
#include "data/StokFis.h"

TCKBHareket::TCKBHareket() = default;

// Borc, Alacak and Fark stay 0 here; SetBorcAlacak or their setters must fill them.
TCKBHareket::TCKBHareket(TCariBase *aCari, const QDateTime &aIslemTarihi, TCKBHareketTipi aHareketTipi, double aTutar)
    : FHareketTipi(aHareketTipi), FIslemTarihi(aIslemTarihi), FTutar(aTutar)
{
    SetCari(aCari);
}

void TCKBHareket::Map(kalmora::orm::ClassMap<TCKBHareket> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FCari);
    ORM_FIELD(m, FFisTipi);
    ORM_FIELD(m, FHareketTipi);
    ORM_FIELD(m, FOwnerStokFisTipi);
    ORM_FIELD(m, FOwnerResmiFaturaTipi);
    ORM_FIELD(m, FKapali);
    ORM_FIELD(m, FBankaPosNo);
    ORM_FIELD(m, FBankaKomisyonOrani);
    ORM_FIELD(m, FTaksitIslemi);
    ORM_FIELD(m, FIslemTarihi);
    ORM_FIELD(m, FVadeTarihi);
    ORM_FIELD(m, FTutar);
    ORM_FIELD(m, FAciklama);
    ORM_FIELD(m, FBorc);
    ORM_FIELD(m, FAlacak);
    ORM_FIELD(m, FFark);
    // NoCascade keeps saving or deleting a movement from reaching the document it points to.
    ORM_FIELD(m, FStokFisi).JoinColumn(QStringLiteral("STOK_FIS_ID")).NoCascade();
    ORM_FIELD(m, FResmiFatura).JoinColumn(QStringLiteral("RESMI_FATURA_ID")).NoCascade();
}

TCKBHareketTipi TCKBHareket::HareketTipiOf(TCKBTipi aFisTipi)
{
    return Tools::CKBFisTipiToCKBHareketTipi(aFisTipi);
}

void TCKBHareket::SetBorcAlacak(double aTutar)
{
    // The kind must be set beforehand. With ckbhAlacak, 100 gives Borc 0, Alacak 100 and Fark
    // -100. FTutar is not touched.
    switch (FHareketTipi) {
    case ckbhBorc:
        FBorc = aTutar;
        FAlacak = 0;
        FFark = aTutar;
        break;
    case ckbhAlacak:
        FBorc = 0;
        FAlacak = aTutar;
        FFark = -aTutar;
        break;
    default:
        FBorc = 0;
        FAlacak = 0;
        FFark = 0;
        break;
    }
}

TCariBase *TCKBHareket::Cari() const { return FCari.Get(); }
void TCKBHareket::SetCari(TCariBase *aValue) { FCari.Set(aValue); }
TStokFis *TCKBHareket::StokFisi() const { return FStokFisi.Get(); }
void TCKBHareket::SetStokFisi(TStokFis *aValue) { FStokFisi.Set(aValue); }
TResmiFatura *TCKBHareket::ResmiFatura() const { return FResmiFatura.Get(); }
void TCKBHareket::SetResmiFatura(TResmiFatura *aValue) { FResmiFatura.Set(aValue); }
