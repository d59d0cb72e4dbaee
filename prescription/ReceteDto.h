#pragma once

// The record in which the payers' channels (Medula, the armed forces, a
// bank's portal, private insurers, Cetas, the coloured-prescription system,
// the data transfer) hand a prescription to TReceteService::SaveRecete.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

// One drug line of the record.
struct TReceteIlacItemDto {
    QString Adi;
    QString Barkod;
    QString SGKKodu;
    double Fiyat = 0;
    double KurumFiyat = 0;
    double FiyatFarki = 0;
    double Miktar = 0;
    double MalFazlasi = 0;
    double KdvOrani = 0;
    double KullanimMiktar = 0;
    double KullanimDozu = 0;
    QString KullanimDozuIzah;
    double PeriyotGun = 0;
    QString Periyot; // "Günde", "Haftada", "Ayda" or another
    int PeriyotIndex = 0;
    QString RaporKodu;
    // The reported-drug check: the report ingredient's row and the finding
    // (0 none, 1 dose differs, 2 period differs).
    int RowIndex = 0;
    int Durum = 0;
    QDateTime IlacBitimTarihi;
    double Tutar = 0;
    int KarekodSayisi = 0;
    QString Aciklama;
    // The product the doctor wrote when an equivalent was dispensed.
    QString RecYazBarkod;
    // Stock on hand and shelf of the product, shown beside the line on a page.
    double Bakiye = 0;
    QString Rafi;
};

struct TReceteTaniItemDto {
    QString Kodu;
    QString Aciklama;
};

struct TReceteEtkenMaddeItemDto {
    QString Kodu;
    QString Adi;
    double KullanimMiktar = 0;
    double KullanimDozu = 0;
    QString KullanimDozuIzah;
    QString Periyot;
    int PeriyotIndex = 0;
    int RowIndex = 0;
};

// The pack of a dispensed drug.
struct TReceteSeriNoItemDto {
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    bool ITSBildirim = false;
    int SeriYedekID = -1; // the backup row it came from
    QString ReceteNo;
    int StokID = 0;
};

struct TReceteDto {
    int ID = 0;
    QString IslemNo;
    QString EReceteNo;
    int KurumId = -1;
    QString KurumKodu;
    QDateTime ReceteTarihi;
    TReceteTuru ReceteTur = rturBeyaz;
    TReceteAltTuru ReceteAltTuru = raltturNormal;
    QDateTime AlisTarihi;
    QDateTime IlacVerTar;
    QString HastaAdi, HastaSoyadi, HastaIsmi;
    QString HastaGSM, HastaTel;
    QString Saymanlik;
    TReceteKapsamTuru ReceteKapsamTuru = rktHepsi;
    // The coverage text the page showed; with ReceteKapsamTuru still rktHepsi
    // it was not recognised, and the save refuses the record naming it.
    QString KapsamIzah;
    QString TCKimlikNo;
    QString ProtokolNo;
    TYakinlik Yakinlik = yknKendisi;
    QString TeslimAd, TeslimSoyad, TeslimIsim, TeslimTCKimlikNo;
    QString DrDiplomaNo, DrAdi, DrSoyadi, DrIsmi;
    bool SiraliDagitim = false;
    TReceteAktarimTipi ReceteAktarimTipi = raktipSGK;
    TSencardAktarimTipi SenCardTipi = TSencardAktarimTipi(0);
    TReceteAktarIslemTipi ReceteAktarIslemTipi = raitRecete;
    QString TesisKodu;
    TRecHastaTipi HastaTipi = htipCalisan;
    QString HastaTipiIzah;
    bool Raporlu = false;
    int UserID = 0;
    bool IptalIade = false;
    QString ERaporNo;
    QString TevziTipAdi;
    bool KarekodSonlandirma = false;
    bool ERecete = false;
    double RecKatilimElden = 0, RecKatilimMaas = 0;
    double MuayeneKatilimElden = 0, MuayeneKatilimMaas = 0;
    double EczIskontoToplam = 0, FiyatFarkiToplam = 0, IlacKatPayiToplam = 0, OdenecekTutar = 0;
    double EczOdenecekTutar = 0, RecBrutToplam = 0, RecKDV8 = 0, RecKDV18 = 0;
    bool IsSelected = false;
    bool IsMajistral = false;
    QString SigortaliNo;
    QList<TReceteIlacItemDto> IlacItems;
    QList<TReceteTaniItemDto> TaniItems;
    QList<TReceteEtkenMaddeItemDto> EtkenMaddeItems;
    QList<TReceteSeriNoItemDto> SeriItems;
};

// One drug of a patient's end-date list, as Medula's used-drug page shows it.
struct TIlacBitimListesiDto {
    QString StokAdi;
    QDateTime VerilecegiTarih;
    QDateTime RecGirisTarihi;
    double Miktar = 0;
    QString KullanimDozu;
    QString RaporTeshis;
};

// A row of the patient picker of the channels' screens; Yasi is the age in
// years as text, empty without a birth date or under a year's difference.
struct TSGKHastaSecDto {
    int Id = 0;
    QString TcKimlikNo;
    QString Adi;
    QString Soyadi;
    QString Yasi;
};
