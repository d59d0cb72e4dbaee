/*
 * Tests the data version kept in DBINFO, first through the service alone and then through the
 * connection class that builds a schema and compares versions. initTestCase points an environment
 * variable at a temporary deployment file before the other slots run. The last slot builds a
 * schema, changes the version row with raw SQL and lets the singleton judge it after each change.
 * Qt Test runs the slots in declaration order, and that slot has to stay last.
 */
#include "tests/db/ClusterSettings.h"
#include "TestModel.h"
#include "common/DataVersion.h"

#include "common/ToolsDialogs.h"
#include "data/DBInfo.h"
#include "data/DBInfoService.h"
#include "db/connection/DBConnection.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::orm::Model;
using kalmora::orm::ObjectManager;

namespace {

// Settings that reach a database of the test cluster.
TConnectionConfiguration settingsFor(const QString &database)
{
    return kalmora::test::clusterSettings(database);
}

} // namespace

class TestDBInfo : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QFile ini(m_dir.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(m_dir.filePath(QStringLiteral("data"))).toUtf8());
        // Closing writes the buffered text to disk before the path is handed out through the
        // environment.
        ini.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
    }

    void dataVersionReadAndWritten()
    {
        tmodel::TestDatabase t({Model::Class<TDBInfo>()});
        ObjectManager m(*t.connection);
        TDBInfoService service(m);
        // An empty table reads as version 0, not as an error.
        QCOMPARE(service.GetDataVersion(), 0);
        service.SetDataVersion(1000); // inserts the row
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM DBINFO WHERE DATA_VERSION = 1000")), 1);

        // The second row gets a higher ID. SetDataVersion must turn the first row from 1000 into
        // the current version and leave the 5 alone.
        QSqlQuery q(t.db);
        QVERIFY(q.exec(QStringLiteral("INSERT INTO DBINFO (DATA_VERSION, ROW_VERSION) VALUES (5, 1)")));
        service.SetDataVersion(Tools::DataVersion); // changes the first row only
        QCOMPARE(t.CountRows(QStringLiteral("SELECT DATA_VERSION FROM DBINFO ORDER BY ID LIMIT 1")), Tools::DataVersion);
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM DBINFO WHERE DATA_VERSION = 5")), 1);
        // A new manager has nothing loaded, so the version has to come from the table.
        ObjectManager fresh(*t.connection);
        QCOMPARE(TDBInfoService(fresh).GetDataVersion(), Tools::DataVersion);
    }

    // Runs last: it sets the singleton's settings for the rest of the run.
    void buildSchemaAndCompareVersions()
    {
        QString name;
        kalmora::test::freshDatabase(QStringLiteral("build_target"), &name);
        const TConnectionConfiguration settings = settingsFor(name);
        Model::Register<TDBInfo>();

        // Without the database objects the build stops before the version row.
        QVERIFY(!TDBConnection::BuildDatabaseSchema(settings));
        // The stopped build has already created tables, and leftover tables would make the next
        // build fail.
        QVERIFY(TDBConnection::DestroyDatabaseSchema(settings));

        bool scriptRan = false;
        // The lambda holds scriptRan and name by reference. kanca is declared after both, so it is
        // destroyed before them.
        const THookRegistration kanca = TDBConnection::DatabaseObjectsScript.Install([&](const QString &db, TDataConnection &c) {
            scriptRan = db == name && c.Connected();
        });
        QVERIFY(TDBConnection::BuildDatabaseSchema(settings));
        QVERIFY(scriptRan);

        // A second schema creation fails on the existing tables: later steps do not run.
        scriptRan = false;
        QVERIFY(!TDBConnection::BuildDatabaseSchema(settings));
        QVERIFY(!scriptRan);

        QTemporaryDir dir;
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(settings);
        TDBConnection &connection = TDBConnection::GetInstance();
        QCOMPARE(connection.CheckDatabaseVersion(settings), dbcrDatabaseVersionCompatible);

        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("build_target"));
        QSqlQuery q(db);
        // The row written by the build has creator 1, modifier 0, row version 0 and the ORM's
        // empty date.
        QVERIFY(q.exec(QStringLiteral("SELECT CREATOR_USER_ID, LAST_MODIFIER_USER_ID, ROW_VERSION, "
                                      "LAST_MODIFICATION_TIME FROM DBINFO")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toInt(), 0);
        QCOMPARE(q.value(3).toDateTime(), kalmora::orm::EmptyDateTime());

        // One below, one above, one equal. The equal case comes last and leaves the row
        // compatible, so the DELETE alone causes the next change of result.
        const QList<QPair<int, TDBConnectionResult>> cases = {
            {1000, dbcrDatabaseVersionOlder}, {Tools::DataVersion + 1, dbcrDatabaseVersionNewer}, {Tools::DataVersion, dbcrDatabaseVersionCompatible}};
        for (const auto &[version, expected] : cases) {
            QVERIFY(q.exec(QStringLiteral("UPDATE DBINFO SET DATA_VERSION = %1").arg(version)));
            QCOMPARE(connection.CheckDatabaseVersion(settings), expected);
        }
        QVERIFY(q.exec(QStringLiteral("DELETE FROM DBINFO")));
        // Without a row the version counts as 0, hence older.
        QCOMPARE(connection.CheckDatabaseVersion(settings), dbcrDatabaseVersionOlder);

        // The service on its own manager works on the shared connection.
        {
            TDBInfoService service;
            service.SetDataVersion(Tools::DataVersion);
        }
        QCOMPARE(connection.CheckDatabaseVersion(settings), dbcrDatabaseVersionCompatible);
        TDBConnection::FreeInstance();
    }
};

QTEST_GUILESS_MAIN(TestDBInfo)
#include "tst_dbinfo.moc"
