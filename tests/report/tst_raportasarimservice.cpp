// The stored report designs on a real database: one row per section and
// name, also when two workstations save one new name at once; the row-version
// check; the delete rule; the data module's seeding and restoring of the
// shipped designs through the design table.

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "db/DM.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Statement.h"
#include "report/RaporTasarimDeposu.h"
#include "db/RaporTasarimService.h"
#include "tests/harness/TestCluster.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

#include <thread>

using kalmora::orm::ObjectManager;

class TestRaporTasarimService : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    QString dbName;
    std::unique_ptr<kalmora::orm::Connection> connection;

    int Count(const QString &aBolum, const QString &aAdi)
    {
        QSqlQuery q = kalmora::orm::ExecuteStatement(
            db, QStringLiteral("SELECT COUNT(*) FROM RAPOR_TASARIM WHERE BOLUMU = ? AND ADI = ?"), {aBolum, aAdi});
        return q.next() ? q.value(0).toInt() : -1;
    }
    QByteArray Content(const QString &aBolum, const QString &aAdi)
    {
        QSqlQuery q = kalmora::orm::ExecuteStatement(
            db, QStringLiteral("SELECT TASARIM FROM RAPOR_TASARIM WHERE BOLUMU = ? AND ADI = ?"), {aBolum, aAdi});
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }

private slots:
    void initTestCase();
    void init();
    void saveReplacesByName();
    void twoConnectionsOneNewName();
    void changedByOthers();
    void deleteRule_data();
    void deleteRule();
    void seedAndRestore();
};

void TestRaporTasarimService::initTestCase()
{
    RegisterEntityModel();
    db = kalmora::test::freshDatabase({}, &dbName);
    connection = std::make_unique<kalmora::orm::Connection>(db);
    kalmora::orm::DatabaseManager(*connection).BuildDatabase();
}

void TestRaporTasarimService::init()
{
    kalmora::orm::ExecuteStatement(db, QStringLiteral("DELETE FROM RAPOR_TASARIM"));
}

void TestRaporTasarimService::saveReplacesByName()
{
    ObjectManager manager(*connection, true);
    TRaporTasarimService service(manager);
    service.SetRaporTasarim(QStringLiteral("TFStok"), QStringLiteral("Detay Liste"), "bir");
    service.SetRaporTasarim(QStringLiteral("TFStok"), QStringLiteral("Detay Liste"), "iki");
    service.SetRaporTasarim(QStringLiteral("TFStok"), QStringLiteral("Kısa"), "üç");
    QCOMPARE(Count(QStringLiteral("TFStok"), QStringLiteral("Detay Liste")), 1);
    QCOMPARE(service.GetByAdiAsStream(QStringLiteral("TFStok"), QStringLiteral("Detay Liste")), std::optional<QByteArray>("iki"));
    QCOMPARE(service.GetByAdiAsStream(QStringLiteral("TFStok"), QStringLiteral("Yok")), std::nullopt);
    QCOMPARE(service.GetAllByAdi(QStringLiteral("TFStok")).size(), 2);
    // The table itself refuses a second row of one name.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             kalmora::orm::ExecuteStatement(
                                 db, QStringLiteral("INSERT INTO RAPOR_TASARIM (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                                    "LAST_MODIFICATION_TIME, ROW_VERSION, BOLUMU, ADI) "
                                                    "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, 'TFStok', 'Kısa')")));
}

// The first workstation holds its save open; the second, saving the same new
// name, waits for it and then replaces the content instead of adding a row.
void TestRaporTasarimService::twoConnectionsOneNewName()
{
    ObjectManager manager(*connection, true);
    TRaporTasarimService first(manager);
    first.StartTransaction();
    first.SetRaporTasarim(QStringLiteral("TFYeni"), QStringLiteral("Benim"), "birinci");
    QString failure;
    std::thread second([&] {
        QSqlDatabase other = kalmora::test::connect(dbName, QStringLiteral("ikinci"));
        {
            kalmora::orm::Connection c(other);
            ObjectManager m(c, true);
            TRaporTasarimService s(m);
            try {
                s.SetRaporTasarim(QStringLiteral("TFYeni"), QStringLiteral("Benim"), "ikinci");
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
        }
        other.close();
    });
    // However the test ends, the first save ends and the second thread is
    // joined, so a failed check fails the test instead of aborting it.
    bool committed = false;
    auto finish = qScopeGuard([&] {
        if (!committed)
            first.Rollback();
        second.join();
    });
    // The second one waits on the name's lock. Asked on a connection of its
    // own: inside the first one's open transaction the server would answer
    // from the activity it saw at the transaction's first look.
    QSqlDatabase watcher = kalmora::test::connect(dbName, QStringLiteral("izleyici"));
    QTRY_VERIFY_WITH_TIMEOUT(kalmora::test::lockWaiters(watcher, QStringLiteral("advisory")) == 1, 20000);
    watcher.close();
    first.Commit();
    committed = true;
    finish.dismiss();
    second.join();
    QSqlDatabase::removeDatabase(QStringLiteral("ikinci"));
    watcher = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("izleyici"));
    QCOMPARE(failure, QString());
    QCOMPARE(Count(QStringLiteral("TFYeni"), QStringLiteral("Benim")), 1);
    QCOMPARE(Content(QStringLiteral("TFYeni"), QStringLiteral("Benim")), QByteArray("ikinci"));
}

// A design another workstation saved after this one read it is not overwritten.
void TestRaporTasarimService::changedByOthers()
{
    ObjectManager a(*connection, true), b(*connection, true);
    TRaporTasarimService sa(a), sb(b);
    sa.SetRaporTasarim(QStringLiteral("TFStok"), QStringLiteral("Liste"), "ilk");
    QVERIFY(sb.GetByAdi(QStringLiteral("TFStok"), QStringLiteral("Liste")));
    sa.SetRaporTasarim(QStringLiteral("TFStok"), QStringLiteral("Liste"), "a");
    QVERIFY_THROWS_EXCEPTION(EEntityChangedByOthers,
                             sb.SetRaporTasarim(QStringLiteral("TFStok"), QStringLiteral("Liste"), "b"));
    QCOMPARE(Content(QStringLiteral("TFStok"), QStringLiteral("Liste")), QByteArray("a"));
}

void TestRaporTasarimService::deleteRule_data()
{
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<QStringList>("adlar");
    QTest::addColumn<QString>("silinen");
    QTest::addColumn<QString>("message");
    QTest::newRow("a user's design beside others") << "TFFiyatGor" << QStringList{"Varsayılan", "Benim"} << "Benim" << "";
    QTest::newRow("a shipped default") << "TFFiyatGor" << QStringList{"Varsayılan", "Benim"} << "Varsayılan"
                                       << "Varsayılan Tasarımı Silemezsiniz!";
    QTest::newRow("a section's last design") << "TFBenim" << QStringList{"Tek"} << "Tek"
                                             << "Her bölüme ait en az bir tasarım olmak zorundadır!";
}

void TestRaporTasarimService::deleteRule()
{
    QFETCH(QString, bolum);
    QFETCH(QStringList, adlar);
    QFETCH(QString, silinen);
    QFETCH(QString, message);
    ObjectManager manager(*connection, true);
    TRaporTasarimService service(manager);
    for (const QString &ad : adlar)
        service.SetRaporTasarim(bolum, ad, "x");
    try {
        service.Delete(service.GetByAdi(bolum, silinen));
        QVERIFY2(message.isEmpty(), "deleted");
    } catch (const Exception &e) {
        QVERIFY2(!message.isEmpty() && e.Message().startsWith(message), qPrintable(e.Message()));
    }
    QCOMPARE(Count(bolum, silinen), message.isEmpty() ? 0 : 1);
}

// The data module seeds the shipped designs through the design table and
// restores one on request; a user's change survives the seeding.
void TestRaporTasarimService::seedAndRestore()
{
    const THookRegistration kanca = TDM::RaporTasarimDeposuFactory.Install(
        [this](kalmora::orm::Connection *) { return RaporTasarimDeposu(connection.get()); });
    TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    {
        TDM dm;
        dm.StoreFormReportDesignsToDatabase(false);
        dm.StoreReportDesignsToDatabase(false);
        QFile shipped(QStringLiteral(":/db/stored/mxsDokumler/TFFiyatGor.Varsayılan"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray original = shipped.readAll();
        QCOMPARE(Content(QStringLiteral("TFFiyatGor"), QStringLiteral("Varsayılan")), original);
        QVERIFY(!Content(QStringLiteral("TFAdresEtiketBasimi"), QStringLiteral("Varsayılan")).isEmpty());

        kalmora::orm::ExecuteStatement(db, QStringLiteral("UPDATE RAPOR_TASARIM SET TASARIM = 'degisti', ROW_VERSION = ROW_VERSION + 1 "
                                                          "WHERE BOLUMU = 'TFFiyatGor'"));
        dm.StoreFormReportDesignsToDatabase(false);
        QCOMPARE(Content(QStringLiteral("TFFiyatGor"), QStringLiteral("Varsayılan")), QByteArray("degisti"));
        QVERIFY(dm.StoreDesignsToDatabase(QStringLiteral("TFFiyatGor"), QStringLiteral("Varsayılan")));
        QCOMPARE(Content(QStringLiteral("TFFiyatGor"), QStringLiteral("Varsayılan")), original);
        QCOMPARE(Count(QStringLiteral("TFFiyatGor"), QStringLiteral("Varsayılan")), 1);
    }
    TAppManager::FreeInstance();
}

QTEST_MAIN(TestRaporTasarimService)
#include "tst_raportasarimservice.moc"
