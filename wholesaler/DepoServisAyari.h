#pragma once

// The wholesalers' services on the common SOAP carrier (common/SoapIstemci.h):
// where each service lives (TDepoServisAyari, read from the settings), how
// the carrier's messages name it ("Depo servisi"), the answer check of the
// text services and the dates on the wire.

#include "common/Hook.h"
#include "common/SoapIstemci.h"

#include <QDate>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

namespace kalmora::wholesaler {

// The carrier's messages name every wholesaler's service so.
TSoapServisAdi DepoServisi();

// The address of a service is missing or may not be used (not https): a
// fault of the settings, not of the service. No answer came, so every
// member passes it on as the transport failure it is.
class EDepoAdresHatasi : public ESoapTasimaHatasi {
public:
    using ESoapTasimaHatasi::ESoapTasimaHatasi;
};

// Where one service lives. The defaults are the service's own scheme, port
// and path (https on 443 unless the service has its own); the host has none. Read from the section of the service's key
// in "DepoServisleri.ini" of the settings folder (keys Sema, Sunucu, Port,
// Yol, AdAlani, UygulamaSunucusu, ZamanAsimiMs, Sertifika: a PEM file of a certificate to
// trust besides the system's).
struct TDepoServisAyari {
    QString Anahtar; // the section it was read from
    QString DepoAdi; // the wholesaler, for the messages (set by its client)
    QString Sema = QStringLiteral("https");
    QString Sunucu;
    int Port = 443;
    QString Yol = QStringLiteral("/");
    QString Sorgu; // fixed query of the address ("wsdl", "style=document")
    QString AdAlani;
    QString UygulamaSunucusu; // the ERP's application server (one service)
    int ZamanAsimiMs = 500000;
    QList<QSslCertificate> Guvenilen;

    // Raises EDepoAdresHatasi, naming the wholesaler and the window where
    // the address is set, when the host is missing.
    QUrl Adres() const;
    // The carrier's target: the address, namespace, time-out, trusted
    // certificates, HTTP basic authentication when aKullanici is set.
    TSoapHedefi Hedef(TSoapSurumu aSurum = TSoapSurumu::Soap11, const QString &aKullanici = {},
                      const QString &aSifre = {}) const;

    // aAnahtar names the service ("FaturaTransfer.Selcuk"); aVarsayilan
    // holds its defaults; the namespace falls back to the family's section
    // (the key's part before the first dot).
    static TDepoServisAyari Oku(const QString &aAnahtar, TDepoServisAyari aVarsayilan);
    // The address typed in the settings window saved into the service's
    // section: a host ("fatura.depo.com.tr"), a host and port, or an https
    // address with its path; what is left out keeps the service's default,
    // an empty text clears the host. An address that is not https or does
    // not read is refused with a Turkish message.
    static void AdresKaydet(const QString &aAnahtar, const QString &aAdres);
    // The same address read without saving it (an empty text: an empty
    // address); raises as AdresKaydet.
    static QUrl AdresCoz(const QString &aAdres);
    // Installed by tests: adjusts every service's settings after reading.
    // Default: the settings as read.
    static THook<std::function<void(const QString &aAnahtar, TDepoServisAyari &)>> Degistirici;
};

// The message of a service without its host (the text of Adres()).
QString AdresYokMesaji(const QString &aDepoAdi, const QString &aAnahtar);

// One service of a wholesaler as its settings read now, with its caption in
// the settings window ("Servis Adresi", or the region or operation).
struct TDepoServisi {
    QString Baslik;
    TDepoServisAyari Ayar;
};

// Every request of the wholesalers' services carries the pharmacy's user
// name and password (or the session they opened): an address that is not
// https is refused before anything is sent (EDepoAdresHatasi).
void SifreliAdresGerekli(const TDepoServisAyari &aServis);

// One HTTP GET (the plain address of one wholesaler): the body, or the
// carrier's transport failures; https only (SifreliAdresGerekli).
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
