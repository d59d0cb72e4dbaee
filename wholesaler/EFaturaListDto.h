#pragma once

// The rows of a wholesaler's invoice list and warehouse list, and the note
// of an approved-return line. The parsed invoice itself is TEFaturaDto
// (data/EFaturaDto.h).

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One row of a wholesaler's invoice list.
struct TEFaturaListDto {
    TEFaturaListDto() = default;
    TEFaturaListDto(const QString &aFaturaID, const QString &aFaturaNo, const QString &aDepoKodu,
                    const QString &aDepoAdi, const QString &aFaturaTipi, const QString &aGLN, int aTipi,
                    const QDateTime &aFaturaTarihi, double aTutar, const QByteArray &aFatXml, bool aSilindi)
        : DepoKodu(aDepoKodu), DepoAdi(aDepoAdi), FaturaID(aFaturaID), FaturaNo(aFaturaNo), GLN(aGLN),
          FaturaTarihi(aFaturaTarihi), Tipi(aTipi), FaturaTipi(aFaturaTipi), Tutar(aTutar), FatXml(aFatXml),
          Silindi(aSilindi)
    {
    }

    bool Sec = false;
    QString FirmaAdi;
    QString DepoKodu;
    QString DepoAdi;
    // The wholesaler's own id of the invoice.
    QString FaturaID;
    QString FaturaNo;
    QString Aciklama;
    QString GLN;
    QDateTime FaturaTarihi;
    int Tipi = 0;
    QString FaturaTipi;
    double KDVTutar = 0;
    double Tutar = 0;
    QString Yuvarlama;
    // Already in the store.
    bool Aktarildi = false;
    // The row's invoice as the list document carried it (UTF-8).
    QByteArray FatXml;
    bool Silindi = false;
};

// One warehouse of a wholesaler with several.
struct TEFaturaDepoDto {
    int ID = 0;
    QString DepoKodu;
    QString DepoAdi;
};

// The key/value note of an approved-return UBL line.
struct TEFaturaItemNoteDto {
    QString SG_KRO, SG_MFA, SG_TCO, SG_ODO, ETKFYT, ECZKAR, DPCFYT, ISKYAZ, MIKYAZ, STATU, KDV, YRI;
};
