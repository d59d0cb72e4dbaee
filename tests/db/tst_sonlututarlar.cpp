// The money and quantity columns of documents, movements, account movements
// and stored wholesaler invoices refuse NaN and ±Infinity, on a new database
// and on an existing one whose start adds the checks, once.

#include "tests/db/ObjectsDatabase.h"

#include "db/DatabaseObjects.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

const QString kTablolar = QStringLiteral("'stok_fis','fatura','stok_hareket','ckbhareket','fatura_vade','efatura'");

int denetimSayisi(QSqlDatabase &db)
{
    return scalar(db, QStringLiteral("SELECT count(*) FROM pg_constraint WHERE contype = 'c' AND conname LIKE 'ck_sonlu_%'"))
        .toInt();
}

int tutarKolonuSayisi(QSqlDatabase &db)
{
    return scalar(db, QStringLiteral("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                     "WHERE c.relname IN (%1) AND a.attnum > 0 AND NOT a.attisdropped "
                                     "AND a.atttypid = 'double precision'::regtype")
                          .arg(kTablolar))
        .toInt();
}

// The SQLSTATE of the statement's failure; empty when it ran.
QString yaz(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    return q.exec() ? QString() : q.lastError().nativeErrorCode();
}

} // namespace

class TestSonluTutarlar : public QObject {
    Q_OBJECT
    QSqlDatabase m_db;

private slots:
    void initTestCase() { m_db = objectsDatabase(); }

    void herTutarKolonununDenetimiVar()
    {
        const int kolonlar = tutarKolonuSayisi(m_db);
        QVERIFY2(kolonlar > 40, qPrintable(QString::number(kolonlar)));
        QCOMPARE(denetimSayisi(m_db), kolonlar);
    }

    // A direct statement, past every check of the program, is refused too;
    // the same row with a finite value goes in.
    void sonsuzVeSayiOlmayanReddedilir_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QString>("deger");
        QTest::newRow("account movement, NaN") << "CKBHAREKET" << "TUTAR" << "NaN";
        QTest::newRow("account movement, debit +inf") << "CKBHAREKET" << "BORC" << "Infinity";
        QTest::newRow("movement price, NaN") << "STOK_HAREKET" << "FIYAT" << "NaN";
        QTest::newRow("movement quantity, -inf") << "STOK_HAREKET" << "MIKTAR" << "-Infinity";
        QTest::newRow("document total, NaN") << "STOK_FIS" << "TOPLAM" << "NaN";
        QTest::newRow("stored e-invoice total, +inf") << "EFATURA" << "GENEL_TUTAR" << "Infinity";
    }
    void sonsuzVeSayiOlmayanReddedilir()
    {
        QFETCH(QString, tablo);
        QFETCH(QString, kolon);
        QFETCH(QString, deger);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?::float8)").arg(tablo, kolon);
        QCOMPARE(yaz(m_db, sql, {deger}), QStringLiteral("23514")); // check_violation
        QCOMPARE(yaz(m_db, sql, {QStringLiteral("12.5")}), QString());
        QCOMPARE(scalar(m_db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 12.5").arg(tablo, kolon)).toInt(), 1);
        QCOMPARE(yaz(m_db, QStringLiteral("UPDATE %1 SET %2 = ?::float8").arg(tablo, kolon), {deger}),
                 QStringLiteral("23514"));
        exec(m_db, QStringLiteral("DELETE FROM %1").arg(tablo));
    }

    // A database of an earlier version: no checks, and one NaN already in a
    // movement. The start adds every check (the movements' NOT VALID, so
    // the old row stays and new ones are checked); a second start and the
    // script run again add nothing.
    void mevcutVeritabaninaBirKezEklenir()
    {
        QString ad;
        QSqlDatabase db = objectsDatabase(99, &ad);
        const int kolonlar = tutarKolonuSayisi(db);
        exec(db, QStringLiteral("DO $$DECLARE k record; BEGIN FOR k IN SELECT conrelid::regclass AS t, conname FROM "
                                "pg_constraint WHERE conname LIKE 'ck_sonlu_%' LOOP EXECUTE format('ALTER TABLE %s DROP "
                                "CONSTRAINT %I', k.t, k.conname); END LOOP; END$$"));
        exec(db, QStringLiteral("COMMENT ON SCHEMA dbo IS 'kalmora-nesneler eski'"));
        QCOMPARE(denetimSayisi(db), 0);
        QCOMPARE(yaz(db, QStringLiteral("INSERT INTO STOK_HAREKET (FIYAT) VALUES ('NaN'::float8)")), QString());
        QCOMPARE(yaz(db, QStringLiteral("INSERT INTO CKBHAREKET (TUTAR) VALUES (7)")), QString());

        QVERIFY(UpdateDatabaseObjects(db));
        QCOMPARE(denetimSayisi(db), kolonlar);
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname LIKE 'ck_sonlu_%' "
                                           "AND NOT convalidated AND conrelid = 'stok_hareket'::regclass"))
                     .toInt(),
                 scalar(db, QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname LIKE 'ck_sonlu_%' "
                                           "AND conrelid = 'stok_hareket'::regclass"))
                     .toInt());
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname LIKE 'ck_sonlu_%' "
                                           "AND NOT convalidated AND conrelid <> 'stok_hareket'::regclass"))
                     .toInt(),
                 0);
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIYAT = 'NaN'")).toInt(), 1);
        QCOMPARE(yaz(db, QStringLiteral("INSERT INTO STOK_HAREKET (FIYAT) VALUES ('NaN'::float8)")),
                 QStringLiteral("23514"));

        QVERIFY(!UpdateDatabaseObjects(db));
        TScriptRunner::Execute(db, DatabaseObjectsScript());
        QCOMPARE(denetimSayisi(db), kolonlar);
    }
};

QTEST_GUILESS_MAIN(TestSonluTutarlar)
#include "tst_sonlututarlar.moc"
