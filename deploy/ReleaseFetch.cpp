/*
 * Downloads a signed release over https into the upgrade folder. Fetch drives it: Get brings the
 * two small files into memory, and the signature and version decide whether Download streams the
 * archive to disk. Failures found here are thrown as EDeployError, and each file is written
 * through QSaveFile, so a failed write leaves no half file under the final name.
 */
#include "deploy/ReleaseFetch.h"

#include "common/BlockingHttp.h"
#include "deploy/ReleaseInstaller.h"

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkRequest>
#include <QSaveFile>

namespace Deploy {

namespace {

constexpr qint64 kManifestMax = 8 * 1024 * 1024;
constexpr qint64 kSignatureMax = 4096;
// The cast widens the product: 2 GiB is 2147483648, one more than a 32-bit int holds.
constexpr qint64 kArchiveMax = qint64(2) * 1024 * 1024 * 1024;
const QString kService = QStringLiteral("Güncelleme");

void writeFile(const QString &aPath, const QByteArray &aData)
{
    QSaveFile f(aPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(aData) != aData.size() || !f.commit())
        throw EDeployError(QStringLiteral("Güncelleme klasörüne yazılamadı: %1").arg(aPath));
}

} // namespace

TReleaseFetch::TReleaseFetch(const QUrl &aBase, const QString &aUpgradeFolder, const QByteArray &aPublisherKey)
    : FBase(aBase), FUpgradeFolder(aUpgradeFolder), FPublisherKey(aPublisherKey)
{
    // Resolving release.json against /updates gives /release.json; against /updates/ it gives
    // /updates/release.json, so the slash keeps the last folder.
    QString path = FBase.path();
    if (!path.endsWith(u'/'))
        FBase.setPath(path + u'/');
}

QByteArray TReleaseFetch::Get(const QString &aName, qint64 aMaxBytes) const
{
    QNetworkRequest request(FBase.resolved(QUrl(aName)));
    if (FHasTls)
        request.setSslConfiguration(FTls);
    Tools::THttpOptions options;
    options.TimeoutMs = FTimeoutMs;
    options.MaxBytes = aMaxBytes;
    const Tools::THttpAnswer answer = Tools::BlockingHttp(request, "GET", {}, options);
    // Tested before Ok() so that an oversized reply is told as such.
    if (answer.TooLarge)
        throw EDeployError(Tools::TooLargeMessage(kService, aMaxBytes));
    if (!answer.Ok())
        throw EDeployError(QStringLiteral("Güncelleme sunucusundan \"%1\" alınamadı: %2")
                               .arg(aName, answer.TimedOut ? QStringLiteral("zaman aşımı") : answer.ErrorText));
    return answer.Body;
}

void TReleaseFetch::Download(const TReleaseManifest &aManifest) const
{
    const QString target = FUpgradeFolder + u'/' + aManifest.ArchiveName;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw EDeployError(QStringLiteral("Güncelleme klasörüne yazılamadı: %1").arg(target));
    QCryptographicHash sha(QCryptographicHash::Sha256), md5(QCryptographicHash::Md5);
    QNetworkRequest request(FBase.resolved(QUrl(aManifest.ArchiveName)));
    if (FHasTls)
        request.setSslConfiguration(FTls);
    Tools::THttpOptions options;
    // The whole transfer may take six hours, 21600000 ms; FTimeoutMs, 30 seconds by default,
    // becomes the stall limit.
    options.TimeoutMs = 6 * 60 * 60 * 1000;
    options.StallTimeoutMs = FTimeoutMs;
    options.MaxBytes = kArchiveMax;
    // Digests grow with each piece, so the archive is not gathered in memory here; a short write
    // returns false and shows up below as SinkFailed.
    options.Sink = [&](const QByteArray &aPiece) {
        sha.addData(aPiece);
        md5.addData(aPiece);
        return file.write(aPiece) == aPiece.size();
    };
    const Tools::THttpAnswer answer = Tools::BlockingHttp(request, "GET", {}, options);
    if (!answer.Ok() || answer.SinkFailed) {
        file.cancelWriting();
        throw EDeployError(QStringLiteral("Güncelleme arşivi indirilemedi: %1")
                               .arg(answer.SinkFailed ? QStringLiteral("klasöre yazılamadı")
                                        : answer.TimedOut ? QStringLiteral("zaman aşımı")
                                                          : answer.ErrorText));
    }
    // toHex gives lower-case hex, so the manifest's digests must be lower case too. An empty MD5
    // is skipped, the SHA-256 is required.
    if ((!aManifest.ArchiveMd5.isEmpty() && md5.result().toHex() != aManifest.ArchiveMd5)
        || sha.result().toHex() != aManifest.ArchiveSha256) {
        file.cancelWriting();
        throw EDeployError(QStringLiteral("Güncelleme arşivi eksik ya da bozuk indirildi (özeti imzalı sürüm "
                                          "bilgisindekiyle tutmuyor); güncelleme yapılmadı."));
    }
    if (!file.commit())
        throw EDeployError(QStringLiteral("Güncelleme klasörüne yazılamadı: %1").arg(target));
}

std::optional<TReleaseManifest> TReleaseFetch::Fetch(const QString &aInstalledVersion)
{
    // Checked before the first request; the message drops any user name and password from the
    // address.
    if (FBase.scheme() != u"https" || FBase.host().isEmpty())
        throw EDeployError(QStringLiteral("Güncelleme sunucusunun adresi https değil (%1); güncellemeler yalnız https "
                                          "üzerinden alınır.")
                               .arg(FBase.toDisplayString(QUrl::RemoveUserInfo)));
    CheckUpgradeFolder(FUpgradeFolder);
    const QByteArray json = Get(TReleaseManifest::ManifestFileName, kManifestMax);
    const QByteArray signature = Get(TReleaseManifest::SignatureFileName, kSignatureMax);
    // The signature covers the raw bytes, so json is written below exactly as received and can be
    // checked again at install.
    RequireSignature(json, signature, FPublisherKey);
    TReleaseManifest manifest = TReleaseManifest::Parse(json);
    // An equal version counts as not newer; with no installed version the check is skipped.
    if (!aInstalledVersion.isEmpty() && CompareVersions(manifest.Version, aInstalledVersion) <= 0)
        return std::nullopt;
    // A manifest left from an earlier release must not pair with the new archive.
    QFile::remove(FUpgradeFolder + u'/' + TReleaseManifest::ManifestFileName);
    Download(manifest);
    writeFile(FUpgradeFolder + u'/' + TReleaseManifest::SignatureFileName, signature);
    writeFile(FUpgradeFolder + u'/' + TReleaseManifest::ManifestFileName, json);
    return manifest;
}

} // namespace Deploy
