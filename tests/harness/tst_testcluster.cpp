// The run's cluster stops however its tests ended: a client hung or killed
// with its connection and transaction open, or the supervisor itself gone
// (its server then waits in a smart shutdown for the hung client). And it is
// closed to every other OS user: no other user reaches its socket, and its
// superuser needs the run's secret. A program takes away what it made, and
// two runs in one build tree keep to their own clusters.

#include "platform/dbserver/LocalCluster.h"
#include "tests/harness/RunFolder.h"
#include "tests/harness/TestCluster.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

int modeOf(const QString &aPath)
{
    struct stat st {};
    return ::stat(QFile::encodeName(aPath).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Another OS user for the probe: made (without home or shell) when the tests
// run as root; empty where none can be made.
QString otherUser(QString *aWhyNot)
{
    const char *const name = "kalmora-probe";
    if (::geteuid() != 0) {
        *aWhyNot = QStringLiteral("another OS user can only be made (useradd) and used (runuser) as root");
        return {};
    }
    if (!::getpwnam(name)) {
        QProcess add;
        add.start(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                              QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                                              QString::fromLatin1(name)});
        add.waitForFinished(30000);
        // Another test run may have made it meanwhile.
        if (!::getpwnam(name)) {
            *aWhyNot = QStringLiteral("useradd could not make a second OS user: ")
                + QString::fromLocal8Bit(add.readAllStandardError()).trimmed();
            return {};
        }
    }
    return QString::fromLatin1(name);
}

} // namespace

class TestTestCluster : public QObject {
    Q_OBJECT

private slots:
    // A program that crashed leaves its databases while process ids wrap on
    // a busy machine: a program may find the databases an earlier one of its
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

    // What a program made on the run's cluster goes when it ends: its fresh
    // databases, the copies named after them and the names that carry its
    // id; another program's names that only look alike stay.
    void madeDatabasesGoWithTheProgram()
    {
        if (findRunFile(qEnvironmentVariable("KALMORA_TEST_PGSTATE"), QStringLiteral("state")).isEmpty())
            QSKIP("run by hand: the program's own cluster goes with it anyway");
        QProcess probe;
        probe.start(QStringLiteral(KALMORA_CLUSTER_PROBE), {});
        QVERIFY(probe.waitForStarted(10000));
        const qint64 pid = probe.processId();
        const QStringList alike{QStringLiteral("benzer_%1").arg(pid * 10 + 1), QStringLiteral("benzer_x%1_1").arg(pid)};
        for (const QString &name : alike)
            adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name));
        QVERIFY2(probe.waitForFinished(120000), "the probe did not end");
        QCOMPARE(probe.exitCode(), 0);
        const QStringList made = QString::fromUtf8(probe.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(made.size(), 3);
        QSqlDatabase db = kalmora::test::connect(QStringLiteral("postgres"), QStringLiteral("made_check"));
        const auto exists = [&](const QString &name) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"));
            q.addBindValue(name.trimmed().toLower());
            return q.exec() && q.next() && q.value(0).toInt() == 1;
        };
        for (const QString &name : made)
            QVERIFY2(!exists(name), qPrintable(name));
        for (const QString &name : alike) {
            QVERIFY2(exists(name), qPrintable(name));
            adminExec(QStringLiteral("DROP DATABASE %1").arg(name));
        }
    }

    // Two runs in one build tree: each ctest (here a shell) has its own
    // cluster and state, the second's start leaves the first's running, and
    // a stop keeps the run's disk peak.
    void twoRunsKeepApart()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString script = QStringLiteral("\"$0\" start \"$1\" || exit 1; read x; \"$0\" stop \"$1\"");
        QProcess runs[2];
        pid_t pids[2] = {0, 0};
        ClusterInfo infos[2];
        for (int i = 0; i < 2; ++i) {
            runs[i].start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral(KALMORA_PGFIXTURE), base.path()});
            QVERIFY(runs[i].waitForStarted(10000));
            pids[i] = pid_t(runs[i].processId());
        }
        const auto stopAll = qScopeGuard([&] {
            for (QProcess &r : runs) {
                r.write("\n");
                r.closeWriteChannel();
                if (!r.waitForFinished(120000))
                    r.kill();
            }
        });
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(QTest::qWaitFor([&] { return runs[i].readAllStandardOutput().contains("test cluster running")
                                                  || runs[i].state() == QProcess::NotRunning; }, 180000),
                     "the fixture did not start");
            const QString state = runFolderOf(base.path(), pids[i]) + QStringLiteral("/state");
            QVERIFY2(QFile::exists(state), qPrintable(QString::fromLocal8Bit(runs[i].readAllStandardError())));
            infos[i] = readState(state);
        }
        QVERIFY(infos[0].folder != infos[1].folder);
        const pid_t first = serverPid(infos[0]), second = serverPid(infos[1]);
        QVERIFY(running(first, infos[0]));
        QVERIFY(running(second, infos[1]));

        runs[0].write("\n");
        runs[0].closeWriteChannel();
        QVERIFY(runs[0].waitForFinished(120000));
        QCOMPARE(runs[0].exitCode(), 0);
        QVERIFY(runs[0].readAllStandardOutput().contains("disk peak"));
        QVERIFY(!running(first, infos[0]));
        QVERIFY(running(second, infos[1]));
        QVERIFY(readDiskPeak(runFolderOf(base.path(), pids[0]) + QStringLiteral("/disk-peak")) > 0);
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
        env.insert(QStringLiteral("PGPASSFILE"), passwordFile(info));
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
            db.setPassword(info.password);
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

    // psql on the run's cluster as this or another OS user, with the secret,
    // a wrong one or none: only this user with the secret gets in. (As root
    // the server runs as "postgres" and owns the socket; root reaches it
    // through the file system all the same, and is asked the secret.)
    void closedToOthers_data()
    {
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("password"); // "secret": the cluster's
        QTest::addColumn<QString>("refusal");  // in psql's words; empty: connects
        QTest::newRow("another user with the secret") << true << "secret" << "Permission denied";
        QTest::newRow("another user without") << true << "" << "Permission denied";
        QTest::newRow("this user without the secret") << false << "" << "no password supplied";
        QTest::newRow("this user with a wrong one") << false << "tahmin" << "password authentication failed";
        QTest::newRow("this user with the secret") << false << "secret" << "";
    }
    void closedToOthers()
    {
        QFETCH(bool, other);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        const ClusterInfo &c = cluster();
        // Folder, socket and password file for their owner alone.
        QCOMPARE(modeOf(c.folder) & 077, 0);
        QCOMPARE(modeOf(QStringLiteral("%1/.s.PGSQL.%2").arg(c.socketDir).arg(c.port)) & 077, 0);
        QCOMPARE(modeOf(passwordFile(c)), 0600);

        QStringList command{kalmora::platform::LocalCluster::serverBinDir() + QStringLiteral("/psql"),
                            QStringLiteral("-h"), c.socketDir, QStringLiteral("-p"), QString::number(c.port),
                            QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"),
                            QStringLiteral("postgres"), QStringLiteral("-w"), QStringLiteral("-tAc"),
                            QStringLiteral("SELECT 'iceride'")};
        if (other) {
            QString whyNot;
            const QString user = otherUser(&whyNot);
            if (user.isEmpty())
                QSKIP(qPrintable(QStringLiteral("No second OS user to probe the cluster with: ") + whyNot));
            command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), user, QStringLiteral("--")} + command;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PGPASSWORD"));
        env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/nonexistent/pgpass"));
        if (!password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), password == QLatin1String("secret") ? c.password : password);
        env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
        QProcess psql;
        psql.setProcessEnvironment(env);
        psql.setWorkingDirectory(QStringLiteral("/"));
        psql.setProcessChannelMode(QProcess::MergedChannels);
        psql.start(command.takeFirst(), command);
        QVERIFY(psql.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(psql.readAll()).trimmed();
        if (refusal.isEmpty()) {
            QCOMPARE(output, QStringLiteral("iceride"));
            QCOMPARE(psql.exitCode(), 0);
        } else {
            QVERIFY2(psql.exitCode() != 0, qPrintable(output));
            QVERIFY2(output.contains(refusal), qPrintable(output));
            QVERIFY(!output.contains(QStringLiteral("iceride")));
        }
    }
};

QTEST_GUILESS_MAIN(TestTestCluster)
#include "tst_testcluster.moc"
