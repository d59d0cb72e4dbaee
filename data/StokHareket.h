/*
 * Holds one stock movement as plain stored values plus references to its product, document and
 * shelf. The setters store what they are given and do nothing more: no amount, rate or quantity is
 * worked out from another, so the code that fills a line must keep related values in step. Map
 * links the private fields to the ORM, and callers reach them through the accessors. Numbers start
 * at 0, flags at false and dates at the ORM's empty value, so a line is well defined before
 * anything is set.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

// Forward declarations are enough for pointers and for naming the types in the Lazy and List
// members. A file that uses the objects behind the accessors includes their own headers.
class TSeriMiadHareket;
class TStok;
class TStokFis;
class TStokRaf;

// One line of a stock document: one row of stock movement. A temporary line
// (a sale waiting for the cash register) does not count in quantity on hand.
class TStokHareket : public TEntityBase {
public:
    // Leaves every field at the initializer given below, so both types hold their Hepsi values and
    // no reference has been set.
    TStokHareket();
    // Takes the document's date as the movement date.
    TStokHareket(TStokFis *aStokFisi, TStok *aStok, TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi);
    // Copies nothing from the document.
    TStokHareket(TStokFis *aStokFisi, TStok *aStok, TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi,
                 double aMiktar, double aFiyat);

    // Static because it describes the class and not one line. As a member it can name the private
    // fields directly.
    static void Map(kalmora::orm::ClassMap<TStokHareket> &m);

    // There is no setter: the field is mapped as the ORM's version and application code only reads
    // it.
    int RowVersion() const { return FRowVersion; }
    // Stored on the line itself and not read through StokFisi(), so changing the document's type
    // leaves this value as it was.
    TStokFisTipi FisTipi() const { return FFisTipi; }
    void SetFisTipi(TStokFisTipi aValue) { FFisTipi = aValue; }
    TStokHareketTipi HareketTipi() const { return FHareketTipi; }
    void SetHareketTipi(TStokHareketTipi aValue) { FHareketTipi = aValue; }
    // Returns a reference into the line: it shows later changes and must not outlive the entity.
    // Copy the value if it has to be kept. The QString getters work the same way.
    const QDateTime &IslemTarihi() const { return FIslemTarihi; }
    void SetIslemTarihi(const QDateTime &aValue) { FIslemTarihi = aValue; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    // A second product reference, independent of Stok(). Setting one does not set the other, and
    // the constructors fill only Stok().
    TStok *RecYazilanStok() const;
    void SetRecYazilanStok(TStok *aValue);
    TStokFis *StokFisi() const;
    void SetStokFisi(TStokFis *aValue);
    double Miktar() const { return FMiktar; }
    // Changes the quantity alone. After SetMiktar(3) on a line with Fiyat 10, Tutar is still what
    // it was, not 30.
    void SetMiktar(double aValue) { FMiktar = aValue; }
    double Fiyat() const { return FFiyat; }
    // The price fields are separate stored values; setting this one does not adjust BrutFiyat,
    // DepocuFiyat, KurumFiyat or IndirimliFiyat.
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double BrutFiyat() const { return FBrutFiyat; }
    void SetBrutFiyat(double aValue) { FBrutFiyat = aValue; }
    double DepocuFiyat() const { return FDepocuFiyat; }
    void SetDepocuFiyat(double aValue) { FDepocuFiyat = aValue; }
    double KurumFiyat() const { return FKurumFiyat; }
    void SetKurumFiyat(double aValue) { FKurumFiyat = aValue; }
    double IndirimliFiyat() const { return FIndirimliFiyat; }
    void SetIndirimliFiyat(double aValue) { FIndirimliFiyat = aValue; }
    double MalFazlasi() const { return FMalFazlasi; }
    void SetMalFazlasi(double aValue) { FMalFazlasi = aValue; }
    double KdvOrani() const { return FKdvOrani; }
    // Rate, base and amount are three stored values. A new rate leaves KdvMatrahi and KdvTutari
    // alone, so the caller updates them together.
    void SetKdvOrani(double aValue) { FKdvOrani = aValue; }
    double KdvMatrahi() const { return FKdvMatrahi; }
    void SetKdvMatrahi(double aValue) { FKdvMatrahi = aValue; }
    double KdvTutari() const { return FKdvTutari; }
    void SetKdvTutari(double aValue) { FKdvTutari = aValue; }
    double EczaciKari() const { return FEczaciKari; }
    void SetEczaciKari(double aValue) { FEczaciKari = aValue; }
    // From here to 15, each discount is a pair: IskontoN and IskontoTutarN. Neither is derived
    // from the other, and neither setter touches Tutar. The numbers are part of the method names,
    // so code that loops over the discounts needs its own way from an index to a method.
    double Iskonto1() const { return FIskonto1; }
    void SetIskonto1(double aValue) { FIskonto1 = aValue; }
    double IskontoTutar1() const { return FIskontoTutar1; }
    void SetIskontoTutar1(double aValue) { FIskontoTutar1 = aValue; }
    double Iskonto2() const { return FIskonto2; }
    void SetIskonto2(double aValue) { FIskonto2 = aValue; }
    double IskontoTutar2() const { return FIskontoTutar2; }
    void SetIskontoTutar2(double aValue) { FIskontoTutar2 = aValue; }
    double Iskonto3() const { return FIskonto3; }
    void SetIskonto3(double aValue) { FIskonto3 = aValue; }
    double IskontoTutar3() const { return FIskontoTutar3; }
    void SetIskontoTutar3(double aValue) { FIskontoTutar3 = aValue; }
    double Iskonto4() const { return FIskonto4; }
    void SetIskonto4(double aValue) { FIskonto4 = aValue; }
    double IskontoTutar4() const { return FIskontoTutar4; }
    void SetIskontoTutar4(double aValue) { FIskontoTutar4 = aValue; }
    double Iskonto5() const { return FIskonto5; }
    void SetIskonto5(double aValue) { FIskonto5 = aValue; }
    double IskontoTutar5() const { return FIskontoTutar5; }
    void SetIskontoTutar5(double aValue) { FIskontoTutar5 = aValue; }
    double Iskonto6() const { return FIskonto6; }
    void SetIskonto6(double aValue) { FIskonto6 = aValue; }
    double IskontoTutar6() const { return FIskontoTutar6; }
    void SetIskontoTutar6(double aValue) { FIskontoTutar6 = aValue; }
    double Iskonto7() const { return FIskonto7; }
    void SetIskonto7(double aValue) { FIskonto7 = aValue; }
    double IskontoTutar7() const { return FIskontoTutar7; }
    void SetIskontoTutar7(double aValue) { FIskontoTutar7 = aValue; }
    double Iskonto8() const { return FIskonto8; }
    void SetIskonto8(double aValue) { FIskonto8 = aValue; }
    double IskontoTutar8() const { return FIskontoTutar8; }
    void SetIskontoTutar8(double aValue) { FIskontoTutar8 = aValue; }
    double Iskonto9() const { return FIskonto9; }
    void SetIskonto9(double aValue) { FIskonto9 = aValue; }
    double IskontoTutar9() const { return FIskontoTutar9; }
    void SetIskontoTutar9(double aValue) { FIskontoTutar9 = aValue; }
    double Iskonto10() const { return FIskonto10; }
    void SetIskonto10(double aValue) { FIskonto10 = aValue; }
    double IskontoTutar10() const { return FIskontoTutar10; }
    void SetIskontoTutar10(double aValue) { FIskontoTutar10 = aValue; }
    double Iskonto11() const { return FIskonto11; }
    void SetIskonto11(double aValue) { FIskonto11 = aValue; }
    double IskontoTutar11() const { return FIskontoTutar11; }
    void SetIskontoTutar11(double aValue) { FIskontoTutar11 = aValue; }
    double Iskonto12() const { return FIskonto12; }
    void SetIskonto12(double aValue) { FIskonto12 = aValue; }
    double IskontoTutar12() const { return FIskontoTutar12; }
    void SetIskontoTutar12(double aValue) { FIskontoTutar12 = aValue; }
    double Iskonto13() const { return FIskonto13; }
    void SetIskonto13(double aValue) { FIskonto13 = aValue; }
    double IskontoTutar13() const { return FIskontoTutar13; }
    void SetIskontoTutar13(double aValue) { FIskontoTutar13 = aValue; }
    double Iskonto14() const { return FIskonto14; }
    void SetIskonto14(double aValue) { FIskonto14 = aValue; }
    double IskontoTutar14() const { return FIskontoTutar14; }
    void SetIskontoTutar14(double aValue) { FIskontoTutar14 = aValue; }
    double Iskonto15() const { return FIskonto15; }
    void SetIskonto15(double aValue) { FIskonto15 = aValue; }
    double IskontoTutar15() const { return FIskontoTutar15; }
    void SetIskontoTutar15(double aValue) { FIskontoTutar15 = aValue; }
    // Kept apart from the line's own fifteen discounts, and there is no matching rate beside these
    // two amounts.
    double FisIskontoTutar1() const { return FFisIskontoTutar1; }
    void SetFisIskontoTutar1(double aValue) { FFisIskontoTutar1 = aValue; }
    double FisIskontoTutar2() const { return FFisIskontoTutar2; }
    void SetFisIskontoTutar2(double aValue) { FFisIskontoTutar2 = aValue; }
    double Tutar() const { return FTutar; }
    // Stored as given: neither discounts nor tax are applied here, so it must be set again
    // whenever a value it was worked out from changes.
    void SetTutar(double aValue) { FTutar = aValue; }
    // Giren and Cikan are set independently of Miktar and of HareketTipi. Changing the quantity or
    // type of a line therefore calls for setting these as well.
    double Giren() const { return FGiren; }
    void SetGiren(double aValue) { FGiren = aValue; }
    double Cikan() const { return FCikan; }
    void SetCikan(double aValue) { FCikan = aValue; }
    double Fark() const { return FFark; }
    // Not computed as a difference of other fields; it holds whatever was last set.
    void SetFark(double aValue) { FFark = aValue; }
    double KullanimMiktar() const { return FKullanimMiktar; }
    void SetKullanimMiktar(double aValue) { FKullanimMiktar = aValue; }
    double KullanimDozu() const { return FKullanimDozu; }
    void SetKullanimDozu(double aValue) { FKullanimDozu = aValue; }
    double PeriyotSayisi() const { return FPeriyotSayisi; }
    void SetPeriyotSayisi(double aValue) { FPeriyotSayisi = aValue; }
    TPeriyot Periyot() const { return FPeriyot; }
    void SetPeriyot(TPeriyot aValue) { FPeriyot = aValue; }
    // This is text, while KullanimDozu is a number. The class does not convert between them, so
    // filling one leaves the other unchanged.
    const QString &MajKullanimDozu() const { return FMajKullanimDozu; }
    void SetMajKullanimDozu(const QString &aValue) { FMajKullanimDozu = aValue; }
    // Goes with RecYazilanStok() as its own quantity; it does not fall back to Miktar and is 0
    // until set.
    double RecYazilanMiktar() const { return FRecYazilanMiktar; }
    void SetRecYazilanMiktar(double aValue) { FRecYazilanMiktar = aValue; }
    const QString &StokSeriNo() const { return FStokSeriNo; }
    void SetStokSeriNo(const QString &aValue) { FStokSeriNo = aValue; }
    double FiyatFarki() const { return FFiyatFarki; }
    void SetFiyatFarki(double aValue) { FFiyatFarki = aValue; }
    bool RaporluIlac() const { return FRaporluIlac; }
    // The flag and RaporKodu are independent: clearing the flag does not clear the code.
    void SetRaporluIlac(bool aValue) { FRaporluIlac = aValue; }
    const QString &RaporKodu() const { return FRaporKodu; }
    void SetRaporKodu(const QString &aValue) { FRaporKodu = aValue; }
    const QString &Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &aValue) { FAciklama = aValue; }
    const QDateTime &IlacBitimTarihi() const { return FIlacBitimTarihi; }
    void SetIlacBitimTarihi(const QDateTime &aValue) { FIlacBitimTarihi = aValue; }
    double EczIskontoOrani() const { return FEczIskontoOrani; }
    void SetEczIskontoOrani(double aValue) { FEczIskontoOrani = aValue; }
    double IlacKatPayiOrani() const { return FIlacKatPayiOrani; }
    void SetIlacKatPayiOrani(double aValue) { FIlacKatPayiOrani = aValue; }
    // Reads FEczIskontoToplam: field and accessor differ in name here and in the IlacKatPayi pair
    // below. Map uses the accessor's name, so that is the one to use for the property.
    double EczIskontoTutari() const { return FEczIskontoToplam; }
    void SetEczIskontoTutari(double aValue) { FEczIskontoToplam = aValue; }
    double IlacKatPayiTutari() const { return FIlacKatPayiToplam; }
    void SetIlacKatPayiTutari(double aValue) { FIlacKatPayiToplam = aValue; }
    bool Gecici() const { return FGecici; }
    // Switches only the flag. Giren, Cikan and Miktar keep their values, so the class itself does
    // not take a temporary line out of any sum.
    void SetGecici(bool aValue) { FGecici = aValue; }
    TStokRaf *StokRafi() const;
    void SetStokRafi(TStokRaf *aValue);
    // Hands out the list itself, so callers change the line's own collection in place. The method
    // is not const and cannot be called on a const line.
    kalmora::orm::List<TSeriMiadHareket> &SeriMiadHareketleri() { return FSeriMiadHareketleri; }

private:
    int FRowVersion = 0;
    // These initializers apply wherever a constructor does not name the field. The constructors
    // list types, quantity and price in the order declared here, which is the order C++
    // initializes them in; keep the two alike when moving fields.
    TStokFisTipi FFisTipi = sftHepsi;
    TStokHareketTipi FHareketTipi = shrtHepsi;
    // Starts at the ORM's own empty value and not as a default-built QDateTime, so a test for "no
    // date" should use EmptyDateTime().
    QDateTime FIslemTarihi = kalmora::orm::EmptyDateTime();
    // References are held in a Lazy wrapper and reached only through Get and Set in the source
    // file, which lets this header do without the full entity types.
    kalmora::orm::Lazy<TStok> FStok;
    kalmora::orm::Lazy<TStok> FRecYazilanStok;
    kalmora::orm::Lazy<TStokFis> FStokFisi;
    // Quantities and amounts are double, so decimal fractions are not exact: 0.1 + 0.2 is not
    // equal to 0.3. Compare sums with a tolerance or after rounding.
    double FMiktar = 0;
    double FFiyat = 0;
    double FBrutFiyat = 0;
    double FDepocuFiyat = 0;
    double FKurumFiyat = 0;
    double FIndirimliFiyat = 0;
    double FMalFazlasi = 0;
    double FKdvOrani = 0;
    double FKdvMatrahi = 0;
    double FKdvTutari = 0;
    double FEczaciKari = 0;
    // Separate members and not an array, because Map registers one named field at a time. A
    // further pair would need two fields, four accessors and two mapping lines.
    double FIskonto1 = 0;
    double FIskontoTutar1 = 0;
    double FIskonto2 = 0;
    double FIskontoTutar2 = 0;
    double FIskonto3 = 0;
    double FIskontoTutar3 = 0;
    double FIskonto4 = 0;
    double FIskontoTutar4 = 0;
    double FIskonto5 = 0;
    double FIskontoTutar5 = 0;
    double FIskonto6 = 0;
    double FIskontoTutar6 = 0;
    double FIskonto7 = 0;
    double FIskontoTutar7 = 0;
    double FIskonto8 = 0;
    double FIskontoTutar8 = 0;
    double FIskonto9 = 0;
    double FIskontoTutar9 = 0;
    double FIskonto10 = 0;
    double FIskontoTutar10 = 0;
    double FIskonto11 = 0;
    double FIskontoTutar11 = 0;
    double FIskonto12 = 0;
    double FIskontoTutar12 = 0;
    double FIskonto13 = 0;
    double FIskontoTutar13 = 0;
    double FIskonto14 = 0;
    double FIskontoTutar14 = 0;
    double FIskonto15 = 0;
    double FIskontoTutar15 = 0;
    double FFisIskontoTutar1 = 0;
    double FFisIskontoTutar2 = 0;
    double FTutar = 0;
    double FGiren = 0;
    double FCikan = 0;
    double FFark = 0;
    double FKullanimMiktar = 0;
    double FKullanimDozu = 0;
    double FPeriyotSayisi = 0;
    // Holds pryHepsi until set, whatever PeriyotSayisi says; the two are not checked against each
    // other.
    TPeriyot FPeriyot = pryHepsi;
    QString FMajKullanimDozu;
    double FRecYazilanMiktar = 0;
    QString FStokSeriNo;
    double FFiyatFarki = 0;
    bool FRaporluIlac = false;
    QString FRaporKodu;
    QString FAciklama;
    // Empty until set. It is not calculated from the quantity, dose and period fields above.
    QDateTime FIlacBitimTarihi = kalmora::orm::EmptyDateTime();
    double FEczIskontoOrani = 0;
    double FIlacKatPayiOrani = 0;
    double FEczIskontoToplam = 0;
    double FIlacKatPayiToplam = 0;
    // False by default, so a line is an ordinary one unless the caller marks it as temporary.
    bool FGecici = false;
    kalmora::orm::Lazy<TStokRaf> FStokRafi;
    // The other end of the link is the property named in Map, on TSeriMiadHareket.
    kalmora::orm::List<TSeriMiadHareket> FSeriMiadHareketleri;
};
