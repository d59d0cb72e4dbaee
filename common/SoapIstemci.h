#pragma once

// The one SOAP carrier of the service clients. Envelopes are written with
// QXmlStreamWriter (document/literal SOAP 1.1 and 1.2, RPC/encoded SOAP 1.1),
// with a WS-Security UsernameToken head when asked; they go out through the
// blocking HTTP helper (a thread of its own, a time-out, a stop asked every
// 50 ms, a bound on the answer); the answer is read as XML, by local name or
// by namespace URI and local name, and a fault is raised with its own text.
// Diagnostic copies of requests and answers go to the log category
// "kalmora.soap" (debug, off unless enabled) with passwords and tickets
// masked. What a service's settings are and how its failures are told to the
// user stay with the client of that service.

#include "common/ApplicationExceptions.h"
#include "common/XmlAgaci.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QXmlStreamWriter;

Q_DECLARE_LOGGING_CATEGORY(lcSoap)

enum class TSoapSurumu { Soap11, Soap12 };

// How the messages name a service, in the three cases they need
// ("Depo servisi", "Depo servisine", "Depo servisinin").
struct TSoapServisAdi {
    QString Yalin = QStringLiteral("Servis");
    QString Yonelme = QStringLiteral("Servise");
    QString Tamlayan = QStringLiteral("Servisin");
};

// No answer of the service came (refused, not found, time-out, broken off,
// refused by TLS, too big, sent elsewhere, an HTTP error without a SOAP
// answer): the message names the cause.
class ESoapTasimaHatasi : public Exception {
public:
    using Exception::Exception;
};

// The caller stopped the request: the action ends without a message.
class ESoapDurduruldu : public EAbort {
public:
    ESoapDurduruldu() : EAbort(QStringLiteral("İşlem durduruldu.")) {}
};

// The service answered with a SOAP fault: Metin is its own text
// (faultstring, or Reason/Text of SOAP 1.2), Kod its code.
class ESoapHatasi : public Exception {
public:
    ESoapHatasi(const TSoapServisAdi &aAd, const QString &aMetin, const QString &aKod = {})
        : Exception(QStringLiteral("%1 hata bildirdi: %2").arg(aAd.Yalin, aMetin)), Metin(aMetin), Kod(aKod)
    {
    }
    QString Metin;
    QString Kod;
};

// The WS-Security head with a user name and a clear-text password
// (UsernameToken, PasswordText). Kimlik is the token's wsu:Id (none when
// empty); with MustUnderstand the Security element carries mustUnderstand="1".
struct TUsernameToken {
    QString Kullanici;
    QString Sifre;
    QString Kimlik = QStringLiteral("UsernameToken-1");
    bool MustUnderstand = false;
};

// One value of an RPC/encoded call with its XML Schema type ("string",
// "dateTime", "int", "boolean").
struct TRpcDeger {
    QString Ad;
    QString Deger;
    QString Tur = QStringLiteral("string");
};

// Where a service lives and how it is reached.
struct TSoapHedefi {
    QUrl Adres;
    TSoapSurumu Surum = TSoapSurumu::Soap11;
    QString AdAlani; // the operations' namespace
    int ZamanAsimiMs = 60000;
    // Larger answers are refused while they arrive.
    qint64 EnBuyukCevap = TXmlBelge::EnBuyukBoyut;
    // Trusted besides the system's certificates.
    QList<QSslCertificate> Guvenilen;
    // HTTP basic authentication (UTF-8) when Kullanici is set.
    QString Kullanici, Sifre;
    // The head of the envelopes Cagir writes.
    std::optional<TUsernameToken> Guvenlik;
    TSoapServisAdi Ad;
    // The charset named in a SOAP 1.1 request's content type: the envelope
    // posted must be written in it ("ISO-8859-1" for the services that take
    // only that; see Latin1Zarf).
    QByteArray Karakterler = "utf-8";
};

// The answer's envelope, read.
class TSoapCevabi {
public:
    std::unique_ptr<TXmlBelge> Belge;
    TXmlDugum *Govde = nullptr; // Body
    TSoapServisAdi Ad;

    // The first element of the body with this local name (any depth, any
    // case); an href of RPC/encoded answers is followed to its multiRef.
    TXmlDugum *Bul(const QString &aYerelAd) const;
    // The same by namespace URI and local name, whatever prefix the answer uses.
    TXmlDugum *BulNs(const QString &aAdAlani, const QString &aYerelAd) const;
    // The text of the result element (a text result: the inner document
    // unescaped once, as the XML reader gives it). Empty when missing.
    QString Metin(const QString &aSonucElemani) const;
    // The single element inside the result element (an XML result); raises
    // when there is none or more than one.
    TXmlDugum *Parca(const QString &aSonucElemani) const;
    // An element with its content as UTF-8 XML text.
    static QString Yaz(const TXmlDugum &aDugum);
    // href="#id" resolved within the body.
    const TXmlDugum *Coz(const TXmlDugum *aDugum) const;
    // A record's field by local name (any case, hrefs followed); its text.
    const TXmlDugum *Alan(const TXmlDugum *aKayit, const QString &aYerelAd) const;
    QString AlanMetni(const TXmlDugum *aKayit, const QString &aYerelAd) const;
    // The items of an array element, hrefs followed.
    QList<const TXmlDugum *> Ogeler(const TXmlDugum *aDizi) const;

private:
    // The body's elements by id, made at the first href.
    mutable std::unique_ptr<QHash<QString, const TXmlDugum *>> FKimlikler;
};

class TSoapIstemci {
public:
    explicit TSoapIstemci(TSoapHedefi aHedef) : FHedef(std::move(aHedef)) {}
    const TSoapHedefi &Hedef() const { return FHedef; }

    // Asked every 50 ms while a request waits; true ends it (ESoapDurduruldu).
    std::function<bool()> Durduruldu;

    // Posts an envelope the caller wrote (head and all) and reads the
    // answer. aEylem is the SOAPAction (SOAP 1.2: the action of the content
    // type). Raises ESoapTasimaHatasi when no SOAP answer came,
    // ESoapDurduruldu when stopped, ESoapHatasi for a fault.
    TSoapCevabi Gonder(const QString &aEylem, const QByteArray &aZarf) const;
    // A document/literal call of aIslem in the target's namespace, with the
    // target's security head; with a head, an address that is neither https
    // nor this machine is refused before anything is sent.
    TSoapCevabi Cagir(const QString &aEylem, const QString &aIslem,
                      const std::function<void(QXmlStreamWriter &)> &aGovde) const;
    TSoapCevabi Cagir(const QString &aEylem, const QString &aIslem,
                      const QList<std::pair<QString, QString>> &aAlanlar) const;
    // A plain GET of the address with aSorgu as its query: the body, or the
    // same transport failures as Gonder.
    QByteArray Getir(const QString &aSorgu) const;

    // Envelope writers. aGovde writes the operation element's children (the
    // default namespace is the operation's for the literal styles).
    static QByteArray BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                                 const std::function<void(QXmlStreamWriter &)> &aGovde,
                                 const TUsernameToken *aGuvenlik = nullptr);
    // The common case: text children in the order given.
    static QByteArray BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                                 const QList<std::pair<QString, QString>> &aAlanlar,
                                 const TUsernameToken *aGuvenlik = nullptr);
    static QByteArray RpcZarfi(const QString &aAdAlani, const QString &aIslem, const QList<TRpcDeger> &aDegerler,
                               const TUsernameToken *aGuvenlik = nullptr);
    // The Header element with the security head, for an envelope the caller
    // writes (right after the Envelope's start).
    static void GuvenlikBasligiYaz(QXmlStreamWriter &w, TSoapSurumu aSurum, const TUsernameToken &aToken);
    // An envelope written as UTF-8 turned into ISO-8859-1: its declaration
    // says so, and every character outside Latin-1 becomes a character
    // reference (the envelope's names are ASCII, so only text and attribute
    // values carry them).
    static QByteArray Latin1Zarf(const QByteArray &aUtf8Zarf);

    // A copy fit for a log: the text of every element and attribute named
    // like a password or a ticket (password, sifre, şifre, parola, ticket,
    // token in its local name, any case) is "***". Text that is not XML is
    // masked in its tags and its name=value and "name": "value" pairs.
    static QByteArray Maskele(const QByteArray &aMetin);
    // An address with such query items masked.
    static QString Maskele(const QUrl &aAdres);

private:
    TSoapHedefi FHedef;
};
