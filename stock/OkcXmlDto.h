#pragma once

// One receipt for the fiscal cash register, as the cash-register exchange
// writes it into its request file.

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
