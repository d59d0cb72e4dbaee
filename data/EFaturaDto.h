#pragma once

// The parsed record of a wholesaler's e-invoice, as the download and the
// return-file readers fill it, the e-invoice store keeps it and the invoice
// import reads it. Lists are held by value: a record owns its lines, their
// packs and its payment plan.

#include "common/ApplicationConsts.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

struct TEFaturaSeriNoItemDto {
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    // Units of a device batch without serial numbers.
    int Adet = 0;
    // The wholesaler's device-tracking giving-notification id.
    QString BildirimId;
    bool IsUts = false;
};

struct TEFaturaIlacItemDto {
    QString Adi;
    QString Barkod;
    double EtiketFiyati = 0;
    double EczaciFiyati = 0;
    double DepocuFiyati = 0;
    double Miktar = 0;
    double MalFazlasi = 0;
    double KdvOrani = 0;
    double KdvTutari = 0;
    double EczaciKarOrani = 0;
    double EczaciKarTutari = 0;
    // Line discounts 1 to 15: rate and amount.
    std::array<double, 15> Iskonto{};
    std::array<double, 15> IskontoTutar{};
    // The wholesaler's deduct-VAT flag of the line.
    bool KdvDus = false;
    double Tutar = 0;
    QList<TEFaturaSeriNoItemDto> SeriItems;
};

struct TEFaturaVadeselDagilimDto {
    QDateTime OdemeTarihi;
    double OdemeTutari = 0;
};

using TEFaturaVadeselDagilimItemDto = TEFaturaVadeselDagilimDto;

struct TEFaturaDto {
    // The EFATURA row it was read from; 0 when freshly parsed.
    int ID = 0;
    QString GlnNo;
    // The receiving party's GLN.
    QString SubeGlnNo;
    QString FirmaAdi;
    TCalisilacakEczaDepo FirmaID = cedHepsi;
    QString VergiNo;
    QString HesapNo;
    QString FaturaNo;
    QString EFaturaNo;
    // "IADE" for a purchase return.
    QString FaturaTipi;
    QDateTime FaturaTarihi;
    QString Aciklama;
    QString UTSKurumKodu;
    double KDVTutar = 0;
    double IskontoTutar = 0;
    double Toplam = 0;
    // Total at pharmacist prices.
    double EczTutar = 0;
    QDateTime OrtVade;
    // The purchase invoice made from it: -1 none (read from the store), 0
    // freshly parsed.
    int FaturaId = 0;
    double KalemSayisi = 0;
    bool FaturaIptal = false;
    // The invoice's own XML fragment, UTF-8 with a matching declaration.
    QByteArray FatXml;
    bool Silindi = false;
    TDepoFaturaAktarimTipi AktarimTipi = dfatWebServisten;
    // The lines carry VAT-exclusive unit prices and amounts after their
    // discounts (UBL-TR), not label prices.
    bool SatirlarKdvHaric = false;
    // VAT the buyer withholds (withholding invoice): payable is the
    // VAT-inclusive total less it.
    double TevkifatTutari = 0;
    QList<TEFaturaVadeselDagilimDto> VadeselDagilimItems;
    QList<TEFaturaIlacItemDto> IlacItems;
};
