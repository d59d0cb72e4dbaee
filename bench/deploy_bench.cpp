// The deployment's figures next to their goals (median of seven runs and the
// slowest, printed, never asserted):
//   the updater on a 120 MB release (twelve 10 MB files of mixed content):
//     verify, stage and switch (TReleaseInstaller::Install) under 10 s, the
//     switch itself (the two link renames after staging) under 50 ms; each
//     run installs on a fresh root holding the previous release;
//   "postinst configure" on a fake root (DPKG_ROOT, stubbed systemctl,
//     adduser, chown, debconf) with the real cluster set-up: under 30 s;
//   the extracted package's "kalmora" to its login window on a machine of
//     its own (its local cluster made by a first start in set-up mode, not
//     measured): under 1.5 s, the test-only driver plugin telling when the
//     login window shows.
// build-*/bench/deploy_bench [--mb n] [--deb kalmora_….deb]; without --deb
// (or KALMORA_DEB) the build tree is packed the way the package test does.
#include "deploy/ReleaseInstaller.h"
#include "tests/deploy/ReleaseFixture.h"

#include "platform/dbserver/LocalCluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace kalmora::test;

namespace {

// Program-like content: half pseudo-random, half repeating, so deflate has work.
QByteArray fileContent(int aMegabytes, quint32 aSeed)
{
    QRandomGenerator random(aSeed);
    QByteArray data(aMegabytes * 1024 * 1024, Qt::Uninitialized);
    auto *words = reinterpret_cast<quint32 *>(data.data());
    const qsizetype n = data.size() / 4;
    for (qsizetype i = 0; i < n; ++i)
        words[i] = (i / 256) % 2 ? random.generate() : quint32(i % 4096);
    return data;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char *aWhat, const std::vector<double> &aRuns, const char *aGoal)
{
    if (aRuns.empty()) {
        std::printf("  %-26s not measured\n", aWhat);
        return;
    }
    std::printf("  %-26s %8.1f ms  slowest %8.1f ms  (goal %s)\n", aWhat, median(aRuns),
                *std::max_element(aRuns.begin(), aRuns.end()), aGoal);
}

bool writeFile(const QString &aPath, const QByteArray &aText, bool aExecutable = false)
{
    QFile f(aPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(aText) != aText.size())
        return false;
    f.close();
    return !aExecutable || ::chmod(QFile::encodeName(aPath).constData(), 0755) == 0;
}

int runProcess(const QString &aProgram, const QStringList &aArgs, const QProcessEnvironment &aEnv, int aTimeoutMs,
               QString *aOutput = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(aEnv);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(aProgram, aArgs);
    const bool ended = p.waitForFinished(aTimeoutMs);
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    if (aOutput)
        *aOutput = QString::fromUtf8(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// "postinst configure" on fresh fake roots; the cluster set-up is the
// program's own (kalmora-cluster of this build), the rest stubbed.
std::vector<double> postinstRuns(const QString &aDir)
{
    std::vector<double> runs;
    const QString stubs = aDir + "/stubs";
    QDir().mkpath(stubs);
    const QByteArray logOnly = "#!/bin/sh\nexit 0\n";
    for (const char *name : {"systemctl", "addgroup", "adduser", "chgrp"})
        writeFile(stubs + u'/' + QString::fromLatin1(name), logOnly, true);
    writeFile(stubs + "/getent", "#!/bin/sh\nexit 2\n", true);
    // As kalmora: the command itself; the cluster code's own runs as the
    // server user stay real.
    writeFile(stubs + "/runuser",
              "#!/bin/sh\nif [ \"$2\" = kalmora ]; then shift 3; exec \"$@\"; fi\nexec /usr/sbin/runuser \"$@\"\n", true);
    // Under root the server runs as postgres: the group that owns the data
    // folders is postgres's here, as kalmora's on a machine.
    writeFile(stubs + "/chown",
              ::geteuid() == 0 ? "#!/bin/sh\nowner=$(printf %s \"$1\" | sed 's/kalmora/postgres/g')\nshift\n"
                                 "exec /bin/chown \"$owner\" \"$@\"\n"
                               : logOnly,
              true);
    writeFile(stubs + "/confmodule", "db_input() { :; }\ndb_go() { :; }\ndb_fset() { :; }\ndb_stop() { :; }\n"
                                     "db_purge() { :; }\ndb_get() { RET=false; }\n");
    for (int run = 0; run < 7; ++run) {
        const QString root = aDir + "/root" + QString::number(run);
        const QString release = root + "/usr/lib/kalmora/releases/1.0.0.0";
        QDir().mkpath(root + "/etc/kalmora");
        QDir().mkpath(release);
        QFile::link("releases/1.0.0.0", root + "/usr/lib/kalmora/current");
        QFile::link(KALMORA_CLUSTER_PROGRAM, release + "/kalmora-cluster");
        const QString ini = root + "/etc/kalmora/kalmora-deployment.ini";
        writeFile(ini, "[Database]\nDataFolder=" + QFile::encodeName(root) + "/var/lib/kalmora/KalmoraData\n"
                       "MachineKeyFile=machine.key\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DPKG_ROOT", root);
        env.insert("PATH", stubs + ":" + env.value("PATH"));
        env.insert("KALMORA_CONFMODULE", stubs + "/confmodule");
        env.insert("KALMORA_DEPLOYMENT", ini);
        QElapsedTimer t;
        t.start();
        QString out;
        const int code = runProcess("sh", {KALMORA_PACKAGING_DIR "/debian/postinst", "configure"}, env, 300000, &out);
        const double ms = t.nsecsElapsed() / 1e6;
        if (code != 0 || !QFile::exists(root + "/var/lib/kalmora/KalmoraData/KALMORA/data/PG_VERSION")) {
            std::printf("  postinst failed (%d): %s\n", code, qPrintable(out.right(2000)));
            return {};
        }
        runs.push_back(ms);
        kalmora::platform::LocalCluster cluster(root + "/var/lib/kalmora/KalmoraData/KALMORA");
        if (cluster.status() == kalmora::platform::LocalCluster::State::Running)
            cluster.stop(60000);
        QDir(root).removeRecursively();
    }
    return runs;
}

// The extracted package's program to its login window, seven ordinary
// starts after one in set-up mode.
std::vector<double> loginRuns(const QString &aDir, QString aDeb)
{
    if (aDeb.isEmpty()) {
        QString out;
        if (runProcess("cpack", {"-G", "DEB", "--config", KALMORA_BUILD_DIR "/CPackConfig.cmake", "-B", aDir + "/deb"},
                       QProcessEnvironment::systemEnvironment(), 30 * 60 * 1000, &out) != 0) {
            std::printf("  cpack failed: %s\n", qPrintable(out.right(2000)));
            return {};
        }
        const QStringList debs = QDir(aDir + "/deb").entryList({"kalmora_*.deb"}, QDir::Files);
        if (debs.isEmpty())
            return {};
        aDeb = aDir + "/deb/" + debs.first();
    }
    const QString root = aDir + "/extracted";
    if (runProcess("dpkg-deb", {"-x", aDeb, root}, QProcessEnvironment::systemEnvironment(), 600000) != 0)
        return {};
    const QString machine = aDir + "/machine";
    QDir().mkpath(machine + "/run");
    ::chmod(QFile::encodeName(machine).constData(), 0755);
    ::chmod(QFile::encodeName(machine + "/run").constData(), 0700);
    writeFile(machine + "/kalmora-deployment.ini", "[Database]\nDataFolder=" + QFile::encodeName(machine) + "/data\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KALMORA_DEPLOYMENT", machine + "/kalmora-deployment.ini");
    env.insert("XDG_CONFIG_HOME", machine + "/config");
    env.insert("XDG_DATA_HOME", machine + "/share");
    env.insert("XDG_RUNTIME_DIR", machine + "/run");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_QPA_GENERIC_PLUGINS", "kalmoradriver");
    env.insert("QT_PLUGIN_PATH", KALMORA_DRIVER_PLUGIN_DIR);
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QString program = root + "/usr/bin/kalmora";
    std::vector<double> runs;
    const auto stop = [&] {
        kalmora::platform::LocalCluster cluster(machine + "/data/KALMORA");
        if (cluster.status() == kalmora::platform::LocalCluster::State::Running)
            cluster.stop(60000);
    };
    QString out;
    if (runProcess(program, {"/setup"}, env, 10 * 60 * 1000, &out) != 0 || !out.contains("kalmora-driver: MAIN")) {
        std::printf("  first start failed: %s\n", qPrintable(out.right(2000)));
        stop();
        return {};
    }
    for (int run = 0; run < 7; ++run) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(program, {});
        QByteArray seen;
        double atLogin = -1;
        while (atLogin < 0 && p.waitForReadyRead(60000)) {
            seen += p.readAllStandardOutput();
            if (seen.contains("kalmora-driver: LOGIN"))
                atLogin = t.nsecsElapsed() / 1e6;
        }
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        seen += p.readAllStandardOutput();
        if (atLogin < 0 || !seen.contains("kalmora-driver: MAIN")) {
            std::printf("  start failed: %s\n", seen.right(2000).constData());
            stop();
            return {};
        }
        runs.push_back(atLogin);
    }
    stop();
    return runs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int totalMb = 120;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf("--mb"); i > 0 && i + 1 < args.size())
        totalMb = std::max(12, args[i + 1].toInt());
    QString deb = qEnvironmentVariable("KALMORA_DEB");
    if (const qsizetype i = args.indexOf("--deb"); i > 0 && i + 1 < args.size())
        deb = args[i + 1];
    QTemporaryDir dir;
    const TestKey key = TestKey::make();
    const QString upgrade = dir.path() + "/guncelleme";
    QDir().mkpath(upgrade);
    ::chmod(QFile::encodeName(upgrade).constData(), 02770);
    TestRelease release;
    release.version = "2.0.0.0";
    const int files = 12;
    for (int i = 0; i < files; ++i)
        release.entries.append(ArchiveEntry{"lib/part" + QByteArray::number(i) + ".so", fileContent(totalMb / files, quint32(i + 1)),
                                            i == 0 ? 0100755u : 0100644u});
    release.writeTo(upgrade, key);

    std::vector<double> install, switching;
    for (int run = 0; run < 7; ++run) {
        const QString root = dir.path() + "/root" + QString::number(run);
        QDir().mkpath(root + "/releases/1.0.0.0");
        QFile::link("releases/1.0.0.0", root + "/current");
        Deploy::TReleaseInstaller installer(root, key.publicKey);
        QElapsedTimer total, afterStaging;
        installer.BeforeSwitch = [&] { afterStaging.start(); };
        total.start();
        installer.Install(upgrade);
        const double switchMs = afterStaging.nsecsElapsed() / 1e6;
        install.push_back(total.nsecsElapsed() / 1e6);
        switching.push_back(switchMs);
        QDir(root).removeRecursively();
    }
    std::printf("\nUpdater on a %d MB release (median of 7, slowest)\n", totalMb);
    std::printf("  verify, stage and switch: %8.1f ms  slowest %8.1f ms  (goal < 10000 ms)\n", median(install),
                *std::max_element(install.begin(), install.end()));
    std::printf("  the switch itself:        %8.2f ms  slowest %8.2f ms  (goal < 50 ms)\n", median(switching),
                *std::max_element(switching.begin(), switching.end()));
    std::fflush(stdout);

    // The server user (postgres, under root) passes through these folders.
    QTemporaryDir installation;
    ::chmod(QFile::encodeName(installation.path()).constData(), 0755);
    std::printf("\nInstallation (median of 7, slowest)\n");
    report("postinst configure:", postinstRuns(installation.path() + "/postinst"), "< 30000 ms");
    std::fflush(stdout);
    report("start to the login window:", loginRuns(installation.path(), deb), "< 1500 ms");
    return 0;
}
