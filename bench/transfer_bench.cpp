// The data transfer's interim copy next to its goal: the earlier program's
// database of 50,000 products, 2,000,000 stock movements and 30,000
// patients copied into kalmora_fb < 3 min (private copy of the file, the
// embedded engine's read and the typed COPY together). Printed, never
// asserted: median of the runs and the slowest beside it. Then the whole
// transfer ("Aktar" to the restart question: new database, copy, every
// built step, the switch) < 15 min, the same way.
//
//   transfer_bench [--runs n] [--products n] [--transfer-runs n] [--log]
//
// The volume file is generated once beside the program and kept
// (transfer_volume_<products>.fdb); runs on a private PostgreSQL cluster of
// the test harness.

#include "db/PgArchive.h"
#include "transfer/AraVeritabani.h"
#include "transfer/DataAktarim.h"
#include "transfer/DataAktarimCalistirici.h"
#include "transfer/FirebirdVeritabani.h"
#include "tests/harness/FbFixture.h"
#include "tests/db/ClusterSettings.h"
#include "tests/harness/TestCluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 7;
    int products = 50000;
    int transferRuns = -1; // as many as --runs
    const bool log = QCoreApplication::arguments().contains(QStringLiteral("--log")); // each run's step log
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a.at(i) == QLatin1String("--runs"))
            runs = qMax(1, a.at(i + 1).toInt());
        if (a.at(i) == QLatin1String("--products"))
            products = qMax(1, a.at(i + 1).toInt());
        if (a.at(i) == QLatin1String("--transfer-runs"))
            transferRuns = qMax(0, a.at(i + 1).toInt());
    }
    kalmora::test::firebirdKilitKlasoru();
    const QString file = QDir(app.applicationDirPath()).filePath(QStringLiteral("transfer_volume_%1.fdb").arg(products));
    if (!QFileInfo::exists(file)) {
        QElapsedTimer t;
        t.start();
        kalmora::test::eskiProgramVeritabani(file, products);
        std::printf("volume file generated in %.1f s: %s\n", t.elapsed() / 1000.0, qPrintable(file));
    }
    QSqlDatabase db = kalmora::test::freshDatabase(QStringLiteral("bench"));
    std::vector<double> seconds;
    qint64 rows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        TFirebirdVeritabani fb(file);
        TAraVeritabani::Kopyala(fb, db);
        seconds.push_back(t.elapsed() / 1000.0);
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT (SELECT count(*) FROM kalmora_fb.stokhar) + (SELECT count(*) FROM kalmora_fb.stok) "
                              "+ (SELECT count(*) FROM kalmora_fb.hasta)"));
        rows = q.next() ? q.value(0).toLongLong() : 0;
        std::printf("run %d: %.1f s\n", r + 1, seconds.back());
        std::fflush(stdout);
    }
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    std::printf("copy into kalmora_fb (%d products, %lld rows of STOK/STOKHAR/HASTA): median %.1f s, slowest %.1f s "
                "(goal < 180 s, %d runs)\n",
                products, rows, sorted[sorted.size() / 2], sorted.back(), runs);

    // The whole transfer into the program's database of the cluster; the
    // database it replaces is dropped after each run.
    if (transferRuns < 0)
        transferRuns = runs;
    if (transferRuns == 0)
        return 0;
    QString program;
    {
        QSqlDatabase p = kalmora::test::freshDatabase(QStringLiteral("program"), &program);
        p.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program"));
    const TConnectionConfiguration settings = kalmora::test::clusterSettings(program);
    std::vector<double> whole;
    for (int r = 0; r < transferRuns; ++r) {
        TDataAktarim aktarim;
        aktarim.SetVarsayilanUrunGrubu(QStringLiteral("İLAÇ"));
        QElapsedTimer t;
        t.start();
        QString eski;
        try {
            eski = TDataAktarimCalistirici::Calistir(settings, file, aktarim);
        } catch (const std::exception &e) {
            std::printf("transfer run %d failed: %s\n%s\n", r + 1, e.what(),
                        qPrintable(aktarim.Log().mid(qMax<qsizetype>(0, aktarim.Log().size() - 5)).join(u'\n')));
            return 1;
        }
        whole.push_back(t.elapsed() / 1000.0);
        if (!eski.isEmpty())
            TPgArchive::DropDatabaseIfExists(settings, eski);
        if (log)
            std::printf("%s\n", qPrintable(aktarim.Log().filter(QRegularExpression(QStringLiteral("^\\S+ \\S+ [^A-Z]*[A-ZÇĞİÖŞÜ]"))).join(u'\n')));
        std::printf("transfer run %d: %.1f s\n", r + 1, whole.back());
        std::fflush(stdout);
    }
    std::sort(whole.begin(), whole.end());
    std::printf("whole transfer (%d products): median %.1f s, slowest %.1f s (goal < 900 s, %d runs)\n", products,
                whole[whole.size() / 2], whole.back(), transferRuns);
    return 0;
}
