/*
 * Holds the details of an account on top of the code and state kept by TCariBase: contact data,
 * trading terms, personal dates, notes, a photo, branches and links to other records. Plain values
 * are read and written inline, without checks; the rules on them are attached in Map. Linked
 * records, the photo and the branches sit in ORM holders instead of plain members.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/CariBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Forward declarations are enough for the pointers and holders below; code that uses the linked
// objects must include their own headers.
class TCariOzelGrup1;
class TCariOzelGrup2;
class TCariOzelGrup3;
class TCariSube;
class TIlce;
class TSehir;

// Current account: wholesalers, other pharmacies, expense accounts, customers.
class TCari : public TCariBase {
public:
    // Needed because the second constructor would otherwise suppress the implicit default one; it
    // leaves every field at its initializer.
    TCari() = default;
    // Takes the code first and passes it to the base class; the remaining arguments fill fields of
    // this class.
    TCari(const QString &aKod, const QString &aHesapUnvani, const QString &aYetkili, const QString &aGlnNo,
          TCariHesapTipi aHesapTipi);

    // Describes the class to the ORM. A field added below is not stored until it is registered in
    // this method too.
    static void Map(kalmora::orm::ClassMap<TCari> &m);

    TCariHesapTipi HesapTipi() const { return FHesapTipi; }
    void SetHesapTipi(TCariHesapTipi aValue) { FHesapTipi = aValue; }
    QString HesapUnvani() const { return FHesapUnvani; }
    // Accepts an empty or duplicate title as it is; the required and unique rules are declared in
    // Map and don't run in the setter.
    void SetHesapUnvani(const QString &aValue) { FHesapUnvani = aValue; }
    QString Yetkili() const { return FYetkili; }
    void SetYetkili(const QString &aValue) { FYetkili = aValue; }
    double KrediLimiti() const { return FKrediLimiti; }
    // Stored as given: neither the sign nor the relation to Veresiye is checked here.
    void SetKrediLimiti(double aValue) { FKrediLimiti = aValue; }
    double Iskonto() const { return FIskonto; }
    void SetIskonto(double aValue) { FIskonto = aValue; }
    bool Veresiye() const { return FVeresiye; }
    void SetVeresiye(bool aValue) { FVeresiye = aValue; }
    QString VergiDairesi() const { return FVergiDairesi; }
    void SetVergiDairesi(const QString &aValue) { FVergiDairesi = aValue; }
    QString VergiNosu() const { return FVergiNosu; }
    void SetVergiNosu(const QString &aValue) { FVergiNosu = aValue; }
    QString Adres1() const { return FAdres1; }
    void SetAdres1(const QString &aValue) { FAdres1 = aValue; }
    QString Adres2() const { return FAdres2; }
    void SetAdres2(const QString &aValue) { FAdres2 = aValue; }
    QString Postakodu() const { return FPostakodu; }
    void SetPostakodu(const QString &aValue) { FPostakodu = aValue; }
    QString Telefon1() const { return FTelefon1; }
    void SetTelefon1(const QString &aValue) { FTelefon1 = aValue; }
    QString Telefon2() const { return FTelefon2; }
    void SetTelefon2(const QString &aValue) { FTelefon2 = aValue; }
    QString Fax() const { return FFax; }
    void SetFax(const QString &aValue) { FFax = aValue; }
    QString Email() const { return FEmail; }
    void SetEmail(const QString &aValue) { FEmail = aValue; }
    QString Web() const { return FWeb; }
    void SetWeb(const QString &aValue) { FWeb = aValue; }
    QDateTime DevirTarihi() const { return FDevirTarihi; }
    void SetDevirTarihi(const QDateTime &aValue) { FDevirTarihi = aValue; }
    QString Gsm() const { return FGsm; }
    void SetGsm(const QString &aValue) { FGsm = aValue; }
    // May hold EmptyDateTime() when no date was given, so check for that before showing it or
    // calculating with it. The next two dates behave alike.
    QDateTime DogumTarihi() const { return FDogumTarihi; }
    void SetDogumTarihi(const QDateTime &aValue) { FDogumTarihi = aValue; }
    QDateTime EvlilikTarihi() const { return FEvlilikTarihi; }
    void SetEvlilikTarihi(const QDateTime &aValue) { FEvlilikTarihi = aValue; }
    QDateTime OzelTarih() const { return FOzelTarih; }
    void SetOzelTarih(const QDateTime &aValue) { FOzelTarih = aValue; }
    QString GlnNo() const { return FGlnNo; }
    // Doesn't enforce the 13-character rule that Map attaches to this field.
    void SetGlnNo(const QString &aValue) { FGlnNo = aValue; }
    bool MalFazlasiKDVAlinsin() const { return FMalFazlasiKDVAlinsin; }
    void SetMalFazlasiKDVAlinsin(bool aValue) { FMalFazlasiKDVAlinsin = aValue; }
    // Raw bytes, not text: the encoding is left to whoever writes and reads them, so don't treat
    // the value as a QString.
    QByteArray Notlar() const { return FNotlar; }
    void SetNotlar(const QByteArray &aValue) { FNotlar = aValue; }
    bool EskiTakaslarUzlasildi() const { return FEskiTakaslarUzlasildi; }
    void SetEskiTakaslarUzlasildi(bool aValue) { FEskiTakaslarUzlasildi = aValue; }
    QString UtsKurumKodu() const { return FUtsKurumKodu; }
    void SetUtsKurumKodu(const QString &aValue) { FUtsKurumKodu = aValue; }
    // Returns a raw pointer out of the Lazy holder. Defined in the source file, like the other
    // linked records' accessors, since TSehir is incomplete here.
    TSehir *Sehir() const;
    void SetSehir(TSehir *aValue);
    TIlce *Ilce() const;
    void SetIlce(TIlce *aValue);
    // Defined inline, unlike the accessors of the linked records, because the blob holder depends
    // on no forward-declared type.
    QByteArray Fotograf() const { return FFotograf.Get(); }
    void SetFotograf(const QByteArray &aValue) { FFotograf.Set(aValue); }
    // Returns the list itself by reference, not a copy, so what a caller adds or removes changes
    // this account's own branches. There is no setter for replacing the list.
    kalmora::orm::List<TCariSube> &Subeler() { return FSubeler; }
    TCariOzelGrup1 *OzelGrup1() const;
    void SetOzelGrup1(TCariOzelGrup1 *aValue);
    TCariOzelGrup2 *OzelGrup2() const;
    void SetOzelGrup2(TCariOzelGrup2 *aValue);
    TCariOzelGrup3 *OzelGrup3() const;
    void SetOzelGrup3(TCariOzelGrup3 *aValue);

private:
    // The cast from 0 gives a new object a defined type value until a constructor argument, a
    // setter or loading replaces it.
    TCariHesapTipi FHesapTipi = TCariHesapTipi(0);
    QString FHesapUnvani;
    QString FYetkili;
    // Plain numbers and flags have no initial value of their own in C++, so these initializers
    // keep a new account from carrying random values.
    double FKrediLimiti = 0;
    double FIskonto = 0;
    bool FVeresiye = false;
    QString FVergiDairesi;
    QString FVergiNosu;
    QString FAdres1;
    QString FAdres2;
    QString FPostakodu;
    QString FTelefon1;
    QString FTelefon2;
    QString FFax;
    QString FEmail;
    QString FWeb;
    // Dates start from the ORM's empty value and not from a default-constructed QDateTime; a new
    // date field should do the same.
    QDateTime FDevirTarihi = kalmora::orm::EmptyDateTime();
    QString FGsm;
    QDateTime FDogumTarihi = kalmora::orm::EmptyDateTime();
    QDateTime FEvlilikTarihi = kalmora::orm::EmptyDateTime();
    QDateTime FOzelTarih = kalmora::orm::EmptyDateTime();
    QString FGlnNo;
    bool FMalFazlasiKDVAlinsin = false;
    QByteArray FNotlar;
    bool FEskiTakaslarUzlasildi = false;
    QString FUtsKurumKodu;
    // Links to single records are held through Lazy rather than as plain pointers, so read and set
    // them with Get and Set.
    kalmora::orm::Lazy<TSehir> FSehir;
    kalmora::orm::Lazy<TIlce> FIlce;
    // Kept in a holder of its own, while FNotlar, also a byte array, is a plain member read
    // together with the other values.
    kalmora::orm::LazyBlob FFotograf;
    // The other end of the link is the member named in Map's ORM_LIST call.
    kalmora::orm::List<TCariSube> FSubeler;
    kalmora::orm::Lazy<TCariOzelGrup1> FOzelGrup1;
    kalmora::orm::Lazy<TCariOzelGrup2> FOzelGrup2;
    kalmora::orm::Lazy<TCariOzelGrup3> FOzelGrup3;
};
