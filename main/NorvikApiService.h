#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

// The maker's web API: one JSON object POSTed to a resource under the base
// address per operation; every answer carries "Success", "StatusCode" and
// "StatusMessage". Blocking, on the calling thread, each call bounded by
// TimeoutMs. No operation raises: a failure is an answer with Success false.

// The kind of application the requests speak for; this program is 1.
constexpr int KalmoraAppType = 1;

struct TRespBaseDto {
    virtual ~TRespBaseDto() = default;
    bool Success = false;
    int StatusCode = 0;
    QString StatusMessage;
};

struct TRespGetTokenDto : TRespBaseDto {
    QString Token;
};

struct TRespDuyuruDto : TRespBaseDto {
    int Id = 0;
    QDateTime Tarih;
    QString Aciklama;
    QString Link;
};

enum TCalismaSekli { csBelirsiz = 0, csGunluk = 1, csHaftalik = 2 };

struct TRespIsNielsenUserDto : TRespBaseDto {
    bool IsNielsenUser = false;
    QString PerakendeciKodu;
    TCalismaSekli CalismaSekli = csBelirsiz;
    QString NielsenVersiyon;
    QString FtpUser;
    QString FtpSifre;
    QString FtpAdres;
    int FtpPort = 0;
    QString FtpDestinationFolder;
};

struct TRespIsSanofiUserDto : TRespBaseDto {
    bool IsSanofiUser = false;
    QString Gln;
    QString FirmaAdi; // not sent by the service
    QString SanofiVersiyon;
    QString FtpUser;
    QString FtpAdres;
    QString FtpSifre;
    int FtpPort = 0;
    QString FtpDestinationFolder;
};

struct TParametreItemDto {
    QString Item;
};

struct TCustomerInformationDto {
    int Id = 0;
    int AppType = 0;
    QString SeriNo;
    QString ParametreKey;
    QList<TParametreItemDto> ParametreData;
};

struct TRespCustomerInformationsDto : TRespBaseDto {
    std::vector<TCustomerInformationDto> Items;
};

struct TReqDuyuruCevapDto {
    int DuyuruId = 0;
    QString SeriNo;
    QString KullaniciKod;
    QString Cevap;
};

struct TReqSetProductUsageDto {
    int AppType = KalmoraAppType;
    QString SerialNo, Version, Firma, Sehir, Unvan, VergiDaire, VergiNo, SskNo, Url, Email, Telefon1, Telefon2, Fax;
};

struct TReqAddUpdateInformationDto {
    int AppType = KalmoraAppType;
    QString SeriNo;
    QString ParametreKey;
    QList<TParametreItemDto> ParametreData;
};

class TNorvikApiService {
public:
    static constexpr int TimeoutMs = 30 * 1000;

    // The base address from the installation's API host (https only).
    TNorvikApiService();
    TNorvikApiService(const QString &aUsername, const QString &aPassword);

    // The installation's settings: the API host (deployment setting
    // "NorvikApiHost") and the customer number ("MusteriNo").
    static QString ApiHost();
    static QString MusteriNo();
    // "https://<host>:443/norvikapi/norvikapiservice/"
    static QUrl BaseUrlForHost(const QString &aHost);

    // Raises Exception unless the address is https with a host: the user
    // name and password are never sent in clear.
    void SetBaseUrl(const QUrl &aUrl);
    const QUrl &BaseUrl() const { return FBaseUrl; }
    // Asked while a request waits; true breaks it off (a background job's stop flag).
    void SetCancelled(std::function<bool()> aCancelled) { FCancelled = std::move(aCancelled); }

    const QString &Username() const { return FUsername; }
    const QString &Password() const { return FPassword; }
    const QString &Token() const { return FToken; }
    const QString &ResultAsJson() const { return FResultAsJson; }

    std::unique_ptr<TRespBaseDto> AddUpdateInformation(const TReqAddUpdateInformationDto &InfoDto);
    std::unique_ptr<TRespBaseDto> DuyuruCevapla(const TReqDuyuruCevapDto &aDuyuruCevaplaDto);
    std::unique_ptr<TRespBaseDto> SetProductUsage(const TReqSetProductUsageDto &aProductUsageDto);
    std::unique_ptr<TRespDuyuruDto> GetActiveDuyuru(const QString &aSeriNo, const QString &aKullaniciKod, int aAppType);
    std::unique_ptr<TRespCustomerInformationsDto> GetCustomerInformations(int AppType);
    std::unique_ptr<TRespGetTokenDto> GetToken();
    std::unique_ptr<TRespIsNielsenUserDto> IsNielsenUser(const QString &aSeriNo, int aVersiyon, bool isFromNielsenExe);
    std::unique_ptr<TRespIsSanofiUserDto> IsSanofiUser(const QString &aSeriNo, int aVersiyon, bool isFromsanofiExe);

private:
    QUrl FBaseUrl;
    std::function<bool()> FCancelled;
    QString FUsername;
    QString FPassword;
    QString FToken;
    QString FResultAsJson;

    friend class TNorvikApiCall;
};
