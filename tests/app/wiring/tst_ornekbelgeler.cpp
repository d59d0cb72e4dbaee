// The sample database's documents: every document kind of the sample data
// is written through its service on the sample cards, so that the lists and
// stock figures of a new sample pharmacy add up: each pack bought is either
// still on the shelf or on exactly one later document.

#include "app/wiring/Wiring.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/YetkiManager.h"
#include "db/DBFeeder.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "platform/orm/Errors.h"
#include "platform/orm/Statement.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"

#include "ui/WindowRegistry.h"

#include <QAbstractItemView>
#include <QSqlRecord>
#include <QtTest>

// Fills one database with initial and sample data once, then checks it by SQL and through the list
// windows. The set-up order matters: database objects, initial entities, wiring, an active user
// with loaded rights, and only then the sample entities. The tests share that database and the
// messages recorded while it was filled, and add no documents of their own, so they compare
// against fixed counts. The data-driven tests take one row at a time from the matching _data slot,
// and the window test sets its own active user for each row.
class tst_OrnekBelgeler : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    // The messages shown while the sample was created; initTestCase prints them on failure and
    // stockAddsUp requires that there were none.
    QStringList m_mesajlar;

    QVariant deger(const QString &aSql, const QVariantList &aParams = {}) { return m_db.Value(aSql, aParams); }
    // A NULL or non-numeric result becomes 0 here, so an expected count above zero also fails when
    // the query yields nothing usable.
    int sayi(const QString &aSql, const QVariantList &aParams = {}) { return deger(aSql, aParams).toInt(); }

private slots:
    void initTestCase()
    {
        m_db.Open();
        // The database objects a new database gets (stock summaries, functions).
        TScriptRunner::Execute(m_db.db, DatabaseObjectsScript());
        QVERIFY(TDBFeeder::GetInstance().CreateInitialEntities());
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        TKullaniciService users(true);
        TKullanici *initial = users.GetByKod(QStringLiteral("norvik"));
        // A failed QVERIFY leaves the slot at once, so a missing user stops the set-up before the
        // pointer is used below.
        QVERIFY(initial);
        TAppManager::GetInstance().SetAktifKullanici(initial);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(initial->Id(), initial->isSuperKullanici(), false);
        // Must exist before the sample is created and until its texts are copied out below, as it
        // goes out of scope with this slot.
        kalmora::test::TRecordedInteraction recorded;
        const bool ok = TDBFeeder::GetInstance().CreateSampleEntities(nullptr, [](const QString &, double) {});
        m_mesajlar = recorded.Record->Texts(QStringLiteral("message"));
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        // Checked last, because a failure returns from the slot: by now the messages are kept and
        // the active user is cleared again.
        QVERIFY2(ok, qPrintable(m_mesajlar.join(u'\n')));
    }
    void cleanupTestCase()
    {
        // The wiring goes first, while the database is still open.
        m_wiring.reset();
        m_db.Close();
    }

    // How many documents of each kind the sample holds.
    void documentsOfEveryKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("beklenen");
        // Builds the count query for one document type, so those rows differ only in the type and
        // the expected number.
        const auto fis = [](int aTip) {
            return QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = %1").arg(aTip);
        };
        QTest::newRow("purchase invoices") << fis(sftAlisFaturasi) << 3;
        QTest::newRow("retail sales") << fis(sftPerakendeSatis) << 2;
        QTest::newRow("sale return") << fis(sftSatisIade) << 1;
        QTest::newRow("swap") << fis(sftTakas) << 1;
        QTest::newRow("prescriptions of the first patient")
            << QStringLiteral("SELECT count(*) FROM RECETE r JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID "
                              "WHERE h.TC_KIMLIK_NO = '12345678950'")
            << 2;
        QTest::newRow("owed-drug document") << fis(sftBorcIlac) << 1;
        QTest::newRow("cheque payments") << QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE FIS_TIPI = %1").arg(ckbCekleOdeme) << 2;
        QTest::newRow("closings of the cash purchase") << QStringLiteral("SELECT count(*) FROM EVRAK_KAPAMA_HAREKET") << 2;
        QTest::newRow("institution invoice in series A")
            << QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE SERI_NO = 'A' AND FIS_TIPI = %1").arg(rftipKurum) << 1;
        QTest::newRow("person's invoice") << QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE FIS_TIPI = %1").arg(rftipSahis) << 1;
        QTest::newRow("order preparation row") << QStringLiteral("SELECT count(*) FROM TEMP_SIPARIS") << 1;
        QTest::newRow("count rows") << QStringLiteral("SELECT count(*) FROM STOK_SAYIM") << 2;
        QTest::newRow("counted packs") << QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD") << 3;
    }
    void documentsOfEveryKind()
    {
        QFETCH(QString, sql);
        QFETCH(int, beklenen);
        QCOMPARE(sayi(sql), beklenen);
    }

    // Each pack of the branch purchase: out on the one document that took
    // it, or still in stock; the swap's packs came in new.
    void packsFollowTheirDocuments_data()
    {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QString>("hareketler"); // the pack's document kinds in order
        const QString alis = QString::number(sftAlisFaturasi);
        // The expected text has no space after the comma, as string_agg below joins with a bare
        // comma: a pack bought and then sold reads as the purchase type, a comma, the retail sale
        // type.
        QTest::newRow("sold on the retail sale") << "SN1000001" << alis + "," + QString::number(sftPerakendeSatis);
        QTest::newRow("on the first prescription") << "SN1000002" << alis + "," + QString::number(sftReceteliSatis);
        QTest::newRow("owed") << "SN1000003" << alis + "," + QString::number(sftBorcIlac);
        QTest::newRow("on the shelf") << "SN1000004" << alis;
        QTest::newRow("given on the swap") << "SN2000003" << alis + "," + QString::number(sftTakas);
        // No purchase type in front: the first movement of this pack is the swap itself.
        QTest::newRow("received on the swap") << "SN2000020" << QString::number(sftTakas);
    }
    void packsFollowTheirDocuments()
    {
        QFETCH(QString, seri);
        QFETCH(QString, hareketler);
        // Ordering by the movement's ID makes the sequence count, not just the set of types. A
        // repeated movement would lengthen the text, and a serial number without movements gives
        // NULL, read as an empty string, which matches no row.
        QCOMPARE(deger(QStringLiteral("SELECT string_agg(h.HAREKET_FIS_TIPI::text, ',' ORDER BY h.ID) FROM SERI_MIAD_HAREKET h "
                                      "JOIN SERI_MIAD s ON s.ID = h.SERI_MIAD_ID WHERE s.SERI_NO = $1"),
                       {seri})
                     .toString(),
                 hareketler);
    }

    // The stock of the first drug: six in, one sold, one on a prescription,
    // one owed; three left, as the count found.
    void stockAddsUp()
    {
        const QVariant stok = deger(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8690000000012'"));
        // The balance is everything in minus everything out, here 5 + 6 - 3 = 8. Without movements
        // the sum would be NULL; coalesce turns it into 0, which still fails. The 3.0 makes the
        // expected value a double like the actual one, as QCOMPARE needs matching types.
        QCOMPARE(deger(QStringLiteral("SELECT coalesce(sum(GIREN - CIKAN), 0) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok})
                     .toDouble(),
                 5 + 6 - 3.0);
        // The feeder returning true is not enough: a message shown along the way fails the test
        // too.
        QVERIFY(m_mesajlar.isEmpty());
    }

    // The lists a pharmacist opens first show the sample's rows.
    void listsShowTheSample_data()
    {
        QTest::addColumn<QString>("pencere");
        for (const char *name : {"TFFaturaSec", "TFPerakendeSatisSec", "TFSatisIadeSec", "TFReceteSec", "TFResmiFaturaSec",
                                 "TFCariSec", "TFHastaSec", "TFDoktorSec", "TFKurumSec", "TFStokSec"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void listsShowTheSample()
    {
        QFETCH(QString, pencere);
        TAppManager::GetInstance().SetAktifKullanici(
            TKullaniciService(true).GetByKod(QStringLiteral("norvik")));
        // Clears the user on every way out, including a failed QVERIFY. The form is declared later
        // and so destroyed earlier, which means the window closes while the user is still active.
        const auto closer = qScopeGuard([] { TAppManager::GetInstance().SetAktifKullanici(nullptr); });
        // The prescription list shows an institution's prescriptions: the sample's one.
        TFormParameters parametreler;
        // The other windows are created with an empty parameter list.
        if (pencere == QLatin1String("TFReceteSec"))
            parametreler << qMakePair(QStringLiteral("InitialKurumId"),
                                      deger(QStringLiteral("SELECT b.ID FROM CARIBASE b JOIN KURUM k ON k.CARI_ID = b.ID WHERE b.KOD = 'SGK'")));
        std::unique_ptr<QWidget> form = TWindowRegistry::Instance().Create(pencere, nullptr, parametreler, false);
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Gives the largest row count among the visible views that have a model, or 0 if there are
        // none. With two grids of 0 and 4 rows it gives 4, so an empty detail grid does no harm,
        // and hidden views are not counted.
        const auto rows = [&form] {
            int most = 0;
            for (QAbstractItemView *view : form->findChildren<QAbstractItemView *>())
                if (view->isVisible() && view->model())
                    most = std::max(most, view->model()->rowCount());
            return most;
        };
        // Polls for up to ten seconds while events are processed, so a list that fills only after
        // it is shown still passes.
        QTRY_VERIFY_WITH_TIMEOUT(rows() > 0, 10000);
    }
};

QTEST_MAIN(tst_OrnekBelgeler)
#include "tst_ornekbelgeler.moc"
