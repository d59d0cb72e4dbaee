#pragma once

// The client of the Digital Planet e-invoice integrator: document/literal
// SOAP 1.1 on the common carrier, the SOAP action the service namespace
// followed by the operation. Every operation logs in afresh (a ticket per
// call, never reused) and turns the answer into a result record; transport
// failures, SOAP faults and a refused login reach the caller as exceptions
// with Turkish messages. Calls wait on their own thread: the GUI thread is
// refused. Password and ticket never appear in a diagnostic copy (the
// carrier masks them) nor in a message.

#include "common/SoapIstemci.h"
#include "data/EBelgeDtos.h"

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>

struct TDigitalPlanetAyari {
    QString FirmaKodu; // EBelgeSirketKodu
    QString UserName;  // EBelgeUserName
    QString Password;  // EBelgePassword
    QString Adres;     // DpWebAdress: the endpoint (…/IntegrationService.asmx)
    QString AdAlani = QStringLiteral("http://tempuri.org/");
    int ZamanAsimiMs = 60000;
    QList<QSslCertificate> Guvenilen;
};

class TDigitalPlanetService {
public:
    // Raises when one of the four settings is empty.
    explicit TDigitalPlanetService(TDigitalPlanetAyari aAyar);

    // Asked while a call waits; true ends it (ESoapDurduruldu).
    std::function<bool()> Durduruldu;

    QString GetTicket();
    TInvoiceResultDto SendEFaturaData(const QString &aPath, const QString &aReceiverPostBoxName, const QString &aUUID);
    TInvoiceResultDto SendEArchiveData(const QString &aPath);
    TInvoiceResultDto CancelEArchiveData(const QString &aFaturaNo);
    TCustomerInfoResultDto CheckCustomer(const QString &aVknTckn);
    TInvoiceStateDto CheckInvoiceState(const QString &aUUID);
    TResponseStateDto AcceptInvoice(const QString &aUUID);
    TResponseStateDto RejectInvoice(const QString &aUUID, const QString &aDescription);
    TInvoiceInfoResultDto GetAvailableInvoices();
    TInvoiceInfoResultDto GetAvailableInvoicesWithDate(const QDateTime &aBasTar, const QDateTime &aBitTar);
    TInvoiceInfoResultDto GetIncomingInvoicesByIssueDate(const QDateTime &aBasTar, const QDateTime &aBitTar);
    // At most one entry; FaturaXml the document's lines, decoded by the
    // document's own encoding.
    TInvoiceInfoResultDto GetInvoice(const QString &aUUID);

    // The integrator's list of all registered users written to aDosya (the
    // archive's first entry, an XML of "EInvoiceUser" elements). The answer
    // is streamed: its archive goes to a temporary file as it arrives and is
    // extracted from there, so memory holds neither. Raises on failure;
    // aDosya is then left as it was.
    void DownloadCustomerFullList(const QString &aDosya);

    static QString DateTimeToXSDateTime(const QDateTime &aZaman);
    // The largest list taken (answer and extracted file).
    static constexpr qint64 EnBuyukListe = qint64(1024) * 1024 * 1024;

private:
    using TAlanlar = QList<std::pair<QString, QString>>;
    // Logs in, calls aIslem with Ticket first and the fields, and returns
    // the result element (aIslem + "Result"), null when the answer has none.
    const TXmlDugum *Cagir(const QString &aIslem, const TAlanlar &aAlanlar);
    const TXmlDugum *CagirBiletsiz(const QString &aIslem, const TAlanlar &aAlanlar);
    TInvoiceInfoResultDto Liste(const QString &aIslem, const TAlanlar &aAlanlar, bool aAciklamaHep);

    TDigitalPlanetAyari FAyar;
    TSoapCevabi FCevap;
};
