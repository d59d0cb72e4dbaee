#include "tests/db/ClusterSettings.h"
#include "common/ApplicationExceptions.h"
#include "common/DataVersion.h"
#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"
#include "db/DatabaseUpgrade.h"
#include "db/ForeignKeyConstraints.h"
#include "db/TeshisKodlari.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DataConnection.h"
#include "tests/db/ObjectsDatabase.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

// Inserts a row, filling every other NOT NULL column without a default with
// a zero value of its type; gives the new ID.
int insertRow(QSqlDatabase &db, const QString &table, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    const auto missing = rows(db, QStringLiteral(
        "SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = 'public' "
        "AND table_name = ? AND is_nullable = 'NO' AND column_default IS NULL AND is_identity = 'NO'"), {table.toLower()});
    for (const auto &m : missing) {
        const QString name = m[0].toString().toUpper();
        if (values.contains(name))
            continue;
        const QString type = m[1].toString();
        cols << name;
        marks << QStringLiteral("?");
        if (type.startsWith(QLatin1String("timestamp")))
            params << QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        else if (type == QLatin1String("character"))
            params << QStringLiteral("F");
        else if (type.contains(QLatin1String("char")) || type == QLatin1String("text"))
            params << QString();
        else
            params << 0;
    }
    if (cols.isEmpty())
        return scalar(db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(table)).toInt();
    return scalar(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *").arg(table, cols.join(','), marks.join(',')),
                  params).toInt();
}

QString connectionString(const QString &database)
{
    return kalmora::test::clusterSettings(database).GetConnectionString();
}

bool logHas(const TLogList &log, const QString &text)
{
    for (const auto &l : log)
        if (l.Description.contains(text))
            return true;
    return false;
}

// The ladder ends the other sessions of its role, this fixture's among them.
bool upgrade(const QString &name, TDataConnection &connection, TLogList &log, QSqlDatabase &fixture)
{
    const bool ok = TDatabaseUpgrade::UpgradeDatabase(name, connection, log);
    fixture.close();
    if (!fixture.open())
        throw std::runtime_error("cannot reconnect");
    return ok;
}

// A current database whose DBINFO row records the given version (none for -1).
QSqlDatabase databaseAt(int version, QString &name)
{
    QSqlDatabase db = objectsDatabase(99, &name);
    if (version >= 0)
        insertRow(db, QStringLiteral("DBINFO"), {{QStringLiteral("DATA_VERSION"), version}});
    return db;
}

} // namespace

class TestDatabaseUpgrade : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    QList<int> m_codeSteps;

private slots:
    void initTestCase()
    {
        m_kancalar << TDatabaseUpgrade::CodeStepAction.Install([this](int step, kalmora::orm::Connection &) { m_codeSteps << step; });
    }

    void init() { m_codeSteps.clear(); }

    // The VAT step changes 8 to 10 and 18 to 20 once: a second pass over the
    // upgraded database leaves the rates alone.
    void vatStepRunsOnce()
    {
        QString name;
        QSqlDatabase db = databaseAt(Tools::DataVersion, name);
        exec(db, QStringLiteral("UPDATE DBINFO SET DATA_VERSION = 1131"));
        const int g8 = insertRow(db, QStringLiteral("STOK_URUN_GRUBU"), {{QStringLiteral("ADI"), QStringLiteral("İlaç")}, {QStringLiteral("KDV_ORANI"), 8}});
        const int g18 = insertRow(db, QStringLiteral("STOK_URUN_GRUBU"), {{QStringLiteral("ADI"), QStringLiteral("Kozmetik")}, {QStringLiteral("KDV_ORANI"), 18}});
        const int g1 = insertRow(db, QStringLiteral("STOK_URUN_GRUBU"), {{QStringLiteral("ADI"), QStringLiteral("Gıda")}, {QStringLiteral("KDV_ORANI"), 1}});
        const QString rate = QStringLiteral("SELECT KDV_ORANI FROM STOK_URUN_GRUBU WHERE ID = ?");

        TDataConnection connection(connectionString(name));
        TLogList log;
        QVERIFY(upgrade(name, connection, log, db));
        QCOMPARE(scalar(db, rate, {g8}).toDouble(), 10.0);
        QCOMPARE(scalar(db, rate, {g18}).toDouble(), 20.0);
        QCOMPARE(scalar(db, rate, {g1}).toDouble(), 1.0);
        QCOMPARE(scalar(db, QStringLiteral("SELECT DATA_VERSION FROM DBINFO")).toInt(), Tools::DataVersion);
        QCOMPARE(m_codeSteps, (QList<int>{16, 17}));
        QCOMPARE(log.last().Description, QStringLiteral("result : True"));
        QCOMPARE(log.last().LogType, ltWarning);
        QVERIFY(logHas(log, QStringLiteral("SQL Script(scpUpgrade1086) Yürütülüyor.. [Numara : 1133]")));
        QVERIFY(!logHas(log, QStringLiteral("[Numara : 1131]")));
        // Connections are let in again after the run.
        QCOMPARE(scalar(db, QStringLiteral("SELECT datconnlimit FROM pg_database WHERE datname = current_database()")).toInt(), -1);

        m_codeSteps.clear();
        TLogList second;
        QVERIFY(upgrade(name, connection, second, db));
        QCOMPARE(scalar(db, rate, {g8}).toDouble(), 10.0);
        QCOMPARE(scalar(db, rate, {g18}).toDouble(), 20.0);
        QVERIFY(m_codeSteps.isEmpty());
        QVERIFY(logHas(second, QStringLiteral("ExecuteCreateDatabaseObjectsScripts çalıştırılıyor")));
    }

    // Every numbered step runs on a current database whose recorded version
    // is lowered far down: the steps are idempotent, the data steps do their work.
    void everyStepFromAnOldVersion()
    {
        QString name;
        QSqlDatabase db = databaseAt(1000, name);
        const int wrongKey = insertRow(db, QStringLiteral("KAYIT_NUMARASI"), {{QStringLiteral("ANAHTAR"), QStringLiteral("TFatura.sftAlisIadeFaturası")}});
        insertRow(db, QStringLiteral("YETKI"), {{QStringLiteral("KOD"), QStringLiteral("kalmora.satışlar.satışihtiyaçfazlasıeksiği")},
                                                {QStringLiteral("YETKI_TYPE"), QStringLiteral("Rol")}});
        const int kept = insertRow(db, QStringLiteral("YETKI"), {{QStringLiteral("KOD"), QStringLiteral("kalmora.satışlar")},
                                                                 {QStringLiteral("YETKI_TYPE"), QStringLiteral("Rol")}});

        TDataConnection connection(connectionString(name));
        TLogList log;
        const bool ok = upgrade(name, connection, log, db);
        if (!ok)
            for (const auto &l : log)
                qWarning() << l.Description;
        QVERIFY(ok);
        QCOMPARE(scalar(db, QStringLiteral("SELECT DATA_VERSION FROM DBINFO")).toInt(), Tools::DataVersion);
        QCOMPARE(scalar(db, QStringLiteral("SELECT ANAHTAR FROM KAYIT_NUMARASI WHERE ID = ?"), {wrongKey}).toString(),
                 QStringLiteral("TFatura.sftAlisIadeFaturasi"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM YETKI")).toInt(), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT ID FROM YETKI")).toInt(), kept);
        QCOMPARE(m_codeSteps, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
        QVERIFY(logHas(log, QStringLiteral("SQL Yürütülüyor.. [Database versiyonu : 1000]")));
        QVERIFY(logHas(log, QStringLiteral("SQL Script[DataAktarimdanOlusanRecetelerinHataliHastalariniBul]")));
    }

    // The repairs of serial rows and movements, run from the version before each.
    void serialRepairs()
    {
        QString name;
        QSqlDatabase db = databaseAt(1039, name);
        const int stokA = insertRow(db, QStringLiteral("STOK"), {});
        const int stokB = insertRow(db, QStringLiteral("STOK"), {});
        const int stokOrphan = insertRow(db, QStringLiteral("STOK"), {});
        const int fis = insertRow(db, QStringLiteral("STOK_FIS"), {});
        const auto hareket = [&](int stok, int fisTipi, int hareketTipi) {
            return insertRow(db, QStringLiteral("STOK_HAREKET"), {{QStringLiteral("STOK_ID"), stok}, {QStringLiteral("STOK_FIS_ID"), fis},
                                                                  {QStringLiteral("FIS_TIPI"), fisTipi},
                                                                  {QStringLiteral("HAREKET_TIPI"), hareketTipi}});
        };
        // 1074: prescription sale rows with movement type 0 become outgoing.
        const int satis = hareket(stokA, 3, 0);
        const int giris = hareket(stokB, 1, 1);
        // 1040: the serial movement records type 5 but its stock movement is type 1.
        const int seri = insertRow(db, QStringLiteral("SERI_MIAD"), {{QStringLiteral("STOK_ID"), stokOrphan},
                                                                     {QStringLiteral("SON_HAREKET_BOLUMU"), 5}});
        const int seriHareket = insertRow(db, QStringLiteral("SERI_MIAD_HAREKET"),
                                          {{QStringLiteral("SERI_MIAD_ID"), seri}, {QStringLiteral("STOK_HAREKET_ID"), giris},
                                           {QStringLiteral("HAREKET_FIS_TIPI"), 5}, {QStringLiteral("HAREKET_TIPI"), 1}});
        TDataConnection connection(connectionString(name));
        TLogList log;
        QVERIFY(upgrade(name, connection, log, db));
        QCOMPARE(scalar(db, QStringLiteral("SELECT HAREKET_TIPI FROM STOK_HAREKET WHERE ID = ?"), {satis}).toInt(), 2);
        QCOMPARE(scalar(db, QStringLiteral("SELECT HAREKET_FIS_TIPI FROM SERI_MIAD_HAREKET WHERE ID = ?"), {seriHareket}).toInt(), 1);
        // 1075 then recomputes the last state from the newest movement.
        QCOMPARE(scalar(db, QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), 1);
        // 1078: the serial row's product had no movement at all: it takes its movement's.
        QCOMPARE(scalar(db, QStringLiteral("SELECT STOK_ID FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), stokB);
    }

    // The ladder loads the registered diagnosis list inside its transaction.
    void ladderLoadsDiagnosisCodes()
    {
        QString name;
        QSqlDatabase db = databaseAt(Tools::DataVersion, name);
        THookRegistration kanca = TTeshisKodlari::Source.Install([] { return TextCodec::toWindows1254(QStringLiteral("Z99.9;Bağımlılık\r\n")); });
        TDataConnection connection(connectionString(name));
        TLogList log;
        const bool ok = upgrade(name, connection, log, db);
        kanca.Reset();
        QVERIFY(ok);
        QCOMPARE(scalar(db, QStringLiteral("SELECT ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'TANI' AND KOD = 'Z99.9'")).toString(),
                 QStringLiteral("Bağımlılık"));
        QVERIFY(logHas(log, QStringLiteral("Teshis Kodlarini Yükleniyor ")));
    }

    // A day's stock-entry document merges into that day's quick stock entry.
    void stockEntriesBecomeQuickEntries()
    {
        QString name;
        QSqlDatabase db = databaseAt(1043, name);
        const QDateTime day(QDate(2020, 5, 4), QTime(9, 0));
        const auto fis = [&](int tip, const QDateTime &when) {
            const int id = insertRow(db, QStringLiteral("STOK_FIS"), {{QStringLiteral("FIS_TIPI"), tip}, {QStringLiteral("TARIH"), when}});
            insertRow(db, QStringLiteral("HIZLI_STOK_GIRISI"), {{QStringLiteral("STOK_FIS_ID"), id}});
            return id;
        };
        insertRow(db, QStringLiteral("STOK_FIS"), {{QStringLiteral("FIS_TIPI"), 1}}); // keeps the quick entry's id above 1
        const int hizli = fis(11, day);
        const int giris = fis(6, day.addSecs(3600));
        const int otherDay = fis(6, day.addDays(1));
        const int stok = insertRow(db, QStringLiteral("STOK"), {});
        const int hareket = insertRow(db, QStringLiteral("STOK_HAREKET"), {{QStringLiteral("STOK_ID"), stok}, {QStringLiteral("STOK_FIS_ID"), giris},
                                                                           {QStringLiteral("FIS_TIPI"), 6}});
        TDataConnection connection(connectionString(name));
        TLogList log;
        const bool ok = upgrade(name, connection, log, db);
        if (!ok)
            for (const auto &l : log)
                qWarning() << l.Description;
        QVERIFY(ok);
        QCOMPARE(rows(db, QStringLiteral("SELECT STOK_FIS_ID, FIS_TIPI FROM STOK_HAREKET WHERE ID = ?"), {hareket}).value(0),
                 (QVariantList{hizli, 11}));
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {giris}).toInt(), 0);
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {otherDay}).toInt(), 1);
    }

    void versionRules_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("after");
        QTest::newRow("current") << Tools::DataVersion << true << Tools::DataVersion;
        QTest::newRow("newer") << 1140 << false << 1140;
        QTest::newRow("no DBINFO row") << -1 << false << -1;
    }

    void versionRules()
    {
        QFETCH(int, version);
        QFETCH(bool, expected);
        QFETCH(int, after);
        QString name;
        QSqlDatabase db = databaseAt(version, name);
        TDataConnection connection(connectionString(name));
        TLogList log;
        QCOMPARE(upgrade(name, connection, log, db), expected);
        QCOMPARE(TDatabaseUpgrade::ReadDataVersion(db), after);
        QCOMPARE(log.last().Description, expected ? QStringLiteral("result : True") : QStringLiteral("result : False"));
        QCOMPARE(log.at(log.size() - 2).Description, QStringLiteral("Akış Tamamlandı."));
        QVERIFY(!logHas(log, QStringLiteral("Hata : ")));
    }

    // A failing step rolls phase 1 back whole; connections are allowed again
    // and the code steps chosen by the old version still run.
    void failureRollsBack()
    {
        QString name;
        QSqlDatabase db = databaseAt(1131, name);
        exec(db, QStringLiteral("ALTER TABLE STOK_URUN_GRUBU RENAME TO STOK_URUN_GRUBU_X"));
        TDataConnection connection(connectionString(name));
        TLogList log;
        QVERIFY(!upgrade(name, connection, log, db));
        QCOMPARE(TDatabaseUpgrade::ReadDataVersion(db), 1131);
        QVERIFY(logHas(log, QStringLiteral("Hata : ")));
        QVERIFY(logHas(log, QStringLiteral("Transaction Rollback edildi.")));
        QCOMPARE(log.last().Description, QStringLiteral("result : False"));
        QCOMPARE(m_codeSteps, (QList<int>{16, 17}));
        QCOMPARE(scalar(db, QStringLiteral("SELECT datconnlimit FROM pg_database WHERE datname = current_database()")).toInt(), -1);
    }

    void connectionOnAnotherDatabaseFails()
    {
        QString name, other;
        QSqlDatabase db = databaseAt(Tools::DataVersion, name);
        objectsDatabase(99, &other);
        TDataConnection connection(connectionString(other));
        TLogList log;
        QVERIFY(!upgrade(name, connection, log, db));
        QCOMPARE(log.at(1).LogType, ltError);
    }

    // Prescriptions hung on an older copy of a migrated patient move to the
    // newest copy; one on a patient without a migrated id stays.
    void prescriptionPatientCorrections()
    {
        QString name;
        QSqlDatabase db = databaseAt(1027, name);
        const auto patient = [&](int fbId) {
            const int id = insertRow(db, QStringLiteral("CARIBASE"), {{QStringLiteral("FB_ID"), fbId}});
            insertRow(db, QStringLiteral("HASTA"), {{QStringLiteral("CARI_ID"), id}});
            return id;
        };
        const int older = patient(7), newer = patient(7), plain = patient(0);
        Q_UNUSED(newer);
        const auto prescription = [&](int patientId) {
            const int fis = insertRow(db, QStringLiteral("STOK_FIS"), {});
            insertRow(db, QStringLiteral("RECETE"), {{QStringLiteral("STOK_FIS_ID"), fis}, {QStringLiteral("HASTA_CARI_ID"), patientId}});
            return fis;
        };
        const int onOlder = prescription(older), onPlain = prescription(plain);
        TDataConnection connection(connectionString(name));
        TLogList log;
        QVERIFY(upgrade(name, connection, log, db));
        const QString who = QStringLiteral("SELECT HASTA_CARI_ID FROM RECETE WHERE STOK_FIS_ID = ?");
        QCOMPARE(scalar(db, who, {onOlder}).toInt(), newer);
        QCOMPARE(scalar(db, who, {onPlain}).toInt(), plain);
    }

    void diagnosisParse()
    {
        const QByteArray bytes = TextCodec::toWindows1254(
            QStringLiteral("R26.3;Hareketsizlik\r\nR00.R99;Belirti; bulgu ve anormal klinik\r\n\r\nbozuk satır\r\n"));
        const auto list = TTeshisKodlari::Parse(bytes);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0), qMakePair(QStringLiteral("R26.3"), QStringLiteral("Hareketsizlik")));
        QCOMPARE(list.at(1).second, QStringLiteral("Belirti; bulgu ve anormal klinik"));
    }

    // Importing twice adds nothing the second time and rewrites the
    // descriptions; a lookup row of another kind with the same code stays.
    void diagnosisImport()
    {
        QString name;
        QSqlDatabase db = databaseAt(Tools::DataVersion, name);
        const int other = insertRow(db, QStringLiteral("GRUP"), {{QStringLiteral("KOD"), QStringLiteral("A00")},
                                                                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Başka liste")},
                                                                 {QStringLiteral("GRUP_TYPE"), QStringLiteral("MESLEK")}});
        const QString count = QStringLiteral("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = 'TANI'");
        const int before = scalar(db, count).toInt();
        TTeshisKodlari::ImportTeshisKodlari(db, TextCodec::toWindows1254(QStringLiteral("A00;Kolera\r\nB01;Suçiçeği; varisella\r\n")));
        QCOMPARE(scalar(db, count).toInt(), before + 2);
        TTeshisKodlari::ImportTeshisKodlari(db, TextCodec::toWindows1254(QStringLiteral("A00;Kolera (yeni)\r\nB01;Suçiçeği; varisella\r\n")));
        QCOMPARE(scalar(db, count).toInt(), before + 2);
        QCOMPARE(scalar(db, QStringLiteral("SELECT ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'TANI' AND KOD = 'A00'")).toString(),
                 QStringLiteral("Kolera (yeni)"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'TANI' AND KOD = 'B01'")).toString(),
                 QStringLiteral("Suçiçeği; varisella"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT ACIKLAMA FROM GRUP WHERE ID = ?"), {other}).toString(), QStringLiteral("Başka liste"));
    }

    void foreignKeyRoundTrip()
    {
        QString name;
        QSqlDatabase db = databaseAt(Tools::DataVersion, name);
        const QString fks = QStringLiteral("SELECT count(*) FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                                           "WHERE c.contype = 'f' AND n.nspname = 'public'");
        const int before = scalar(db, fks).toInt();
        QVERIFY(before > 0);
        TForeignKeyConstraints::ExecuteBackupForeignKeyConstraintsScript(db);
        TForeignKeyConstraints::ExecuteBackupForeignKeyConstraintsScript(db);
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM dbo.ForeignKeyConstraints")).toInt(), before);
        TForeignKeyConstraints::ExecuteDropForeignKeyConstraintsScript(db);
        QCOMPARE(scalar(db, fks).toInt(), 0);
        TForeignKeyConstraints::ExecuteAddForeignKeyConstraintsFromBackupScript(db);
        QCOMPARE(scalar(db, fks).toInt(), before);
        QVERIFY(scalar(db, QStringLiteral("SELECT to_regclass('dbo.ForeignKeyConstraints')")).isNull());
        QVERIFY_THROWS_EXCEPTION(Exception, TForeignKeyConstraints::ExecuteAddForeignKeyConstraintsFromBackupScript(db));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseUpgrade)
#include "tst_databaseupgrade.moc"
