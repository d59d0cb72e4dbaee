#pragma once

#include "deploy/ReleaseManifest.h"

#include <QString>

#include <functional>

// Whole releases side by side below the install root, the running one named
// by one symbolic link:
//
//   <root>/releases/<version>/…   every file of one release
//   <root>/current  → releases/<version>
//   <root>/previous → releases/<version before>
//
// A waiting release (manifest, signature, archive in the upgrade folder) is
// checked — signature first, then the archive's and every file's SHA-256 —
// unpacked into releases/<version>.partial, renamed into place, and only then
// made current with one rename(2) of a fresh link over "current". Programs
// that run go on using the files of their release; a failure at any step
// before the switch leaves "current" as it was, and the previous release
// stays for a rollback.
namespace Deploy {

class TReleaseInstaller {
public:
    // aInstallRoot: "/usr/lib/kalmora" when installed. aPublisherKey: the
    // pinned Ed25519 public key (32 bytes or their base64).
    TReleaseInstaller(const QString &aInstallRoot, const QByteArray &aPublisherKey);

    const QString &InstallRoot() const { return FInstallRoot; }
    // The versions "current" and "previous" name; empty when there is none.
    QString CurrentVersion() const;
    QString PreviousVersion() const;

    // Checks the release waiting in aUpgradeFolder without touching the
    // install root: the folder's safety, the signature, the manifest, the
    // versions (newer than the installed one, which must be at least the
    // release's minimum) and the archive's digest. Raises EDeployError;
    // ENothingNewer when no manifest waits or it is not newer.
    TReleaseManifest Verify(const QString &aUpgradeFolder) const;

    // The updater window's rows: each file of the release that differs from
    // the running release's copy (a new file has no installed version).
    struct TUpdateRow {
        QString FileName;
        QString InstalledVersion;
        QString NewVersion;
    };
    QList<TUpdateRow> UpdateRows(const TReleaseManifest &aManifest) const;

    // Verifies again, stages and switches; returns the new version.
    QString Install(const QString &aUpgradeFolder);

    // Makes the previous release current again (and the rolled-back one the
    // previous); raises when there is none.
    void Rollback();

    // Called after the release is staged and before the switch (a test's
    // crash stands here).
    std::function<void()> BeforeSwitch;

private:
    QString LinkVersion(const QString &aLinkName) const;
    QString StageRelease(const TReleaseManifest &aManifest, const QString &aUpgradeFolder);
    void SwitchLink(const QString &aLinkName, const QString &aTarget) const;

    QString FInstallRoot;
    QByteArray FPublisherKey;
};

// The upgrade folder may be written by the program's users (group kalmora),
// never by everyone, and is no symbolic link. Raises EDeployError.
void CheckUpgradeFolder(const QString &aFolder);

// The whole content of a regular file of the upgrade folder (no symbolic
// link followed), at most aMaxBytes. Raises EDeployError.
QByteArray ReadUpgradeFile(const QString &aPath, qint64 aMaxBytes);

} // namespace Deploy
