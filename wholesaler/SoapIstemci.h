#pragma once

// The one SOAP client of the wholesalers' services: envelopes written with
// QXmlStreamWriter (document/literal SOAP 1.1 and 1.2, RPC/encoded SOAP
// 1.1), posted through the blocking HTTP helper (its own thread, a time-out,
// a stop that ends the wait within a tenth of a second, a bound on the
// answer), HTTP basic authentication, answers read as XML. Each service's
// address and namespace are settings (TDepoServisAyari).

#include "common/ApplicationExceptions.h"
#include "common/Hook.h"
#include "wholesaler/XmlAgaci.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QXmlStreamWriter;

namespace kalmora::wholesaler {

// No answer of the service came (refused, not found, time-out, broken off,
// refused by TLS, too big, sent elsewhere, an HTTP error without a SOAP
// answer): the message names the cause. Downloaders pass it on as it is.
class ESoapTasimaHatasi : public Exception {
public:
    using Exception::Exception;
};

// The user stopped the request: the action ends without a message.
class ESoapDurduruldu : public EAbort {
public:
    ESoapDurduruldu() : EAbort(QStringLiteral("İşlem durduruldu.")) {}
};

// The service answered with a SOAP fault; Metin is its own text.
class ESoapHatasi : public Exception {
public:
    explicit ESoapHatasi(const QString &aMetin)
        : Exception(QStringLiteral("Depo servisi hata bildirdi: %1").arg(aMetin)), Metin(aMetin)
    {
    }
    QString Metin;
};

// Where one service lives. The defaults are the service's own scheme, port
// and path; the host has none. Read from the section of the service's key
// in "DepoServisleri.ini" of the settings folder (keys Sema, Sunucu, Port,
// Yol, AdAlani, UygulamaSunucusu, ZamanAsimiMs, Sertifika: a PEM file of a certificate to
// trust besides the system's).
struct TDepoServisAyari {
    QString Anahtar; // the section it was read from
    QString Sema = QStringLiteral("http");
    QString Sunucu;
    int Port = 80;
    QString Yol = QStringLiteral("/");
    QString Sorgu; // fixed query of the address ("wsdl", "style=document")
    QString AdAlani;
    QString UygulamaSunucusu; // the ERP's application server (one service)
    int ZamanAsimiMs = 500000;
    QList<QSslCertificate> Guvenilen;

    QUrl Adres() const;

    // aAnahtar names the service ("FaturaTransfer.Selcuk"); aVarsayilan
    // holds its defaults; the namespace falls back to the family's section
    // (the key's part before the first dot).
    static TDepoServisAyari Oku(const QString &aAnahtar, TDepoServisAyari aVarsayilan);
    // Installed by tests: adjusts every service's settings after reading.
    static THook<std::function<void(const QString &aAnahtar, TDepoServisAyari &)>> Degistirici;
};

enum class TSoapSurumu { Soap11, Soap12 };

// One value of an RPC/encoded call with its XML Schema type ("string",
// "dateTime", "int", "boolean").
struct TRpcDeger {
    QString Ad;
    QString Deger;
    QString Tur = QStringLiteral("string");
};

// Envelope writers. aGovde writes the operation element's children (the
// default namespace is the service's for the literal styles).
QByteArray BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                      const std::function<void(QXmlStreamWriter &)> &aGovde);
// The common case: text children in the order given.
QByteArray BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                      const QList<std::pair<QString, QString>> &aAlanlar);
QByteArray RpcZarfi(const QString &aAdAlani, const QString &aIslem, const QList<TRpcDeger> &aDegerler);

struct TSoapIstegi {
    TDepoServisAyari Servis;
    TSoapSurumu Surum = TSoapSurumu::Soap11;
    QString Eylem;            // SOAPAction (SOAP 1.2: the action parameter)
    QByteArray Zarf;
    QString Kullanici, Sifre; // HTTP basic authentication when Kullanici is set
    std::function<bool()> Durduruldu;
};

// The answer's envelope, read.
class TSoapCevabi {
public:
    std::unique_ptr<TXmlBelge> Belge;
    TXmlDugum *Govde = nullptr; // Body

    // The first element of the body with this local name (any depth, any
    // case); an href of RPC/encoded answers is followed to its multiRef.
    TXmlDugum *Bul(const QString &aYerelAd) const;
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
};

// Posts the request and reads the answer. Raises ESoapTasimaHatasi when no
// SOAP answer came, ESoapDurduruldu when stopped, ESoapHatasi for a fault.
TSoapCevabi SoapGonder(const TSoapIstegi &aIstek);

// Largest answer taken (more is refused while it arrives).
inline constexpr qint64 EnBuyukCevap = TXmlBelge::EnBuyukBoyut;

// One HTTP GET (the plain address of one wholesaler): the body, or the same
// errors as SoapGonder.
QByteArray HttpGetir(const TDepoServisAyari &aServis, const QString &aSorgu, const std::function<bool()> &aDurduruldu);

// The check of a failed fetch of the answer-check services: the message
// for the text received so far (wrong credentials, query limit, a long
// unreadable answer, nothing found).
QString CevapKontrolMesaji(const QString &aMetin);

// Dates on the wire: fixed patterns whatever the workstation's settings.
QString GunNokta(const QDate &aTarih);   // dd.MM.yyyy
QString GunTire(const QDate &aTarih);    // yyyy-MM-dd
QString GunEgik(const QDate &aTarih);    // dd/MM/yyyy

} // namespace kalmora::wholesaler
