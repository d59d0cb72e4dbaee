#pragma once

// The records of an issued invoice that other windows and channels build:
// a line handed to the issued-invoice window (prescription, retail sale,
// owed drug, swap), a whole invoice from a channel (SGK and medical-supply
// transfers), and the rows of its lists and printout.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QString>

// One line of an issued invoice.
struct TResmiFaturaHareketDto {
    TResmiFaturaHareketDto() = default;
    TResmiFaturaHareketDto(QString aTransientId, QString aAciklama, double aMiktar, double aKdvOrani, double aFiyat,
                           double aKDVsizTutar, double aTutar, QString aNotlar)
        : TransientId(std::move(aTransientId)), Aciklama(std::move(aAciklama)), Miktar(aMiktar),
          KdvOrani(aKdvOrani), Fiyat(aFiyat), KDVsizTutar(aKDVsizTutar), Tutar(aTutar), Notlar(std::move(aNotlar))
    {
    }

    int Id = 0;
    QString TransientId;
    int StokId = 0;
    QString Aciklama;
    double Miktar = 0;
    double KdvOrani = 0;
    double Fiyat = 0;
    double KDVsizTutar = 0;
    double Tutar = 0;
    QString Notlar;
    double IskontoTutar1 = 0;
    double IskontoTutar2 = 0;
    double KDVTutar = 0;
    double KDVTenzili = 0;
    double EczaciKari = 0;
};

// A whole invoice delivered by a channel; it carries no lines.
struct TResmiFaturaDto {
    QDateTime Tarih;
    QString SeriNo;
    int No = 0;
    TResmiFaturaTipi FisTipi = rftipKurum;
    TResmiFaturaKurumTipi KurumTipi = rfktipSgk;
    int ReceteSayisi = 0;
    double HizmetBedeli = 0;
    double HizmetBedeliKDV = 0;
    double HizmetBedeliKdv20 = 0;
    double HizmetBedeliTutar20 = 0;
    double KDVTutar = 0;
    double KDVTutar18 = 0;
    double KDVTutar10 = 0;
    double KDVTutar20 = 0;
    double ToplamTutar = 0;
    double NetTutar = 0;
    int CariId = 0;
    QString DokumNo;
    TEBelgeTipi EBelgeTipi = ebtEFatura;
    TEBelgeGonderimSekli EBelgeGonderimSekli = bgsElektronik;
    bool EBelgeGonderildi = false;
    QString EBelgeUUID;
    QString SgkFaturaNo;
    QString SgkFaturaGrubu;
    QString SgkDonemBilgisi;
    double SgkRecKatPayiElden = 0;
    double SgkRecKatPayiMaastan = 0;
    double SgkEczIndirimTutar = 0;
    double SgkIlacKatPayi = 0;
    double SgkKdvTutar8 = 0;
    double SgkKdvTutar10 = 0;
    double SgkKdvTutar18 = 0;
    double SgkKdvTutar20 = 0;
    double SgkMuayeneKatElden = 0;
    double SgkMuayeneKatMaastan = 0;
    double SgkOdenecekTutar = 0;
    double SgkOdenecekTutar8 = 0;
    double SgkOdenecekTutar10 = 0;
    double SgkOdenecekTutar18 = 0;
    double SgkOdenecekTutar20 = 0;
    double SgkToplamOdenecekTutar = 0;
    QString Aciklama;
    QString Notlar;
};

// A row of the invoice selection dialog.
struct TResmiFaturaSecDto {
    TResmiFaturaSecDto() = default;
    TResmiFaturaSecDto(QString aTransientId, QString aUnvani, QDateTime aTarihi, QString aFaturaNo, double aTutar)
        : TransientId(std::move(aTransientId)), Unvani(std::move(aUnvani)), Tarihi(std::move(aTarihi)),
          FaturaNo(std::move(aFaturaNo)), Tutar(aTutar)
    {
    }
    int Id = 0;
    QString TransientId;
    QString Unvani;
    QDateTime Tarihi;
    QString FaturaNo;
    QString Donem;
    double Tutar = 0;
    bool Gonderildi = false;
    bool IsIptal = false;
};

// One printed line with its invoice's header.
struct TResmiFaturaBasimDto {
    int No = 0;
    int Id = 0;
    QString TransientId;
    QString Unvani;
    QString Adres1;
    QString Adres2;
    QString Ilce;
    QString Sehir;
    QDateTime Tarihi;
    QString FaturaNo;
    QString VergiDairesi;
    QString VergiNo;
    double Tutar = 0;
    QString NetTutarYaziyla;
    int HarId = 0;
    QString HarTransientId;
    int HarStokId = 0;
    QString HarAciklama;
    double HarMiktar = 0;
    double HarMalFazlasi = 0;
    double HarEczaciKari = 0;
    double HarKdvOrani = 0;
    double HarFiyat = 0;
    double HarKDVsizTutar = 0;
    double HarTutar = 0;
    QString HarNotlar;
    double HarIskontoTutar1 = 0;
    double HarIskontoTutar2 = 0;
    double HarKDVTutar = 0;
    double HarKDVTenzili = 0;
};

// A footer row of the printout.
struct TResmiFaturaAltBilgiDto {
    QString Aciklama;
    double Tutar = 0;
};

// The VAT of one rate on the printout.
struct TResmiFaturaKDVDto {
    TResmiFaturaKDVDto() = default;
    TResmiFaturaKDVDto(double aKDVOrani, double aKDVTutar, double aKDVTenzil)
        : KDVOrani(aKDVOrani), KDVTutar(aKDVTutar), KDVTenzil(aKDVTenzil)
    {
    }
    double KDVOrani = 0;
    double KDVTutar = 0;
    double KDVTenzil = 0;
};
