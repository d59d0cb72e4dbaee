// ctest fixture program: "start <state folder>" starts the run's private
// PostgreSQL cluster, "stop <state folder>" stops it and removes its folder,
// keeping its server.log in the state folder.
#include "tests/harness/TestCluster.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s start|stop <state folder>\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString state = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/state");
    try {
        if (mode == QStringLiteral("start")) {
            if (QFile::exists(state)) {
                // A state file left by a crashed run: stop what may remain. The
                // supervisor removes its folder when it ends, so a missing folder
                // means the pid is no longer ours to signal.
                const auto old = kalmora::test::readState(state);
                if (QFileInfo::exists(old.folder))
                    kalmora::test::stopCluster(old);
                QFile::remove(state);
            }
            // Watch ctest itself, so a killed run still cleans up.
            const auto info = kalmora::test::startSupervisedCluster(::getppid());
            kalmora::test::writeState(state, info);
            std::printf("test cluster running in %s\n", qPrintable(info.folder));
            return 0;
        }
        if (mode == QStringLiteral("stop")) {
            if (!QFile::exists(state))
                return 0;
            const auto info = kalmora::test::readState(state);
            // The server's log outlives its folder, beside the state file
            // (a link: the server writes on until it stops).
            const QString log = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/server.log");
            QFile::remove(log);
            if (::link(QFile::encodeName(info.folder + QStringLiteral("/server.log")).constData(),
                       QFile::encodeName(log).constData()) != 0)
                QFile::copy(info.folder + QStringLiteral("/server.log"), log);
            const bool ok = kalmora::test::stopCluster(info);
            QFile::remove(state);
            std::printf("test cluster %s\n", ok ? "stopped" : "did not stop in time");
            return ok ? 0 : 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
