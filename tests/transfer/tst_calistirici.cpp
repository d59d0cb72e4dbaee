// A whole run into a new database: the program's database is replaced only
// after the last step, the old kept under a dated name; a failed or stopped
// run leaves it as it was, and a second run succeeds.

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "db/PgArchive.h"
#include "transfer/DataAktarim.h"
#include "transfer/DataAktarimCalistirici.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/FbFixture.h"
#include "tests/harness/RecordingInteraction.h"

#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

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

    // SQL on the old file aDosya (embedded).
    static bool eskiDosyadaCalistir(const QString &aDosya, const QStringList &aKomutlar)
    {
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("eskiyaz"));
            db.setDatabaseName(aDosya);
            db.setUserName(QStringLiteral("SYSDBA"));
            ok = db.open();
            if (ok) {
                {
                    QSqlQuery q(db);
                    for (const QString &k : aKomutlar)
                        if (!q.exec(k)) {
                            qWarning("%s: %s", qPrintable(k), qPrintable(q.lastError().text()));
                            ok = false;
                        }
                    q.finish();
                }
                db.commit();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("eskiyaz"));
        return ok;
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
        QTest::newRow("durdur: dosya kopyalanırken") << "dosya" << 0 << QString() << "Aktarım durduruldu.";
        QTest::newRow("durdur: kopyada") << "kopya" << 0 << QString() << "Aktarım durduruldu.";
        QTest::newRow("durdur: şema kurulurken") << "kurulum" << 0 << QString() << "Aktarım durduruldu.";
        QTest::newRow("durdur: tablolar yazılırken") << "tablolar" << 0 << QString() << "Aktarım durduruldu.";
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
        QString adim;
        bool araKopya = false;
        if (durdur == QLatin1String("dosya")) {
            // Once the first part of the old file is in the private copy.
            g.KopyaSatirGostergesi = [&](qint64 aDeger, qint64) {
                if (aDeger > 0)
                    a.Durdur();
            };
        } else if (durdur == QLatin1String("kopya")) {
            g.Log = [&](const QString &aSatir) { araKopya = araKopya || aSatir.endsWith(QStringLiteral("Ara veritabanı hazırlanıyor")); };
            g.KopyaSatirGostergesi = [&](qint64, qint64) {
                if (araKopya)
                    a.Durdur();
            };
        } else if (durdur == QLatin1String("kurulum")) {
            g.Log = [&](const QString &aSatir) {
                if (aSatir.contains(QStringLiteral("Yeni veritabanı oluşturuluyor")))
                    a.Durdur();
            };
        } else if (durdur == QLatin1String("tablolar")) {
            // Among the new database's tables, some written already.
            g.AdimBasligi = [&](const QString &aBaslik) { adim = aBaslik; };
            g.SatirGostergesi = [&](qint64 aDeger, qint64) {
                if (adim == QStringLiteral("Tablolar oluşturuluyor") && aDeger == 10)
                    a.Durdur();
            };
        }
        a.SetGeriBildirim(g);
        a.SetHataliAdim(hataliAdim);
        try {
            TDataAktarimCalistirici::Calistir(kalmora::test::clusterSettings(FAd), dosya, a);
            QFAIL("the run succeeded");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), !durdur.isEmpty() ? QStringLiteral("Aktarım durduruldu.") : TDataAktarimCalistirici::HataMesaji);
        }
        QVERIFY2(a.Log().join(u'\n').contains(log), qPrintable(a.Log().join(u'\n')));
        QCOMPARE(araKopya, durdur == QLatin1String("kopya"));
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('eski_isaret') IS NOT NULL")).toBool(), true);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('stok') IS NULL")).toBool(), true);
        QCOMPARE(aktarimVeritabanlari(), 0);
        // The user's file is not written by a run that did not succeed.
        QVERIFY(ayarBlogu().contains(QStringLiteral("WS_Password=gizli")));
    }

    // "Durdur" while the product step's opening query runs (here it reads
    // the interim products through a view that sleeps an hour, so that the
    // statement cannot end by itself): the statement is cancelled, the run
    // ends as a stop, not with the server's error, and the program's
    // database and the user's file stay as they were.
    void durdurUzunSorguda()
    {
        TDataAktarim a;
        QMutex kilit;
        QString yeniAd;
        std::atomic<bool> urunde{false}, bitti{false};
        QSemaphore kilitAlindi;
        TDataAktarim::TGeriBildirim g;
        g.Log = [&](const QString &aSatir) {
            static const QRegularExpression ad(QStringLiteral("Yeni veritabanı oluşturuluyor: (\\S+)$"));
            if (const auto m = ad.match(aSatir); m.hasMatch()) {
                QMutexLocker l(&kilit);
                yeniAd = m.captured(1);
            }
        };
        g.AdimBasligi = [&](const QString &aBaslik) {
            if (aBaslik != QStringLiteral("Ürün"))
                return;
            urunde = true;
            // The step goes on once the test has made its query long (bounded).
            kilitAlindi.tryAcquire(1, 60000);
        };
        a.SetGeriBildirim(g);
        QString mesaj, birakilan;
        std::thread is([&] {
            try {
                TDataAktarimCalistirici::Calistir(kalmora::test::clusterSettings(FAd), FEski, a, nullptr,
                                                  [&](const QString &aAd) { birakilan = aAd; });
            } catch (const Exception &e) {
                mesaj = e.Message();
            }
            bitti = true;
        });
        // However the test ends, the run is stopped and waited for.
        const auto bekle = qScopeGuard([&] {
            if (is.joinable()) {
                a.Durdur();
                kilitAlindi.release();
                is.join();
            }
            if (!birakilan.isEmpty())
                TPgArchive::DropDatabaseIfExists(kalmora::test::clusterSettings(FAd), birakilan);
        });
        QVERIFY2(QTest::qWaitFor([&] { return urunde.load() || bitti.load(); }, 120000), "the run did not reach the product step");
        QVERIFY2(!bitti, qPrintable(mesaj + u'\n' + a.Log().join(u'\n')));
        const QString ad = [&] { QMutexLocker l(&kilit); return yeniAd; }();
        bool uzatildi = false, uyuyor = false, durdugunda = false;
        {
            QSqlDatabase k = kalmora::test::connect(ad, QStringLiteral("uzat"));
            QSqlQuery q(k);
            uzatildi = q.exec(QStringLiteral("ALTER TABLE kalmora_fb.stok RENAME TO stok_asil"))
                && q.exec(QStringLiteral("CREATE FUNCTION kalmora_fb.uzun_bekle() RETURNS boolean LANGUAGE sql VOLATILE "
                                         "AS 'SELECT pg_sleep(3600) IS NOT NULL'"))
                && q.exec(QStringLiteral("CREATE VIEW kalmora_fb.stok AS SELECT * FROM kalmora_fb.stok_asil WHERE kalmora_fb.uzun_bekle()"));
            const QString hata = q.lastError().text();
            k.close();
            kilitAlindi.release();
            QSqlDatabase izle = kalmora::test::connect(QStringLiteral("postgres"), QStringLiteral("izle"));
            const auto sayi = [&](const QString &aKosul) {
                return kalmora::test::scalar(izle, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ? AND ") + aKosul,
                                             {ad}).toInt();
            };
            if (uzatildi) {
                // The step's statement sleeps: it runs, and would for an hour.
                uyuyor = QTest::qWaitFor([&] { return sayi(QStringLiteral("wait_event = 'PgSleep'")) > 0 || bitti.load(); }, 60000)
                    && !bitti;
                a.Durdur();
                QTest::qWaitFor([&] { return bitti.load(); }, 60000);
                durdugunda = bitti;
            }
            // A statement the stop did not end is ended here, so the run can end.
            if (!bitti)
                kalmora::test::scalar(izle, QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                                           "WHERE datname = ?"), {ad});
            izle.close();
            a.Durdur();
            is.join();
            QVERIFY2(uzatildi, qPrintable(hata));
            QVERIFY(uyuyor);
            QVERIFY2(durdugunda, "the stop waited for the statement");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("izle"));
        QSqlDatabase::removeDatabase(QStringLiteral("uzat"));
        QCOMPARE(mesaj, TDataAktarim::DurdurulduMesaji);
        const QString log = a.Log().join(u'\n');
        QVERIFY2(log.endsWith(TDataAktarim::DurdurulduMesaji), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("cancel"), Qt::CaseInsensitive), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("iptal"), Qt::CaseInsensitive), qPrintable(log));
        QCOMPARE(birakilan, ad);
        TPgArchive::DropDatabaseIfExists(kalmora::test::clusterSettings(FAd), std::exchange(birakilan, QString()));
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('eski_isaret') IS NOT NULL")).toBool(), true);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('stok') IS NULL")).toBool(), true);
        QCOMPARE(aktarimVeritabanlari(), 0);
        QVERIFY(ayarBlogu().contains(QStringLiteral("WS_Password=gizli")));
    }

    // Before the first table is copied the run reports the private copy of
    // the old file, its check and the new database's build, part by part
    // and statement by statement while the build is still open (nothing of
    // it visible from outside yet).
    void kurulumIlerlemesi()
    {
        TDataAktarim a;
        struct TRapor {
            QString Is;
            qint64 Deger, EnBuyuk;
        };
        QList<TRapor> kopya, kurulum;
        QString yeniAd, adim, kopyaIsi;
        int gorunenTablo = -1, kaydedilince = -1;
        TDataAktarim::TGeriBildirim g;
        g.Log = [&](const QString &aSatir) {
            static const QRegularExpression ad(QStringLiteral("Yeni veritabanı oluşturuluyor: (\\S+)$"));
            if (const auto m = ad.match(aSatir); m.hasMatch())
                yeniAd = m.captured(1);
            // Stopped once the build is done: the copy and the steps are not looked at here.
            if (aSatir.endsWith(QStringLiteral("Ara veritabanı hazırlanıyor")))
                a.Durdur();
        };
        g.KopyaBasligi = [&](const QString &aBaslik) { kopyaIsi = aBaslik; };
        g.KopyaSatirGostergesi = [&](qint64 d, qint64 m) { kopya << TRapor{kopyaIsi, d, m}; };
        g.AdimBasligi = [&](const QString &aBaslik) { adim = aBaslik; };
        g.SatirGostergesi = [&](qint64 d, qint64 m) {
            kurulum << TRapor{adim, d, m};
            const auto tablolar = [&] {
                return deger(yeniAd, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname NOT IN "
                                                    "('pg_catalog', 'information_schema')")).toInt();
            };
            if (adim == QStringLiteral("Tablolar oluşturuluyor") && d == m / 2 && gorunenTablo < 0)
                gorunenTablo = tablolar();
            if (adim == QStringLiteral("Veritabanı kaydediliyor") && d == m)
                kaydedilince = tablolar();
        };
        a.SetGeriBildirim(g);
        try {
            TDataAktarimCalistirici::Calistir(kalmora::test::clusterSettings(FAd), FEski, a);
            QFAIL("the run did not stop");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), TDataAktarim::DurdurulduMesaji);
        }
        // The private copy: its bytes up to the file's size, then the check.
        QVERIFY(!kopya.isEmpty());
        QCOMPARE(kopya.first().Is, QStringLiteral("Mirandol veritabanı kopyalanıyor"));
        const auto dosyaSonu = std::find_if(kopya.begin(), kopya.end(), [](const TRapor &r) {
            return r.Is == QStringLiteral("Mirandol veritabanı kopyalanıyor") && r.Deger == r.EnBuyuk;
        });
        QVERIFY(dosyaSonu != kopya.end());
        QCOMPARE(dosyaSonu->EnBuyuk, QFileInfo(FEski).size());
        QStringList kopyaIsleri, kurulumIsleri;
        for (const TRapor &r : std::as_const(kopya))
            if (!kopyaIsleri.contains(r.Is))
                kopyaIsleri << r.Is;
        QCOMPARE(kopyaIsleri.mid(0, 3), (QStringList{QStringLiteral("Mirandol veritabanı kopyalanıyor"),
                                                    QStringLiteral("Mirandol veritabanı açılıyor"),
                                                    QStringLiteral("Mirandol veritabanının sürümü denetleniyor")}));
        // The build: each part in turn, the tables and the objects counted.
        for (const TRapor &r : std::as_const(kurulum))
            if (!r.Is.isEmpty() && !kurulumIsleri.contains(r.Is))
                kurulumIsleri << r.Is;
        QCOMPARE(kurulumIsleri, (QStringList{QStringLiteral("Veritabanı oluşturuluyor"), QStringLiteral("Tablolar oluşturuluyor"),
                                             QStringLiteral("Veritabanı nesneleri oluşturuluyor"),
                                             QStringLiteral("Teşhis kodları yazılıyor"), QStringLiteral("Başlangıç verileri yazılıyor"),
                                             QStringLiteral("Veritabanı kaydediliyor")}));
        for (const QString is : {QStringLiteral("Tablolar oluşturuluyor"), QStringLiteral("Veritabanı nesneleri oluşturuluyor")}) {
            QList<qint64> degerler;
            qint64 enBuyuk = 0;
            for (const TRapor &r : std::as_const(kurulum))
                if (r.Is == is) {
                    degerler << r.Deger;
                    enBuyuk = r.EnBuyuk;
                }
            QVERIFY2(enBuyuk > 10, qPrintable(is));
            // One report per statement, none skipped.
            for (qsizetype i = 0; i < degerler.size(); ++i)
                QCOMPARE(degerler.at(i), qint64(i));
            QVERIFY(degerler.size() >= enBuyuk);
        }
        // The initial data in its parts.
        qint64 baslangicParcasi = 0;
        for (const TRapor &r : std::as_const(kurulum))
            if (r.Is == QStringLiteral("Başlangıç verileri yazılıyor") && r.EnBuyuk > 1) {
                QCOMPARE(r.Deger, baslangicParcasi + 1);
                baslangicParcasi = r.Deger;
            }
        QCOMPARE(baslangicParcasi, qint64(6));
        // Half-way through the tables, none of them was there for others yet.
        QCOMPARE(gorunenTablo, 0);
        QVERIFY(kaydedilince > 100);
        QCOMPARE(aktarimVeritabanlari(), 0);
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

    // This month's uninvoiced prescriptions go through steps 22 and 23 of a
    // whole run: a failure in either (raised by the new database itself, once
    // the step has begun) leaves the program's database as it was; without
    // one both prescriptions arrive and leave the interim copy.
    void recetelerleCalisma_data()
    {
        QTest::addColumn<int>("adim");       // the step that installs the failure; 0: none
        QTest::addColumn<QString>("tetik");  // the trigger that fails
        QTest::addColumn<QString>("log");
        QTest::newRow("reçete kaydında hata")
            << 22 << QStringLiteral("CREATE TRIGGER t_hata BEFORE INSERT ON RECETE FOR EACH ROW EXECUTE FUNCTION t_hata()")
            << QStringLiteral("Reçete kaydedilemedi: ") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" - SGK502\rID: 502");
        QTest::newRow("temizlikte hata")
            << 23 << QStringLiteral("CREATE TRIGGER t_hata BEFORE DELETE ON kalmora_fb.RECKART FOR EACH ROW EXECUTE FUNCTION t_hata()")
            << QStringLiteral("denetim hatası");
        QTest::newRow("hatasız") << 0 << QString() << QString();
    }
    void recetelerleCalisma()
    {
        QFETCH(int, adim);
        QFETCH(QString, tetik);
        QFETCH(QString, log);
        // A copy of the old file with two prescriptions of migrated patients,
        // one line each, dated today; the failing trigger lets the first
        // row through, so that the step has done part of its work.
        const QString dosya = FKlasor.filePath(QStringLiteral("receteli.fdb"));
        QFile::remove(dosya);
        QVERIFY(QFile::copy(FEski, dosya));
        QFile::setPermissions(dosya, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(eskiDosyadaCalistir(
            dosya, {QStringLiteral("INSERT INTO \"RECKART\" (\"ID\", \"FATURAID\", \"RECTARIHI\", \"ISLEMTARIHI\", \"HASTAKARTID\", "
                                   "\"HASTATIPI\", \"ISSGK\", \"SGKISLEMNO\", \"TCKIMNO\", \"TESLIMTCKIMNO\", \"ECZODEMETUTAR\") "
                                   "VALUES (501, -1, CURRENT_DATE, CURRENT_DATE, 1, 0, 1, 'SGK501', '11111111110', '11111111110', 5)"),
                    QStringLiteral("INSERT INTO \"RECKART\" (\"ID\", \"FATURAID\", \"RECTARIHI\", \"ISLEMTARIHI\", \"HASTAKARTID\", "
                                   "\"HASTATIPI\", \"ISSGK\", \"SGKISLEMNO\", \"ECZODEMETUTAR\") "
                                   "VALUES (502, -1, CURRENT_DATE, CURRENT_DATE, 2, 0, 1, 'SGK502', 0)"),
                    QStringLiteral("INSERT INTO \"STOKHAR\" (\"ID\", \"ISLEMYERI\", \"ISLEMTARIHI\", \"ISLEMNO\", \"URUNKARTID\", "
                                   "\"RAFAGIRENCIKAN\", \"FIYAT\") VALUES (9501, 23, CURRENT_DATE, 501, 1, 1, 12.5)"),
                    QStringLiteral("INSERT INTO \"STOKHAR\" (\"ID\", \"ISLEMYERI\", \"ISLEMTARIHI\", \"ISLEMNO\", \"URUNKARTID\", "
                                   "\"RAFAGIRENCIKAN\", \"FIYAT\") VALUES (9502, 23, CURRENT_DATE, 502, 1, 2, 12.5)")}));
        // What the program's database holds before the run.
        {
            QSqlDatabase db = kalmora::test::connect(FAd, QStringLiteral("isaret"));
            kalmora::test::exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS RECETE_ISARET (X integer)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("isaret"));
        // Rows of a table of the program's database; -1 while it has no such table.
        const auto satirSayisi = [this](const QString &aTablo) {
            if (deger(FAd, QStringLiteral("SELECT to_regclass('%1') IS NULL").arg(aTablo)).toBool())
                return -1;
            return deger(FAd, QStringLiteral("SELECT count(*) FROM %1").arg(aTablo)).toInt();
        };
        const int receteOnce = satirSayisi(QStringLiteral("recete"));
        const int stokOnce = satirSayisi(QStringLiteral("stok"));

        TDataAktarim a;
        QString yeni;
        QString tetikHatasi;
        TDataAktarim::TGeriBildirim g;
        g.Log = [&](const QString &aSatir) {
            const QString on = QStringLiteral("Yeni veritabanı oluşturuluyor: ");
            if (const qsizetype i = aSatir.indexOf(on); i >= 0)
                yeni = aSatir.mid(i + on.size()).trimmed();
        };
        g.AdimGostergesi = [&](int aAdim, int) {
            if (aAdim != adim || tetik.isEmpty())
                return;
            // The new database fails every row but the first.
            const QString ad = QStringLiteral("tetik");
            {
                QSqlDatabase db = kalmora::test::connect(yeni, ad);
                QSqlQuery q(db);
                for (const QString &k : {QStringLiteral("SET lock_timeout = '10s'"),
                                         QStringLiteral("CREATE TABLE t_hata_sayac (n integer)"),
                                         QStringLiteral("CREATE FUNCTION t_hata() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                                        "IF EXISTS (SELECT 1 FROM t_hata_sayac) THEN RAISE EXCEPTION 'denetim hatası'; END IF; "
                                                        "INSERT INTO t_hata_sayac VALUES (1); IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$"),
                                         tetik})
                    if (!q.exec(k) && tetikHatasi.isEmpty())
                        tetikHatasi = q.lastError().text();
                db.close();
            }
            QSqlDatabase::removeDatabase(ad);
        };
        a.SetGeriBildirim(g);
        QString eski;
        try {
            eski = TDataAktarimCalistirici::Calistir(kalmora::test::clusterSettings(FAd), dosya, a);
            QVERIFY2(adim == 0, "the run succeeded");
        } catch (const Exception &e) {
            QVERIFY2(adim != 0, qPrintable(a.Log().join(u'\n')));
            QCOMPARE(e.Message(), TDataAktarimCalistirici::HataMesaji);
        }
        QVERIFY2(tetikHatasi.isEmpty(), qPrintable(tetikHatasi));
        QVERIFY2(a.Log().join(u'\n').contains(log), qPrintable(a.Log().mid(qMax<qsizetype>(0, a.Log().size() - 8)).join(u'\n')));
        QCOMPARE(aktarimVeritabanlari(), 0);
        if (adim != 0) {
            // Untouched: the marker, no prescription, the products as they were.
            QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('recete_isaret') IS NOT NULL")).toBool(), true);
            QCOMPARE(satirSayisi(QStringLiteral("recete")), receteOnce);
            QCOMPARE(satirSayisi(QStringLiteral("stok")), stokOnce);
            QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('t_hata_sayac') IS NULL")).toBool(), true);
            return;
        }
        QVERIFY(!eski.isEmpty());
        TPgArchive::DropDatabaseIfExists(kalmora::test::clusterSettings(FAd), eski);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT to_regclass('recete_isaret') IS NULL")).toBool(), true);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM RECETE")).toInt(), 2);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM kalmora_fb.reckart WHERE id IN (501, 502)")).toInt(), 0);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM kalmora_fb.stokhar WHERE islemno IN (501, 502) AND islemyeri = 23")).toInt(), 0);
    }

    // A stamp that cannot be set is told for each insert ("HATA #01 - ", the
    // entity's class, two CRs, the error) and the inserts go on: the run
    // succeeds with every card.
    void damgaHatasi()
    {
        auto kayit = std::make_shared<kalmora::test::TInteractionRecord>();
        Tools::TInteractionScope etkilesim(std::make_unique<kalmora::test::TRecordingInteraction>(kayit));
        TDataAktarim a;
        a.SetDamgaZamani([]() -> QDateTime { throw Exception(QStringLiteral("saat okunamadı")); });
        const QString eski = TDataAktarimCalistirici::Calistir(kalmora::test::clusterSettings(FAd), FEski, a);
        TPgArchive::DropDatabaseIfExists(kalmora::test::clusterSettings(FAd), eski);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM STOK WHERE FB_ID > 0")).toInt(), 4);
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM DOKTOR x JOIN CARIBASE b ON b.ID = x.CARI_ID WHERE b.FB_ID > 0")).toInt(),
                 deger(FAd, QStringLiteral("SELECT count(*) FROM kalmora_fb.DOKTOR")).toInt());
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM HASTA x JOIN CARIBASE b ON b.ID = x.CARI_ID WHERE b.FB_ID > 0")).toInt(),
                 deger(FAd, QStringLiteral("SELECT count(*) FROM kalmora_fb.HASTA")).toInt());
        QStringList siniflar;
        for (const auto &e : std::as_const(kayit->Entries)) {
            if (e.Kind != QLatin1String("message"))
                continue;
            QCOMPARE(e.Title, QStringLiteral("Hata"));
            const QRegularExpression bicim(QStringLiteral("^HATA #01 - (T\\w+)\r\rsaat okunamadı$"));
            const auto m = bicim.match(e.Text);
            QVERIFY2(m.hasMatch(), qPrintable(e.Text));
            siniflar << m.captured(1);
        }
        for (const char *sinif : {"TStok", "THasta", "TDoktor", "TKullanici"})
            QVERIFY2(siniflar.contains(QString::fromLatin1(sinif)), qPrintable(siniflar.join(u' ')));
        // The creator is set before the time fails.
        QCOMPARE(deger(FAd, QStringLiteral("SELECT count(*) FROM STOK WHERE FB_ID > 0 AND CREATOR_USER_ID = 1")).toInt(), 4);
    }
};

QTEST_GUILESS_MAIN(tst_Calistirici)
#include "tst_calistirici.moc"
