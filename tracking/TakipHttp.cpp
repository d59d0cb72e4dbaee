/*
 * Sends one POST for a tracking service and reduces its outcome to an answer plus one failure
 * text. Address problems return early, before a request object exists; after that the headers,
 * timeout and TLS settings are put on the request and the blocking call runs. Callers test Hata
 * first, then the HTTP status themselves, since a refusal with a status is not turned into text
 * here.
 */
#include "tracking/TakipHttp.h"

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

namespace Takip {

TCevap Post(const TIstek &aIstek, const QString &aServis)
{
    QString taban = aIstek.Taban.trimmed();
    if (taban.isEmpty()) {
        TCevap c;
        c.Hata = QStringLiteral("%1 servis adresi tanımlı değil.").arg(aServis);
        return c;
    }
    // Plain joining keeps the base's whole path: "api" and "//x" give "api/x".
    if (!taban.endsWith(QLatin1Char('/')))
        taban += QLatin1Char('/');
    QString kaynak = aIstek.Kaynak.trimmed();
    while (kaynak.startsWith(QLatin1Char('/')))
        kaynak.remove(0, 1);
    const QUrl adres(taban + kaynak);
    // The user name, password and token go in every request: never in clear.
    if (const QString hata = Tools::PlainAddressError(adres, aServis); !hata.isEmpty()) {
        TCevap c;
        c.Hata = hata;
        return c;
    }
    QNetworkRequest istek(adres);
    for (const auto &[ad, deger] : aIstek.Basliklar)
        istek.setRawHeader(ad, deger);
    // An answer from elsewhere is no answer of the service.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    istek.setTransferTimeout(aIstek.ZamanAsimiMs);
    // A copy of the default configuration, so the TLS floor and the extra certificates, which add
    // to the usual authorities, touch this request alone.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!aIstek.GuvenilenSertifikalar.isEmpty())
        ssl.addCaCertificates(aIstek.GuvenilenSertifikalar);
    istek.setSslConfiguration(ssl);

    TCevap c;
    Tools::THttpOptions secenekler;
    secenekler.TimeoutMs = aIstek.ZamanAsimiMs;
    c.Http = Tools::BlockingHttp(istek, "POST", aIstek.Govde, secenekler);
    // Status 0 is tested last because a request cut short may have none either; the limit prints
    // as a fraction, 1500 ms as 1.5.
    if (c.Http.TooLarge)
        c.Hata = Tools::TooLargeMessage(aServis, secenekler.MaxBytes);
    else if (c.Http.TimedOut || c.Http.Error == QNetworkReply::OperationCanceledError
        || c.Http.Error == QNetworkReply::TimeoutError)
        c.Hata = QStringLiteral("%1 servisi %2 saniye içinde cevap vermedi.").arg(aServis).arg(aIstek.ZamanAsimiMs / 1000.0);
    else if (c.Http.Status == 0)
        c.Hata = QStringLiteral("%1 servisine bağlanılamadı: %2").arg(aServis, c.Http.ErrorText);
    return c;
}

bool TokenGecerli(const QString &aToken)
{
    if (aToken.isEmpty())
        return false;
    // The range also shuts out spaces and line breaks; a line break would end the header early.
    for (const QChar c : aToken)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    return true;
}

} // namespace Takip
