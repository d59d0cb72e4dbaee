// The updater on a 120 MB release (twelve 10 MB files of mixed content), next
// to the goals:
//   verify, stage and switch (TReleaseInstaller::Install): under 10 s,
//   the switch itself (the two link renames after staging): under 50 ms.
// Each run installs the release on a fresh install root holding the previous
// release; the median of seven runs and the slowest. Figures are printed,
// never asserted: build-*/bench/deploy_bench [--mb n]
#include "deploy/ReleaseInstaller.h"
#include "tests/deploy/ReleaseFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/stat.h>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int totalMb = 120;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf("--mb"); i > 0 && i + 1 < args.size())
        totalMb = std::max(12, args[i + 1].toInt());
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
    return 0;
}
