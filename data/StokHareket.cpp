/*
 * Builds a stock movement line, maps its fields for the ORM and implements the accessors of its
 * references. The constructors set the references through the same setters that callers use, while
 * the remaining values start from the initializers in the class. Map names each stored field
 * explicitly, so a new member needs a line there as well as its declaration and accessors.
 */
#include "data/StokHareket.h"

#include "data/GrupBase.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFis.h"

TStokHareket::TStokHareket() = default;

// Both types come from the caller and are not compared with the document. Only this side of the
// link is set: nothing here adds the line to a collection of the document.
TStokHareket::TStokHareket(TStokFis *aStokFisi, TStok *aStok, TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi)
    : FFisTipi(aFisTipi), FHareketTipi(aHareketTipi)
{
    SetStok(aStok);
    SetStokFisi(aStokFisi);
    // The date is copied once, so a later change of the document's date does not reach the line.
    // Without a document it stays at EmptyDateTime().
    if (aStokFisi)
        FIslemTarihi = aStokFisi->Tarih();
}

// IslemTarihi stays empty even when a document is given, so the caller sets it. Tutar, Giren and
// Cikan also stay 0, as they are not worked out from aMiktar and aFiyat.
TStokHareket::TStokHareket(TStokFis *aStokFisi, TStok *aStok, TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi,
                           double aMiktar, double aFiyat)
    : FFisTipi(aFisTipi), FHareketTipi(aHareketTipi), FMiktar(aMiktar), FFiyat(aFiyat)
{
    SetStok(aStok);
    SetStokFisi(aStokFisi);
}

void TStokHareket::Map(kalmora::orm::ClassMap<TStokHareket> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FFisTipi);
    ORM_FIELD(m, FHareketTipi);
    ORM_FIELD(m, FIslemTarihi);
    ORM_FIELD(m, FStok);
    ORM_FIELD(m, FRecYazilanStok);
    // The join column is named explicitly, and the second index below repeats that name, so the
    // two must change together. NoCascade keeps operations on a line from carrying over to its
    // document.
    ORM_FIELD(m, FStokFisi).JoinColumn(QStringLiteral("STOK_FIS_ID")).NoCascade();
    ORM_FIELD(m, FMiktar);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FBrutFiyat);
    ORM_FIELD(m, FDepocuFiyat);
    ORM_FIELD(m, FKurumFiyat);
    ORM_FIELD(m, FIndirimliFiyat);
    ORM_FIELD(m, FMalFazlasi);
    ORM_FIELD(m, FKdvOrani);
    ORM_FIELD(m, FKdvMatrahi);
    ORM_FIELD(m, FKdvTutari);
    ORM_FIELD(m, FEczaciKari);
    ORM_FIELD(m, FIskonto1);
    ORM_FIELD(m, FIskontoTutar1);
    ORM_FIELD(m, FIskonto2);
    ORM_FIELD(m, FIskontoTutar2);
    ORM_FIELD(m, FIskonto3);
    ORM_FIELD(m, FIskontoTutar3);
    ORM_FIELD(m, FIskonto4);
    ORM_FIELD(m, FIskontoTutar4);
    ORM_FIELD(m, FIskonto5);
    ORM_FIELD(m, FIskontoTutar5);
    ORM_FIELD(m, FIskonto6);
    ORM_FIELD(m, FIskontoTutar6);
    ORM_FIELD(m, FIskonto7);
    ORM_FIELD(m, FIskontoTutar7);
    ORM_FIELD(m, FIskonto8);
    ORM_FIELD(m, FIskontoTutar8);
    ORM_FIELD(m, FIskonto9);
    ORM_FIELD(m, FIskontoTutar9);
    ORM_FIELD(m, FIskonto10);
    ORM_FIELD(m, FIskontoTutar10);
    ORM_FIELD(m, FIskonto11);
    ORM_FIELD(m, FIskontoTutar11);
    ORM_FIELD(m, FIskonto12);
    ORM_FIELD(m, FIskontoTutar12);
    ORM_FIELD(m, FIskonto13);
    ORM_FIELD(m, FIskontoTutar13);
    ORM_FIELD(m, FIskonto14);
    ORM_FIELD(m, FIskontoTutar14);
    ORM_FIELD(m, FIskonto15);
    ORM_FIELD(m, FIskontoTutar15);
    ORM_FIELD(m, FFisIskontoTutar1);
    ORM_FIELD(m, FFisIskontoTutar2);
    ORM_FIELD(m, FTutar);
    ORM_FIELD(m, FGiren);
    ORM_FIELD(m, FCikan);
    ORM_FIELD(m, FFark);
    ORM_FIELD(m, FKullanimMiktar);
    ORM_FIELD(m, FKullanimDozu);
    ORM_FIELD(m, FPeriyotSayisi);
    ORM_FIELD(m, FPeriyot);
    ORM_FIELD(m, FMajKullanimDozu);
    ORM_FIELD(m, FRecYazilanMiktar);
    ORM_FIELD(m, FStokSeriNo);
    ORM_FIELD(m, FFiyatFarki);
    ORM_FIELD(m, FRaporluIlac);
    ORM_FIELD(m, FRaporKodu);
    ORM_FIELD(m, FAciklama);
    ORM_FIELD(m, FIlacBitimTarihi);
    ORM_FIELD(m, FEczIskontoOrani);
    ORM_FIELD(m, FIlacKatPayiOrani);
    // The field ends in Toplam but its accessors in Tutari; the property is mapped under the
    // accessors' name. The same holds for the next field.
    ORM_FIELD(m, FEczIskontoToplam).Property(QStringLiteral("EczIskontoTutari"));
    ORM_FIELD(m, FIlacKatPayiToplam).Property(QStringLiteral("IlacKatPayiTutari"));
    ORM_FIELD(m, FGecici);
    ORM_FIELD(m, FStokRafi);
    // The text names the property of TSeriMiadHareket that points back to this line, so renaming
    // it there means changing it here.
    ORM_LIST(m, FSeriMiadHareketleri, QStringLiteral("StokHareketi"));
    // Product first, then date: this order suits a search for one product, with or without a date
    // range, but not one by date alone.
    m.Index(QStringLiteral("IDX_STOK_HAREKET_01"), QStringLiteral("STOK_ID;ISLEM_TARIHI"));
    m.Index(QStringLiteral("IDX_STOK_HAREKET_02"), QStringLiteral("STOK_FIS_ID"));
}

// The reference accessors are defined here because the header only forward-declares their target
// types, and this file includes the headers of those entities.
TStok *TStokHareket::Stok() const { return FStok.Get(); }
void TStokHareket::SetStok(TStok *aValue) { FStok.Set(aValue); }
TStok *TStokHareket::RecYazilanStok() const { return FRecYazilanStok.Get(); }
void TStokHareket::SetRecYazilanStok(TStok *aValue) { FRecYazilanStok.Set(aValue); }
TStokFis *TStokHareket::StokFisi() const { return FStokFisi.Get(); }
void TStokHareket::SetStokFisi(TStokFis *aValue) { FStokFisi.Set(aValue); }
TStokRaf *TStokHareket::StokRafi() const { return FStokRafi.Get(); }
void TStokHareket::SetStokRafi(TStokRaf *aValue) { FStokRafi.Set(aValue); }
