// kalmora-updater: puts the verified release waiting in the upgrade folder in
// place (root's part of the update, started through pkexec by the program),
// or makes the previous release current again.
//
//   kalmora-updater            install the waiting release
//   kalmora-updater --check    only verify it
//   kalmora-updater --rollback back to the previous release
//
// The install root, the upgrade folder and the publisher's key come from the
// installation itself; the folders given on the command line (--root,
// --upgrade-folder) count only for a caller that is not raised to another
// user, so nobody gets root to write elsewhere.
#include "db/connection/DeploymentSettings.h"
#include "deploy/ReleaseInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString kInstallRoot = QStringLiteral("/usr/lib/kalmora");

QString upgradeFolder()
{
    return QDir::cleanPath(DeploymentSettings::DataFolder() + QStringLiteral("/../guncelleme"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    const bool raised = qEnvironmentVariableIsSet("PKEXEC_UID") || ::getuid() != ::geteuid();
    QString root = kInstallRoot;
    QString upgrade = upgradeFolder();
    bool check = false, rollback = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == u"--check")
            check = true;
        else if (a == u"--rollback")
            rollback = true;
        else if ((a == u"--root" || a == u"--upgrade-folder") && i + 1 < args.size() && !raised)
            (a == u"--root" ? root : upgrade) = QDir::cleanPath(QDir(args[++i]).absolutePath());
        else {
            err << QStringLiteral("Bilinmeyen seçenek: %1\n").arg(a);
            return 2;
        }
    }
    try {
        Deploy::TReleaseInstaller installer(root, DeploymentSettings::Value(QStringLiteral("ReleasePublicKey")).toLatin1());
        if (rollback) {
            installer.Rollback();
            out << QStringLiteral("Önceki sürüme dönüldü: %1\n").arg(installer.CurrentVersion());
            return 0;
        }
        if (check) {
            const auto manifest = installer.Verify(upgrade);
            out << QStringLiteral("Doğrulanmış yeni sürüm bekliyor: %1\n").arg(manifest.Version);
            return 0;
        }
        const QString version = installer.Install(upgrade);
        out << QStringLiteral("Güncelleme başarılı: %1\n").arg(version);
        return 0;
    } catch (const Exception &e) {
        err << e.Message() << u'\n';
        return 1;
    }
}
