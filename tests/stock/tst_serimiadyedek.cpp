// Kept copies of the serials of deleted prescriptions: one row per product,
// transaction number and serial, the look-ups the prescription and the
// deleted-serials list use, the keeping period and the card merge.

#include "StockFixture.h"

#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/SeriMiadYedek.h"
#include "data/Stok.h"
#include "stock/SeriMiadYedekService.h"
#include "tests/data/KullaniciTestFixture.h"

using namespace stockfx;

// Runs TSeriMiadYedekService against a real test database and checks the rows it leaves in
// SERI_MIAD_YEDEK. One connection and one product group serve the whole run, while the table is
// emptied before each test and each data row. The helpers create a new product or patient per
// call, and the tests feed these to AddUpdateSeriMiadYedek before they call the look-up, delete or
// merge under test. Results are checked partly through the returned objects and partly by counting
// rows in SQL.
class TestSeriMiadYedek : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    // Shared by product, patient and account codes and never reset, because those records outlive
    // the test that made them; a restarted count would repeat codes.
    int n = 0;

    TStok *urun()
    {
        // Raised in a statement of its own because both arguments below read it. With n = 7 the
        // code is 8695000000007, 13 digits.
        ++n;
        return d.manager->Find<TStok>(
            d.Urun(QStringLiteral("86950000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("YEDEK %1").arg(n), grup));
    }
    THasta *hasta()
    {
        THasta &h = d.manager->Save(std::make_unique<THasta>(QStringLiteral("Y%1").arg(++n), "Zeynep", "Ak"));
        return &h;
    }
    // The condition is appended to the SQL as it stands, with values bound through p; without
    // arguments it counts the whole table.
    int say(const QString &where = QStringLiteral("TRUE"), const QVariantList &p = {})
    {
        return d.Value(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD_YEDEK WHERE ") + where, p).toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared database has to be open first, since the connection is made by its name;
        // cleanup closes in the reverse order.
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }
    // Qt Test calls this before every test function and every data row, so the counts below start
    // from zero.
    void init() { d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_YEDEK")); }

    void sameSerialUpdatesItsRow()
    {
        TSeriMiadYedekService s(*d.manager);
        TStok *stok = urun();
        TKurum &kurum = d.manager->Save(std::make_unique<TKurum>(QStringLiteral("K%1").arg(++n), "SGK"));
        THasta *h = hasta();
        s.AddUpdateSeriMiadYedek(stok, nullptr, at(2026, 1, 1), "B", "S1", "L1", at(2027, 1, 1), "ISL1", false, nullptr);
        s.AddUpdateSeriMiadYedek(stok, &kurum, at(2026, 2, 2), "B", "S1", "L2", at(2028, 2, 2), "ISL1", true, h);
        // Differs from the first call only in date and transaction number. ISL2 must get a row of
        // its own, and its older lot L1 must not reach the ISL1 row checked below.
        s.AddUpdateSeriMiadYedek(stok, nullptr, at(2026, 2, 2), "B", "S1", "L1", at(2027, 1, 1), "ISL2", false, nullptr);
        QCOMPARE(say(), 2);
        TSeriMiadYedek *y = s.GetSeriMiadYedek(stok, QStringLiteral("ISL1"), QStringLiteral("S1"));
        QVERIFY(y);
        QCOMPARE(y->Tarih(), at(2026, 2, 2));
        QCOMPARE(y->PartiNo(), QStringLiteral("L2"));
        QCOMPARE(y->MiadTarihi(), at(2028, 2, 2));
        QVERIFY(y->ITSBildirim());
        // Compares addresses: the row must refer to the same object this manager saved, not to an
        // equal copy.
        QCOMPARE(y->Kurum(), &kurum);
        QCOMPARE(y->Hasta(), h);
        // Empty filters do not filter.
        QVERIFY(s.GetSeriMiadYedek(nullptr, QString(), QStringLiteral("S1")));
        QVERIFY(!s.GetSeriMiadYedek(stok, QStringLiteral("YOK"), QString()));
    }

    // A prescription deleted with three serials and entered again: its
    // serials are found by the transaction number and removed once restored.
    void restoreByTransactionNumber()
    {
        TSeriMiadYedekService s(*d.manager);
        TStok *a = urun(), *b = urun();
        for (const char *seri : {"R1", "R2"})
            s.AddUpdateSeriMiadYedek(a, nullptr, at(2026, 3, 1), "B", seri, "L", at(2027, 1, 1), "ISL9", true, nullptr);
        s.AddUpdateSeriMiadYedek(b, nullptr, at(2026, 3, 1), "B", "R3", "L", at(2027, 1, 1), "ISL9", true, nullptr);
        s.AddUpdateSeriMiadYedek(b, nullptr, at(2026, 3, 1), "B", "R4", "L", at(2027, 1, 1), "BASKA", true, nullptr);
        // Product id 0 means any product: R1 and R2 of a plus R3 of b. R4 has another transaction
        // number and is left out.
        QCOMPARE(s.GetSeriMiadYedekList(QStringLiteral("ISL9"), 0).size(), 3);
        QCOMPARE(s.GetSeriMiadYedekList(QStringLiteral("ISL9"), a->Id()).size(), 2);
        QCOMPARE(s.GetSeriMiadYedekList(QString(), b->Id()).size(), 2);
        // The list is fetched once, before the first delete, so removing rows does not change what
        // the loop walks over. Only R4 remains.
        for (TSeriMiadYedek *y : s.GetSeriMiadYedekList(QStringLiteral("ISL9"), 0))
            s.DeleteByID(y->Id());
        QCOMPARE(say(), 1);
        s.DeleteByID(0); // nothing in the buffer: nothing happens
        QCOMPARE(say(), 1);
    }

    void keepingPeriod_data()
    {
        QTest::addColumn<int>("gunOnce");
        QTest::addColumn<int>("kalan");
        QTest::newRow("30 days ago and earlier") << 30 << 1;
        QTest::newRow("today and earlier") << 0 << 0;
    }
    void keepingPeriod()
    {
        QFETCH(int, gunOnce);
        QFETCH(int, kalan);
        TSeriMiadYedekService s(*d.manager);
        TStok *stok = urun();
        // Read once, so that all rows and the limit count from the same day even if midnight
        // passes during the test.
        const QDate bugun = QDate::currentDate();
        s.AddUpdateSeriMiadYedek(stok, nullptr, QDateTime(bugun.addDays(-31), QTime(9, 0)), "B", "T1", "", at(2027, 1, 1),
                                 "I", false, nullptr);
        s.AddUpdateSeriMiadYedek(stok, nullptr, QDateTime(bugun.addDays(-30), QTime(23, 30)), "B", "T2", "",
                                 at(2027, 1, 1), "I", false, nullptr);
        s.AddUpdateSeriMiadYedek(stok, nullptr, QDateTime(bugun, QTime(8, 0)), "B", "T3", "", at(2027, 1, 1), "I",
                                 false, nullptr);
        // The limit is given at midnight but covers its whole day. With gunOnce 30, T2 at 23:30 on
        // that day goes together with T1 and only T3 stays; with 0, today's T3 goes too.
        s.DeleteSeriMiadByTarih(QDateTime(bugun.addDays(-gunOnce), QTime(0, 0)));
        QCOMPARE(say(), kalan);
    }

    void deletedSerialsList_data()
    {
        QTest::addColumn<bool>("hastaVer");
        QTest::addColumn<QString>("urunler"); // indices of products, or text
        QTest::addColumn<QStringList>("seriler");
        // The order matters in the comparison: D1 to D3 are dated 3, 2 and 1 April, so the newest
        // comes first.
        QTest::newRow("neither: all") << false << "" << QStringList{"D1", "D2", "D3"};
        QTest::newRow("the patient's") << true << "" << QStringList{"D1"};
        QTest::newRow("the products'") << false << "1" << QStringList{"D2"};
        // Patient and products widen each other. D1 matches by patient alone and D2 by product
        // alone, so requiring both would return nothing.
        QTest::newRow("either") << true << "1" << QStringList{"D1", "D2"};
        // Pasted into the query, this text would make the condition true for every row and bring
        // in D2 and D3.
        QTest::newRow("text that is no id changes nothing") << true << "0) OR (1=1" << QStringList{"D1"};
    }
    void deletedSerialsList()
    {
        QFETCH(bool, hastaVer);
        QFETCH(QString, urunler);
        QFETCH(QStringList, seriler);
        TSeriMiadYedekService s(*d.manager);
        TStok *a = urun(), *b = urun(), *c = urun();
        THasta *h = hasta();
        TKurum &kurum = d.manager->Save(std::make_unique<TKurum>(QStringLiteral("K%1").arg(++n), "SGK"));
        s.AddUpdateSeriMiadYedek(a, &kurum, at(2026, 4, 3), "B", "D1", "L", at(2027, 1, 1), "I", false, h);
        s.AddUpdateSeriMiadYedek(b, nullptr, at(2026, 4, 2), "B", "D2", "L", at(2027, 1, 1), "I", false, nullptr);
        s.AddUpdateSeriMiadYedek(c, nullptr, at(2026, 4, 1), "B", "D3", "L", at(2027, 1, 1), "I", false, nullptr);
        QString idler = urunler;
        // The data table is built before the products exist, so "1" only marks the place for b's
        // id. The second id is expected to match no row, and the space after the comma must be
        // accepted.
        if (urunler == QLatin1String("1"))
            idler = QStringLiteral("%1, %2").arg(b->Id()).arg(987654);
        const auto rows = s.GetReceteSilinenSeriMiadList(hastaVer ? h : nullptr, idler);
        QStringList r;
        for (const auto &row : rows)
            r << row.Value(QStringLiteral("SeriNo")).toString();
        QCOMPARE(r, seriler);
        // QCOMPARE leaves the function on a mismatch, so here rows[0] exists and is D1, the only
        // row with a patient and an account.
        if (hastaVer) {
            QCOMPARE(rows[0].Value(QStringLiteral("HastaAdi")).toString(), QStringLiteral("Zeynep"));
            QCOMPARE(rows[0].Value(QStringLiteral("HastaSAdi")).toString(), QStringLiteral("Ak"));
            QCOMPARE(rows[0].Value(QStringLiteral("KurumAdi")).toString(), QStringLiteral("SGK"));
            QCOMPARE(rows[0].Value(QStringLiteral("UrunAdi")).toString(), a->UrunAdi());
        }
    }

    void cardMerge()
    {
        TSeriMiadYedekService s(*d.manager);
        TStok *kaynak = urun(), *hedef = urun();
        s.AddUpdateSeriMiadYedek(kaynak, nullptr, at(2026, 5, 1), "B", "M1", "L", at(2027, 1, 1), "I", false, nullptr);
        s.AddUpdateSeriMiadYedek(kaynak, nullptr, at(2026, 5, 1), "B", "M2", "L", at(2027, 1, 1), "I", false, nullptr);
        s.SeriMiadYedeklerineAitStoklariDegistir(kaynak, hedef);
        // Counted in the table itself, so the move must have reached the database: both rows now
        // under the target and none left under the source.
        QCOMPARE(say(QStringLiteral("STOK_ID = ?"), {hedef->Id()}), 2);
        QCOMPARE(say(QStringLiteral("STOK_ID = ?"), {kaynak->Id()}), 0);
    }
};

// Provides main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSeriMiadYedek)
#include "tst_serimiadyedek.moc"
