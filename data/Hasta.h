#pragma once

#include "common/ApplicationConsts.h"
#include "data/CariBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class THastaOzelGrup1;
class THastaOzelGrup2;
class THastaOzelGrup3;
class TIlce;
class TKurum;
class TSehir;

// Patient card.
class THasta : public TCariBase {
public:
    THasta() = default;
    THasta(const QString &aKod, const QString &aAdi, const QString &aSoyadi);
    explicit THasta(TKurum *aKurum);

    static void Map(kalmora::orm::ClassMap<THasta> &m);

    QString TcKimlikNo() const { return FTcKimlikNo; }
    void SetTcKimlikNo(const QString &aValue) { FTcKimlikNo = aValue; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    QString Soyadi() const { return FSoyadi; }
    void SetSoyadi(const QString &aValue) { FSoyadi = aValue; }
    bool RapIlacBitTar() const { return FRapIlacBitTar; }
    void SetRapIlacBitTar(bool aValue) { FRapIlacBitTar = aValue; }
    QDateTime DogumTarihi() const { return FDogumTarihi; }
    void SetDogumTarihi(const QDateTime &aValue) { FDogumTarihi = aValue; }
    QDateTime EvlilikTarihi() const { return FEvlilikTarihi; }
    void SetEvlilikTarihi(const QDateTime &aValue) { FEvlilikTarihi = aValue; }
    QDateTime OzelTarih() const { return FOzelTarih; }
    void SetOzelTarih(const QDateTime &aValue) { FOzelTarih = aValue; }
    QString VergiDairesi() const { return FVergiDairesi; }
    void SetVergiDairesi(const QString &aValue) { FVergiDairesi = aValue; }
    QString VergiNo() const { return FVergiNo; }
    void SetVergiNo(const QString &aValue) { FVergiNo = aValue; }
    QString Adres1() const { return FAdres1; }
    void SetAdres1(const QString &aValue) { FAdres1 = aValue; }
    QString Adres2() const { return FAdres2; }
    void SetAdres2(const QString &aValue) { FAdres2 = aValue; }
    QString Postakodu() const { return FPostakodu; }
    void SetPostakodu(const QString &aValue) { FPostakodu = aValue; }
    QString Gsm() const { return FGsm; }
    void SetGsm(const QString &aValue) { FGsm = aValue; }
    QString Gsm2() const { return FGsm2; }
    void SetGsm2(const QString &aValue) { FGsm2 = aValue; }
    QString Telefon1() const { return FTelefon1; }
    void SetTelefon1(const QString &aValue) { FTelefon1 = aValue; }
    QString Telefon2() const { return FTelefon2; }
    void SetTelefon2(const QString &aValue) { FTelefon2 = aValue; }
    TRecHastaTipi HastaTipi() const { return FHastaTipi; }
    void SetHastaTipi(TRecHastaTipi aValue) { FHastaTipi = aValue; }
    QString SicilNo() const { return FSicilNo; }
    void SetSicilNo(const QString &aValue) { FSicilNo = aValue; }
    TSehir *Sehir() const;
    void SetSehir(TSehir *aValue);
    TIlce *Ilce() const;
    void SetIlce(TIlce *aValue);
    QByteArray TeslimTc() const { return FTeslimTc; }
    void SetTeslimTc(const QByteArray &aValue) { FTeslimTc = aValue; }
    QByteArray EReceteNo() const { return FEReceteNo; }
    void SetEReceteNo(const QByteArray &aValue) { FEReceteNo = aValue; }
    QByteArray Notlar() const { return FNotlar; }
    void SetNotlar(const QByteArray &aValue) { FNotlar = aValue; }
    QByteArray Fotograf() const { return FFotograf.Get(); }
    void SetFotograf(const QByteArray &aValue) { FFotograf.Set(aValue); }
    TKurum *Kurum() const;
    void SetKurum(TKurum *aValue);
    THasta *AileReisi() const;
    void SetAileReisi(THasta *aValue);
    THastaOzelGrup1 *OzelGrup1() const;
    void SetOzelGrup1(THastaOzelGrup1 *aValue);
    THastaOzelGrup2 *OzelGrup2() const;
    void SetOzelGrup2(THastaOzelGrup2 *aValue);
    THastaOzelGrup3 *OzelGrup3() const;
    void SetOzelGrup3(THastaOzelGrup3 *aValue);
    double KrediLimiti() const { return FKrediLimiti; }
    void SetKrediLimiti(double aValue) { FKrediLimiti = aValue; }
    bool Veresiye() const { return FVeresiye; }
    void SetVeresiye(bool aValue) { FVeresiye = aValue; }
    QString Unvani() const { return FUnvani; }
    void SetUnvani(const QString &aValue) { FUnvani = aValue; }
    QString Email() const { return FEmail; }
    void SetEmail(const QString &aValue) { FEmail = aValue; }

    // First name, one blank and surname.
    QString AdiSoyadi() const { return FAdi + QLatin1Char(' ') + FSoyadi; }

private:
    QString FTcKimlikNo;
    QString FAdi;
    QString FSoyadi;
    bool FRapIlacBitTar = false;
    QDateTime FDogumTarihi = kalmora::orm::EmptyDateTime();
    QDateTime FEvlilikTarihi = kalmora::orm::EmptyDateTime();
    QDateTime FOzelTarih = kalmora::orm::EmptyDateTime();
    QString FVergiDairesi;
    QString FVergiNo;
    QString FAdres1;
    QString FAdres2;
    QString FPostakodu;
    QString FGsm;
    QString FGsm2;
    QString FTelefon1;
    QString FTelefon2;
    TRecHastaTipi FHastaTipi = TRecHastaTipi(0);
    QString FSicilNo;
    kalmora::orm::Lazy<TSehir> FSehir;
    kalmora::orm::Lazy<TIlce> FIlce;
    QByteArray FTeslimTc;
    QByteArray FEReceteNo;
    QByteArray FNotlar;
    kalmora::orm::LazyBlob FFotograf;
    kalmora::orm::Lazy<TKurum> FKurum;
    kalmora::orm::Lazy<THasta> FAileReisi;
    kalmora::orm::Lazy<THastaOzelGrup1> FOzelGrup1;
    kalmora::orm::Lazy<THastaOzelGrup2> FOzelGrup2;
    kalmora::orm::Lazy<THastaOzelGrup3> FOzelGrup3;
    double FKrediLimiti = 0;
    bool FVeresiye = false;
    QString FUnvani;
    QString FEmail;
};
