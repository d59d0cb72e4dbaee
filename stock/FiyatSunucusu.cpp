/*
 * Downloads files from the configured price server with blocking GET requests and returns the
 * body, nothing for a 404, or an exception. DogrulanmisIndir fetches the body through Getir, asks
 * for the digest with Md5 and compares it with Md5Of, trying again on a mismatch; Indir makes one
 * attempt without a digest but can report progress and be cancelled. Adres builds the request URLs
 * of both from FAdres. The constructor takes the address as given: checking the configured one is
 * the work of AyarliAdres.
 */
#include "stock/FiyatSunucusu.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/ToolsExchangeRates.h"
#include "common/ToolsSettings.h"

#include <QCryptographicHash>
#include <QNetworkRequest>
#include <QRegularExpression>

// At least one attempt is kept: with 0 the loop of DogrulanmisIndir would never run and the call
// would fail without having asked the server.
TFiyatSunucusu::TFiyatSunucusu(QUrl aAdres, int aDenemeSayisi, int aZamanAsimiMs)
    : FAdres(std::move(aAdres)), FDenemeSayisi(qMax(1, aDenemeSayisi)), FZamanAsimiMs(aZamanAsimiMs)
{
}

const QString TFiyatSunucusu::AdresAyari = QStringLiteral("FiyatSunucuAdresi");

QUrl TFiyatSunucusu::AyarliAdres()
{
    const QString metin = Tools::ReadProgramAyarIni(AdresAyari).trimmed();
    if (metin.isEmpty())
        throw Exception(QStringLiteral("Fiyat sunucusunun adresi program ayarlarında (%1) girilmemiş.").arg(AdresAyari));
    const QUrl adres(metin, QUrl::StrictMode);
    const QString sema = adres.scheme().toLower();
    // A host name and port typed without a scheme parse as a scheme and a path, so the empty host
    // gives them away.
    if (!adres.isValid() || adres.host().isEmpty() || (sema != QLatin1String("http") && sema != QLatin1String("https")))
        throw Exception(QStringLiteral("Fiyat sunucusunun adresi geçersiz: %1").arg(metin));
    return adres;
}

QUrl TFiyatSunucusu::Adres(const QString &aYolVeSorgu) const
{
    // Only the front of the address is kept; a path or query typed into the setting is dropped.
    // The rest is joined as plain text, so aYolVeSorgu has to start with its own slash.
    QString taban = FAdres.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::StripTrailingSlash);
    return QUrl(taban + aYolVeSorgu);
}

QString TFiyatSunucusu::Md5Of(const QByteArray &aIcerik)
{
    // Upper case because Md5 returns upper case and the two strings are compared exactly.
    return QString::fromLatin1(QCryptographicHash::hash(aIcerik, QCryptographicHash::Md5).toHex().toUpper());
}

QString TFiyatSunucusu::Md5(const QString &aYol) const
{
    QNetworkRequest istek(Adres(Tools::FLWebFiyatMd5() + aYol));
    istek.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/4.0"));
    istek.setMaximumRedirectsAllowed(5);
    const Tools::THttpAnswer cevap = Tools::BlockingHttp(istek, "GET", {}, FZamanAsimiMs);
    if (!cevap.Ok() || cevap.Status != 200)
        throw Exception(QStringLiteral("%1 dosyasının MD5 özeti alınamadı (%2).")
                            .arg(aYol, cevap.TimedOut ? QStringLiteral("zaman aşımı")
                                                      : QStringLiteral("HTTP %1 %2").arg(cevap.Status).arg(cevap.ErrorText)));
    // Just the first line counts, without a trailing carriage return. A page of text sent with
    // status 200 fails the pattern below and raises instead of passing for a digest.
    const QString ilkSatir = QString::fromLatin1(cevap.Body).section(QLatin1Char('\n'), 0, 0).trimmed().toUpper();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    if (!hex.match(ilkSatir).hasMatch())
        throw Exception(QStringLiteral("%1 dosyası için sunucu MD5 özeti vermedi.").arg(aYol));
    return ilkSatir;
}

Tools::THttpAnswer TFiyatSunucusu::Getir(const QString &aYol, Tools::THttpOptions aSecenekler) const
{
    QNetworkRequest istek(Adres(Tools::GetFLWebFiyat() + aYol));
    istek.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/4.0"));
    istek.setMaximumRedirectsAllowed(5);
    // Overwrites whatever timeout the caller set; the cancel and progress callbacks pass through.
    // The status is not judged here but by the callers.
    aSecenekler.TimeoutMs = FZamanAsimiMs;
    return Tools::BlockingHttp(istek, "GET", {}, aSecenekler);
}

QString TFiyatSunucusu::Neden(const Tools::THttpAnswer &aCevap)
{
    if (aCevap.TooLarge)
        return Tools::TooLargeMessage(QStringLiteral("Fiyat sunucusu"));
    return aCevap.TimedOut ? QStringLiteral("zaman aşımı")
                           : QStringLiteral("HTTP %1 %2").arg(aCevap.Status).arg(aCevap.ErrorText);
}

std::optional<QByteArray> TFiyatSunucusu::DogrulanmisIndir(const QString &aYol) const
{
    QString sonHata;
    for (int deneme = 1; deneme <= FDenemeSayisi; ++deneme) {
        const Tools::THttpAnswer cevap = Getir(aYol);
        // A missing file is an answer, not a failure, so it ends the loop without using further
        // attempts.
        if (cevap.Status == 404)
            return std::nullopt;
        if (!cevap.Ok() || cevap.Status != 200) {
            sonHata = Neden(cevap);
            continue;
        }
        // The digest is asked after the body, so a file replaced meanwhile shows as a mismatch.
        const QString beklenen = Md5(aYol);
        if (Md5Of(cevap.Body) == beklenen)
            return cevap.Body;
        sonHata = QStringLiteral("MD5 özeti tutmadı");
    }
    throw Exception(QStringLiteral("%1 dosyası %2 denemede eksiksiz indirilemedi (%3).")
                        .arg(aYol)
                        .arg(FDenemeSayisi)
                        .arg(sonHata));
}

std::optional<QByteArray> TFiyatSunucusu::Indir(const QString &aYol) const { return Indir(aYol, {}, {}); }

std::optional<QByteArray> TFiyatSunucusu::Indir(const QString &aYol, const std::function<bool()> &aDurdur,
                                                const std::function<void(qint64, qint64)> &aIlerleme) const
{
    Tools::THttpOptions secenekler;
    secenekler.Cancelled = aDurdur;
    secenekler.Progress = aIlerleme;
    const Tools::THttpAnswer cevap = Getir(aYol, std::move(secenekler));
    // Tested before the status, so that a stop asked for by the caller surfaces as EAbort and not
    // as a download error.
    if (cevap.Cancelled)
        throw EAbort(QStringLiteral("İndirme durduruldu."));
    if (cevap.Status == 404)
        return std::nullopt;
    if (!cevap.Ok() || cevap.Status != 200)
        throw Exception(QStringLiteral("%1 dosyası indirilemedi (%2).").arg(aYol, Neden(cevap)));
    return cevap.Body;
}
