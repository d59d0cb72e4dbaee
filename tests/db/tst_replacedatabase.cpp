// The program's database replaced by another (a transfer's or a restore's
// result) in a process that is killed while its second rename waits: the
// program's name keeps a database, the old one with its data. Another
// session holds the new database (a comment written in an open
// transaction), so the replacing process waits there with the first rename
// done, as a slow server or a cut session would leave it.
//
// The test program runs itself again with kCocuk as its first argument for
// the replacing process.

#include "common/ApplicationExceptions.h"
#include "db/PgArchive.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "tests/harness/DurumBekle.h"
#include "tests/harness/TestCluster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

constexpr char kCocuk[] = "--kesilen-degisim";

TConnectionConfiguration settingsFor(const QString &database)
{
    const auto &c = kalmora::test::cluster();
    return TConnectionConfiguration(QStringLiteral("SQL Server"), database,
                                    QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port), QStringLiteral("postgres"),
                                    c.password);
}

// The replacing process: arguments program's database, new database.
int kesilenDegisim(const QStringList &aArgumanlar)
{
    if (aArgumanlar.size() != 4)
        return 2;
    try {
        TPgArchive::ReplaceDatabase(settingsFor(aArgumanlar[2]), aArgumanlar[3], true);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace

class TestReplaceDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir m_durum;
    // Two sessions on the maintenance database: one holds, one looks (inside
    // a transaction the server keeps showing the sessions' activity as it
    // was at the first look).
    QSqlDatabase m_ana;
    QSqlDatabase m_tutan;

    QVariant deger(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(m_ana);
        q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        if (!q.exec())
            throw Exception(q.lastError().text());
        return q.next() ? q.value(0) : QVariant();
    }

    bool var(const QString &aVeritabani)
    {
        return deger(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {aVeritabani}).toInt() == 1;
    }

    // A database with one row saying which it is.
    void olustur(const QString &aAd, const QString &aIcerik)
    {
        kalmora::test::adminExec(QStringLiteral("CREATE DATABASE \"%1\"").arg(aAd));
        const QString cn = QStringLiteral("yaz_%1").arg(aAd);
        {
            QSqlDatabase db = kalmora::test::connect(aAd, cn);
            QSqlQuery q(db);
            QVERIFY2(q.exec(QStringLiteral("CREATE TABLE ICERIK (AD VARCHAR(20))")), qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO ICERIK VALUES ('%1')").arg(aIcerik)));
            db.close();
        }
        QSqlDatabase::removeDatabase(cn);
    }

    QString icerik(const QString &aAd)
    {
        const QString cn = QStringLiteral("oku_%1").arg(aAd);
        QString v;
        {
            QSqlDatabase db = kalmora::test::connect(aAd, cn);
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT AD FROM ICERIK")) && q.next())
                v = q.value(0).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase(cn);
        return v;
    }

    // The replacing process's statement waiting on a lock.
    int bekleyenDegisim(const QString &aYeni)
    {
        return deger(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                    "AND query LIKE 'ALTER DATABASE%' AND strpos(query, ?) > 0"),
                     {aYeni})
            .toInt();
    }
    int degisimOturumu(const QString &aYeni)
    {
        return deger(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                    "AND query LIKE 'ALTER DATABASE%' AND strpos(query, ?) > 0"),
                     {aYeni})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_ana = kalmora::test::connect(QStringLiteral("postgres"), QStringLiteral("ana"));
        m_tutan = kalmora::test::connect(QStringLiteral("postgres"), QStringLiteral("tutan"));
        QVERIFY(m_ana.isOpen() && m_tutan.isOpen());
    }
    void cleanupTestCase()
    {
        m_ana.close();
        m_tutan.close();
    }

    // Killed while the new database is held, the first rename done: nothing
    // of the replacement stays. Left alone once the hold goes: the new
    // database has the name, the old one is kept aside.
    void killedBetweenTheRenames_data()
    {
        QTest::addColumn<bool>("oldur");
        QTest::newRow("killed") << true;
        QTest::newRow("left to finish") << false;
    }
    void killedBetweenTheRenames()
    {
        QFETCH(bool, oldur);
        static int tur = 0;
        const QString eski = QStringLiteral("degisim_%1_%2").arg(QCoreApplication::applicationPid()).arg(++tur);
        const QString yeni = eski + QStringLiteral("_aktarim_1");
        olustur(eski, QStringLiteral("eski"));
        olustur(yeni, QStringLiteral("yeni"));
        const auto temizle = qScopeGuard([&] {
            m_tutan.rollback();
            QSqlQuery q(m_ana);
            q.exec(QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, '%1')").arg(eski));
            QStringList adlar;
            while (q.next())
                adlar << q.value(0).toString();
            for (const QString &ad : adlar)
                kalmora::test::adminExec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(ad));
        });

        // The new database held until the replacing process is gone.
        QVERIFY(m_tutan.transaction());
        {
            QSqlQuery q(m_tutan);
            QVERIFY2(q.exec(QStringLiteral("COMMENT ON DATABASE \"%1\" IS 'tutuldu'").arg(yeni)),
                     qPrintable(q.lastError().text()));
        }

        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        if (qEnvironmentVariableIsEmpty("KALMORA_TEST_PGSTATE")) {
            kalmora::test::writeState(m_durum.filePath(QStringLiteral("state")), kalmora::test::cluster());
            ortam.insert(QStringLiteral("KALMORA_TEST_PGSTATE"), m_durum.path());
        }
        QProcess degisim;
        degisim.setProcessEnvironment(ortam);
        degisim.setProcessChannelMode(QProcess::ForwardedChannels);
        degisim.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCocuk), eski, yeni});
        QVERIFY(degisim.waitForStarted(10000));
        const auto bitir = qScopeGuard([&] {
            if (degisim.state() != QProcess::NotRunning) {
                degisim.kill();
                degisim.waitForFinished(10000);
            }
        });
        QVERIFY2(kalmora::test::DurumuBekle(
                     [&] {
                         degisim.waitForFinished(0);
                         return degisim.state() == QProcess::NotRunning || bekleyenDegisim(yeni) > 0;
                     },
                     30000),
                 "the replacing process never reached the held database");
        QVERIFY2(degisim.state() != QProcess::NotRunning, "the replacement ended while the new database was held");
        // Seen from outside, the first rename is not there yet.
        QVERIFY(var(eski));

        if (oldur) {
            degisim.kill();
            QVERIFY(degisim.waitForFinished(10000));
            QCOMPARE(degisim.exitStatus(), QProcess::CrashExit);
        }
        // The hold goes: a killed client's session then finds it gone and
        // ends with its transaction.
        QVERIFY(m_tutan.rollback());
        if (!oldur) {
            QVERIFY(degisim.waitForFinished(30000));
            QCOMPARE(degisim.exitStatus(), QProcess::NormalExit);
            QCOMPARE(degisim.exitCode(), 0);
        }
        QVERIFY2(kalmora::test::DurumuBekle([&] { return degisimOturumu(yeni) == 0; }, 30000), "the replacing session stayed");

        const int eskiler =
            deger(QStringLiteral("SELECT count(*) FROM pg_database WHERE starts_with(datname, ?)"), {eski + QStringLiteral("_eski_")})
                .toInt();
        QVERIFY(var(eski));
        if (oldur) {
            QCOMPARE(icerik(eski), QStringLiteral("eski"));
            QVERIFY(var(yeni));
            QCOMPARE(icerik(yeni), QStringLiteral("yeni"));
            QCOMPARE(eskiler, 0);
        } else {
            QCOMPARE(icerik(eski), QStringLiteral("yeni"));
            QVERIFY(!var(yeni));
            QCOMPARE(eskiler, 1);
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kCocuk) == 0)
        return kesilenDegisim(app.arguments());
    TestReplaceDatabase tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_replacedatabase.moc"
