// kalmora-updater: the update of an installed Kalmora to the verified
// release that waits in the upgrade folder.
//
//   kalmora-updater             the window "Kalmora Güncelleme" (as the user);
//                               its button runs the install through pkexec
//   kalmora-updater --check     exit 0 when a verified newer release waits,
//                               3 when none does, 1 (and why) when it is refused
//   kalmora-updater --install   root's part: verify again, stage, switch
//   kalmora-updater --rollback  back to the previous release
//   kalmora-updater --fetch <https folder>
//                               as the user: the signed release newer than the
//                               running one into the upgrade folder (0 fetched,
//                               3 none newer, 1 refused)
//
// The install root, the upgrade folder and the publisher's key come from the
// installation; the folders given on the command line (--root,
// --upgrade-folder) count only for a caller that is not raised to another
// user, so nobody gets root to write elsewhere.
#include "db/connection/DeploymentSettings.h"
#include "deploy/ReleaseFetch.h"
#include "deploy/ReleaseInstaller.h"
#include "deploy/forms/FUpdater.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTextStream>

#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

const QString kInstallRoot = QStringLiteral("/usr/lib/kalmora");
const QString kInstalledUpdater = QStringLiteral("/usr/bin/kalmora-updater");

enum class TMode { Window, Check, Install, Rollback, Fetch };

QString upgradeFolder()
{
    return QDir::cleanPath(DeploymentSettings::DataFolder() + QStringLiteral("/../guncelleme"));
}

bool wantsWindow(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0 || std::strcmp(argv[i], "--install") == 0
            || std::strcmp(argv[i], "--rollback") == 0 || std::strcmp(argv[i], "--fetch") == 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (wantsWindow(argc, argv))
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = app->arguments().mid(1);
    const bool raised = qEnvironmentVariableIsSet("PKEXEC_UID") || ::getuid() != ::geteuid();
    QString root = kInstallRoot;
    QString upgrade = upgradeFolder();
    bool givenFolders = false;
    TMode mode = TMode::Window;
    QString fetchFrom;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == u"--check")
            mode = TMode::Check;
        else if (a == u"--install")
            mode = TMode::Install;
        else if (a == u"--rollback")
            mode = TMode::Rollback;
        else if (a == u"--fetch" && i + 1 < args.size() && !raised) {
            mode = TMode::Fetch;
            fetchFrom = args[++i];
        }
        else if ((a == u"--root" || a == u"--upgrade-folder") && i + 1 < args.size() && !raised) {
            (a == u"--root" ? root : upgrade) = QDir::cleanPath(QDir(args[++i]).absolutePath());
            givenFolders = true;
        } else {
            err << QStringLiteral("Bilinmeyen seçenek: %1\n").arg(a);
            return 2;
        }
    }
    if (const QString problem = DeploymentSettings::UnsafeFileProblem(); !problem.isEmpty()) {
        err << problem << u'\n';
        return 1;
    }
    try {
        Deploy::TReleaseInstaller installer(root, DeploymentSettings::Value(QStringLiteral("ReleasePublicKey")).toLatin1());
        switch (mode) {
        case TMode::Check:
            out << QStringLiteral("Doğrulanmış yeni sürüm bekliyor: %1\n").arg(installer.Verify(upgrade).Version);
            return 0;
        case TMode::Install:
            out << QStringLiteral("Güncelleme başarılı: %1\n").arg(installer.Install(upgrade));
            return 0;
        case TMode::Rollback:
            installer.Rollback();
            out << QStringLiteral("Önceki sürüme dönüldü: %1\n").arg(installer.CurrentVersion());
            return 0;
        case TMode::Fetch: {
            Deploy::TReleaseFetch fetch(QUrl(fetchFrom), upgrade,
                                        DeploymentSettings::Value(QStringLiteral("ReleasePublicKey")).toLatin1());
            const auto manifest = fetch.Fetch(installer.CurrentVersion());
            if (!manifest)
                return 3;
            out << QStringLiteral("Yeni sürüm indirildi: %1\n").arg(manifest->Version);
            return 0;
        }
        case TMode::Window:
            break;
        }
        const auto rows = installer.UpdateRows(installer.Verify(upgrade));
        // Root's part: through pkexec for a user, directly when root already.
        QStringList install;
        if (::geteuid() == 0)
            install << QCoreApplication::applicationFilePath() << QStringLiteral("--install");
        else
            install << QStringLiteral("pkexec") << kInstalledUpdater << QStringLiteral("--install");
        if (givenFolders)
            install << QStringLiteral("--root") << root << QStringLiteral("--upgrade-folder") << upgrade;
        const QString program = root + QStringLiteral("/current/Kalmora");
        TFUpdater window(rows, install, [program] { return QProcess::startDetached(program, {}); });
        window.show();
        return QApplication::exec();
    } catch (const Deploy::ENothingNewer &e) {
        // Nothing newer waits: the program starts as usual, nothing to show.
        if (mode != TMode::Window)
            err << e.Message() << u'\n';
        return 3;
    } catch (const Exception &e) {
        err << e.Message() << u'\n';
        if (mode == TMode::Window)
            QMessageBox::critical(nullptr, QStringLiteral("Kalmora Güncelleme"), e.Message());
        return 1;
    }
}
