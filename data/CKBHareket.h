/*
 * Holds a movement's amount twice: once as Tutar, without a side, and once as Borc, Alacak and
 * Fark, which carry the side. The setters are independent of each other, so changing the amount or
 * the kind does not rebook the sides; SetBorcAlacak does that in one step. Links to the card and
 * the owning documents are lazy.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

class TCariBase;
class TResmiFatura;
class TStokFis;

// One account, cash or bank movement of a card, owned by a stock document
// or by an issued invoice.
class TCKBHareket : public TEntityBase {
public:
    TCKBHareket();
    TCKBHareket(TCariBase *aCari, const QDateTime &aIslemTarihi, TCKBHareketTipi aHareketTipi, double aTutar);

    static void Map(kalmora::orm::ClassMap<TCKBHareket> &m);

    // Debit or credit side of a kind of movement; ckbhHepsi for a kind
    // without a side.
    static TCKBHareketTipi HareketTipiOf(TCKBTipi aFisTipi);
    // Books aTutar on the movement's side: Borc, Alacak and Fark (debit
    // minus credit); all three 0 without a side.
    void SetBorcAlacak(double aTutar);

    // There is no setter, because the mapping declares this as the version column and the ORM
    // keeps it.
    int RowVersion() const { return FRowVersion; }
    TCariBase *Cari() const;
    void SetCari(TCariBase *aValue);
    TCKBTipi FisTipi() const { return FFisTipi; }
    void SetFisTipi(TCKBTipi aValue) { FFisTipi = aValue; }
    TCKBHareketTipi HareketTipi() const { return FHareketTipi; }
    void SetHareketTipi(TCKBHareketTipi aValue) { FHareketTipi = aValue; }
    TStokFisTipi OwnerStokFisTipi() const { return FOwnerStokFisTipi; }
    void SetOwnerStokFisTipi(TStokFisTipi aValue) { FOwnerStokFisTipi = aValue; }
    TResmiFaturaTipi OwnerResmiFaturaTipi() const { return FOwnerResmiFaturaTipi; }
    void SetOwnerResmiFaturaTipi(TResmiFaturaTipi aValue) { FOwnerResmiFaturaTipi = aValue; }
    bool Kapali() const { return FKapali; }
    void SetKapali(bool aValue) { FKapali = aValue; }
    int BankaPosNo() const { return FBankaPosNo; }
    void SetBankaPosNo(int aValue) { FBankaPosNo = aValue; }
    double BankaKomisyonOrani() const { return FBankaKomisyonOrani; }
    void SetBankaKomisyonOrani(double aValue) { FBankaKomisyonOrani = aValue; }
    bool TaksitIslemi() const { return FTaksitIslemi; }
    void SetTaksitIslemi(bool aValue) { FTaksitIslemi = aValue; }
    const QDateTime &IslemTarihi() const { return FIslemTarihi; }
    void SetIslemTarihi(const QDateTime &aValue) { FIslemTarihi = aValue; }
    const QDateTime &VadeTarihi() const { return FVadeTarihi; }
    void SetVadeTarihi(const QDateTime &aValue) { FVadeTarihi = aValue; }
    double Tutar() const { return FTutar; }
    void SetTutar(double aValue) { FTutar = aValue; }
    const QString &Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &aValue) { FAciklama = aValue; }
    // Each of these setters writes one field only; a caller using them keeps Fark equal to Borc
    // minus Alacak.
    double Borc() const { return FBorc; }
    void SetBorc(double aValue) { FBorc = aValue; }
    double Alacak() const { return FAlacak; }
    void SetAlacak(double aValue) { FAlacak = aValue; }
    double Fark() const { return FFark; }
    void SetFark(double aValue) { FFark = aValue; }
    TStokFis *StokFisi() const;
    void SetStokFisi(TStokFis *aValue);
    TResmiFatura *ResmiFatura() const;
    void SetResmiFatura(TResmiFatura *aValue);

private:
    int FRowVersion = 0;
    // Resolved through Get() when first needed, which is why the forward declarations above are
    // enough for this header.
    kalmora::orm::Lazy<TCariBase> FCari;
    TCKBTipi FFisTipi = ckbHepsi;
    // Means no side chosen yet: SetBorcAlacak then books zeros, and the service refuses to save
    // such a movement.
    TCKBHareketTipi FHareketTipi = ckbhHepsi;
    TStokFisTipi FOwnerStokFisTipi = sftHepsi;
    TResmiFaturaTipi FOwnerResmiFaturaTipi = rftipHepsi;
    bool FKapali = false;
    int FBankaPosNo = 0;
    double FBankaKomisyonOrani = 0;
    bool FTaksitIslemi = false;
    QDateTime FIslemTarihi = kalmora::orm::EmptyDateTime();
    // The empty value stands for no due date; the service stores the same value when none is
    // given.
    QDateTime FVadeTarihi = kalmora::orm::EmptyDateTime();
    double FTutar = 0;
    QString FAciklama;
    double FBorc = 0;
    double FAlacak = 0;
    double FFark = 0;
    // Both document links are mapped without cascade, so the documents live and die apart from the
    // movement.
    kalmora::orm::Lazy<TStokFis> FStokFisi;
    kalmora::orm::Lazy<TResmiFatura> FResmiFatura;
};
