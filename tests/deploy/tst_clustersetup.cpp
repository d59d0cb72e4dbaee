// kalmora-cluster, the package's set-up of the local cluster: the cluster
// made by the program's own cluster code, the program's login (no superuser)
// with the installation's password, a second run changing nothing, and the
// one subnet line of a main computer that serves its terminals.
#include "deploy/NetworkAccess.h"
#include "platform/dbserver/LocalCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Runs the cluster program as a child process on a deployment made in a temporary folder, then
// checks the outcome through its exit code and error text, a LocalCluster on the same folder, and
// a real login with Qt's PostgreSQL driver. The long test is one sequence whose steps build on
// each other: create leaves the server stopped, it is started for the login checks, and it is
// stopped again before the subnet line is edited. The subnet table calls SubnetError directly and
// needs neither server nor files.
class TestClusterSetup : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the exit code, or -1 for a crash or a run of more than three minutes, so a test that
    // expects the refusal code 1 is not satisfied by a crash. err is replaced when the program
    // ends, even by an empty text, and stays as it was on a timeout.
    int runSetup(const QString &ini, const QStringList &args, QString *err = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KALMORA_DEPLOYMENT", ini);
        p.setProcessEnvironment(env);
        p.start(KALMORA_CLUSTER_PROGRAM, args);
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    void createMakesTheClusterAndAPlainLoginOnce()
    {
        // The server's user must reach the folder (tests may run as root).
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        const QString data = m_dir.path() + "/KalmoraData";
        QVERIFY(QDir().mkpath(data));
        ::chmod(QFile::encodeName(data).constData(), 0777);
        const QString ini = m_dir.path() + "/kalmora-deployment.ini";
        // Base 36 gives digits and small letters, so the password goes into the ini without
        // quoting or escaping.
        const QString password = "Pw" + QString::number(QRandomGenerator::global()->generate64(), 36) + "x9Zq";
        {
            // The inner scope closes the file, which flushes it before the program reads it.
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(("[Database]\nDefaultInstancePassword=" + password + "\nDataFolder=" + data + "\n").toUtf8());
        }
        QString err;
        QCOMPARE(runSetup(ini, {"create"}, &err), 0);
        QVERIFY2(err.isEmpty() || !err.contains("Hata"), qPrintable(err));
        kalmora::platform::LocalCluster cluster(data + "/KALMORA");
        QCOMPARE(cluster.status(), kalmora::platform::LocalCluster::State::Stopped);
        QCOMPARE(runSetup(ini, {"create"}, &err), 0);

        cluster.start();
        {
            // db and q must be gone before removeDatabase below, which otherwise warns that the
            // connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "setup");
            // libpq takes a host that is a folder path as a Unix socket folder; with
            // listen_addresses empty there is no TCP port to connect to.
            db.setHostName(cluster.socketDir());
            db.setPort(cluster.port());
            db.setDatabaseName("postgres");
            db.setUserName("sa");
            db.setPassword(password);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT rolsuper, rolcreatedb FROM pg_roles WHERE rolname = current_user"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toBool(), false);
            QCOMPARE(q.value(1).toBool(), true);
            QVERIFY(q.exec("SHOW listen_addresses"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QString());
            db.close();
            // A refused wrong password shows that the login above was really checked, not let in
            // without one.
            db.setPassword("wrong");
            QVERIFY(!db.open());
        }
        QSqlDatabase::removeDatabase("setup");
        cluster.stop();

        // The subnet line: written, replaced, removed; a wide one refused.
        const QString hba = data + "/KALMORA/data/pg_hba.conf";
        QCOMPARE(runSetup(ini, {"serve", "192.168.5.0/24"}), 0);
        QCOMPARE(runSetup(ini, {"serve", "10.1.0.0/16"}), 0);
        QFile f(hba);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("\nhost all all 10.1.0.0/16 scram-sha-256\n"));
        QVERIFY(!text.contains("192.168.5.0"));
        QCOMPARE(runSetup(ini, {"serve", "0.0.0.0/0"}, &err), 1);
        QVERIFY2(err.contains("bütün adreslere açılmaz"), qPrintable(err));
        QCOMPARE(runSetup(ini, {"serve", ""}), 0);
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("kalmora: yerel ağ"));
    }

    void subnets_data()
    {
        QTest::addColumn<QString>("subnet");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("home") << "192.168.1.0/24" << true;
        QTest::newRow("ten") << "10.0.0.0/8" << true;
        QTest::newRow("172.16/12") << "172.16.0.0/12" << true;
        QTest::newRow("172.32 is public") << "172.32.0.0/16" << false;
        QTest::newRow("everything") << "0.0.0.0/0" << false;
        // A /7 covers 10.x and 11.x: the base address is private, half the range is not.
        QTest::newRow("too wide around private") << "10.0.0.0/7" << false;
        QTest::newRow("public") << "8.8.8.0/24" << false;
        QTest::newRow("no prefix") << "192.168.1.7" << false;
        QTest::newRow("ipv6") << "fd00::/8" << false;
        QTest::newRow("text") << "192.168.1.0/24 trust" << false;
    }
    void subnets()
    {
        QFETCH(QString, subnet);
        QFETCH(bool, accepted);
        QCOMPARE(Deploy::SubnetError(subnet).isEmpty(), accepted);
    }
};

QTEST_GUILESS_MAIN(TestClusterSetup)
#include "tst_clustersetup.moc"
