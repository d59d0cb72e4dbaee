/*
 * Runs the connection layer against the test cluster's live PostgreSQL server: settings file,
 * shared instance, creating and dropping databases, data folders. Qt Test calls the slots in the
 * order they are declared, and the first one needs the settings file to be absent still, as later
 * ones write it. The shared instance keeps the settings it read, so tests that touch it end with
 * FreeInstance to make the next GetInstance read the file again.
 */
#include "common/ApplicationExceptions.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/harness/TestCluster.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The server address carries socket folder and port in one string, joined by a comma as SQL Server
// settings write it.
TConnectionConfiguration settingsFor(const QString &database)
{
    const auto &c = kalmora::test::cluster();
    return TConnectionConfiguration(QStringLiteral("SQL Server"), database,
                                    QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port), QStringLiteral("postgres"),
                                    c.password);
}

// Asks the server itself, so the answer does not depend on what the settings claim; no row gives
// an empty string.
QString currentDatabase(kalmora::orm::Connection *c)
{
    QSqlQuery q = c->Select(QStringLiteral("SELECT current_database()"));
    return q.next() ? q.value(0).toString() : QString();
}

// What the process writes to its standard error while it lives (libpq prints
// the server's notices there, past Qt's message handler).
class TStderrCapture {
public:
    TStderrCapture()
    {
        // The descriptor exists only once the file is open. Flushing first sends text already
        // buffered to the real standard error, not into the capture.
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~TStderrCapture() { Restore(); }
    // May run twice, by hand and again from the destructor: m_saved at -1 marks the descriptor as
    // already put back.
    QString Restore()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        // Both descriptors share one file position, which the captured writes moved to the end.
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestDBConnection : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QFile ini(m_dir.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(m_dir.filePath(QStringLiteral("data"))).toUtf8());
        ini.close();
        // Must be set before anything asks for the data folder; dataFolders() later expects its
        // folders below this path.
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        TDBConnection::SetConfigurationFileName(m_dir.filePath(QStringLiteral("kalmora.json")));
    }

    void noSettingsFile()
    {
        TDBConnection &c = TDBConnection::GetInstance();
        QCOMPARE(c.Connection(), nullptr);
        try {
            c.CreateObjectManager();
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı!"));
        }
        QVERIFY(c.DatabaseName().isEmpty());
        TDBConnection::FreeInstance();
    }

    // The program's statements that drop what may not exist (the objects
    // script) print nothing on the terminal.
    void serverNoticesStayQuiet()
    {
        const TConnectionConfiguration s = settingsFor(QStringLiteral("postgres"));
        TDataConnection c(s.GetConnectionString());
        c.Connect();
        // Starts after Connect, so only the output of the two DROP statements is collected.
        TStderrCapture capture;
        c.Exec(QStringLiteral("DROP TABLE IF EXISTS YOK_BOYLE_BIR_TABLO"));
        c.Exec(QStringLiteral("DROP FUNCTION IF EXISTS YOK_BOYLE_BIR_FONKSIYON()"));
        const QString printed = capture.Restore();
        QVERIFY2(!printed.contains(QStringLiteral("skipping")), qPrintable(printed));
    }

    void createExistsDrop()
    {
        // The process id keeps runs that share a server from meeting each other's database.
        const QString name = QStringLiteral("Kalmora_H7_%1").arg(::getpid());
        const TConnectionConfiguration s = settingsFor(name);
        QVERIFY(!TDBConnection::DatabaseExists(s));
        QVERIFY(TDBConnection::CreateDatabase(s));
        QVERIFY(TDBConnection::DatabaseExists(s));
        // A name in SQL Server brackets must find the same database.
        QVERIFY(TDBConnection::DatabaseExists(settingsFor(QStringLiteral("[%1]").arg(name))));
        QVERIFY(!TDBConnection::CreateDatabase(s)); // exists already: false, no message

        // Turkish casing of the new database.
        {
            // The block closes this session before the drop below, since PostgreSQL refuses a
            // plain DROP DATABASE while others are connected.
            auto c = TDBConnection::CreateUniConnection(s.GetConnectionString());
            c->Connect();
            QSqlQuery q(c->Database());
            // Turkish pairs i with İ and ı with I; under other casing rules upper('iı') would give
            // II.
            QVERIFY(q.exec(QStringLiteral("SELECT upper('iı'), lower('Iİ'), current_setting('lock_timeout')")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("İI"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("ıi"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("15s"));
        }
        QVERIFY(TDBConnection::DropDatabase(s));
        QVERIFY(!TDBConnection::DatabaseExists(s));
        QVERIFY(!TDBConnection::DropDatabase(s));

        // A server that cannot be reached is an error, never "no database".
        TConnectionConfiguration nowhere = settingsFor(name);
        nowhere.SetServerAddress(m_dir.filePath(QStringLiteral("nosocket")));
        QVERIFY_THROWS_EXCEPTION(Exception, TDBConnection::DatabaseExists(nowhere));
        QVERIFY(!TDBConnection::CreateDatabase(nowhere));
    }

    void quotedNamesStayNames()
    {
        // The quote would end a quoted identifier unless it is doubled. That postgres still exists
        // at the end shows the rest of the name was not run as SQL.
        const TConnectionConfiguration s = settingsFor(QStringLiteral("x\"; DROP DATABASE postgres; --"));
        QVERIFY(TDBConnection::CreateDatabase(s));
        QVERIFY(TDBConnection::DatabaseExists(s));
        QVERIFY(TDBConnection::DropDatabase(s));
        QVERIFY(TDBConnection::DatabaseExists(settingsFor(QStringLiteral("postgres"))));
    }

    void settingsAreReadOnce()
    {
        QString first;
        QString second;
        kalmora::test::freshDatabase(QStringLiteral("first_db"), &first);
        kalmora::test::freshDatabase(QStringLiteral("second_db"), &second);

        // Replacing the file before the first use changes what the connection uses.
        TDBConnection::SaveConnectionConfiguration(settingsFor(first));
        TDBConnection::SaveConnectionConfiguration(settingsFor(second));
        TDBConnection &c = TDBConnection::GetInstance();
        QCOMPARE(currentDatabase(c.Connection()), second);
        QCOMPARE(c.DatabaseName(), second);

        // After it only a restart does; RecreateConnection reuses the kept settings.
        TDBConnection::SaveConnectionConfiguration(settingsFor(first));
        QCOMPARE(currentDatabase(c.RecreateConnection()), second);
        {
            auto manager = c.CreateObjectManager();
            QVERIFY(manager->OwnsObjects());
            // Compares addresses: the manager works on the shared connection, not on one of its
            // own.
            QCOMPARE(&manager->GetConnection(), c.Connection());
        }
        TDBConnection::FreeInstance();
        QCOMPARE(currentDatabase(TDBConnection::GetInstance().Connection()), first);
        TDBConnection::FreeInstance();
    }

    void invalidSettingsGiveNoConnection()
    {
        TConnectionConfiguration s;
        s.SetServerAddress(QStringLiteral("ECZANE\\KALMORA"));
        // Unlike in noSettingsFile, a file exists here, yet the outcome is the same: a null
        // connection and an exception from CreateObjectManager.
        TDBConnection::SaveConnectionConfiguration(s);
        TDBConnection &c = TDBConnection::GetInstance();
        QCOMPARE(c.Connection(), nullptr);
        QVERIFY_THROWS_EXCEPTION(Exception, c.CreateObjectManager());
        TDBConnection::FreeInstance();
    }

    void dataFolders()
    {
        TDBConnection::CreateDataFolders();
        QVERIFY(QDir(m_dir.filePath(QStringLiteral("data/Backup"))).exists());
        QVERIFY(QDir(m_dir.filePath(QStringLiteral("data/SetupBackup"))).exists());
    }
};

QTEST_GUILESS_MAIN(TestDBConnection)
#include "tst_dbconnection.moc"
