// Dated prices: the price in force by calendar day, forward prices, the
// history screen's edits, the profit of a price by the price bands, and the
// direct-SQL sale-price writer.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"

using namespace stockfx;

// Writes price rows straight into STOK_FIYAT through the shared database, then asks TStokService
// and its price service for prices and profits and compares the answers with fixed figures or with
// the table itself. One database and one product group, made in initTestCase, serve the whole run,
// so rows left by one test are still there for the next. Tests stay apart by creating products
// under their own barcodes. FIYAT_TIPI 2 in the raw rows is what sfytSatis reads, and 1 is what
// sfytAlis reads.
class TestStokFiyat : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    // Filled in initTestCase, which Qt Test runs before the first test; urun() puts the products
    // it creates in this group.
    int grup = 0;

    // The barcode also becomes part of the product's name. Give a new test a barcode no other test
    // uses, as products are not removed between tests.
    int urun(const QString &barkod, const QVariantMap &extra = {})
    {
        return d.Urun(barkod, QStringLiteral("ÜRÜN ") + barkod, grup, extra);
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        // Opens a second connection to the database that shared has just opened, so shared.Open()
        // must come first, and cleanupTestCase closes the two in the reverse order.
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }

    void priceInForceByCalendarDay()
    {
        const int stok = urun(QStringLiteral("8690000001001"));
        d.Fiyat(stok, 2, at(2025, 3, 1, 14), 10.00);
        d.Fiyat(stok, 2, at(2025, 3, 15, 12), 12.00);
        d.Fiyat(stok, 1, at(2025, 3, 10), 7.00);
        TStokService s(*d.manager);
        TStok *p = s.GetStokById(stok);
        // One minute before 15 March begins, the 12.00 row must not count yet.
        QCOMPARE(s.FiyatGetir(p, sfytSatis, at(2025, 3, 14, 23, 59))->Fiyat(), 10.00);
        QCOMPARE(s.FiyatGetir(p, sfytSatis, at(2025, 3, 15, 8))->Fiyat(), 12.00); // the day decides, not the hour
        // The asked hour, 9:00, is before the row's 14:00, yet the row counts because the day is
        // the same.
        QCOMPARE(s.FiyatGetir(p, sfytSatis, at(2025, 3, 1, 9))->Fiyat(), 10.00);
        // With no price on or before the asked day the result is null, so callers must test it
        // before reading Fiyat().
        QVERIFY(!s.FiyatGetir(p, sfytSatis, at(2025, 2, 28, 23, 59)));
        QCOMPARE(s.FiyatGetir(p, sfytAlis, at(2025, 3, 20))->Fiyat(), 7.00);
        // For the range 1 to 15 March the expected answer is the 10.00 that opens it, not the
        // 12.00 entered at 12:00 on the last day.
        QCOMPARE(s.StokFiyatService().FiyatGetirBetweenDates(p, sfytSatis, at(2025, 3, 1), at(2025, 3, 15))->Fiyat(), 10.00);

        // History with the change from row to row.
        const auto h = s.StokFiyatService().TumFiyatlariGetir(stok, sfytSatis, QDateTime());
        // Rows come oldest first. Oran is the percent change from the row before: (12 - 10) / 10
        // gives 20, and the first row, having nothing before it, gets 0.
        QCOMPARE(h.size(), size_t(2));
        QCOMPARE(h[0]->Oran, 0.0);
        QCOMPARE(h[1]->Oran, 20.0);
    }

    // The price in force read in one statement, with the product not held
    // yet, is the row the plain query picks: two prices on one day (the
    // later id wins), one later on the asked day, one the day after, one of
    // the other type and one of another product; its product is read when
    // first used.
    void priceInForceOneStatement_data()
    {
        QTest::addColumn<QDateTime>("tarih");
        QTest::addColumn<int>("tip");
        // Both 8:00 rows match, and the higher id, priced 11.00, must win.
        QTest::newRow("the day of two prices") << at(2025, 5, 10, 9) << 2;
        // Asked at 0:00, the row dated 18:00 that day already applies, giving 12.00.
        QTest::newRow("later the same day") << at(2025, 5, 11, 0) << 2;
        // No row qualifies here, which drives the null and 0 branches of the test below.
        QTest::newRow("before the first") << at(2025, 5, 1) << 2;
        QTest::newRow("the day after") << at(2025, 5, 12, 23, 59) << 2;
        QTest::newRow("purchase price") << at(2025, 5, 12) << 1;
    }
    void priceInForceOneStatement()
    {
        QFETCH(QDateTime, tarih);
        QFETCH(int, tip);
        // The test body runs once per data row. The static ids make the first run insert the
        // products and prices and the later runs reuse them; inserting again would add more prices
        // with higher ids.
        static int stok = 0, diger = 0;
        if (!stok) {
            stok = urun(QStringLiteral("8690000001301"));
            diger = urun(QStringLiteral("8690000001302"));
            d.Fiyat(stok, 2, at(2025, 5, 10, 8), 10.00);
            d.Fiyat(stok, 2, at(2025, 5, 10, 8), 11.00);
            d.Fiyat(stok, 2, at(2025, 5, 11, 18), 12.00);
            d.Fiyat(stok, 2, at(2025, 5, 12, 0), 13.00);
            d.Fiyat(stok, 1, at(2025, 5, 9), 6.00);
            d.Fiyat(diger, 2, at(2025, 5, 10), 99.00);
        }
        // The expected id comes from plain SQL: the filter compares calendar days, while the order
        // uses the full timestamp and then the id.
        const QVariant beklenen = d.Value(
            QStringLiteral("SELECT ID FROM STOK_FIYAT WHERE STOK_ID = $1 AND FIYAT_TIPI = $2 AND ISLEM_TARIHI::date <= $3::date "
                           "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
            {stok, tip, tarih});
        // A fresh manager holds no products yet, so the statement count below is not lowered by
        // something an earlier test loaded.
        kalmora::orm::ObjectManager m(*d.connection);
        TStokService s(m);
        int komut = 0;
        const int hook = d.connection->AddStatementHook([&](const QString &, const QVariantList &) { ++komut; });
        TStokFiyat *f = s.StokFiyatService().FiyatGetir(stok, TStokFiyatTipi(tip), tarih);
        // The hook goes before the checks for two reasons: reading f->Stok() later may run a
        // statement of its own, and a failing QCOMPARE returns at once, which would leave a hook
        // pointing at the dead local komut.
        d.connection->RemoveStatementHook(hook);
        QCOMPARE(komut, 1);
        // Both sides use 0 for no price, so the row before the first price compares 0 with 0.
        QCOMPARE(f ? f->Id() : 0, beklenen.isValid() ? beklenen.toInt() : 0);
        if (f) {
            QVERIFY(f->Stok());
            QCOMPARE(f->Stok()->Id(), stok);
        }
        // Several products at once, in one statement: the same price for
        // each, 0 for a product without one.
        komut = 0;
        const int hook2 = d.connection->AddStatementHook([&](const QString &, const QVariantList &) { ++komut; });
        const QHash<int, double> hepsi = s.FiyatDegerleri({stok, diger, 999999}, TStokFiyatTipi(tip), tarih);
        d.connection->RemoveStatementHook(hook2);
        QCOMPARE(komut, 1);
        // The default of -1 tells a product missing from the hash apart from one present with the
        // value 0.
        QCOMPARE(hepsi.value(stok, -1), f ? f->Fiyat() : 0.0);
        QCOMPARE(hepsi.value(diger, -1), s.StokFiyatService().FiyatDegeri(diger, TStokFiyatTipi(tip), tarih));
        QCOMPARE(hepsi.value(999999, -1), 0.0);
    }

    void forwardPrices()
    {
        const int stok = urun(QStringLiteral("8690000001002"));
        const QDateTime now = QDateTime::currentDateTime();
        d.Fiyat(stok, 2, now.addDays(-3), 5);
        const int ay1 = d.Fiyat(stok, 2, now.addMonths(1), 6);
        const int ay2 = d.Fiyat(stok, 2, now.addMonths(2), 7);
        TStokService s(*d.manager);
        TStok *p = s.GetStokById(stok);
        QCOMPARE(s.FiyatGetir(p, sfytSatis, now)->Fiyat(), 5.0);
        // With two prices ahead, the furthest one is returned, not the next to come into force;
        // the list below has the same order, latest first.
        QCOMPARE(s.StokFiyatService().IleriFiyatGetir(p, sfytSatis, now)->Id(), ay2);
        const auto list = s.StokFiyatService().IleriFiyatList(p, sfytSatis, now);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0]->Id(), ay2);
        QCOMPARE(list[1]->Id(), ay1);
        // A forward price comes into force by itself on its day.
        QCOMPARE(s.FiyatGetir(p, sfytSatis, now.addMonths(1))->Fiyat(), 6.0);
        // Three rows went in, one past and two ahead; after the delete from now on, a single row
        // must remain.
        s.DeleteFiyatByTarih(stok, sfytSatis, now);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {stok}).toInt(), 1);
    }

    void recordingAPrice()
    {
        const int stok = urun(QStringLiteral("8690000001003"));
        d.Fiyat(stok, 2, at(2025, 1, 10, 9), 20);
        TStokService s(*d.manager);
        TStok *p = s.GetStokById(stok);
        const auto count = [&] {
            return d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {stok}).toInt();
        };
        // The price already in force keeps its older date.
        s.AddUpdateFiyat(p, sfytSatis, at(2025, 2, 1, 10), 20);
        QCOMPARE(count(), 1);
        // The date is still 10 January, so recording the same 20 again neither added a row nor
        // moved the old one.
        QCOMPARE(s.FiyatGetir(p, sfytSatis, at(2025, 2, 1))->IslemTarihi(), at(2025, 1, 10, 9));
        // A new price on a new date adds a row.
        s.AddUpdateFiyat(p, sfytSatis, at(2025, 2, 1, 10), 22);
        QCOMPARE(count(), 2);
        // A new price at the exact moment of the row in force changes that row.
        s.AddUpdateFiyat(p, sfytSatis, at(2025, 2, 1, 10), 23);
        QCOMPARE(count(), 2);
        QCOMPARE(s.FiyatGetir(p, sfytSatis, at(2025, 2, 2))->Fiyat(), 23.0);
    }

    // A price of 0 used to make a row without a date, in force on every day.
    void zeroOrNegativePriceIsRefused_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
    }
    void zeroOrNegativePriceIsRefused()
    {
        QFETCH(double, fiyat);
        // The two data rows need different barcodes, because both create a product in the same
        // database: zero ends in 0, negative in 1.
        const int stok = urun(QStringLiteral("86900000011%1").arg(fiyat < 0 ? 1 : 0));
        TStokService s(*d.manager);
        TStok *p = s.GetStokById(stok);
        try {
            s.AddUpdateFiyat(p, sfytSatis, at(2025, 4, 1), fiyat);
            // Reached when the call did not throw. QFAIL returns from the test, so the catch block
            // is not involved.
            QFAIL("saved");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Fiyat Sıfırdan Büyük Olmalıdır!"));
        }
        TStokFiyatDto dto;
        dto.Tarih = at(2025, 4, 1);
        dto.BirimFiyat = fiyat;
        dto.FiyatTipi = sfytSatis;
        // The same refusal must hold on the other two ways in, the history screen's dto and the
        // direct SQL writer.
        QVERIFY_THROWS_EXCEPTION(Exception, s.StokFiyatService().AddUpdateFiyat(p, dto));
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateFiyatBySql(p->Barkod1(), fiyat, at(2025, 4, 1)));
        // Counts after the three refused calls: an exception thrown after a row was written would
        // show up here.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {stok}).toInt(), 0);
        // The first price of a product gets its date: it is not in force before it.
        s.AddUpdateFiyat(p, sfytSatis, at(2025, 4, 1, 10), 3);
        QVERIFY(!s.FiyatGetir(p, sfytSatis, at(2025, 3, 31)));
        QCOMPARE(s.FiyatGetir(p, sfytSatis, at(2025, 4, 1))->IslemTarihi(), at(2025, 4, 1, 10));
    }

    void historyEditOntoAnotherDay()
    {
        const int stok = urun(QStringLiteral("8690000001004"));
        const int a = d.Fiyat(stok, 2, at(2025, 5, 1), 10);
        d.Fiyat(stok, 2, at(2025, 5, 5, 9), 11);
        TStokService s(*d.manager);
        TStokFiyatDto dto;
        // The id names the row being edited, the 10 of 1 May, and the new date moves it to a day
        // that already holds the 11.
        dto.Id = a;
        dto.Tarih = at(2025, 5, 5, 15);
        dto.BirimFiyat = 12;
        dto.FiyatTipi = sfytSatis;
        s.StokFiyatService().AddUpdateFiyat(s.GetStokById(stok), dto);
        const auto rows = kalmora::test::rows(d.db, QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ?"), {stok});
        // A day keeps one price after such an edit: the moved row's 12 stands, and neither 10 nor
        // 11 is left.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toDouble(), 12.0);
    }

    void profitOfAPrice()
    {
        TStokService s(*d.manager);
        auto p = std::make_shared<TProgramParametreleri>();
        p->KarOraniFiyataGore = true;
        // MinFiyat1 is the base of the band, not its width: FiyDKOran1 and FiyKOran1 are both
        // added on top to get the width in sale price. The profit inside the band uses FiyKOran1
        // alone.
        p->MinFiyat1 = 10;
        p->FiyDKOran1 = 10;
        p->FiyKOran1 = 25;
        p->MinFiyat2 = 100;
        p->FiyDKOran2 = 8;
        p->FiyKOran2 = 20;
        s.SetProgramParametreleri(p);
        double oran = 0, tutar = 0;
        // Net 6 lies wholly in band 1.
        s.GetKarOraniForFiyat(stIlac, 6, 99, 0, oran, tutar, true);
        // 6 / 1.25 x 0.25 = 1.20, which is 20 percent of the price 6. The 99 passed in has no
        // effect while the bands apply.
        QCOMPARE(tutar, 1.20);
        QCOMPARE(oran, 20.00);
        // Net 20: band 1 is 10 x 1.10 x 1.25 = 13.75 wide, the rest 6.25 in band 2.
        QStringList dilimler;
        s.GetKarOraniForFiyat(stIlac, 20, 99, 0, oran, tutar, true, &dilimler);
        QCOMPARE(dilimler, (QStringList{QStringLiteral("13.7500"), QStringLiteral("6.2500")}));
        QCOMPARE(tutar, 3.79); // 13.75/1.25*0.25 + 6.25/1.2*0.2
        // The rate comes from the unrounded profit: 3.79167 / 20 gives 18.96, whereas the rounded
        // 3.79 would give 18.95.
        QCOMPARE(oran, 18.96);
        // Plain mode for other products; none with KarOraniDatadan.
        s.GetKarOraniForFiyat(stIlacDisi, 50, 30, 20, oran, tutar, true);
        // The rate is the 30 passed in, not the 20 after it, and 50 x 30 percent is 15.
        QCOMPARE(oran, 30.0);
        QCOMPARE(tutar, 15.0);
        // Changed through the test's own pointer without another SetProgramParametreleri call; the
        // service must see it on the next call.
        p->KarOraniDatadan = true;
        s.GetKarOraniForFiyat(stIlacDisi, 50, 30, 20, oran, tutar, true);
        // Both outputs still held 30 and 15 from the call before, so they must be overwritten with
        // 0, not left alone.
        QCOMPARE(oran, 0.0);
        QCOMPARE(tutar, 0.0);

        // The last argument picks the base: with 1 the profit is measured on the cost, 20 / (100 -
        // 20) = 25 percent; with 0 on the price, 20 / 100 = 20 percent. A price of 0 gives 0
        // instead of a division by zero.
        QCOMPARE(TStokService::KarOraniHesapla(100, 20, 1), 25.00);
        QCOMPARE(TStokService::KarOraniHesapla(100, 20, 0), 20.00);
        QCOMPARE(TStokService::KarOraniHesapla(0, 20, 0), 0.0);
    }

    void browseListShowsTodaysPrice()
    {
        const int stok = urun(QStringLiteral("8690000001005"));
        const QDateTime bugun = QDateTime::currentDateTime();
        d.Fiyat(stok, 2, bugun.addDays(-10), 8);
        // Dated ten hours after midnight whatever the time of the run, so in an early run the
        // price lies later today and must still count.
        const int yeni = d.Fiyat(stok, 2, QDateTime(bugun.date(), QTime(0, 0)).addSecs(36000), 9);
        d.Hareket(d.Fis(1, bugun.addDays(-20)), stok, 1, 1, 4, bugun.addDays(-20));
        TStokService s(*d.manager);
        QCOMPARE(s.FiyatGetir(s.GetStokById(stok), sfytSatis, bugun)->Fiyat(), 9.0);
        const auto rows = s.GetStokBilgi(QStringLiteral("8690000001005"), QString(), sfytSatis, bugun);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Value(QStringLiteral("FIYAT")).toDouble(), 9.0);
        QCOMPARE(rows[0].Value(QStringLiteral("FIYATID")).toInt(), yeni);
        QCOMPARE(rows[0].Value(QStringLiteral("BAKIYE")).toDouble(), 4.0);
        // The list may also hold products from other tests, so the loop looks for this one by id.
        // Without the flag, a list lacking it would pass with nothing compared.
        bool bulundu = false;
        for (const auto &r : s.GetFiyatBrowseList(bugun, nullptr, nullptr, dtipAktif, mevtOlan))
            if (r.Value(QStringLiteral("ID")).toInt() == stok) {
                bulundu = true;
                QCOMPARE(r.Value(QStringLiteral("FIYAT")).toDouble(), 9.0);
            }
        QVERIFY(bulundu);
        // With neither search text given, the answer is no rows rather than every product.
        QVERIFY(s.GetStokBilgi(QString(), QString(), sfytSatis, bugun).isEmpty());
    }

    // The direct writer reads all ten barcode slots and writes the active
    // user and the row-version rule of the direct writers.
    void salePriceBySql()
    {
        // The barcode used for writing sits in slot 9, so a lookup limited to the main barcode
        // would not find the product.
        const int stok = urun(QStringLiteral("8690000001006"), {{"BARKOD_9", QStringLiteral("8690000001909")}});
        auto &m = *shared.connection;
        kalmora::orm::ObjectManager um(m);
        TRol *rol = fixture::NewRol(um, QStringLiteral("Eczacı"), QStringLiteral("R1"), 0);
        TKullanici *k = fixture::NewKullanici(um, QStringLiteral("AYSE"), QStringLiteral("x"), rol);
        // The writer takes no user argument; the user columns checked below are filled from this
        // application-wide setting.
        TAppManager::GetInstance().SetAktifKullanici(k);

        TStokService s(*d.manager);
        s.AddUpdateFiyatBySql(QStringLiteral("8690000001909"), 14.5, at(2025, 8, 3, 16));
        auto row = kalmora::test::rows(d.db,
                                       QStringLiteral("SELECT FIYAT, ISLEM_TARIHI, CREATOR_USER_ID, LAST_MODIFIER_USER_ID, "
                                                      "ROW_VERSION, FIYAT_TIPI FROM STOK_FIYAT WHERE STOK_ID = ?"),
                                       {stok});
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toDouble(), 14.5);
        // The 16:00 passed in is dropped: the direct writer stores the day alone.
        QCOMPARE(row[0][1].toDateTime(), at(2025, 8, 3));
        QCOMPARE(row[0][2].toInt(), k->Id());
        QCOMPARE(row[0][3].toInt(), k->Id());
        QCOMPARE(row[0][4].toInt(), 1);
        QCOMPARE(row[0][5].toInt(), 2);

        // The same day again (a data-matrix scan of the pack this time): the row takes the price.
        s.AddUpdateFiyatBySql(QStringLiteral("]d2010") + QStringLiteral("8690000001909") + QStringLiteral("21S1") + QChar(0x1D) + QStringLiteral("1727123110L"),
                              15, at(2025, 8, 3, 9));
        // In the scan the barcode follows the 01 identifier, padded with a leading 0 to 14 digits,
        // and other fields come after it; the writer must cut it out to find the product.
        row = kalmora::test::rows(d.db, QStringLiteral("SELECT FIYAT, ROW_VERSION FROM STOK_FIYAT WHERE STOK_ID = ?"), {stok});
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toDouble(), 15.0);
        // The update raises the version from 1 to 2, and its 9:00 being earlier than the first
        // call's 16:00 makes no difference.
        QCOMPARE(row[0][1].toInt(), 2);

        // An unknown barcode must neither throw nor touch this product's rows.
        s.AddUpdateFiyatBySql(QStringLiteral("0000000000000"), 15, at(2025, 8, 3));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {stok}).toInt(), 1);
        // The setting outlives this test while k came from the local manager um, so it is cleared
        // before um goes.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
    }
};

// Runs without a GUI application object. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStokFiyat)
#include "tst_stokfiyat.moc"
