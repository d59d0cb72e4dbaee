// ctest fixture program: "start <base folder>" starts the run's private
// PostgreSQL cluster, "stop <base folder>" stops it and removes its folder.
// Each ctest run has a folder of its own under the base (RunFolder.h), so
// two runs in one build tree never stop each other's cluster. The stop keeps
// the server's log and the run's disk peak there and prints the peak.
#include "tests/harness/RunFolder.h"
#include "tests/harness/TestCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

using namespace kalmora::test;

// What a run's stop leaves in its folder.
const QString StateName = QStringLiteral("state");
const QString PeakName = QStringLiteral("disk-peak");

// Stops what the state file names, when its folder is still there (a
// crashed run: its supervisor removes the folder when it ends, so a missing
// folder means the pid is no longer ours to signal).
void stopLeftover(const QString &aState)
{
    if (!QFile::exists(aState))
        return;
    const ClusterInfo old = readState(aState);
    if (QFileInfo::exists(old.folder))
        stopCluster(old);
    QFile::remove(aState);
}

QString megabytes(qint64 aBytes) { return QString::number(double(aBytes) / (1024.0 * 1024.0), 'f', 0); }

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s start|stop <base folder>\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString base = QString::fromLocal8Bit(argv[2]);
    // ctest runs the fixture: its parent names the run.
    const QString run = runFolderOf(base, ::getppid());
    const QString state = run + u'/' + StateName;
    try {
        if (mode == QStringLiteral("start")) {
            for (const QString &dead : deadRunFolders(base)) {
                stopLeftover(dead + u'/' + StateName);
                QDir(dead).removeRecursively();
            }
            stopLeftover(state);
            QDir().mkpath(run);
            QFile::remove(run + u'/' + PeakName);
            // Watch ctest itself, so a killed run still cleans up.
            const auto info = startSupervisedCluster(::getppid(), run + u'/' + PeakName);
            writeState(state, info);
            std::printf("test cluster running in %s\n", qPrintable(info.folder));
            return 0;
        }
        if (mode == QStringLiteral("stop")) {
            if (!QFile::exists(state))
                return 0;
            const auto info = readState(state);
            // The server's log outlives its folder, beside the state file
            // (a link: the server writes on until it stops).
            const QString log = run + QStringLiteral("/server.log");
            QFile::remove(log);
            if (::link(QFile::encodeName(info.folder + QStringLiteral("/server.log")).constData(),
                       QFile::encodeName(log).constData()) != 0)
                QFile::copy(info.folder + QStringLiteral("/server.log"), log);
            const bool ok = stopCluster(info);
            QFile::remove(state);
            std::printf("test cluster %s\n", ok ? "stopped" : "did not stop in time");
            const qint64 peak = readDiskPeak(run + u'/' + PeakName);
            if (peak >= 0)
                std::printf("test cluster's disk peak: %s MB (data and WAL; goal under 2048 MB)\n",
                            qPrintable(megabytes(peak)));
            return ok ? 0 : 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
