// Renumbering the prescription register book: the number due for a day,
// the kinds left out, only the register-book series of the start's year,
// and all or nothing when a write fails.

#include "PartiesFixture.h"

#include "common/ApplicationExceptions.h"
#include "prescription/ReceteService.h"

using namespace partiesfx;

// Rows are written straight into the tables and the service then renumbers them, so a test decides
// the series, day, number and kind of each prescription. DEFTER_YILI names the series: "2026" and
// "2026!" are two different ones that run side by side within one year.
class TestReceteDefterNo : public QObject {
    Q_OBJECT
    PartiesDb d;

    // STOK_FIS is written before RECETE because the prescription row carries the document's id.
    // The save of the service is bypassed on purpose: it would assign the register number itself.
    int recete(const QDate &tarih, const QString &yili, int no, TReceteTuru tur = rturBeyaz)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("STOK_FIS"), {{"ID", id}, {"FIS_TIPI", 3}, {"TOPLAM", 10.0},
                                                 {"TARIH", QDateTime(tarih, QTime(10, 0))}, {"ROW_VERSION", 1}});
        d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", id}, {"RECETE_TARIHI", QDateTime(tarih, QTime(10, 0))},
                                               {"ALIS_TARIHI", QDateTime(tarih, QTime(10, 0))},
                                               {"DEFTER_YILI", yili}, {"DEFTER_NO", no}, {"RECETE_TURU", int(tur)}});
        return id;
    }
    int no(int id) { return d.Value(QStringLiteral("SELECT DEFTER_NO FROM RECETE WHERE STOK_FIS_ID = ?"), {id}).toInt(); }
    QList<int> numaralar(const QList<int> &idler)
    {
        QList<int> r;
        for (int id : idler)
            r << no(id);
        return r;
    }

private Q_SLOTS:
    void initTestCase() { d.Open(); }
    void cleanupTestCase() { d.Close(); }
    // Runs before every test function and before each data row, so the numbers of one row do not
    // count in the next. The STOK_FIS rows stay; nextId keeps rising, so their ids do not collide.
    void init() { d.Exec(QStringLiteral("DELETE FROM RECETE")); }

    void numberDueForADay()
    {
        TReceteService s(*d.manager);
        recete(QDate(2025, 12, 30), QStringLiteral("2025"), 900);
        QCOMPARE(s.GetDefterNo(QDateTime(QDate(2026, 1, 5), QTime(0, 0))), 1); // a new year's series
        recete(QDate(2026, 1, 3), QStringLiteral("2026"), 7);
        recete(QDate(2026, 1, 5), QStringLiteral("2026"), 9);
        recete(QDate(2026, 1, 5), QStringLiteral("2026"), 8);
        // Number 2 of the other series lies below all the others. Were the series mixed up, the
        // answers below would not be 8.
        recete(QDate(2026, 1, 5), QStringLiteral("2026!"), 2);
        // The 5th already has 9 and 8, and its lowest number is due whatever the time of day. The
        // 4th has no prescription: one past the 7 of the 3rd is also 8.
        QCOMPARE(s.GetDefterNo(QDateTime(QDate(2026, 1, 5), QTime(15, 0))), 8);
        QCOMPARE(s.GetDefterNo(QDateTime(QDate(2026, 1, 4), QTime(0, 0))), 8);
    }

    void renumbersFromTheDate_data()
    {
        QTest::addColumn<QList<int>>("haric");
        QTest::addColumn<QList<int>>("beklenen");
        // white, green, red, purple, orange, special: from 20 on
        QTest::newRow("colours left out") << QList<int>{2, 3, 4, 5} << QList<int>{20, 3, 4, 5, 6, 21};
        QTest::newRow("nothing left out") << QList<int>{} << QList<int>{20, 21, 22, 23, 24, 25};
        QTest::newRow("green only left out") << QList<int>{2} << QList<int>{20, 3, 21, 22, 23, 24};
    }
    void renumbersFromTheDate()
    {
        QFETCH(QList<int>, haric);
        QFETCH(QList<int>, beklenen);
        // Dated a day before the start, so it must keep its 1.
        const int once = recete(QDate(2026, 3, 1), QStringLiteral("2026"), 1);
        QList<int> idler;
        int n = 1;
        for (TReceteTuru tur : {rturBeyaz, rturYesil, rturKirmizi, rturMor, rturTuruncu, rturOzel}) {
            ++n;
            // n runs from 2 to 7, and the dates from 2 to 7 March, so number and day rise together
            // and the first one falls exactly on the start date.
            idler << recete(QDate(2026, 3, 1).addDays(n - 1), QStringLiteral("2026"), n, tur);
        }
        // Other series: the book-less one and the next year's are not touched.
        const int kitapsiz = recete(QDate(2026, 3, 5), QStringLiteral("2026!"), 3);
        const int sonrakiYil = recete(QDate(2027, 1, 2), QStringLiteral("2027"), 1);
        QList<TReceteTuru> turler;
        for (int t : haric)
            turler << TReceteTuru(t);
        TReceteService s(*d.manager);
        // The result is the count of prescriptions that got a number, not of those looked at: 6
        // with nothing left out, 2 with four kinds left out.
        QCOMPARE(s.ReceteDefterNolariniDuzenle(QDateTime(QDate(2026, 3, 2), QTime(0, 0)), 20, turler),
                 6 - int(haric.size()));
        QCOMPARE(numaralar(idler), beklenen);
        QCOMPARE(no(once), 1);
        QCOMPARE(no(kitapsiz), 3);
        QCOMPARE(no(sonrakiYil), 1);
    }

    void refusesANumberBelowTheFoundOne()
    {
        recete(QDate(2026, 4, 1), QStringLiteral("2026"), 10);
        const int id = recete(QDate(2026, 4, 2), QStringLiteral("2026"), 11);
        TReceteService s(*d.manager);
        // The service finds 11 for that day, so asking for 10 would run into the number of the day
        // before. The refusal comes before anything is written, as the unchanged 11 shows.
        QCOMPARE(s.GetDefterNo(QDateTime(QDate(2026, 4, 2), QTime(0, 0))), 11);
        try {
            s.ReceteDefterNolariniDuzenle(QDateTime(QDate(2026, 4, 2), QTime(0, 0)), 10, {});
            QFAIL("refused number taken");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Girilen Reçete Defter Kayıt Numarası Bulunandan Küçük Olamaz."));
        }
        QCOMPARE(no(id), 11);
        // A higher number starts the book there.
        QCOMPARE(s.ReceteDefterNolariniDuzenle(QDateTime(QDate(2026, 4, 2), QTime(0, 0)), 15, {}), 1);
        QCOMPARE(no(id), 15);
    }

    void aDateWithoutPrescriptionsChangesNothing()
    {
        const int id = recete(QDate(2026, 5, 1), QStringLiteral("2026"), 4);
        TReceteService s(*d.manager);
        // The start lies after the last prescription, so there is nothing to number and 0 is
        // returned without an error.
        QCOMPARE(s.ReceteDefterNolariniDuzenle(QDateTime(QDate(2026, 6, 1), QTime(0, 0)), 5, {}), 0);
        QCOMPARE(no(id), 4);
    }

    void aFailureKeepsEveryOldNumber()
    {
        QList<int> idler;
        for (int i = 0; i < 4; ++i)
            idler << recete(QDate(2026, 7, 1).addDays(i), QStringLiteral("2026"), 40 + i);
        TReceteService s(*d.manager);
        int yazilan = 0;
        // The hook is called with a step name, and it raises on the third "DefterNo" step. By then
        // the first two prescriptions have gone through, so seeing 40 to 43 afterwards proves that
        // their new numbers were rolled back.
        s.AdimKancasi = [&yazilan](const QString &aAdim) {
            if (aAdim == QLatin1String("DefterNo") && ++yazilan == 3)
                throw Exception(QStringLiteral("test"));
        };
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 s.ReceteDefterNolariniDuzenle(QDateTime(QDate(2026, 7, 1), QTime(0, 0)), 90, {}));
        QCOMPARE(numaralar(idler), (QList<int>{40, 41, 42, 43}));
        // The same call on the same service succeeds once the hook is cleared, so the failed run
        // left no state behind that blocks the next.
        s.AdimKancasi = {};
        QCOMPARE(s.ReceteDefterNolariniDuzenle(QDateTime(QDate(2026, 7, 1), QTime(0, 0)), 90, {}), 4);
        QCOMPARE(numaralar(idler), (QList<int>{90, 91, 92, 93}));
    }
};

QTEST_GUILESS_MAIN(TestReceteDefterNo)
#include "tst_recetedefterno.moc"
