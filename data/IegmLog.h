#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

// One row of an official price-list import with its result. Written once: no row version.
class TIegmLog : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TIegmLog> &m);

    QDateTime Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    QString Barkod1() const { return FBarkod1; }
    void SetBarkod1(const QString &aValue) { FBarkod1 = aValue; }
    QString Barkod2() const { return FBarkod2; }
    void SetBarkod2(const QString &aValue) { FBarkod2 = aValue; }
    QString Barkod3() const { return FBarkod3; }
    void SetBarkod3(const QString &aValue) { FBarkod3 = aValue; }
    QString Barkod4() const { return FBarkod4; }
    void SetBarkod4(const QString &aValue) { FBarkod4 = aValue; }
    QString Barkod5() const { return FBarkod5; }
    void SetBarkod5(const QString &aValue) { FBarkod5 = aValue; }
    QString Barkod6() const { return FBarkod6; }
    void SetBarkod6(const QString &aValue) { FBarkod6 = aValue; }
    QString Barkod7() const { return FBarkod7; }
    void SetBarkod7(const QString &aValue) { FBarkod7 = aValue; }
    QString Barkod8() const { return FBarkod8; }
    void SetBarkod8(const QString &aValue) { FBarkod8 = aValue; }
    QString Barkod9() const { return FBarkod9; }
    void SetBarkod9(const QString &aValue) { FBarkod9 = aValue; }
    QString Barkod10() const { return FBarkod10; }
    void SetBarkod10(const QString &aValue) { FBarkod10 = aValue; }
    QString UrunAdi() const { return FUrunAdi; }
    void SetUrunAdi(const QString &aValue) { FUrunAdi = aValue; }
    double IcAdedi() const { return FIcAdedi; }
    void SetIcAdedi(double aValue) { FIcAdedi = aValue; }
    QString MuadilGrupNo() const { return FMuadilGrupNo; }
    void SetMuadilGrupNo(const QString &aValue) { FMuadilGrupNo = aValue; }
    QString AtcKod() const { return FAtcKod; }
    void SetAtcKod(const QString &aValue) { FAtcKod = aValue; }
    QString AtcAciklama() const { return FAtcAciklama; }
    void SetAtcAciklama(const QString &aValue) { FAtcAciklama = aValue; }
    QString Ithal() const { return FIthal; }
    void SetIthal(const QString &aValue) { FIthal = aValue; }
    QString FirmaKod() const { return FFirmaKod; }
    void SetFirmaKod(const QString &aValue) { FFirmaKod = aValue; }
    QString FirmaAdi() const { return FFirmaAdi; }
    void SetFirmaAdi(const QString &aValue) { FFirmaAdi = aValue; }
    QString UrunGrubu() const { return FUrunGrubu; }
    void SetUrunGrubu(const QString &aValue) { FUrunGrubu = aValue; }
    int ReceteTipi() const { return FReceteTipi; }
    void SetReceteTipi(int aValue) { FReceteTipi = aValue; }
    double KdvOrani() const { return FKdvOrani; }
    void SetKdvOrani(double aValue) { FKdvOrani = aValue; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double KamuIndirim() const { return FKamuIndirim; }
    void SetKamuIndirim(double aValue) { FKamuIndirim = aValue; }
    QString KurumKodu() const { return FKurumKodu; }
    void SetKurumKodu(const QString &aValue) { FKurumKodu = aValue; }
    bool Iegm() const { return FIegm; }
    void SetIegm(bool aValue) { FIegm = aValue; }
    TIegmLogErrType HataKodu() const { return FHataKodu; }
    void SetHataKodu(TIegmLogErrType aValue) { FHataKodu = aValue; }
    QString HataAciklama() const { return FHataAciklama; }
    void SetHataAciklama(const QString &aValue) { FHataAciklama = aValue; }

private:
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    QString FBarkod1;
    QString FBarkod2;
    QString FBarkod3;
    QString FBarkod4;
    QString FBarkod5;
    QString FBarkod6;
    QString FBarkod7;
    QString FBarkod8;
    QString FBarkod9;
    QString FBarkod10;
    QString FUrunAdi;
    double FIcAdedi = 0;
    QString FMuadilGrupNo;
    QString FAtcKod;
    QString FAtcAciklama;
    QString FIthal;
    QString FFirmaKod;
    QString FFirmaAdi;
    QString FUrunGrubu;
    int FReceteTipi = 0;
    double FKdvOrani = 0;
    double FFiyat = 0;
    double FKamuIndirim = 0;
    QString FKurumKodu;
    bool FIegm = false;
    TIegmLogErrType FHataKodu = TIegmLogErrType(0);
    QString FHataAciklama;
};
