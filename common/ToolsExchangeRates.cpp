#include "common/ToolsExchangeRates.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/ToolsDerinlik.h"

#include <QDomDocument>

#include <cmath>
#include <optional>

namespace Tools {

namespace {

const QString kKurAlinamadi =
    QStringLiteral("İnternet bağlantınızı kontrol edin. TCMB günlük kur bilgisine ulaşılamadı!");

// The body of a successful GET; nullopt for a transport error or an error
// status. The caller's thread only waits (no event loop of its own runs).
std::optional<QByteArray> httpGet(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    const THttpAnswer answer = BlockingHttp(request, "GET", {}, 30000);
    if (!answer.Ok())
        return std::nullopt;
    return answer.Body;
}

QString badRate(const QString &received)
{
    return QStringLiteral("Merkez bankası Satış kur bilgisi hatalı. Gelen bilgi içeriği \"%1\"").arg(received);
}

// The bulletin's day (day.month.year). A date that does not read makes the
// bulletin unreadable: its rates must not be stored under the empty date.
QDateTime bulletinDate(const QString &text)
{
    for (const QString &format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        const QDate d = QDate::fromString(text.trimmed(), format);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    throw Exception(badRate(text));
}

// The rate of one unit of the currency: the selling rate as the file writes
// it (decimal point, whatever the locale) divided by the file's "Unit" (100
// for some currencies). A rate that does not read is an error, never 0.
double forexValue(const QDomElement &currency, const QString &selling)
{
    bool ok = false;
    const double value = selling.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        throw Exception(badRate(selling));
    const QString unitText = currency.firstChildElement(QStringLiteral("Unit")).text();
    int unit = 1;
    if (!unitText.trimmed().isEmpty()) {
        unit = unitText.trimmed().toInt(&ok);
        if (!ok || unit <= 0)
            throw Exception(
                QStringLiteral("Merkez bankası kur birimi hatalı. Gelen bilgi içeriği \"%1\"").arg(unitText));
    }
    return value / unit;
}

} // namespace

QUrl TCMBGunlukKurAdresi() { return QUrl(QStringLiteral("https://www.tcmb.gov.tr/kurlar/today.xml")); }

QList<TKurBilgisiDto> GetTCMBGunlukKur(const QString &aCurrencyCode)
{
    return GetTCMBGunlukKur(aCurrencyCode, TCMBGunlukKurAdresi());
}

QList<TKurBilgisiDto> GetTCMBGunlukKur(const QString &aCurrencyCode, const QUrl &aAddress)
{
    const std::optional<QByteArray> body = httpGet(aAddress);
    if (!body)
        throw Exception(kKurAlinamadi);
    return ReadTCMBGunlukKur(*body, aCurrencyCode);
}

QList<TKurBilgisiDto> ReadTCMBGunlukKur(const QByteArray &aXml, const QString &aCurrencyCode)
{
    Tools::XmlDerinliginiDenetle(aXml, QStringLiteral("Merkez bankası kur bilgisi"));
    QDomDocument doc;
    if (!doc.setContent(aXml))
        throw Exception(kKurAlinamadi);
    const QDomElement root = doc.documentElement();
    const QDateTime date = bulletinDate(root.attribute(QStringLiteral("Tarih")));

    // "USD, EUR" names two codes.
    QStringList codes;
    for (const QString &code : aCurrencyCode.split(u','))
        if (!code.trimmed().isEmpty())
            codes << code.trimmed();
    QStringList unknown = codes;

    QList<TKurBilgisiDto> result;
    const auto add = [&](const QDomElement &currency, const QString &code, const QString &selling) {
        result.append(TKurBilgisiDto{date, code, currency.firstChildElement(QStringLiteral("Isim")).text(),
                                     forexValue(currency, selling)});
    };
    for (QDomElement e = root.firstChildElement(QStringLiteral("Currency")); !e.isNull();
         e = e.nextSiblingElement()) {
        if (!e.hasAttribute(QStringLiteral("CurrencyCode")))
            continue;
        const QString code = e.attribute(QStringLiteral("CurrencyCode"));
        const QString selling = e.firstChildElement(QStringLiteral("ForexSelling")).text();
        if (codes.isEmpty()) {
            if (!selling.isEmpty())
                add(e, code, selling);
            continue;
        }
        for (const QString &wanted : std::as_const(codes)) {
            if (wanted != code)
                continue;
            if (selling.isEmpty())
                throw Exception(badRate(selling));
            add(e, wanted, selling);
            unknown.removeAll(wanted);
        }
    }
    if (!unknown.isEmpty()) {
        unknown.removeDuplicates();
        throw Exception(QStringLiteral("Merkez bankası kur bilgisinde bulunamayan döviz kodu: %1")
                            .arg(unknown.join(QStringLiteral(", "))));
    }
    return result;
}

QString GetFLWebFiyat()
{
    return QStringLiteral("/advertise/%1_Kalmora/").arg(QDate::currentDate().year(), 4, 10, QChar(u'0'));
}

QString FLWebFiyatMd5()
{
    return QStringLiteral("/md5.php?filename=advertise/%1_Kalmora/").arg(QDate::currentDate().year(), 4, 10, QChar(u'0'));
}

} // namespace Tools
