// A whole run into a new database: the program's database is replaced only
// after the last step, the old kept under a dated name; a failed or stopped
// run leaves it as it was, and a second run succeeds.

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "transfer/DataAktarim.h"
#include "transfer/DataAktarimCalistirici.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/FbFixture.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class tst_Calistirici : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    QString FEski;
    QString FAd; // the program's database

    QVariant deger(const QString &aDb, const QString &aSql)
    {
        const QString baglanti = QStringLiteral("kontrol");
        QVariant v;
        {
            QSqlDatabase db = kalmora::test::connect(aDb, baglanti);
            v = kalmora::test::scalar(db, aSql);
            db.close();
        }
        QSqlDatabase::removeDatabase(baglanti);
        return v;
    }
    // The settings block of the user's own file.
    QString ayarBlogu()
    {
        QString v;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("eski"));
            db.setDatabaseName(FEski);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (db.open()) {
                {
                    // The statement goes before the connection: the engine
                    // lets the file go only then.
                    QSqlQuery q(db);
                    if (q.exec(QStringLiteral("SELECT \"EXTRAINFO\" FROM \"AYAR\"")) && q.next())
                        v = QString::fromUtf8(q.value(0).toByteArray());
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("eski"));
        return v;
    }
    // This test's own staging databases (other tests of the run make theirs).
    int aktarimVeritabanlari()
    {
        return deger(QStringLiteral("postgres"),
                     QStringLiteral("SELECT count(*) FROM pg_database WHERE starts_with(datname, '%1_aktarim_')").arg(FAd.left(30).toLower()))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        kalmora::test::firebirdKilitKlasoru();
        FEski = FKlasor.filePath(QStringLiteral("Eczane.fdb"));
        kalmora::test::eskiProgramVeritabani(FEski);
        {
            QSqlDatabase db = kalmora::test::freshDatabase(QStringLiteral("program"), &FAd);
            kalmora::test::exec(db, QStringLiteral("CREATE TABLE ESKI_ISARET (X integer)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("program"));
    }
    void cleanup() { TAppManager::FreeInstance(); }

    // A failing step and a stop both leave the program's database in use.
    void basarisizCalisma_data()
    {
        QTest::addColumn<QString>("durdur"); // where "Durdur" is pressed; empty: not
        QTest::addColumn<int>("hataliAdim");
        QTest::addColumn<QString>("bozma");
        QTest::addColumn<QString>("log");
        QTest::newRow("hatalı adım 6") << QString() << 6 << QString() << "Denetim için hatalı adım: StokAktar";
        QTest::newRow("hatalı adım 15") << QString() << 15 << QString() << "Denetim için hatalı adım: HastaAktar";
        QTest::newRow("durdur: kopyada") << "kopya" << 0 << QString() << "Aktarım durduruldu.";
        QTest::newRow("durdur: şema kurulurken") << "kurulum" << 0 << QString() << "Aktarım durduruldu.";
        QTest::newRow("KDV sınıfı 5") << QString() << 0 << "UPDATE \"STOK\" SET \"KDVORANI\" = 5 WHERE \"ID\" = 3"
                                      << "Ürünün KDV sınıfı tanımsız (5): AYNI BARKOD\rID: 3";
    }
    void basarisizCalisma()
    {
        QFETCH(QString, durdur);
        QFETCH(int, hataliAdim);
        QFETCH(QString, bozma);
        QFETCH(QString, log);
        QString dosya = FEski;
        if (!bozma.isEmpty()) {
            // A copy of the old file with one bad value.
            dosya = FKlasor.filePath(QStringLiteral("bozuk.fdb"));
            QFile::remove(dosya);
            QVERIFY(QFile::copy(FEski, dosya));
            QFile::setPermissions(dosya, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bozma"));
                db.setDatabaseName(dosya);
                db.setUserName(QStringLiteral("SYSDBA"));
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec(bozma));
                q.finish();
                db.commit();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("bozma"));
        }
        TDataAktarim a;
        TDataAktarim::TGeriBildirim g;
        if (durdur == QLatin1String("kopya"))
            g.KopyaSatirGostergesi = [&](qint64, qint64) { a.Durdur(); };
        else if (durdur == QLatin1String("kurulum"))
            g.Log = [&](const QString &aSatir) {
                if (aSatir.contains(QStringLiteral("Yeni veritabanı oluşturuluyor")))
                    a.Durdur();
            };
        a.SetGeriBildirim(g);
        a.SetHataliAdim(hataliAdim);
        try {
            TDataAktarimCalistirici::Calistir(kalmora::test::clusterSettings(FAd), dosya, a);
            QFAIL("the run succeeded");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), !durdur.isEmpty() ? QStringLiteral("Aktarım durduruldu.") : TDataAktarimCalistirici::HataMesaji);
        }
        QVERIFY2(a.Log().join(u'\n').contains(log), qPrintable(a.Log().join(u'\n')));
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('eski_isaret') IS NOT NULL")).toBool(), true);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('stok') IS NULL")).toBool(), true);
        QCOMPARE(aktarimVeritabanlari(), 0);
        // The user's file is not written by a run that did not succeed.
        QVERIFY(ayarBlogu().contains(QStringLiteral("WS_Password=gizli")));
    }

    void basariliCalisma()
    {
        TDataAktarim a;
        QString uyari;
        const QString once = ayarBlogu();
        QVERIFY(once.contains(QStringLiteral("\r\nWS_Password=gizli\r\n")));
        const QString eski = TDataAktarimCalistirici::Calistir(kalmora::test::clusterSettings(FAd), FEski, a, &uyari);
        QVERIFY2(uyari.isEmpty(), qPrintable(uyari));
        QVERIFY(eski.contains(QStringLiteral("_eski_")));
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM STOK WHERE FB_ID > 0")).toInt(), 4);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM kalmora_fb.stok")).toInt(), 4);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('eski_isaret') IS NULL")).toBool(), true);
        QCOMPARE(deger(eski, QStringLiteral("SELECT to_regclass('eski_isaret') IS NOT NULL")).toBool(), true);
        QCOMPARE(aktarimVeritabanlari(), 0);
        QVERIFY(a.Log().filter(eski).size() == 1);
        // After the switch the password line leaves the user's file; the rest stays.
        QCOMPARE(ayarBlogu(), QString(once).replace(QStringLiteral("\r\nWS_Password=gizli\r\n"), QStringLiteral("\r\n")));
    }
};

QTEST_GUILESS_MAIN(tst_Calistirici)
#include "tst_calistirici.moc"
