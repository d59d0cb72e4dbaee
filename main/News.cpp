#include "main/News.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QUrlQuery>

namespace News {

QString NewsFileName() { return Tools::GetRunningPath() + QStringLiteral("news.db"); }

bool IsNewsStream(const QByteArray &aData)
{
    if (aData.size() <= 12)
        return false;
    auto ch = [&aData](int i) { return char16_t(uchar(aData[2 * i]) | (uchar(aData[2 * i + 1]) << 8)); };
    return ch(0) == u'\u2045' && ch(1) == u'V' && ch(2) == u'T' && ch(5) == u'\u2046';
}

bool StoreReceivedNews(const QByteArray &aData, const QString &aFileName)
{
    if (!IsNewsStream(aData))
        return false;
    // A digest, not the size: a new file of the same length is still new.
    QFile stored(aFileName);
    if (stored.open(QIODevice::ReadOnly)) {
        QCryptographicHash old(QCryptographicHash::Sha256);
        old.addData(&stored);
        if (old.result() == QCryptographicHash::hash(aData, QCryptographicHash::Sha256))
            return false;
        stored.close();
    }
    QSaveFile out(aFileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(aData) != aData.size() || !out.commit())
        throw Exception(QStringLiteral("Haber dosyası yazılamadı: %1").arg(out.errorString()));
    return true;
}

QUrl NewsRequestUrl(const QString &aBaseAddress, const QString &aMusteriNo, const QString &aProgramVersion, bool aUsePos)
{
    QUrl url(aBaseAddress + QStringLiteral("/news/getnews.aspx"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Action"), QStringLiteral("List"));
    query.addQueryItem(QStringLiteral("SerialNo"), QString::fromLatin1(QUrl::toPercentEncoding(aMusteriNo)));
    query.addQueryItem(QStringLiteral("Version"),
                       QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("P") + QString(aProgramVersion).remove(u'.'))));
    query.addQueryItem(QStringLiteral("Eczane"), QStringLiteral("True"));
    query.addQueryItem(QStringLiteral("IsIEGM"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("Pos"), aUsePos ? QStringLiteral("0") : QStringLiteral("-1"));
    query.addQueryItem(QStringLiteral("StokAf"), QStringLiteral("0"));
    url.setQuery(query);
    return url;
}

bool IsOpenableLink(const QString &aAddress)
{
    const QUrl url(aAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace News
