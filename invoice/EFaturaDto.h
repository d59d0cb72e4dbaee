#pragma once

// The parsed record of a wholesaler's e-invoice, as the download and the
// return-file readers fill it and the invoice import reads it.

#include "common/ApplicationConsts.h"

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
    double Tutar = 0;
    QList<TEFaturaSeriNoItemDto> SeriItems;
};

struct TEFaturaVadeselDagilimDto {
    QDateTime OdemeTarihi;
    double OdemeTutari = 0;
};

struct TEFaturaDto {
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
    TDepoFaturaAktarimTipi AktarimTipi = dfatWebServisten;
    QList<TEFaturaVadeselDagilimDto> VadeselDagilimItems;
    QList<TEFaturaIlacItemDto> IlacItems;
};
