// The received e-document store on a real database: one row per UUID
// (also when two connections store one new UUID at once), the profile and
// total read as the integrators write them, a known state kept against an
// empty one, the date list with whole-day bounds, the highest sequence, the
// state update with an apostrophe, and the inputs refused.

#include "EdocFixture.h"

#include "common/ApplicationExceptions.h"
#include "edoc/EBelgeService.h"

#include <QMutex>
#include <QThread>
#include <atomic>

using namespace edocfx;

namespace {

// Builds a record the store accepts as it stands, so a case passes only what it wants to vary.
// Durum and DurumKodu are not set here, which makes such a record stand for a list entry that came
// without a state.
TInvoiceInfoDto belge(const QString &uuid, const QDateTime &tarih, const QString &tutar = QStringLiteral("100.50"),
                      const QString &senaryo = QStringLiteral("TEMELFATURA"), int sira = 0)
{
    TInvoiceInfoDto d;
    d.UUID = uuid;
    // The number comes from the length of the UUID, padded to nine digits: "u-1" gives
    // ABC2026000000003 and an empty UUID gives ABC2026000000000, the number refusedRecords expects
    // in its message. UUIDs of equal length share a number, so rows must be told apart by UUID.
    d.FaturaNo = QStringLiteral("ABC2026%1").arg(uuid.size(), 9, 10, QLatin1Char('0'));
    d.FaturaTarih = tarih;
    d.ToplamTutar = tutar;
    d.Senaryo = senaryo;
    d.Firma = QStringLiteral("DEPO A.Ş.");
    d.GonderenVergiNo = QStringLiteral("1234567890");
    d.BelgeSiraNo = sira;
    d.FaturaTipi = QStringLiteral("SATIS");
    return d;
}

} // namespace

// The cases share one database and leave their rows behind, so each uses its own UUID prefix and
// compares with counts taken at the time. Qt Test runs the slots in the order they are declared,
// and uniqueIndexAndDuplicates needs the u-1 row that storedOncePerUuid leaves.
class TestEBelgeService : public QObject {
    Q_OBJECT

    EdocDb d;

    // Counts instead of testing for existence, so that a lost row (0) and a doubled one (2) both
    // fail against 1.
    int Satir(const QString &uuid) { return d.Sayac("SELECT count(*) FROM EBELGE WHERE UUID = ?", {uuid}); }

private Q_SLOTS:
    void initTestCase() { d.OpenEdoc(); }
    void cleanupTestCase() { d.CloseShared(); }

    void storedOncePerUuid()
    {
        TEBelgeService s(*d.manager);
        s.AddUpdateFatura(belge(QStringLiteral("u-1"), at(2026, 3, 1, 10)));
        // The total differs from the first store (200 against 100.50), so the check below tells an
        // update from a second call that was merely ignored.
        TInvoiceInfoDto ikinci = belge(QStringLiteral("u-1"), at(2026, 3, 1, 10), QStringLiteral("200"));
        ikinci.Durum = QStringLiteral("Kabul Edildi");
        ikinci.DurumKodu = 1300;
        s.AddUpdateFatura(ikinci);
        QCOMPARE(Satir(QStringLiteral("u-1")), 1);
        QCOMPARE(d.Value("SELECT TOPLAM_TUTAR FROM EBELGE WHERE UUID = 'u-1'").toDouble(), 200.0);
        // A later list without a state leaves the known one.
        TEBelgeService yeni(*d.manager);
        // This record has an empty Durum, so an update that wrote the state as given would wipe
        // the text and code stored above.
        yeni.AddUpdateFatura(belge(QStringLiteral("u-1"), at(2026, 3, 1, 10), QStringLiteral("200")));
        // In PostgreSQL || gives NULL when either side is NULL, so losing just the text or just
        // the code also fails this comparison.
        QCOMPARE(d.Value("SELECT DURUM_ACIKLAMA || '|' || DURUM_KODU FROM EBELGE WHERE UUID = 'u-1'").toString(),
                 QStringLiteral("Kabul Edildi|1300"));
    }

    void profilesAndTotals_data()
    {
        QTest::addColumn<QString>("senaryo");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<int>("beklenenSenaryo");
        QTest::addColumn<double>("beklenenTutar");
        QTest::newRow("basic") << "TEMELFATURA" << "1234.56" << int(efsTemelFatura) << 1234.56;
        QTest::newRow("commercial") << "TICARIFATURA" << "10" << int(efsTicariFatura) << 10.0;
        QTest::newRow("commercial, lower case") << "ticarifatura" << "0.5" << int(efsTicariFatura) << 0.5;
        // A profile other than the commercial one is stored as efsTemelFatura; an unknown or empty
        // profile does not refuse the record.
        QTest::newRow("e-archive profile is not commercial") << "EARSIVFATURA" << "7.25" << int(efsTemelFatura) << 7.25;
        QTest::newRow("empty profile is not commercial") << "" << "3" << int(efsTemelFatura) << 3.0;
    }
    void profilesAndTotals()
    {
        QFETCH(QString, senaryo);
        QFETCH(QString, tutar);
        QFETCH(int, beklenenSenaryo);
        QFETCH(double, beklenenTutar);
        // The row's tag becomes part of the UUID ("s-basic"), so each data row inserts a record of
        // its own and does not update the one before.
        const QString uuid = QStringLiteral("s-") + QString::fromLatin1(QTest::currentDataTag());
        TEBelgeService s(*d.manager);
        s.AddUpdateFatura(belge(uuid, at(2026, 3, 2), tutar, senaryo));
        QCOMPARE(d.Value("SELECT SENARYO FROM EBELGE WHERE UUID = ?", {uuid}).toInt(), beklenenSenaryo);
        QCOMPARE(d.Value("SELECT TOPLAM_TUTAR FROM EBELGE WHERE UUID = ?", {uuid}).toDouble(), beklenenTutar);
    }

    void refusedRecords_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("mesaj");
        // The message quotes the total exactly as it came in. Reading such a text leniently could
        // store 1.234 or 123456 in place of 1234.56, so it is refused.
        QTest::newRow("grouped, comma decimal") << "r-1" << "1.234,56"
                                                << "e-Belge tutarı okunamadı: \"1.234,56\". Tutar nokta ondalık ayırıcılı ve "
                                                   "basamak ayırıcısız olmalıdır (örn. 1234.56).";
        QTest::newRow("comma decimal") << "r-2" << "12,50"
                                       << "e-Belge tutarı okunamadı: \"12,50\". Tutar nokta ondalık ayırıcılı ve "
                                          "basamak ayırıcısız olmalıdır (örn. 1234.56).";
        QTest::newRow("empty total") << "r-3" << ""
                                     << "e-Belge tutarı okunamadı: \"\". Tutar nokta ondalık ayırıcılı ve "
                                        "basamak ayırıcısız olmalıdır (örn. 1234.56).";
        // The total is valid here, so only the empty UUID can be the cause. With no UUID to name,
        // the message identifies the record by its invoice number.
        QTest::newRow("empty UUID") << "" << "10" << "e-Belge UUID (ETTN) Boş Olamaz! Fatura No: ABC2026000000000";
    }
    void refusedRecords()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, tutar);
        QFETCH(QString, mesaj);
        // Earlier cases have left rows, so the count is compared with this one and not with zero.
        const int once = d.Sayac("SELECT count(*) FROM EBELGE");
        TEBelgeService s(*d.manager);
        try {
            s.AddUpdateFatura(belge(uuid, at(2026, 3, 3), tutar));
            // Reached only when the store did not throw, that is when a record that had to be
            // refused was taken.
            QFAIL("stored");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mesaj);
        }
        QCOMPARE(d.Sayac("SELECT count(*) FROM EBELGE"), once);
    }

    // The bounds carry times of day (15:00 and 08:00) that must not matter: the range covers 10
    // January 00:00 to the end of 12 January. l-once lies one minute before it and l-sonra at the
    // first moment after it. The other cases date their records in 2026, so none of them falls
    // into this range.
    void listByDate()
    {
        TEBelgeService s(*d.manager);
        s.AddUpdateFatura(belge(QStringLiteral("l-bas"), at(2027, 1, 10, 0, 0)));
        s.AddUpdateFatura(belge(QStringLiteral("l-son"), at(2027, 1, 12, 23, 59)));
        s.AddUpdateFatura(belge(QStringLiteral("l-once"), at(2027, 1, 9, 23, 59)));
        s.AddUpdateFatura(belge(QStringLiteral("l-sonra"), at(2027, 1, 13, 0, 0)));
        const std::vector<TEBelgeDto> r = s.GetFaturaListByDate(at(2027, 1, 10, 15), at(2027, 1, 12, 8));
        QStringList uuidler;
        for (const TEBelgeDto &b : r)
            uuidler << b.UUID;
        // The comparison also fixes the order, newest first: 12 January comes before 10 January.
        QCOMPARE(uuidler, (QStringList{QStringLiteral("l-son"), QStringLiteral("l-bas")}));
        // Null dates set no bound, so the whole table comes back. Its first entry is l-sonra
        // because 13 January 2027 is the latest date stored so far.
        const std::vector<TEBelgeDto> hepsi = s.GetFaturaListByDate({}, {});
        QCOMPARE(int(hepsi.size()), d.Sayac("SELECT count(*) FROM EBELGE"));
        QCOMPARE(hepsi.front().UUID, QStringLiteral("l-sonra"));
    }

    void highestSequenceAndState()
    {
        TEBelgeService s(*d.manager);
        // The new sequences are set relative to the present maximum, so rows left by other cases
        // cannot change the outcome.
        const int once = s.GetMaxBelgeNumarasi();
        s.AddUpdateFatura(belge(QStringLiteral("q-17"), at(2026, 4, 1), QStringLiteral("1"), {}, once + 17));
        s.AddUpdateFatura(belge(QStringLiteral("q-42"), at(2026, 4, 1), QStringLiteral("1"), {}, once + 42));
        QCOMPARE(s.GetMaxBelgeNumarasi(), once + 42);
        // An apostrophe would end an SQL literal if the text were pasted into the statement; it
        // has to arrive in the row unchanged.
        s.UpdateDurumByUUID(QStringLiteral("q-17"), QStringLiteral("Alıcı'nın reddi"), 6);
        QCOMPARE(d.Value("SELECT DURUM_ACIKLAMA || '|' || DURUM_KODU FROM EBELGE WHERE UUID = 'q-17'").toString(),
                 QStringLiteral("Alıcı'nın reddi|6"));
        // An unknown UUID is no error: the call must return without throwing, since an exception
        // would fail the test here.
        s.UpdateDurumByUUID(QStringLiteral("yok"), QStringLiteral("x"), 1);
    }

    // Two workstations storing one new document at once leave one row.
    void twoConnectionsOneRow()
    {
        constexpr int kBelge = 15;
        std::atomic<int> hata{0};
        QStringList hatalar;
        QMutex kilit;
        // Each station opens its own connection under its own name, because one shared connection
        // would put the stores in sequence. Exceptions are caught inside the thread, since one
        // that leaves a thread function ends the program.
        auto istasyon = [&](int no) {
            try {
                kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, QStringLiteral("alim%1").arg(no)));
                kalmora::orm::ObjectManager m(c);
                for (int i = 0; i < kBelge; ++i) {
                    TEBelgeService s(m);
                    // Both stations walk through iki-0 to iki-14 and differ only in the total, 1
                    // or 2. Which of them writes last is left open.
                    s.AddUpdateFatura(belge(QStringLiteral("iki-%1").arg(i), at(2026, 5, 1), QStringLiteral("%1").arg(no)));
                }
            } catch (const std::exception &e) {
                ++hata;
                // The counter is atomic but the list is not, so appending needs the lock. The test
                // reads the list only after both threads have ended.
                QMutexLocker l(&kilit);
                hatalar << QString::fromUtf8(e.what());
            }
        };
        std::unique_ptr<QThread> a(QThread::create(istasyon, 1));
        std::unique_ptr<QThread> b(QThread::create(istasyon, 2));
        a->start();
        b->start();
        // The wait is bounded to two minutes, so two connections blocking each other fail the test
        // and do not hang it.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QVERIFY2(hata == 0, qPrintable(hatalar.join(QLatin1Char('\n'))));
        // 15 rows together with 15 distinct UUIDs mean exactly one row per document; either count
        // alone could hide a missing document or a doubled one.
        QCOMPARE(d.Sayac("SELECT count(*) FROM EBELGE WHERE UUID LIKE 'iki-%'"), kBelge);
        QCOMPARE(d.Sayac("SELECT count(DISTINCT UUID) FROM EBELGE WHERE UUID LIKE 'iki-%'"), kBelge);
    }

    // The unique index on UUID is in place; a database holding one UUID
    // twice still takes the objects script and says so.
    void uniqueIndexAndDuplicates()
    {
        // to_regclass gives NULL for a name that does not exist, where a cast to regclass would
        // raise an error.
        QVERIFY(d.Value("SELECT to_regclass('uq_ebelge_uuid') IS NOT NULL").toBool());
        // The index has to go first, otherwise the second u-1 row could not be inserted. The copy
        // goes through a temporary table so that its ID can be shifted without naming the other
        // columns.
        d.Exec("DROP INDEX uq_ebelge_uuid");
        d.Exec("CREATE TEMP TABLE ikinci_belge AS SELECT * FROM EBELGE WHERE UUID = 'u-1'");
        d.Exec("UPDATE ikinci_belge SET ID = ID + 100000");
        d.Exec("INSERT INTO EBELGE SELECT * FROM ikinci_belge");
        // The script must run through without throwing although the unique index cannot be built
        // over the doubled UUID. That index stays absent while the date index is present.
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QVERIFY(d.Value("SELECT to_regclass('uq_ebelge_uuid') IS NULL").toBool());
        QVERIFY(d.Value("SELECT to_regclass('idx_ebelge_tarih') IS NOT NULL").toBool());
        // The highest ID is the shifted copy, so the original row stays. With the UUID unique
        // again, the next run of the same script builds the index.
        d.Exec("DELETE FROM EBELGE WHERE UUID = 'u-1' AND ID = (SELECT max(ID) FROM EBELGE WHERE UUID = 'u-1')");
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QVERIFY(d.Value("SELECT to_regclass('uq_ebelge_uuid') IS NOT NULL").toBool());
    }
};

// Uses a QCoreApplication, so the test needs no display. The moc include that follows is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestEBelgeService)
#include "tst_ebelgeservice.moc"
