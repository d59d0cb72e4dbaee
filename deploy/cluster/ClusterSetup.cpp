// kalmora-cluster: the package's set-up of the local KALMORA cluster, run
// by postinst as the system user kalmora (the server refuses root).
//
//   kalmora-cluster create           the cluster (ICU tr-TR, scram, no TCP)
//                                    and the program's login, not a superuser
//   kalmora-cluster serve <subnet>   the one pg_hba line of the subnet ("" none)
//
// The cluster's folder and the login's password come from the installation's
// deployment settings, never from the command line.
#include "db/connection/DeploymentSettings.h"
#include "db/connection/LocalServerSecret.h"
#include "db/connection/MachineProtection.h"
#include "deploy/NetworkAccess.h"
#include "platform/dbserver/LocalCluster.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const QString folder = DeploymentSettings::DataFolder() + QStringLiteral("/KALMORA");
    if (const QString problem = DeploymentSettings::UnsafeFileProblem(); !problem.isEmpty()) {
        err << problem << u'\n';
        return 1;
    }
    try {
        if (args.size() == 1 && args[0] == u"create") {
            // The installation's own password only, never a secret made on the fly.
            const QString password = DeploymentSettings::Value(QStringLiteral("DefaultInstancePassword"));
            if (password.size() < 16)
                throw Deploy::EDeployError(QStringLiteral("Dağıtım ayarlarında veritabanı parolası yok."));
            kalmora::platform::LocalCluster cluster(folder);
            if (cluster.status() == kalmora::platform::LocalCluster::State::Missing) {
                const MachineProtection protection;
                cluster.create(TLocalServerSecret::Create(folder, protection));
            }
            const MachineProtection protection;
            const auto secret = TLocalServerSecret::Load(folder, protection);
            if (!secret)
                throw Deploy::EDeployError(QStringLiteral("Veritabanı kümesinin yönetici parolası okunamadı."));
            const bool wasRunning = cluster.status() == kalmora::platform::LocalCluster::State::Running;
            if (!wasRunning)
                cluster.start();
            cluster.ensureLogin(*secret, QStringLiteral("sa"), password, true);
            if (!wasRunning)
                cluster.stop();
            return 0;
        }
        if (args.size() == 2 && args[0] == u"serve") {
            Deploy::WriteSubnetAccess(folder + QStringLiteral("/data/pg_hba.conf"), args[1]);
            return 0;
        }
        err << QStringLiteral("Kullanım: kalmora-cluster create | serve <ağ>\n");
        return 2;
    } catch (const Exception &e) {
        err << e.Message() << u'\n';
        return 1;
    } catch (const kalmora::platform::DbServerError &e) {
        err << e.message() << u'\n';
        return 1;
    }
}
