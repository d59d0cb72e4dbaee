#pragma once

// The clients of the wholesalers' web services, each behind the downloader
// contract (EFaturaDownloader.h). Every family has one class that does the
// work from its member's row (service key, default port and path, how a
// failure is told); the members are named classes on it. Register() puts
// them all into the downloader factory.

#include "wholesaler/EFaturaDownloader.h"
#include "wholesaler/EFaturaListDto.h"
#include "wholesaler/DepoServisAyari.h"

#include <optional>

namespace kalmora::wholesaler {

// What the families share: settings, calls and the ways a failure is told.
class TSoapDownloader : public TEFaturaDownloader {
public:
    // The services this client calls, as their settings read now.
    virtual QList<TDepoServisi> Servisler() const = 0;

protected:
    TSoapDownloader();
    // The wholesaler's name for the messages ("" when not made by the factory).
    QString DepoAdi() const;
    // aServis with the wholesaler's name; refused (EDepoAdresHatasi) without
    // a host or when not https, before anything is sent.
    TDepoServisAyari Gonderilecek(const TDepoServisAyari &aServis) const;
    TSoapCevabi Cagir(const TDepoServisAyari &aServis, const QString &aIslem,
                      const QList<std::pair<QString, QString>> &aAlanlar, TSoapSurumu aSurum = TSoapSurumu::Soap11,
                      std::optional<QString> aEylem = std::nullopt) const;
    TSoapCevabi Gonder(const TDepoServisAyari &aServis, TSoapSurumu aSurum, const QString &aEylem, QByteArray aZarf,
                       const QString &aKullanici = {}, const QString &aSifre = {}) const;
    // The invoices of the list document already at hand, to aHedef.
    void ListedenVer(const TFuncOfFaturaXmlDownloaded &aHedef) const;
    void IadeKontrol() const;

    // Inside a catch: a transport failure or a stop goes on as it is.
    static void TasimaIseGecir();
    // Inside a catch: the answer check on the text received so far (a
    // fault's own text checked for the credential and limit messages).
    [[noreturn]] static void CevapKontroluIleBildir(const QString &aAlinan);
    // Inside a catch: a fault's credential or limit text as that message;
    // anything else goes on as it is.
    [[noreturn]] static void HatayiBildir();
    // Inside a catch: the fixed message; aSebepIle adds the cause's text.
    [[noreturn]] static void SabitIleBildir(const QString &aMesaj, bool aSebepIle = false);
    // Inside a catch: the invoice is noted in AlinamayanFaturalar (a stop
    // or a transport failure ends the fetch instead).
    void Alinamadi(const QString &aFaturaNo);
};

inline const QString kFaturaAlimHatasi = QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!");
inline const QString kFaturaAlimHatasiKullanici =
    QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!\r\nKullanıcı Adı ve Şifresini Kontrol Ediniz!");
inline const QString kFaturaAlimHatasiKullaniciTekSatir =
    QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu! Kullanıcı Adı ve Şifresini Kontrol Ediniz!");
inline const QString kDahaAzFatura = QStringLiteral("Lütfen Daha Az Fatura Seçerek Tekrar Deneyiniz!");

// ---- FaturaTransfer ----
struct TFaturaTransferUyesi {
    enum TBaslikHatasi { CevapKontrol, Sabit, SebepIki, SebepBir, Bulunamadi };
    enum TFatura { Liste, TekTekSessiz, TekTekDur, Nevzat };
    QString Anahtar;
    int Port;
    QString Yol;
    TBaslikHatasi Baslik;
    TFatura Fatura;
    TBaslikHatasi FaturaHatasi = Sabit; // how a stopping member tells a failed invoice
    bool Iade = false;
    bool FaturaNoIle = false;   // GetFaturaXmlWithFaturaNo in place of ...TakipNo
    bool ErkenKontrol = false;  // credential and limit messages stop before the callback
    bool BosCevap = false;      // "0 - Fatura bulunamadi." is an empty answer
    bool IadeCevapKontrol = true;
};

class TFaturaTransferDownloader : public TSoapDownloader {
public:
    explicit TFaturaTransferDownloader(TFaturaTransferUyesi aUye);
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
    QString DownloadEFaturaIadeUbl() override;
    QString DownloadEFaturaIadeUblHeaders() override;
    const TFaturaTransferUyesi &Uye() const { return FUye; }
    // The number the range's answer carries for an invoice (Nevzat).
    static QString FaturaNoDuzenle(const QString &aFaturaNo, const QDate &aTarih);

private:
    // The member's service (Nevzat: the region's); none for Nevzat without one.
    std::optional<TDepoServisAyari> servis() const;
    QString metin(const std::optional<TDepoServisAyari> &s, const QString &aIslem,
                  const QList<std::pair<QString, QString>> &aEk) const;
    [[noreturn]] void bildir(TFaturaTransferUyesi::TBaslikHatasi aTur, const QString &aAlinan) const;
    TFaturaTransferUyesi FUye;
};

#define KALMORA_FT_UYE(Sinif)                                                                                          \
    class Sinif final : public TFaturaTransferDownloader {                                                             \
    public:                                                                                                            \
        Sinif();                                                                                                       \
    };
KALMORA_FT_UYE(TSelcukDownloader)
KALMORA_FT_UYE(TAfyonDownloader)
KALMORA_FT_UYE(TNevzatDownloader)
KALMORA_FT_UYE(TZirveDownloader)
KALMORA_FT_UYE(TDengeEczaDownloader)
KALMORA_FT_UYE(TRadEczaDownloader)
KALMORA_FT_UYE(TNazliEczaDownloader)
KALMORA_FT_UYE(TFatihDownloader)
KALMORA_FT_UYE(TBaskentGrupDownloader)
KALMORA_FT_UYE(TImsEczaDownloader)
KALMORA_FT_UYE(TImajEczaDownloader)
KALMORA_FT_UYE(TBerenMedikalDownloader)
KALMORA_FT_UYE(TCamEczaDownloader)
KALMORA_FT_UYE(TEgasEczaDownloader)
KALMORA_FT_UYE(TSimgeEczaDownloader)
#undef KALMORA_FT_UYE

// ---- einvoiceservice ----
struct TEInvoiceUyesi {
    QString Anahtar;
    QString Yol;
    bool HataKontrol = true;
    bool IkiSatir = true; // "\r\n\r\nHata Kodu: " with the title "Hata", else "\r\n" and no title
};

class TEInvoiceServiceDownloader : public TSoapDownloader {
public:
    explicit TEInvoiceServiceDownloader(TEInvoiceUyesi aUye);
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;

protected:
    virtual QString servisAnahtari() const { return FUye.Anahtar; }
    TEInvoiceUyesi FUye;
};

#define KALMORA_EI_UYE(Sinif)                                                                                          \
    class Sinif : public TEInvoiceServiceDownloader {                                                                  \
    public:                                                                                                            \
        Sinif();                                                                                                       \
    };
KALMORA_EI_UYE(TCinarDownloader)
KALMORA_EI_UYE(TDoraDownloader)
KALMORA_EI_UYE(TSancakEczaDownloader)
KALMORA_EI_UYE(TBirlikDownloader)
KALMORA_EI_UYE(TEminDownloader)
KALMORA_EI_UYE(TOrjinEczaDownloader)
KALMORA_EI_UYE(TVelicDownloader)
KALMORA_EI_UYE(TDempaDownloader)
KALMORA_EI_UYE(TAnakentDownloader)
#undef KALMORA_EI_UYE

// Two services by branch: Kayseri Serra, and the main one for the others.
class TYusufPasaDownloader final : public TEInvoiceServiceDownloader {
public:
    TYusufPasaDownloader();

protected:
    QString servisAnahtari() const override;
};

// ---- WSOnline, EFaturaServis and the single services that speak alike ----
// One text operation on a date range; the list document holds the invoices.
struct TMetinServisUyesi {
    QString Anahtar;
    QString Sema = QStringLiteral("https");
    int Port = 443;
    QString Yol;
    QString Islem;
    QStringList Alanlar; // the five (or four) parameter names
    bool EczaneKoduIle = true;
    bool CevapKontrol = true; // else the fixed message
    TSoapSurumu Surum = TSoapSurumu::Soap11;
};

class TMetinServisDownloader : public TSoapDownloader {
public:
    explicit TMetinServisDownloader(TMetinServisUyesi aUye);
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;

private:
    TMetinServisUyesi FUye;
};

#define KALMORA_MS_UYE(Sinif)                                                                                          \
    class Sinif final : public TMetinServisDownloader {                                                                \
    public:                                                                                                            \
        Sinif();                                                                                                       \
    };
KALMORA_MS_UYE(TSaglikDownloader)
KALMORA_MS_UYE(TAnkapharmaDownloader)
KALMORA_MS_UYE(TOksijenDownloader)
KALMORA_MS_UYE(TIdealEczaDownloader)
KALMORA_MS_UYE(TAfyonSifaDownloader)
KALMORA_MS_UYE(TAnadoluEczaDownloader)
KALMORA_MS_UYE(TSentezEczaDownloader)
KALMORA_MS_UYE(TGempaItriyatDownloader)
KALMORA_MS_UYE(TAnadoluItriyatDownloader)
KALMORA_MS_UYE(TAkinciEczaDownloader)
KALMORA_MS_UYE(TAkvitaEczaDownloader)
KALMORA_MS_UYE(TAlsatDownloader)
KALMORA_MS_UYE(TOzunteksDownloader)
KALMORA_MS_UYE(TDoganlarDownloader)
#undef KALMORA_MS_UYE

// ---- Avantaj and Optik Sağlık ----
class TAvantajEczaDownloader final : public TSoapDownloader {
public:
    TAvantajEczaDownloader();
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
};

class TOptikSaglikDownloader final : public TSoapDownloader {
public:
    TOptikSaglikDownloader();
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
    // dd.MM.yyyy
    static QString FormatDateHeader(const QDateTime &aTarih);
};

// ---- Alliance Healthcare ----
class THedefDownloader final : public TSoapDownloader {
public:
    THedefDownloader();
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;

    struct Warehouse {
        QString Code, Name_;
    };
    QList<Warehouse> FAllianceDepoList;
    QString FAllianceDepoListV2;
    QList<TEFaturaDepoDto> EFaturaDepoList;

private:
    QString basliklarV1();
    QString basliklarV2();
};

// ---- Hand-built envelopes and the plain GET ----
class TElleSoapDownloader : public TSoapDownloader {
protected:
    // The result element's text, its byte-order mark dropped.
    QString elleGonder(const QString &aAnahtar, const TDepoServisAyari &aVarsayilan, const QString &aIslem,
                       const QList<std::pair<QString, QString>> &aAlanlar) const;
};

class TDilekDownloader final : public TElleSoapDownloader {
public:
    TDilekDownloader();
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
};

// Pharmedica and Lokman: one service for the list and each invoice.
class TInvoiceIdDownloader : public TElleSoapDownloader {
public:
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;

protected:
    TInvoiceIdDownloader(QString aAnahtar, QString aYol, bool aPharmedica);
    QString FAnahtar, FYol;
    bool FPharmedica;
};

class TPharmedicaDownloader final : public TInvoiceIdDownloader {
public:
    TPharmedicaDownloader();
};

class TLokmanDownloader final : public TInvoiceIdDownloader {
public:
    TLokmanDownloader();
};

class THasekiDownloader final : public TElleSoapDownloader {
public:
    THasekiDownloader();
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
};

class TGalenosDownloader final : public TSoapDownloader {
public:
    TGalenosDownloader();
    QString DownloadEFaturaHeadersXml() override { return {}; }
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
    QString TakipNo;
};

// ---- EFaturaWs and FaturaWS ----
class TEFaturaWsDownloader : public TSoapDownloader {
public:
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
    // Kuruş as the header's total: 12345 → "123.45", 12300 → "123."
    static QString KurusYaz(qint64 aKurus);

protected:
    TEFaturaWsDownloader(QString aAnahtar, QString aYol, int aPort, bool aEdak);
    QString FAnahtar, FYol;
    int FPort;
    bool FEdak;
};

class TGuneyDownloader final : public TEFaturaWsDownloader {
public:
    TGuneyDownloader();
};

class TGekSepetiDownloader final : public TEFaturaWsDownloader {
public:
    TGekSepetiDownloader();
};

class TEdakDownloader final : public TEFaturaWsDownloader {
public:
    TEdakDownloader();
};

// ---- wsConfig ----
class TWsConfigDownloader : public TSoapDownloader {
public:
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;
    // 2024-03-15 → 15/03/2024
    static QString FormatVadeDate(const QString &aTarih);

protected:
    TWsConfigDownloader(QString aAnahtar, QString aSema, int aPort, TCalisilacakEczaDepo aDepo);
    TDepoServisAyari servis() const;
    QString FAnahtar, FSema;
    int FPort;
    TCalisilacakEczaDepo FDepo;
};

class TBursaDownloader final : public TWsConfigDownloader {
public:
    TBursaDownloader();
};

class TIstanbulDownloader final : public TWsConfigDownloader {
public:
    TIstanbulDownloader();
};

class TGuneyDownloaderYeni final : public TWsConfigDownloader {
public:
    TGuneyDownloaderYeni();
};

// ---- Eczanem ----
class TEczanemDownloader : public TSoapDownloader {
public:
    QString DownloadEFaturaHeadersXml() override;
    QString DownloadEFaturaXml() override;
    QList<TDepoServisi> Servisler() const override;

protected:
    TEczanemDownloader(QString aAnahtar, QString aDepoGln, TCalisilacakEczaDepo aDepo, bool aHataMesaji);
    QString FAnahtar, FDepoGln;
    TCalisilacakEczaDepo FDepo;
    bool FHataMesaji;
};

class TDirilisDownloader final : public TEczanemDownloader {
public:
    TDirilisDownloader();
};

class TYeniDoganDownloader final : public TEczanemDownloader {
public:
    TYeniDoganDownloader();
};

// Numbers of the converters: up to 15 significant digits, the program's
// decimal comma, "0" for zero.
QString SayiYaz(double aDeger);
// The label price without VAT when kdvdus is empty.
QString EtiketFiyati(const QString &aEtiket, const QString &aKdv, const QString &aKdvDus);

// The services of a wholesaler's client (none for a wholesaler without one).
QList<TDepoServisi> DepoServisleri(TCalisilacakEczaDepo aDepo);

class TDepoIndiricileri {
public:
    // Every client above into the downloader factory, for as long as the
    // registrations live.
    [[nodiscard]] static THookRegistrations Register();
};

} // namespace kalmora::wholesaler
