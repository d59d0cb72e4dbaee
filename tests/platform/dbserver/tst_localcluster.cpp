#include "platform/dbserver/LocalCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using kalmora::platform::DbServerError;
using kalmora::platform::LocalCluster;

class TestLocalCluster : public QObject {
    Q_OBJECT

    // A folder the server user can reach (QTemporaryDir is 0700).
    static QString newFolder(QTemporaryDir &tmp)
    {
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadOther | QFile::ExeOther
                                              | QFile::ReadGroup | QFile::ExeGroup);
        return tmp.path() + QStringLiteral("/KALMORA");
    }

    static QString messageOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const DbServerError &e) {
            return e.message();
        }
        return {};
    }

private Q_SLOTS:
    void lifeCycle()
    {
        QTemporaryDir tmp;
        LocalCluster c(newFolder(tmp), 5433);
        QCOMPARE(c.status(), LocalCluster::State::Missing);
        c.create(true);
        QCOMPARE(c.status(), LocalCluster::State::Stopped);
        QVERIFY(messageOf([&] { c.create(true); }).contains(QStringLiteral("zaten")));

        c.start(30000);
        QCOMPARE(c.status(), LocalCluster::State::Running);
        QVERIFY(QFile::exists(c.socketDir() + QStringLiteral("/.s.PGSQL.5433")));

        // The cluster speaks Turkish collation and casing.
        QProcess psql;
        psql.start(LocalCluster::serverBinDir() + QStringLiteral("/psql"),
                   {QStringLiteral("-h"), c.socketDir(), QStringLiteral("-p"), QStringLiteral("5433"),
                    QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-At"),
                    QStringLiteral("-c"), QStringLiteral("select upper('istanbul ığdır')")});
        QVERIFY(psql.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(psql.readAllStandardOutput()).trimmed(),
                 QStringLiteral("İSTANBUL IĞDIR"));

        c.stop(30000);
        QCOMPARE(c.status(), LocalCluster::State::Stopped);
        c.stop(); // stopping a stopped cluster is harmless
        c.start(30000);
        QCOMPARE(c.status(), LocalCluster::State::Running);
        c.stop(30000);
    }

    void missingServerPackage()
    {
        QTemporaryDir tmp;
        qputenv("KALMORA_PG_BINDIR", tmp.path().toLocal8Bit());
        LocalCluster c(newFolder(tmp));
        const QString msg = messageOf([&] { c.create(); });
        qunsetenv("KALMORA_PG_BINDIR");
        QVERIFY2(msg.contains(QStringLiteral("postgresql-15")), qPrintable(msg));
    }

    void folderNotReachable()
    {
        QTemporaryDir tmp; // 0700: the server user cannot pass through it
        LocalCluster c(tmp.path() + QStringLiteral("/sub/KALMORA"));
        if (::geteuid() != 0) {
            QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        const QString msg = messageOf([&] { c.create(true); });
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(!msg.isEmpty(), "an unreachable folder must be reported");
        QVERIFY2(msg.contains(QStringLiteral("klasör"), Qt::CaseInsensitive), qPrintable(msg));
    }

    void startFailureNamesTheCause()
    {
        // Two clusters whose sockets land in one folder on one port.
        QTemporaryDir tmpA, tmpB;
        LocalCluster a(newFolder(tmpA), 5434);
        LocalCluster b(newFolder(tmpB), 5434);
        a.create(true);
        b.create(true);
        QFile conf(b.dataDir() + QStringLiteral("/postgresql.conf"));
        QVERIFY(conf.open(QIODevice::Append));
        conf.write("unix_socket_directories = '" + a.socketDir().toLocal8Bit() + "'\n");
        conf.close();
        a.start(30000);
        QElapsedTimer t;
        t.start();
        const QString msg = messageOf([&] { b.start(20000); });
        QVERIFY2(t.elapsed() < 40000, "a failing start must not hang");
        a.stop(30000);
        QVERIFY2(msg.contains(QStringLiteral("başlatılamadı")), qPrintable(msg));
        QVERIFY2(msg.contains(QStringLiteral("soket")), qPrintable(msg));
        QCOMPARE(b.status(), LocalCluster::State::Stopped);
    }

    void badSettingsGiveServerWords()
    {
        QTemporaryDir tmp;
        LocalCluster c(newFolder(tmp), 5435);
        c.create(true);
        QFile conf(c.dataDir() + QStringLiteral("/postgresql.conf"));
        QVERIFY(conf.open(QIODevice::Append));
        conf.write("shared_buffers = nonsense\n");
        conf.close();
        const QString msg = messageOf([&] { c.start(20000); });
        QVERIFY2(msg.contains(QStringLiteral("shared_buffers")), qPrintable(msg));
    }
};

QTEST_GUILESS_MAIN(TestLocalCluster)
#include "tst_localcluster.moc"
