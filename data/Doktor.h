#pragma once

#include "data/CariBase.h"

#include <QByteArray>
#include <QString>

class TDoktorBrans;
class TDoktorOzelGrup1;
class TDoktorOzelGrup2;
class TDoktorOzelGrup3;
class TDoktorSaglikKurulus;
class TDoktorUnite;
class TIlce;
class TSehir;

// Doctor card.
class TDoktor : public TCariBase {
public:
    TDoktor() = default;
    TDoktor(const QString &aKod, const QString &aAdi, const QString &aSoyadi);

    static void Map(kalmora::orm::ClassMap<TDoktor> &m);

    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    QString Soyadi() const { return FSoyadi; }
    void SetSoyadi(const QString &aValue) { FSoyadi = aValue; }
    QString DiplomaNo() const { return FDiplomaNo; }
    void SetDiplomaNo(const QString &aValue) { FDiplomaNo = aValue; }
    QString SicilNo() const { return FSicilNo; }
    void SetSicilNo(const QString &aValue) { FSicilNo = aValue; }
    QString VergiDairesi() const { return FVergiDairesi; }
    void SetVergiDairesi(const QString &aValue) { FVergiDairesi = aValue; }
    QString VergiNo() const { return FVergiNo; }
    void SetVergiNo(const QString &aValue) { FVergiNo = aValue; }
    QString Adres1() const { return FAdres1; }
    void SetAdres1(const QString &aValue) { FAdres1 = aValue; }
    QString Adres2() const { return FAdres2; }
    void SetAdres2(const QString &aValue) { FAdres2 = aValue; }
    QString PostaKodu() const { return FPostaKodu; }
    void SetPostaKodu(const QString &aValue) { FPostaKodu = aValue; }
    QString Telefon1() const { return FTelefon1; }
    void SetTelefon1(const QString &aValue) { FTelefon1 = aValue; }
    QString Telefon2() const { return FTelefon2; }
    void SetTelefon2(const QString &aValue) { FTelefon2 = aValue; }
    QString Gsm() const { return FGsm; }
    void SetGsm(const QString &aValue) { FGsm = aValue; }
    QString Fax() const { return FFax; }
    void SetFax(const QString &aValue) { FFax = aValue; }
    QString Email() const { return FEmail; }
    void SetEmail(const QString &aValue) { FEmail = aValue; }
    QByteArray Notlar() const { return FNotlar; }
    void SetNotlar(const QByteArray &aValue) { FNotlar = aValue; }
    TSehir *Sehir() const;
    void SetSehir(TSehir *aValue);
    TIlce *Ilce() const;
    void SetIlce(TIlce *aValue);
    QByteArray Fotograf() const { return FFotograf.Get(); }
    void SetFotograf(const QByteArray &aValue) { FFotograf.Set(aValue); }
    TDoktorBrans *Brans() const;
    void SetBrans(TDoktorBrans *aValue);
    TDoktorUnite *Unite() const;
    void SetUnite(TDoktorUnite *aValue);
    TDoktorSaglikKurulus *SaglikKurulus() const;
    void SetSaglikKurulus(TDoktorSaglikKurulus *aValue);
    TDoktorOzelGrup1 *OzelGrup1() const;
    void SetOzelGrup1(TDoktorOzelGrup1 *aValue);
    TDoktorOzelGrup2 *OzelGrup2() const;
    void SetOzelGrup2(TDoktorOzelGrup2 *aValue);
    TDoktorOzelGrup3 *OzelGrup3() const;
    void SetOzelGrup3(TDoktorOzelGrup3 *aValue);
    double KrediLimiti() const { return FKrediLimiti; }
    void SetKrediLimiti(double aValue) { FKrediLimiti = aValue; }
    bool Veresiye() const { return FVeresiye; }
    void SetVeresiye(bool aValue) { FVeresiye = aValue; }

    // First name, one blank and surname.
    QString AdiSoyadi() const { return FAdi + QLatin1Char(' ') + FSoyadi; }

private:
    QString FAdi;
    QString FSoyadi;
    QString FDiplomaNo;
    QString FSicilNo;
    QString FVergiDairesi;
    QString FVergiNo;
    QString FAdres1;
    QString FAdres2;
    QString FPostaKodu;
    QString FTelefon1;
    QString FTelefon2;
    QString FGsm;
    QString FFax;
    QString FEmail;
    QByteArray FNotlar;
    kalmora::orm::Lazy<TSehir> FSehir;
    kalmora::orm::Lazy<TIlce> FIlce;
    kalmora::orm::LazyBlob FFotograf;
    kalmora::orm::Lazy<TDoktorBrans> FBrans;
    kalmora::orm::Lazy<TDoktorUnite> FUnite;
    kalmora::orm::Lazy<TDoktorSaglikKurulus> FSaglikKurulus;
    kalmora::orm::Lazy<TDoktorOzelGrup1> FOzelGrup1;
    kalmora::orm::Lazy<TDoktorOzelGrup2> FOzelGrup2;
    kalmora::orm::Lazy<TDoktorOzelGrup3> FOzelGrup3;
    double FKrediLimiti = 0;
    bool FVeresiye = false;
};
