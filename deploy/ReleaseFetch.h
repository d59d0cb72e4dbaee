#pragma once

#include "deploy/ReleaseManifest.h"

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <optional>

// Brings a newer release from the update server into the upgrade folder:
// the manifest and its signature first, checked before anything else is
// fetched or read; then the archive, written beside its final name and put
// in place only once its digests hold. The manifest is written last, so a
// manifest in the upgrade folder always has its archive.
//
// It waits for the network (Tools::BlockingHttp): run it on a worker thread.
namespace Deploy {

class TReleaseFetch {
public:
    // aBase: the https folder holding "release.json", "release.json.sig"
    // and the archive.
    TReleaseFetch(const QUrl &aBase, const QString &aUpgradeFolder, const QByteArray &aPublisherKey);

    // The TLS settings of the requests (a test trusts its own certificate).
    void SetTls(const QSslConfiguration &aTls) { FTls = aTls; FHasTls = true; }
    void SetTimeout(int aMilliseconds) { FTimeoutMs = aMilliseconds; }

    // The verified manifest of a release newer than aInstalledVersion, now
    // complete in the upgrade folder; nullopt when the server has none newer.
    // Raises EDeployError (nothing half-written stays behind).
    std::optional<TReleaseManifest> Fetch(const QString &aInstalledVersion);

private:
    QByteArray Get(const QString &aName, qint64 aMaxBytes) const;
    void Download(const TReleaseManifest &aManifest) const;

    QUrl FBase;
    QString FUpgradeFolder;
    QByteArray FPublisherKey;
    QSslConfiguration FTls;
    bool FHasTls = false;
    int FTimeoutMs = 30000;
};

} // namespace Deploy
