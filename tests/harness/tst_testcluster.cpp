// The run's cluster stops however its tests ended: a client hung or killed
// with its connection and transaction open, or the supervisor itself gone
// (its server then waits in a smart shutdown for the hung client).

#include "platform/dbserver/LocalCluster.h"
#include "tests/harness/TestCluster.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>

using namespace kalmora::test;

namespace {

pid_t serverPid(const ClusterInfo &aInfo)
{
    QFile file(kalmora::platform::LocalCluster(aInfo.folder).dataDir() + QStringLiteral("/postmaster.pid"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toInt() : 0;
}

// The server of aInfo still runs (its pid not taken by another process since).
bool running(pid_t aPid, const ClusterInfo &aInfo)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(aPid));
    return aPid > 0 && ::kill(aPid, 0) == 0 && cmdline.open(QIODevice::ReadOnly)
        && cmdline.readAll().contains(QFile::encodeName(aInfo.folder));
}

} // namespace

class TestTestCluster : public QObject {
    Q_OBJECT

private slots:
    // The cluster keeps every database of a run while process ids wrap on a
    // busy machine: a program may find the databases an earlier one of its
    // id left under the names it counts up to, and still gets a new one.
    void freshDatabaseAfterAnEarlierProgramOfTheSameId()
    {
        QStringList names;
        for (const char *connection : {"ilk", "ikinci"}) {
            QString name;
            {
                QSqlDatabase db = freshDatabase(QString::fromLatin1(connection), &name);
                QVERIFY(db.isOpen());
                db.close();
            }
            QSqlDatabase::removeDatabase(QString::fromLatin1(connection));
            names << name;
            if (names.size() == 1)
                for (int n = 1; n <= 4; ++n)
                    adminExec(QStringLiteral("CREATE DATABASE t_%1_%2 TEMPLATE template0").arg(::getpid()).arg(n));
        }
        QVERIFY(names.at(0) != names.at(1));
        for (int n = 1; n <= 4; ++n)
            adminExec(QStringLiteral("DROP DATABASE t_%1_%2").arg(::getpid()).arg(n));
        for (const QString &name : names)
            adminExec(QStringLiteral("DROP DATABASE %1").arg(name));
    }

    void stopsWhateverTheClientsDo_data()
    {
        QTest::addColumn<int>("clientSignal");
        QTest::addColumn<bool>("supervisorKilled");
        QTest::newRow("client hung in a transaction") << int(SIGSTOP) << false;
        QTest::newRow("client killed in a transaction") << int(SIGKILL) << false;
        QTest::newRow("supervisor gone, client hung") << int(SIGSTOP) << true;
    }
    void stopsWhateverTheClientsDo()
    {
        QFETCH(int, clientSignal);
        QFETCH(bool, supervisorKilled);
        const ClusterInfo info = startSupervisedCluster(::getpid());
        const pid_t server = serverPid(info);
        QVERIFY(running(server, info));

        // A client with an open transaction holding a lock, waiting for input.
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("hung-client"));
        client.setProcessEnvironment(env);
        client.start(kalmora::platform::LocalCluster::serverBinDir() + QStringLiteral("/psql"),
                     {QStringLiteral("-h"), info.socketDir, QStringLiteral("-p"), QString::number(info.port),
                      QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), QStringLiteral("postgres")});
        QVERIFY(client.waitForStarted());
        client.write("BEGIN;\nCREATE TABLE held (id int);\nLOCK TABLE held;\n");

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("watch"));
            db.setHostName(info.socketDir);
            db.setPort(info.port);
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(QStringLiteral("postgres"));
            QVERIFY(db.open());
            const auto locked = [&db] {
                QSqlQuery q(db);
                // Idle in its transaction after the last statement: between
                // its statements the client is briefly idle in it too.
                return q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                                             "'hung-client' AND state = 'idle in transaction' "
                                             "AND query LIKE 'LOCK TABLE%'"))
                    && q.next() && q.value(0).toInt() == 1;
            };
            QTRY_VERIFY_WITH_TIMEOUT(locked(), 30000);
            const pid_t clientPid = pid_t(client.processId());
            QVERIFY(clientPid > 0);
            ::kill(clientPid, clientSignal);
            if (supervisorKilled) {
                ::kill(info.supervisor, SIGKILL);
                ::waitpid(info.supervisor, nullptr, 0);
            }
            // This test's own connection stays open too.
            QVERIFY(stopCluster(info));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("watch"));

        QVERIFY(!QFileInfo::exists(info.folder));
        QTRY_VERIFY_WITH_TIMEOUT(!running(server, info), 10000);
        if (client.state() != QProcess::NotRunning && client.processId() > 0)
            ::kill(pid_t(client.processId()), SIGCONT);
        client.kill();
        client.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestTestCluster)
#include "tst_testcluster.moc"
