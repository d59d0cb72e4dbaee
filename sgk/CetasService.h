#pragma once

// The Cetas client over HTTPS/JSON. Every call re-reads the shared login
// (the pharmacy parameter CetasSession) first, so every workstation uses one
// login; a new login is made only when the service refuses the token, at
// most once per call. A write (a prescription or invoice saved or deleted)
// whose answer cannot be read is never sent again: the outcome says to check
// Cetas, since the service may have done it.

#include "prescription/CetasIstemcisi.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

#include <functional>
#include <memory>

class QJsonObject;
namespace Tools {
class THttpSession;
}

// The program settings of the service (Set/ProgramAyar.ini): the address
// ("CetasAdres", https, path ending in "api/v1.0/"), the account e-mail
// ("CetasKullanici") and its password ("CetasSifre"), and the staff password
// that guards withdrawing prescriptions ("CetasPersonelSifresi"). Passwords
// are kept protected by this computer's key; a plain one is protected at its
// first reading.
struct TCetasAyarlari {
    QString Adres;
    QString Kullanici;
    QString Sifre;
    QList<QSslCertificate> GuvenilenSertifikalar; // beside the system's (a local stand-in's)
    int ZamanAsimiMs = 30000;
    qint64 EnBuyukCevap = 16 * 1024 * 1024;

    static TCetasAyarlari FromProgramSettings();
    // Empty when the address is usable; else the Turkish reason.
    QString AdresHatasi() const;
    // The staff password in clear (empty when not set).
    static QString PersonelSifresi();
    // True when aSifre is the staff password; never true while it is unset.
    static bool PersonelSifresiDogru(const QString &aSifre);
    // Reads a protected setting, protecting a plain value on the way.
    static QString KorumaliOku(const QString &aAnahtar);
    static void KorumaliYaz(const QString &aAnahtar, const QString &aDeger);
};

// The pharmacist's identity number and the shared token, as the pharmacy
// parameters hold them.
struct TCetasOturumBilgisi {
    QString EczaciTckn;
    QString Token;
};

class ICetasOturumu {
public:
    virtual ~ICetasOturumu() = default;
    virtual TCetasOturumBilgisi Oku() = 0;
    // Stores the token of a new login for every workstation.
    virtual void TokenYaz(const QString &aToken) = 0;
};

// Over the pharmacy parameters, on a connection of the calling thread made
// at the first use; a stored token has the program's cached parameters
// reloaded on the program's thread.
class TEczaneCetasOturumu : public ICetasOturumu {
public:
    TEczaneCetasOturumu();
    ~TEczaneCetasOturumu() override;
    TCetasOturumBilgisi Oku() override;
    void TokenYaz(const QString &aToken) override;

    struct TBaglanti; // made on the thread of the first use

private:
    std::unique_ptr<TBaglanti> FBaglanti;
};

class TCetasService : public ICetasService {
public:
    // aOturum outlives the client (or the client owns it: second form).
    TCetasService(TCetasAyarlari aAyarlar, ICetasOturumu &aOturum);
    TCetasService(TCetasAyarlari aAyarlar, std::unique_ptr<ICetasOturumu> aOturum);
    ~TCetasService() override;

    QString Username, Password, EczaciTckn, Token;
    // The last answer as indented JSON; empty when it was empty or no JSON.
    const QString &ResultAsJson() const { return FResultAsJson; }

    void LoadSessionInfo();

    std::unique_ptr<TRespAuthenticateDto> Authenticate() override;
    std::unique_ptr<TRespHukumluHakSahipligiDto> HukumluHakSahipligi(const QString &aTckn,
                                                                     const QString &aBarkod) override;
    std::unique_ptr<TRespHukumluIlacHakedisDto> HukumluIlacHakedis(const QString &aTckn,
                                                                   const QString &aBarkod) override;
    std::unique_ptr<TRespUrunBilgisiDto> GetUrunBilgisi(const QString &aBarkod) override;
    std::unique_ptr<TRespKarekodsuzUrunDto> GetKarekodsuzUrunList() override;
    std::unique_ptr<TRespCezaeviDto> GetCalisilanCezaeviList() override;
    std::unique_ptr<TRespCezaeviDto> GetSozlesmeliCezaeviList() override;
    std::unique_ptr<TRespReceteKaydetDto> ReceteKaydet(const TReqReceteDto &aCetasReceteDto) override;
    std::unique_ptr<TRespReceteKaydetDto> MajistralReceteKaydet(const TReqReceteDto &aCetasReceteDto,
                                                                const QString &aKod) override;
    std::unique_ptr<TRespReceteDto> ReceteSorgu(int aReceteId) override;
    std::unique_ptr<TRespReceteListesiDto> ReceteListesi(const QDate &aStartDate, const QDate &aEndDate) override;
    std::unique_ptr<TRespReceteFaturaListesiDto> ReceteFaturaListesi(const QDate &aStartDate, const QDate &aEndDate,
                                                                     int aCezaeviId) override;
    std::unique_ptr<TRespReceteToplamBilgisiDto> ReceteToplamBilgisi(int aReceteId) override;
    std::unique_ptr<TRespBaseDto> ReceteSil(int aReceteId) override;
    std::unique_ptr<TRespFaturaKayitDto> FaturaKayit(const QList<int> &aReceteIdList, int aCezaeviId) override;
    std::unique_ptr<TRespFaturaToplamOnizlemeDto> FaturaToplamOnizleme(const QList<int> &aReceteIdList,
                                                                       int aCezaeviId) override;
    std::unique_ptr<TRespFaturaToplamListesiDto> FaturaListesi(const QDate &aStartDate, const QDate &aEndDate,
                                                               int aCezaeviId) override;
    std::unique_ptr<TRespBaseDto> FaturaSil(int aFaturaId) override;
    std::unique_ptr<TRespGetFaturaDto> GetFaturaById(int aFaturaId, const QDate &aStartDate, const QDate &aEndDate,
                                                     int aCezaeviId) override;

    // The request bodies, as sent (for the records' own checks).
    static QByteArray ReceteGovdesi(const TReqReceteDto &aRecete);
    static QByteArray MajistralGovdesi(const TReqReceteDto &aRecete, const QString &aKod);

    // The text "yyyy-mm-dd" of a date member, or a number with "." as the
    // decimal point and "," grouping thousands ("1,234.50").
    static double NoktaliSayi(const QString &aMetin, bool *aOk);

private:
    enum class TTur { Giris, Okuma, Yazma };
    struct TIstek {
        QString Kaynak;
        QByteArray Yontem = "POST";
        QByteArray Govde; // none for GET
        TTur Tur = TTur::Okuma;
        bool Yenile = true; // LoadSessionInfo first
    };
    // Reads the envelope's data into the record; raises on a member missing
    // or of the wrong kind.
    using TOkuyucu = std::function<void(const QJsonValue &aData, TRespBaseDto &aSonuc)>;

    bool Gonder(const TIstek &aIstek, TRespBaseDto &aSonuc, const TOkuyucu &aOku);
    template <class R>
    std::unique_ptr<R> Calistir(const TIstek &aIstek, const std::function<void(const QJsonValue &, R &)> &aOku);

    TCetasAyarlari FAyarlar;
    std::unique_ptr<ICetasOturumu> FSahipliOturum;
    ICetasOturumu &FOturum;
    QString FResultAsJson;
    // The one channel of all the client's calls, and its TLS settings.
    std::unique_ptr<Tools::THttpSession> FKanal;
    QSslConfiguration FSsl;
};
