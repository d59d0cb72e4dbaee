#pragma once

// One receipt for the fiscal cash register, as the cash-register exchange
// writes it into its request file.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

struct TOkcXmlSatirDto {
    QString Barkod;
    QString Adi;
    double Miktar = 0;
    double Fiyat = 0;
    double BrutFiyat = 0;
    double SatirIskontoOran = 0;
    double SatirIskontoTutar = 0;
    // Department number; -1 the product has none, -2 its VAT rate differs from the line's.
    int Departman = 0;
    // 0 goods, 2 examination contribution, 3 prescription contribution.
    int MatrahsizTipi = 0;
};

struct TOkcXmlNotDto {
    TOkcXmlNotDto() = default;
    explicit TOkcXmlNotDto(const QString &aDescription) : Description(aDescription) {}
    QString Description;
};

struct TOkcDepartmanDto {
    TOkcDepartmanDto() = default;
    TOkcDepartmanDto(int aIndx, double aKdvOrani, const QString &aAdi) : Indx(aIndx), Adi(aAdi), KdvOrani(aKdvOrani) {}
    int Indx = 0;
    QString Adi;
    double KdvOrani = 0;
};

struct TOkcXmlDto {
    TOkcXmlDto() = default;
    TOkcXmlDto(const TOkcXmlDto &) = delete;
    TOkcXmlDto &operator=(const TOkcXmlDto &) = delete;

    QString Filename;
    QDateTime Tarih;
    QString FisTipi;
    QString FaturaTipi;
    QString FaturaNo;
    QString VergiNo;
    QString TcKimlikNo;
    double Toplam = 0;
    double Nakit = 0;
    double Odemesiz = 0;
    double KrediKarti = 0;
    double OdemeKarti = 0;
    double Acik = 0;
    double FisIskontoOran = 0;
    double FisIskontoTutar = 0;
    std::vector<std::unique_ptr<TOkcXmlSatirDto>> Satirlar;
    std::vector<std::unique_ptr<TOkcXmlNotDto>> Notlar;
    std::vector<std::unique_ptr<TOkcDepartmanDto>> Departmanlar;
};

// The register's answer to one receipt: its state and message.
struct TOkcFisYazdirResponseDto {
    TOkcState OkcState = okcYazdirmaGerekmiyor;
    QString ResponseMessage;
};

// Header of the non-fiscal information receipt of a sale; QRCode is its QR text.
struct TOkcBilgiFisiDto {
    int Id = 0;
    QString HesapUnvani;
    QDateTime Tarih;
    TStokFisTipi FisTipi = sftHepsi;
    QString FisNo;
    int StokFisId = 0;
    double OdenecekTutar = 0;
    double IskontoToplam = 0;
    double FiyatFarkiToplam = 0;
    double IlacKatPayiToplam = 0;
    double RecKatilimElden = 0;
    double RecKatilimMaastan = 0;
    double MuayeneKatilimElden = 0;
    double MuayeneKatilimMaastan = 0;
    QString QRCode;
};

// One line of the information receipt.
struct TOkcBilgiFisiStokHareketDto {
    QString UrunAdi;
    double Adet = 0;
    double Fiyat = 0;
    double Tutar = 0;
    double KdvOran = 0;
};
