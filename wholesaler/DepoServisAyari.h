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

    // Raises, naming the file and section, when the host is missing.
    QUrl Adres() const;
    // The carrier's target: the address, namespace, time-out, trusted
    // certificates, HTTP basic authentication when aKullanici is set.
    TSoapHedefi Hedef(TSoapSurumu aSurum = TSoapSurumu::Soap11, const QString &aKullanici = {},
                      const QString &aSifre = {}) const;

    // aAnahtar names the service ("FaturaTransfer.Selcuk"); aVarsayilan
    // holds its defaults; the namespace falls back to the family's section
    // (the key's part before the first dot).
    static TDepoServisAyari Oku(const QString &aAnahtar, TDepoServisAyari aVarsayilan);
    // Installed by tests: adjusts every service's settings after reading.
    static THook<std::function<void(const QString &aAnahtar, TDepoServisAyari &)>> Degistirici;
};

// One HTTP GET (the plain address of one wholesaler): the body, or the
// carrier's transport failures.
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
