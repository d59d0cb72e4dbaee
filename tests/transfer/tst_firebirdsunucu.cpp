// The earlier program's database built and read through a real Firebird
// server on 127.0.0.1 (the run's fixture): remote DDL in Windows-1254 works,
// the texts read through the server are those of the file, a wrong secret
// is refused, and the server listens on that one address alone.

#include "common/TextCodec.h"
#include "tests/harness/FbFixture.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class tst_FirebirdSunucu : public QObject {
    Q_OBJECT

    kalmora::test::TFbSunucu FSunucu;
    QString FDosya;

    QSqlDatabase baglan(const QString &aAd, const QString &aSifre)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), aAd);
        db.setDatabaseName(FSunucu.Adres() + u':' + FDosya);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(aSifre);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        db.open();
        return db;
    }

private slots:
    void initTestCase()
    {
        FSunucu = kalmora::test::firebirdSunucusu();
        QVERIFY2(FSunucu.Valid, "no Firebird server fixture (KALMORA_TEST_FBSTATE)");
        FDosya = FSunucu.Root + QStringLiteral("/db/eczane.fdb");
        kalmora::test::eskiProgramVeritabaniSunucuda(FSunucu.Adres(), FSunucu.Password, FDosya);
    }

    void uzaktanOkuma()
    {
        {
            QSqlDatabase db = baglan(QStringLiteral("uzak"), FSunucu.Password);
            QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT \"URUNADI\" FROM \"STOK\" WHERE \"ID\" = 2")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("EKİNEZYA ŞURUP ~ 100 ML"));
            // Text without a character set: its Windows-1254 bytes.
            QVERIFY(q.exec(QStringLiteral("SELECT CAST(\"HESUNVANI\" AS BLOB SUB_TYPE BINARY) FROM \"CARI\" WHERE \"ID\" = 7")));
            QVERIFY(q.next());
            QCOMPARE(TextCodec::fromWindows1254(q.value(0).toByteArray()), QStringLiteral("Güneş Ecza Deposu"));
            QVERIFY(q.exec(QStringLiteral("SELECT \"DATA_VERSION\" FROM \"VINFO\"")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("2022.0.0.3"));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("uzak"));
    }

    void yanlisSifre()
    {
        {
            QSqlDatabase db = baglan(QStringLiteral("yanlis"), FSunucu.Password + QStringLiteral("x"));
            QVERIFY(!db.isOpen());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("yanlis"));
    }

    // Every listening socket of the server's processes is 127.0.0.1:<port>.
    void yalnizYerelAdres()
    {
        QProcess ss;
        ss.start(QStringLiteral("ss"), {QStringLiteral("-ltnpH")});
        QVERIFY(ss.waitForFinished(10000));
        int bulunan = 0;
        for (const QString &satir : QString::fromLocal8Bit(ss.readAllStandardOutput()).split(u'\n')) {
            if (!satir.contains(QStringLiteral("\"firebird\"")))
                continue;
            const QString yerel = satir.simplified().section(u' ', 3, 3);
            if (!yerel.endsWith(QStringLiteral(":%1").arg(FSunucu.Port)) && !satir.contains(QStringLiteral(":%1 ").arg(FSunucu.Port)))
                continue; // another test run's server
            ++bulunan;
            QCOMPARE(yerel, QStringLiteral("127.0.0.1:%1").arg(FSunucu.Port));
        }
        QCOMPARE(bulunan, 1);
    }
};

QTEST_GUILESS_MAIN(tst_FirebirdSunucu)
#include "tst_firebirdsunucu.moc"
