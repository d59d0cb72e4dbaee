// The objects script as a whole (runner, repeat runs, indexes, older tables)
// and the helper functions every other database function relies on.

#include "tests/db/ObjectsDatabase.h"

#include "common/ApplicationExceptions.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

// The names are in lower case because scriptRunsTwice lower-cases what it reads from pg_indexes
// before comparing; an upper-case entry here would count 0 and fail. idx_stok_hareket_04 is
// checked separately there, by its definition.
const QStringList kIndexes = {
    "idx_seri_miad_hareket_01", "idx_stok_hareket_02", "idx_recete_01", "idx_ckbhareket_01",
    "idx_ckbhareket_02", "idx_stok_fis_01", "idx_stok_fis_02", "idx_hasta_01", "idx_hasta_02",
    "idx_hasta_03", "idx_doktor_01", "idx_doktor_02", "idx_doktor_03", "idx_kurum_01",
    "idx_kurum_02", "idx_kurum_03", "idx_cari_01", "idx_cari_02", "idx_cari_03"};

// Each name is compared for equality with pg_tables.tablename, where PostgreSQL keeps unquoted
// names in lower case. The names are passed as bound values, so even the SQL keyword group needs
// no quoting.
const QStringList kOldTables = {"stokhar", "stok", "reckart", "hasta", "doktor", "kurum", "cari",
                                "irskart", "stk_seri", "stk_serihar", "carihar", "stokcari",
                                "extinfo", "group"};

} // namespace

// QtTest runs initTestCase first and then each test slot; a slot whose name ends in _data fills
// the table for the slot of the same name without that ending. Renaming one of a pair without the
// other separates the test from its rows.
class TestDbFunctionsBase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void splitBatches_data();
    void splitBatches();
    void failingBatchRollsBackAndNamesIt();

    void scriptRunsTwice();

    void helpers_data();
    void helpers();
    void encodeDateTimeRejectsMissingDay_data();
    void encodeDateTimeRejectsMissingDay();

private:
    // Opened once in initTestCase and shared by the batch-failure, helper and EncodeDateTime
    // tests. No test here runs the objects script on it, so the dbo functions must already exist
    // when objectsDatabase returns. scriptRunsTwice uses a connection of its own.
    QSqlDatabase m_db;
};

void TestDbFunctionsBase::initTestCase()
{
    m_db = objectsDatabase(1);
}

// The rows fix what counts as a separator: a line holding GO from its first column, with nothing
// but blanks or a carriage return after it. The line feed before such a line belongs to the
// separator, so a batch ended by GO loses it, while a last batch without GO keeps its own line
// end.
void TestDbFunctionsBase::splitBatches_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("batches");

    QTest::newRow("separator lines") << "SELECT 1\nGO\nSELECT 2\nGO\n" << QStringList{"SELECT 1", "SELECT 2"};
    // Only the line feed goes with the separator, so the first batch keeps its "\r"; no GO follows
    // the second, which keeps the full "\r\n".
    QTest::newRow("trailing blanks and CR LF")
        << "SELECT 1\r\nGO  \t\r\nSELECT 2\r\n" << QStringList{"SELECT 1\r", "SELECT 2\r\n"};
    // The semicolon inside the $$ body belongs to the function. Cutting at semicolons would send
    // half a function body to the server.
    QTest::newRow("semicolons stay in one batch")
        << "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\nSELECT 2;\nGO"
        << QStringList{"CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\nSELECT 2;"};
    // GO in a string, GO after leading blanks, "GO;" and "GOTO" all stay in the text; just the
    // last line separates.
    QTest::newRow("GO inside a line is no separator")
        << "SELECT 'GO'\n  GO\nGO;\nGOTO\nGO" << QStringList{"SELECT 'GO'\n  GO\nGO;\nGOTO"};
    // Three batches are dropped here: the empty one before the first GO, the one of blank lines
    // and the one holding just a comment.
    QTest::newRow("blank and comment-only batches left out")
        << "GO\n\n  \nGO\n-- only a comment\nGO\nSELECT 3\n" << QStringList{"SELECT 3\n"};
    QTest::newRow("no separator at all") << "SELECT 1" << QStringList{"SELECT 1"};
}

void TestDbFunctionsBase::splitBatches()
{
    QFETCH(QString, script);
    QFETCH(QStringList, batches);
    QCOMPARE(TScriptRunner::SplitBatches(script), batches);
}

// The first batch succeeds, the second fails and the third must not take effect. The count of 0 at
// the end therefore shows both that runner_probe was rolled back and that runner_probe_2 did not
// stay.
void TestDbFunctionsBase::failingBatchRollsBackAndNamesIt()
{
    const QString script = QStringLiteral("CREATE TABLE runner_probe (ID integer)\nGO\n"
                                          "-- the broken one\nSELECT * FROM no_such_table\nGO\n"
                                          "CREATE TABLE runner_probe_2 (ID integer)\nGO\n");
    try {
        TScriptRunner::Execute(m_db, script);
        QFAIL("the failing batch was not reported");
    } catch (const Exception &e) {
        // Batches are numbered from 1 in the message, so the broken one is number 2.
        QVERIFY2(e.Message().contains(QStringLiteral("2. bölüm")), qPrintable(e.Message()));
        // The broken batch starts with a comment line, so a message quoting just the first line of
        // the batch would not pass; the statement itself has to appear.
        QVERIFY2(e.Message().contains(QStringLiteral("SELECT * FROM no_such_table")), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(QStringLiteral("no_such_table\" does not exist"))
                     || e.Message().contains(QStringLiteral("no_such_table")),
                 qPrintable(e.Message()));
    }
    // Nothing of the script is left behind, and the connection is usable.
    QCOMPARE(scalar(m_db, "SELECT count(*) FROM pg_tables WHERE tablename LIKE 'runner_probe%'").toInt(), 0);
    // PostgreSQL refuses further statements in a failed transaction until it is rolled back, so
    // these queries would fail if Execute left its transaction open.
    QCOMPARE(scalar(m_db, "SELECT 1").toInt(), 1);
}

void TestDbFunctionsBase::scriptRunsTwice()
{
    // The whole script: every fragment present, on a fresh database and again.
    QSqlDatabase db = objectsDatabase();
    // Counts rows of pg_proc, where each overload has a row of its own, so an extra overload
    // raises the number although no new name appears.
    const QString functionCount = QStringLiteral(
        "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'dbo'");
    const int functions = scalar(db, functionCount).toInt();
    // Without this, a database with no dbo functions would pass the later comparison as 0 against
    // 0.
    QVERIFY(functions > 0);

    // Again, as the program runs it: the script kept as the program's resource.
    TScriptRunner::Execute(db, DatabaseObjectsScript());

    QCOMPARE(scalar(db, functionCount).toInt(), functions);
    // CREATE OR REPLACE FUNCTION adds an overload when the argument types differ. One that already
    // existed before the repeat run is in both counts and would go unnoticed above; grouping by
    // name finds it.
    QCOMPARE(scalar(db, "SELECT count(*) FROM (SELECT p.proname FROM pg_proc p JOIN pg_namespace n "
                        "ON n.oid = p.pronamespace WHERE n.nspname = 'dbo' GROUP BY p.proname "
                        "HAVING count(*) > 1) d").toInt(), 0);

    const QList<QVariantList> indexes = rows(db, "SELECT indexname FROM pg_indexes WHERE schemaname = 'public'");
    QStringList names;
    for (const QVariantList &r : indexes)
        names << r.at(0).toString().toLower();
    // A count of 0 means the index is missing. Two would mean names that differ just in case,
    // since the list was lower-cased.
    for (const QString &index : kIndexes)
        QVERIFY2(names.count(index) == 1, qPrintable(index));

    // The schema is part of the condition so that a table of the same name in another schema
    // cannot satisfy the check.
    for (const QString &table : kOldTables)
        QVERIFY2(scalar(db, "SELECT count(*) FROM pg_tables WHERE schemaname = 'kalmora_fb' AND tablename = ?",
                        {table}).toInt() == 1,
                 qPrintable(table));

    // An earlier database's narrower movement index is widened, once: a
    // further start keeps the index it made instead of building it again.
    QSqlQuery ddl(db);
    // There is no IF EXISTS, so this step also fails if the earlier runs did not leave the index
    // in place.
    QVERIFY2(ddl.exec(QStringLiteral("DROP INDEX idx_stok_hareket_04")), qPrintable(ddl.lastError().text()));
    // The narrower index lacks FIYAT and MIKTAR. Its unquoted upper-case name is folded to lower
    // case by PostgreSQL, so it is the same index that the later lookups name in lower case.
    QVERIFY2(ddl.exec(QStringLiteral("CREATE INDEX IDX_STOK_HAREKET_04 ON STOK_HAREKET (STOK_ID, ISLEM_TARIHI) "
                                     "INCLUDE (GECICI, GIREN, CIKAN, FIS_TIPI)")),
             qPrintable(ddl.lastError().text()));
    TScriptRunner::Execute(db, DatabaseObjectsScript());
    // to_regclass gives NULL for a missing index; the definition then reads as an empty string and
    // the check below fails instead of the query.
    const QString definition = scalar(db, "SELECT pg_get_indexdef(to_regclass('idx_stok_hareket_04'))").toString();
    QVERIFY2(definition.contains(QStringLiteral("fiyat, miktar)")), qPrintable(definition));
    // An index that is dropped and created again gets a new OID, though its name and definition
    // look the same. Equal OIDs before and after the next run therefore show that it was left
    // alone.
    const qint64 widened = scalar(db, "SELECT to_regclass('idx_stok_hareket_04')::oid::bigint").toLongLong();
    TScriptRunner::Execute(db, DatabaseObjectsScript());
    QCOMPARE(scalar(db, "SELECT to_regclass('idx_stok_hareket_04')::oid::bigint").toLongLong(), widened);
}

// Each row holds an SQL expression, which helpers puts after SELECT, and the value it must give.
// The expected column is a QVariant because results are dates, numbers or text; an empty
// QVariant() stands for SQL NULL.
void TestDbFunctionsBase::helpers_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");

    // Dates from the text of year*10000 + month*100 + day.
    QTest::newRow("EncodeDateTime plain") << "dbo.EncodeDateTime(2024, 3, 7)" << QVariant(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    // 2024*10000 + 1*100 + 101 is 20240201, which reads as 1 February: a day above 99 carries into
    // the month digits and can still give a valid date.
    QTest::newRow("EncodeDateTime day 101 of January")
        << "dbo.EncodeDateTime(2024, 1, 101)" << QVariant(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    QTest::newRow("EncodeDateTime day 29 of a leap February")
        << "dbo.EncodeDateTime(2024, 2, 29)" << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));

    // Date comparisons look at the date part only; NULL gives 0.
    const QString late = "TIMESTAMP '2024-05-10 23:30'", early = "TIMESTAMP '2024-05-10 00:15'",
                  next = "TIMESTAMP '2024-05-11 00:00'";
    // By full timestamp 23:30 is not before 00:15, so 1 comes out just when the time of day is
    // ignored. The other same-day rows pick their argument order in the same way.
    QTest::newRow("LessOrEquals same day") << QString("dbo.IsFirstDateLessOrEqualsThanSecond(%1, %2)").arg(late, early) << QVariant(1);
    // The two moments are half an hour apart but on different dates, so the answer must be 0.
    QTest::newRow("LessOrEquals later day") << QString("dbo.IsFirstDateLessOrEqualsThanSecond(%1, %2)").arg(next, late) << QVariant(0);
    QTest::newRow("GreaterOrEquals same day") << QString("dbo.IsFirstDateGreaterOrEqualsThanSecond(%1, %2)").arg(early, late) << QVariant(1);
    QTest::newRow("GreaterOrEquals earlier day") << QString("dbo.IsFirstDateGreaterOrEqualsThanSecond(%1, %2)").arg(late, next) << QVariant(0);
    QTest::newRow("Equals same day") << QString("dbo.IsFirstDateEqualsSecond(%1, %2)").arg(late, early) << QVariant(1);
    QTest::newRow("Equals other day") << QString("dbo.IsFirstDateEqualsSecond(%1, %2)").arg(late, next) << QVariant(0);
    QTest::newRow("LessThan same day") << QString("dbo.IsFirstDateLessThanSecond(%1, %2)").arg(early, late) << QVariant(0);
    QTest::newRow("LessThan earlier day") << QString("dbo.IsFirstDateLessThanSecond(%1, %2)").arg(late, next) << QVariant(1);
    QTest::newRow("GreaterThan same day") << QString("dbo.IsFirstDateGreaterThanSecond(%1, %2)").arg(late, early) << QVariant(0);
    QTest::newRow("GreaterThan later day") << QString("dbo.IsFirstDateGreaterThanSecond(%1, %2)").arg(next, late) << QVariant(1);
    QTest::newRow("comparison with NULL") << QString("dbo.IsFirstDateLessOrEqualsThanSecond(NULL, %1)").arg(late) << QVariant(0);
    // Two NULLs do not count as equal, and the answer is 0 instead of NULL.
    QTest::newRow("equality with NULL") << "dbo.IsFirstDateEqualsSecond(NULL, NULL)" << QVariant(0);

    QTest::newRow("isEmptyString empty") << "dbo.isEmptyString('', 'ikinci')" << QVariant("ikinci");
    QTest::newRow("isEmptyString filled") << "dbo.isEmptyString('birinci', 'ikinci')" << QVariant("birinci");
    // NULL is not treated as empty: it comes back as NULL and the second argument is not used.
    // ifZero does the same below.
    QTest::newRow("isEmptyString NULL") << "dbo.isEmptyString(NULL, 'ikinci')" << QVariant();
    QTest::newRow("ifZero zero") << "dbo.ifZero(0, 7.5)" << QVariant(7.5);
    QTest::newRow("ifZero other") << "dbo.ifZero(-2.5, 7.5)" << QVariant(-2.5);
    QTest::newRow("ifZero NULL") << "dbo.ifZero(NULL, 7.5)" << QVariant();

    // The input has twelve digits, 905321234567; the result is the last ten. With fewer than ten,
    // as in the next row, all digits stay and nothing is padded.
    QTest::newRow("phone with +90, blanks and brackets")
        << "dbo.PreparePhoneNumber('+90 (532) 123 45 67')" << QVariant("5321234567");
    QTest::newRow("phone shorter than ten digits") << "dbo.PreparePhoneNumber('Tel: 444-1-555')" << QVariant("4441555");
    QTest::newRow("phone without digits") << "dbo.PreparePhoneNumber('yok')" << QVariant("");

    QTest::newRow("karekod date") << "dbo.DateToStrKarekodFormat(DATE '2026-01-05')" << QVariant("260105");
    // The barcode argument has 14 digits, but just its first 13 appear, after "01" and a filling
    // 0. The serial number is followed by a dash, and the expiry date has the two-digit-year form
    // of DateToStrKarekodFormat.
    QTest::newRow("karekod text")
        << "dbo.KarekodOlustur('86995140901234', 'SN123', 'LOT9', DATE '2026-01-05')"
        << QVariant("0108699514090123" "21SN123-" "17260105" "10LOT9");

    QTest::newRow("StokFisTipi 0") << "dbo.GetStokFisTipiName(0)" << QVariant("Cari Hareket İşlemleri");
    QTest::newRow("StokFisTipi 3") << "dbo.GetStokFisTipiName(3)" << QVariant("Reçeteli Satış");
    QTest::newRow("StokFisTipi 11") << "dbo.GetStokFisTipiName(11)" << QVariant("Hızlı Stok Girişi");
    QTest::newRow("StokFisTipi 12") << "dbo.GetStokFisTipiName(12)" << QVariant("Devir");
    QTest::newRow("StokFisTipi unknown") << "dbo.GetStokFisTipiName(13)" << QVariant("Bilinmiyor!");
    QTest::newRow("StokHareketTipi 2") << "dbo.GetStokHareketTipiName(2)" << QVariant("Çıkış");
    QTest::newRow("StokHareketTipi unknown") << "dbo.GetStokHareketTipiName(3)" << QVariant("Bilinmiyor!");
    QTest::newRow("ReceteTuru 3") << "dbo.GetReceteTuruName(3)" << QVariant("Kırmızı");
    QTest::newRow("ReceteTuru 6") << "dbo.GetReceteTuruName(6)" << QVariant("Özel");
    QTest::newRow("ReceteTuru unknown") << "dbo.GetReceteTuruName(-1)" << QVariant("Bilinmiyor!");
    QTest::newRow("OkcState 2") << "dbo.GetOkcStateName(2)" << QVariant("Yazdırma Hatası");
    QTest::newRow("OkcState unknown") << "dbo.GetOkcStateName(5)" << QVariant("Bilinmiyor!");
    QTest::newRow("CariHareketTipi 1") << "dbo.GetCariHareketTipiName(1)" << QVariant("Borç");
    QTest::newRow("CariHareketTipi unknown") << "dbo.GetCariHareketTipiName(3)" << QVariant("Bilinmiyor!");
    QTest::newRow("CariFisTipi 4") << "dbo.GetCariFisTipiName(4)" << QVariant("Nakit Ödeme");
    QTest::newRow("CariFisTipi 11") << "dbo.GetCariFisTipiName(11)" << QVariant("Kredi Kartıyla Tahsilat İptali");
    QTest::newRow("CariFisTipi unknown") << "dbo.GetCariFisTipiName(13)" << QVariant("Bilinmiyor!");
    QTest::newRow("CKBTipi 2") << "dbo.GetCKBTipiName(2)" << QVariant("Alacak Dekontu (Veresiye Almak)");
    QTest::newRow("CKBTipi 3") << "dbo.GetCKBTipiName(3)" << QVariant("Nakit Tahsilat (Kasadan)");
    QTest::newRow("CKBTipi 12") << "dbo.GetCKBTipiName(12)" << QVariant("Kredi Kartıyla Ödeme İptali");
    // Unlike the other name functions tested here, this one answers an unknown code with NULL, not
    // with "Bilinmiyor!".
    QTest::newRow("CKBTipi unknown is NULL") << "dbo.GetCKBTipiName(13)" << QVariant();
    QTest::newRow("CariSecimGrubu 5") << "dbo.GetCariSecimGrubuName(5)" << QVariant("Eczaneler");
    QTest::newRow("CariSecimGrubu 7") << "dbo.GetCariSecimGrubuName(7)" << QVariant("Diğer");
    QTest::newRow("CariSecimGrubu NULL") << "dbo.GetCariSecimGrubuName(NULL)" << QVariant("Bilinmiyor!");
    QTest::newRow("ZamAlan 4") << "dbo.GetZamAlanFiyatDurumTipiName(4)" << QVariant("Fiyat Değişecek");
    QTest::newRow("ZamAlan unknown") << "dbo.GetZamAlanFiyatDurumTipiName(9)" << QVariant("Bilinmiyor!");

    // The first three rows share type 1 and show the precedence: 'T' in the third argument decides
    // first, then a 2 in the second, and then the type in the first.
    QTest::newRow("HastaTipi reported wins") << "dbo.GetHastaTipiName(1, 2, 'T')" << QVariant("Raporlu");
    QTest::newRow("HastaTipi inpatient") << "dbo.GetHastaTipiName(1, 2, 'F')" << QVariant("Yatan");
    QTest::newRow("HastaTipi employee") << "dbo.GetHastaTipiName(1, 0, 'F')" << QVariant("Çalışan");
    QTest::newRow("HastaTipi retired") << "dbo.GetHastaTipiName(2, 1, 'F')" << QVariant("Emekli");
    QTest::newRow("HastaTipi other") << "dbo.GetHastaTipiName(3, 1, 'F')" << QVariant("Diğer");
    QTest::newRow("HastaTipi unknown") << "dbo.GetHastaTipiName(4, 1, 'F')" << QVariant("Bilinmiyor!");
}

void TestDbFunctionsBase::helpers()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    // valueMismatch returns a description of the difference, empty when the values agree, so the
    // text serves as both test and failure message.
    const QString mismatch = valueMismatch(scalar(m_db, "SELECT " + expression), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The composed numbers are 20240431, 20230229, 20240500 and 20231301. None is a calendar date, in
// contrast to day 101 of January in helpers_data.
void TestDbFunctionsBase::encodeDateTimeRejectsMissingDay_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("31 April") << 2024 << 4 << 31;
    QTest::newRow("29 February of a common year") << 2023 << 2 << 29;
    QTest::newRow("day 0") << 2024 << 5 << 0;
    QTest::newRow("month 13") << 2023 << 13 << 1;
}

void TestDbFunctionsBase::encodeDateTimeRejectsMissingDay()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QSqlQuery q(m_db);
    // The prepare step must succeed on its own; otherwise the failure expected from exec could
    // come from a missing function or a syntax error.
    QVERIFY(q.prepare("SELECT dbo.EncodeDateTime(?, ?, ?)"));
    q.addBindValue(year);
    q.addBindValue(month);
    q.addBindValue(day);
    QVERIFY(!q.exec());
    // The wording is PostgreSQL's English message, so the check depends on the server's message
    // language.
    QVERIFY2(q.lastError().databaseText().contains("out of range"), qPrintable(q.lastError().text()));
}

QTEST_GUILESS_MAIN(TestDbFunctionsBase)
#include "tst_dbfunctions_base.moc"
