#pragma once

// The plain records of the e-document work: the integrator clients' result
// records, the outgoing-list rows (filled by the issued-invoice and the
// sale-invoice services), a received document, the UBL receiver and the
// pre-send check result. Data only; the caller owns what it is given.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

enum TDPResult : int { dpSuccessful, dpError, dpNotAssigned };

// The texts of TDPResult, by ordinal.
inline const std::array<QString, 3> &DPResultDescriptions()
{
    static const std::array<QString, 3> texts{QStringLiteral("Başarılı"), QStringLiteral("Hata"),
                                              QStringLiteral("Servise Gönderilemedi")};
    return texts;
}

struct TServiceResultBaseDto {
    TDPResult Result = dpSuccessful;
    QString ResultDescription;
    bool Basarili() const { return Result == dpSuccessful; }
    // A client that got no answer object from its service.
    void CevapYok()
    {
        Result = dpError;
        ResultDescription = DPResultDescriptions()[dpNotAssigned];
    }
};

struct TInvoiceResultDto : TServiceResultBaseDto {
    QString UUID;
    QString FaturaNo;
};

// One registered e-invoice user entry.
struct TCustomerInfoDto {
    TCustomerInfoDto() = default;
    TCustomerInfoDto(QString aVknTc, bool aIsExist, QDateTime aRegisterTime, QString aAlias)
        : VknTc(std::move(aVknTc)), IsExist(aIsExist), RegisterTime(std::move(aRegisterTime)), Alias(std::move(aAlias))
    {
    }
    QString VknTc;
    bool IsExist = false;
    QDateTime RegisterTime;
    QString Alias;
};

struct TCustomerInfoResultDto : TServiceResultBaseDto {
    std::vector<TCustomerInfoDto> CustomerList;
};

// One incoming invoice of a list, or one downloaded invoice (FaturaXml).
struct TInvoiceInfoDto {
    QString UUID;
    QString FaturaNo;
    QString FaturaTipi;
    QString ToplamTutar; // as the integrator wrote it: "1234.56"
    QDateTime FaturaTarih;
    QString Senaryo;
    QString Durum;
    int DurumKodu = 0;
    QString Firma;
    QStringList FaturaXml;
    QString GonderenVergiNo;
    QString AlanVergiNo;
    int BelgeSiraNo = 0;
    QString BelgeNo;
};

struct TInvoiceInfoResultDto : TServiceResultBaseDto {
    std::vector<TInvoiceInfoDto> InvoiceList;
};

struct TInvoiceStateDto : TServiceResultBaseDto {
    QString UUID;
    QString FaturaNo;
    int StatusCode = 0;
    QString StatusDescription;
};

struct TResponseStateDto : TServiceResultBaseDto {
    bool AcceptOrReject = false;
};

// The eFinans-only family: Success true means done.
struct TEFinansResultBaseDto {
    bool Success = false;
    QString Description;
};

struct TEFinansGidenBelgeDto : TEFinansResultBaseDto {
    QString BelgeOid;
};

// A row of the outgoing e-document lists.
struct TEBelgeBaseDto {
    int Id = 0;
    QString UUID;
    TEBelgeFaturaTipi EBelgeFaturaTipi = ebftSahis;
    QString EBelgeFaturaTipiName;
    QString FisNo;
    QDateTime Tarih;
    QString CariKodu;
    QString CariAdi;
    double KdvToplam = 0;
    double GenelToplam = 0;
    TResmiFaturaKurumTipi KurumTipi = rfktipHepsi;
    QString VergiNo;
    QString Durum;
    bool Iptal = false;
    bool TutarMudahaleEdilsin = false;
};

struct TEBelgeFaturaDto : TEBelgeBaseDto {
    TEFaturaSenaryo Senaryo = efsTemelFatura;
    QString SenaryoName;
};

struct TEBelgeArsivDto : TEBelgeBaseDto {
    TEBelgeGonderimSekli GonderimSekli = bgsKagit;
    QString GonderimSekliName;
    QString EMail;
};

// The captions of the list rows' enumerations.
inline QString EBelgeFaturaTipiName(TEBelgeFaturaTipi aTip)
{
    static const std::array<QString, 8> texts{
        QStringLiteral("Iade"), QStringLiteral("Şahıs"),      QStringLiteral("Kurum"),    QStringLiteral("Sgk"),
        QStringLiteral("Medical"), QStringLiteral("Gkk"), QStringLiteral("Sgk Manuel"), QStringLiteral("Sgk Optik")};
    return aTip >= 0 && aTip < int(texts.size()) ? texts[aTip] : QString();
}
inline QString EFaturaSenaryoName(TEFaturaSenaryo aSenaryo)
{
    return aSenaryo == efsTicariFatura ? QStringLiteral("Ticari Fatura") : QStringLiteral("Temel Fatura");
}
inline QString EBelgeGonderimSekliName(TEBelgeGonderimSekli aSekil)
{
    return aSekil == bgsElektronik ? QStringLiteral("Elektronik") : QStringLiteral("Kağıt");
}

// One received e-document as stored.
struct TEBelgeDto {
    QString UUID;
    QString FaturaNo;
    QDateTime Tarih;
    QString GondericiFirma;
    QString GondericiVkn;
    QString EFinansBelgeNo;
    int EFinansBelgeSiraNo = 0;
    int DurumKodu = 0;
    QString DurumAciklama;
    TEFaturaSenaryo Senaryo = efsTemelFatura;
    QString FaturaTipi;
    double ToplamTutar = 0;
};

// The receiver party of a UBL-TR invoice.
struct TUblAliciDto {
    bool IsPerson = false;
    QString VknTcStr;
    QString VknTc;
    QString PartyName;
    QString StreetName;
    QString CitySubdivisionName;
    QString CityName;
    QString PostalZone;
    QString TaxScheme;
    QString Telephone;
    QString Telefax;
    QString ElectronicMail;
    QString FirstName;
    QString FamilyName;
};

// The pre-send check: each failed check appends its message and a line break.
struct TValidateUblDto {
    bool Success = true;
    QString Messages;
    void Hata(const QString &aMesaj)
    {
        Success = false;
        Messages += aMesaj + QLatin1Char('\n');
    }
};
