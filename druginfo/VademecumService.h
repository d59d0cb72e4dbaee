#pragma once

// The client of the outside drug-information service: REST over HTTPS with
// JSON answers. Every request carries the header "ApplicationId" and the
// account's token as the basic-authentication user; the tokens of the three
// accounts live in the pharmacy parameters, so one token serves every
// workstation until the service refuses it, and then one renewal replaces it.
//
// The synchronous operations wait for their answers (Tools::BlockingHttp,
// 15 s and a size bound per request) and refuse the GUI thread: callers run
// them in a worker or as a window's job. The "Async" forms run only the
// exchange as a job that holds no one (Tools::RunJobAsync) and complete on
// the calling thread, always once (a failed transfer completes with an
// error record), and never after the caller's guard object has gone.

#include "druginfo/VademecumDtos.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QJsonObject;

namespace kalmora::orm {
class ObjectManager;
}

// The installation's settings of the service (ProgramAyar.ini).
struct TVademecumAyarlari {
    QString ApiAdresi;          // "VademecumApiAdresi": https, ends in "/v1/"
    QString UrunSayfasiAdresi;  // "VademecumUrunSayfasiAdresi": scheme and host of the product pages
    QString ApplicationId;      // "VademecumApplicationId": 32 lower-case hex digits
    QString VeriKullaniciAdi;   // "VademecumVeriKullaniciAdi": the data account
    QString VeriSifresi;        // "VademecumVeriSifresi", machine-protected
    QString KayitKullaniciAdi;  // "VademecumKayitKullaniciAdi": the registration account
    QString KayitSifresi;       // "VademecumKayitSifresi", machine-protected

    // A password stored in clear is protected in place. Kept from the last
    // read while the settings file is unchanged.
    static TVademecumAyarlari ProgramAyarlarindan();
    // The file itself, every time.
    static TVademecumAyarlari DosyadanOku();
    void ProgramAyarlarinaYaz() const;
    // No API address: the commands of the service are disabled.
    bool Var() const { return !ApiAdresi.trimmed().isEmpty(); }
    // Empty when the settings can be used; else the Turkish reason.
    QString Hata() const;
};

// The accounts' part of the pharmacy parameters as the client sees it.
struct TVademecumHesabi {
    QString KullaniciAdi; // the pharmacy account
    QString Sifre;
    QString Token;        // VademecumToken
    QString IframeToken;  // VademecumIframeToken
    QString VeriToken;    // VademecumNorvikToken (data account)
    QString KayitToken;   // VademecumNorvikCreatorToken (registration account)
};

enum class TVademecumHesapTuru { Veri, Kayit, Eczane };

// Where the client reads the accounts and stores renewed tokens. Read again
// at the start of every operation, so a token renewed elsewhere is used.
class IVademecumParametreleri {
public:
    virtual ~IVademecumParametreleri() = default;
    virtual TVademecumHesabi Oku() = 0;
    // Stores the token of that account (the product-page token with the
    // pharmacy account's), nothing else.
    virtual void TokenYaz(TVademecumHesapTuru aHesap, const QString &aToken, const QString &aIframeToken) = 0;
};

// Over the pharmacy parameters of one object manager (of the thread that
// uses the client): a parameter service of its own, tokens written with
// UpdateParametre (only the token members change).
class TEczaneVademecumParametreleri : public IVademecumParametreleri {
public:
    explicit TEczaneVademecumParametreleri(kalmora::orm::ObjectManager &aManager) : FManager(&aManager) {}
    // On the program's connection (the GUI thread's).
    TEczaneVademecumParametreleri() = default;
    TVademecumHesabi Oku() override;
    void TokenYaz(TVademecumHesapTuru aHesap, const QString &aToken, const QString &aIframeToken) override;

private:
    kalmora::orm::ObjectManager *FManager = nullptr;
};

using TProcOfVademecumProgress = std::function<void(int aPageCount, int aPage)>;
using TProcOfGetLoginDone = std::function<void(const TLoginJsonDto &)>;
using TProcOfGetUrunAramaListesiDone = std::function<void(const std::vector<TStokJsonDto> &, const QString &aValues)>;
using TProcOfGetOneriListesiDone = std::function<void(const TStokOtcOneriDto &)>;
using TProcOfGetMultipleOneriListesiDone = std::function<void(const TRecommendationDto &)>;

class TVademecumService {
public:
    static constexpr int TimeoutMs = 15 * 1000;
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;
    // Sent while an account has no token: the service refuses it and the
    // renewal fetches a real one.
    static inline const QString PlaceholderToken = QStringLiteral("0000000");

    static inline const QString KimlikMesaji = QStringLiteral("Kullanıcı Adı, Şifresi, ApplicationId boş olamaz!");
    static inline const QString KimlikMesajiVe = QStringLiteral("Kullanıcı Adı, Şifresi ve ApplicationId boş olamaz!");
    static inline const QString KimlikMesajiToken =
        QStringLiteral("Kullanıcı Adı, Şifresi, ApplicationId, AuthorizationToken boş olamaz!");

    TVademecumService(TVademecumAyarlari aAyarlar, IVademecumParametreleri &aParametreler);
    ~TVademecumService();
    TVademecumService(const TVademecumService &) = delete;
    TVademecumService &operator=(const TVademecumService &) = delete;

    const TVademecumAyarlari &Ayarlar() const { return FAyarlar; }

    // The account in use: set by the data and registration callers before
    // the first call; left empty, the client works for the pharmacy account.
    QString Username;
    QString Password;
    QString ApplicationId;
    QString AuthorizationToken;
    QString IframeToken;
    TProcOfVademecumProgress ProcOfServiceProgress;
    // Asked while a request runs; true stops it (the operation raises).
    std::function<bool()> Durduruldu;
    // The bound of each request.
    int ZamanAsimiMs = TimeoutMs;

    // Sets the client to the data or registration account of the settings.
    void VeriHesabiKullan();
    void KayitHesabiKullan();

    void ConfigureByEczaneParametreleri();
    bool Login();
    void LoginAsync(QObject *aGuard, TProcOfGetLoginDone aDone);

    static bool isTokenExpired(const QString &aErrCode, const QString &aStatus);
    static bool CheckBarkodIsValid(const QString &aBarkod);

    // --- lists, searches and product data -------------------------------
    std::vector<TAtcKodJsonDto> GetAtcListesi();
    std::vector<TFirmaJsonDto> GetFirmaListesi();
    std::vector<TIcdKodJsonDto> GetIcdKodListesi();
    std::vector<TIcdKodJsonDto> IcdKodArama(const QString &aValues, TParameterType aParametreTipi);
    std::vector<THastalikJsonDto> GetHastalikListesi();
    std::vector<THastalikJsonDto> HastalikArama(const QString &aValues, TParameterType aParametreTipi);
    std::vector<TSemptomJsonDto> GetSemptomListesi();
    std::vector<TSemptomJsonDto> SemptomArama(const QString &aValues, TParameterType aParametreTipi);
    std::vector<TBesinJsonDto> GetBesinListesi();
    std::vector<TBesinJsonDto> BesinArama(const QString &aValues, TParameterType aParametreTipi);
    std::optional<std::vector<TRenkJsonDto>> GetRenkListesi();
    std::vector<TEtkenMaddeJsonDto> GetEtkenMaddeListesi();
    std::vector<TStokJsonDto> GetEtkenMaddeIcerenUrunler(int aId);
    std::optional<std::vector<TStokJsonDto>> GetUrunListesi();
    // nullopt: the token was refused and could not be renewed.
    std::optional<std::vector<TStokJsonDto>> UrunArama(const QString &aValues, TParameterType aParametreTipi);
    void UrunAramaAsync(const QString &aValues, TParameterType aParametreTipi, QObject *aGuard,
                        TProcOfGetUrunAramaListesiDone aDone);
    TStokDetailResponseDto UrunAramaDetail(const QString &aBarkod);
    // aUrunIdList null: every product's price (paged).
    std::vector<TStokFiyatJsonDto> GetFiyatListesi(const QList<int> *aUrunIdList, const QDateTime &aGuncellemeTarihi);
    std::optional<std::vector<TStokFiyatJsonDto>> GetIleriFiyatListesi();
    std::optional<std::vector<TUrunKartJsonDto>> GetUrunKartlari(const QDateTime &aGuncellemeTarihi);
    // The products without a prescription type are written, a line each, to
    // ReceteTipiOlmayanlar.txt of the data folder (BosReceteTuruDosyasi).
    std::optional<std::vector<TStokWithReceteTuruDto>> GetUrunListesiWithReceteTuru(const QDateTime &aGuncellemeTarihi);
    static QString BosReceteTuruDosyasi();
    TUpdateBilgileriJsonDto GetListeGuncellemeBilgileri();
    TCustomProductJsonDto GetCustomProduct(int aId);
    std::optional<TUrunEtiketBilgisiJsonDto> GetUrunEtiket(int aVademecumStokId);
    std::optional<std::vector<TUrunEtiketBilgisiJsonDto>> GetEtiketListesi1(const QString &aUrunler);
    std::optional<std::vector<TUrunEtiketBilgisiJsonDto>> GetEtiketListesi(const QString &aUrunler, int aLanguage);

    // --- interaction, suggestions, report links -------------------------
    // Raises with the service's or the transport's failure (a refused or
    // partial answer is no answer).
    TEtkilesimJsonDto GetEtkilesimListesi(const QString &aUrunler, const QString &aHastaOzellikleri,
                                          const QString &aSemptomlar, const QString &aBesinler,
                                          const QString &aIcdKodlar, const QString &aHastaliklar);
    TStokOtcOneriDto GetUrunOneriListesi(int aStokId);
    void GetSingleUrunOneriListesiAsync(int aStokId, QObject *aGuard, TProcOfGetOneriListesiDone aDone);
    TStokOtcOneriDto GetMultipleUrunOneriListesi(const QList<int> &aIdList);
    void GetMultipleUrunOneriListesiAsync(const TRecommendationRequestDto &aRequestDto, QObject *aGuard,
                                          TProcOfGetMultipleOneriListesiDone aDone);
    TRespReportJsonDto GetReport(const TReqReportJsonDto &aRequestDto);

    // --- registration, sales, product page ------------------------------
    TEczEkleJsonDto EczaneEkle(const QString &aGLN, const QString &aEzcaneAdi, const QString &aAdres,
                               const QString &aEczaciAdi, const QString &aEczaciSoyadi, const QString &aEmail,
                               const QStringList &aTelefonlar);
    TEczEkleJsonDto EczaneSifreSifirla(int aEczId, const QString &aGLN, const QString &aEzcaneAdi,
                                       const QString &aAdres, const QString &aEczaciAdi,
                                       const QString &aEczaciSoyadi, const QString &aEmail);
    TResultJsonDto Sales(const QString &aId, const std::vector<TSalesStokJsonDto> &aStokList, TSalesType aTipi);
    // The product page of a barcode (the card's first one): the service's id
    // of the product in VademecumId; the caller stores it on the card.
    TIlacBilgisiUrlDto GetIlacBilgisiUrl(const QString &aBarkod1);
    // "<product-page address>/product/<id>?token=<page token>&uid=<application id>"
    QString UrunSayfasi(int aVademecumId) const;

    // The form texts written by the client, for its callers and tests.
    static QString SalesJson(const std::vector<TSalesStokJsonDto> &aStokList);
    static QString PrescriptionId(const QString &aId);
    static QString TelefonlarJson(const QStringList &aTelefonlar);

    // One request as the client sends it.
    struct TIstek {
        QByteArray Yontem = "GET";
        QString Kaynak;
        QList<QPair<QString, QString>> Sorgu;
        QList<QPair<QString, QString>> Form;
        bool Kimlikle = false; // basic authentication by user name and password (the token request)
    };

private:
    struct THazir;
    THazir Hazirla(const TIstek &aIstek) const;
    static QJsonObject Gonder(const THazir &aHazir, const std::function<bool()> &aDurduruldu);
    QJsonObject Calistir(const TIstek &aIstek);
    void KimlikDenetle(const QString &aMesaj) const;
    TVademecumHesapTuru HesapTuru() const;
    bool Yenile(const QJsonObject &aCevap, bool &aHak);
    void TokenSakla(const QString &aToken, const QString &aIframe);
    template <class T, class F>
    bool Sayfali(const TIstek &aIstek, bool aIlerleme, std::vector<T> &aListe, F aOku);
    void AsyncCalistir(const TIstek &aIstek, QObject *aGuard,
                       std::function<void(const QJsonObject *aCevap, const QString &aHata)> aBitti);

    TVademecumAyarlari FAyarlar;
    IVademecumParametreleri &FParametreler;
};
