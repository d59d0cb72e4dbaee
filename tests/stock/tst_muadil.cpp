// Equivalents: the equivalent price, the cheapest and dearest of a group,
// the amount the institution covers, and the choice by expiry, profit and stock.

#include "StockFixture.h"

#include "data/EczaneParametreleri.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

using namespace stockfx;

namespace {

// The cheapest equivalent as it was read before its statement was made to keep
// one plan, word for word: the reference the rewritten read must agree with.
double earlierEnUcuzEsdegerGetir(kalmora::orm::ObjectManager &aManager, TStok *aStok, const QDateTime &aIslemTarihi,
                                 double aKurumIndirimOrani)
{
    if (!aStok || aStok->MuadilKodu().isEmpty())
        return 0;
    QSqlQuery q = StokSorgu::Sec(
        aManager,
        QStringLiteral("SELECT s.ICADEDI, s.KAMU_INDIRIMI, "
                       "coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
                       "AND f.ISLEM_TARIHI < $2::timestamp ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0) "
                       "FROM STOK s WHERE s.MUADIL_KODU = $1 ORDER BY s.ID"),
        {aStok->MuadilKodu(), StokSorgu::SonrakiGun(aIslemTarihi)});
    double enUcuz = 999999999;
    while (q.next()) {
        TStok hesap;
        hesap.SetIcadedi(q.value(0).toDouble());
        hesap.SetKamuIndirimi(q.value(1).toDouble());
        const double e = TStokService::StokEsdegerHesapla(&hesap, q.value(2).toDouble(), aKurumIndirimOrani);
        if (e > 0 && e < enUcuz)
            enUcuz = e;
    }
    return enUcuz == 999999999 ? 0 : enUcuz;
}

} // namespace

class TestMuadil : public QObject {
    Q_OBJECT
    StockDb d;
    int grup = 0;
    int kod = 0;

    // A group of equivalents with today's prices (0: none) and pack counts; ids in order.
    QList<int> grubu(const QList<double> &fiyatlar, const QList<double> &adetler, double kamu = 0)
    {
        const QString muadilKodu = QStringLiteral("MK%1").arg(++kod);
        QList<int> ids;
        for (int i = 0; i < fiyatlar.size(); ++i) {
            const int id = d.Urun(QStringLiteral("86991%1%2").arg(kod, 4, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("MUADİL %1-%2").arg(kod).arg(i), grup,
                                  {{"MUADIL_KODU", muadilKodu}, {"MUADIL_GRUP_NO", kod}, {"ICADEDI", adetler[i]},
                                   {"KAMU_INDIRIMI", kamu}});
            if (fiyatlar[i] > 0)
                d.Fiyat(id, 2, QDateTime::currentDateTime().addDays(-30), fiyatlar[i]);
            ids << id;
        }
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.Open();
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase() { d.Close(); }

    void equivalentPrice()
    {
        TStok p;
        p.SetIcadedi(20);
        p.SetKamuIndirimi(10);
        QCOMPARE(TStokService::StokEsdegerHesapla(&p, 100, 5), 4.275);
        p.SetIcadedi(0);
        QCOMPARE(TStokService::StokEsdegerHesapla(&p, 100, 5), 0.0);
        QCOMPARE(TStokService::StokEsdegerHesapla(nullptr, 100, 5), 0.0);

        TStokService s(*d.manager);
        auto ecz = std::make_shared<TEczaneParametreleri>();
        ecz->MuadilOrani = 10;
        s.SetEczaneParametreleri(ecz);
        QCOMPARE(s.EnUcuzEsdegereGoreKKarsiladigiHesapla(4.275), 4.7025);
    }

    // The worked cases of the cheapest equivalent. An equivalent without a
    // price in force or without a pack count has no equivalent price and is
    // never the cheapest: taken at 0 it would leave the institution paying nothing.
    void cheapestEquivalent_data()
    {
        QTest::addColumn<QList<double>>("fiyatlar");
        QTest::addColumn<QList<double>>("adetler");
        QTest::addColumn<int>("enUcuz");          // index of EnUcuzEsdeger, -1 for none
        QTest::addColumn<double>("esdegerFiyat");  // EnUcuzEsdegerGetir
        QTest::addColumn<int>("enUcuzUrun");
        QTest::addColumn<int>("enPahaliUrun");
        QTest::addColumn<double>("toplam");
        QTest::newRow("first of two equal") << QList<double>{20, 15, 15} << QList<double>{1, 1, 1} << 1 << 15.0 << 1 << 0 << 50.0;
        QTest::newRow("one without a price") << QList<double>{0, 12, 10} << QList<double>{1, 1, 1} << 2 << 10.0 << 2 << 1 << 22.0;
        QTest::newRow("one without a pack count") << QList<double>{5, 12, 10} << QList<double>{0, 1, 1} << 2 << 10.0 << 0 << 1 << 27.0;
        QTest::newRow("by the unit, not the pack") << QList<double>{30, 10} << QList<double>{20, 5} << 0 << 1.5 << 1 << 0 << 40.0;
        QTest::newRow("no prices at all") << QList<double>{0, 0} << QList<double>{1, 1} << -1 << 0.0 << -1 << -1 << 0.0;
    }
    void cheapestEquivalent()
    {
        QFETCH(QList<double>, fiyatlar);
        QFETCH(QList<double>, adetler);
        QFETCH(int, enUcuz);
        QFETCH(double, esdegerFiyat);
        QFETCH(int, enUcuzUrun);
        QFETCH(int, enPahaliUrun);
        QFETCH(double, toplam);
        const QList<int> ids = grubu(fiyatlar, adetler);
        TStokService s(*d.manager);
        TStokService::TMuadilOzeti o;
        const auto list = s.GetStokMuadilList(ids[0], nullptr, mevtHepsi, 0, o);
        QCOMPARE(int(list.size()), ids.size());
        QCOMPARE(o.EnUcuzEsdeger ? o.EnUcuzEsdeger->Id() : -1, enUcuz < 0 ? -1 : ids[enUcuz]);
        if (enUcuz < 0)
            QCOMPARE(o.EnUcuzEsdegerFiyat, 999999999.0);
        else
            QCOMPARE(o.EnUcuzEsdegerFiyat, esdegerFiyat);
        QCOMPARE(o.EnUcuzUrun ? o.EnUcuzUrun->Id() : -1, enUcuzUrun < 0 ? -1 : ids[enUcuzUrun]);
        QCOMPARE(o.EnPahaliUrun ? o.EnPahaliUrun->Id() : -1, enPahaliUrun < 0 ? -1 : ids[enPahaliUrun]);
        QCOMPARE(o.ToplamSatisFiyat, toplam);
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(s.EnUcuzEsdegerGetir(s.GetStokById(ids[i]), QDateTime::currentDateTime(), 0), esdegerFiyat);
    }

    // The cheapest equivalent on a day takes each product's price in force at
    // that day's end: an older day before a price change, a product priced
    // only later, and a price dated tomorrow (kept beside the price in force
    // now, so the kept row does not hold from tomorrow on).
    void cheapestEquivalentOnADay_data()
    {
        QTest::addColumn<int>("gun");            // days from today
        QTest::addColumn<double>("esdegerFiyat");
        QTest::newRow("before any price") << -400 << 0.0;
        QTest::newRow("only the first product priced") << -200 << 12.0;
        QTest::newRow("the second one cheaper") << -50 << 9.0;
        QTest::newRow("today") << 0 << 9.0;
        QTest::newRow("tomorrow's dated price") << 1 << 7.0;
        QTest::newRow("a week on") << 7 << 7.0;
    }
    void cheapestEquivalentOnADay()
    {
        QFETCH(int, gun);
        QFETCH(double, esdegerFiyat);
        const QDateTime simdi = QDateTime::currentDateTime();
        const QList<int> ids = grubu({0, 0}, {1, 1});
        d.Fiyat(ids[0], 2, simdi.addDays(-300), 12);
        d.Fiyat(ids[1], 2, simdi.addDays(-100), 9);
        d.Fiyat(ids[1], 2, QDateTime(simdi.date().addDays(1), QTime(0, 0)), 7);
        TStokService s(*d.manager);
        const QDateTime gunu = simdi.addDays(gun);
        QCOMPARE(s.EnUcuzEsdegerGetir(s.GetStokById(ids[0]), gunu, 0), esdegerFiyat);
        // the same as from the price rows, product by product
        double enUcuz = 0;
        for (int id : ids) {
            const double f = d.Value(QStringLiteral("SELECT coalesce((SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                                    "AND ISLEM_TARIHI < ? ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1), 0)"),
                                     {id, QDateTime(gunu.date().addDays(1), QTime(0, 0))}).toDouble();
            if (f > 0 && (enUcuz == 0 || f < enUcuz))
                enUcuz = f;
        }
        QCOMPARE(enUcuz, esdegerFiyat);
    }

    // The rewritten read against the earlier one and a worked answer. Every
    // product of a group has a sale price row (-1: none) at midnight 30 days
    // ago and a cheaper purchase price that never counts; the first product
    // may have one more sale price row, at a number of hours from today's
    // midnight (-720: the same moment as its first row, so the later row wins).
    void cheapestEquivalentAsBefore_data()
    {
        QTest::addColumn<QList<double>>("fiyatlar");
        QTest::addColumn<QList<double>>("adetler");
        QTest::addColumn<QList<double>>("kamu");      // public discount of each product
        QTest::addColumn<double>("kurum");            // institution discount
        QTest::addColumn<bool>("kodlu");              // whether the products carry an equivalence code
        QTest::addColumn<double>("sonrakiFiyat");     // the first product's later row, 0 for none
        QTest::addColumn<int>("sonrakiSaat");
        QTest::addColumn<int>("gun");                 // the day asked, days from today
        QTest::addColumn<double>("esdegerFiyat");
        const QList<double> bir{1, 1}, sifir{0, 0};
        QTest::newRow("no equivalents") << QList<double>{12} << QList<double>{2} << QList<double>{0} << 0.0 << true
                                        << 0.0 << 0 << 0 << 6.0;
        QTest::newRow("no equivalence code") << QList<double>{12} << QList<double>{1} << QList<double>{0} << 0.0 << false
                                             << 0.0 << 0 << 0 << 0.0;
        QTest::newRow("no sale price rows") << QList<double>{-1, -1} << bir << sifir << 0.0 << true << 0.0 << 0 << 0 << 0.0;
        QTest::newRow("equal prices") << QList<double>{15, 15, 20} << QList<double>{1, 1, 1} << QList<double>{0, 0, 0}
                                      << 0.0 << true << 0.0 << 0 << 0 << 15.0;
        QTest::newRow("a zero price") << QList<double>{0, 12, 10} << QList<double>{1, 1, 1} << QList<double>{0, 0, 0}
                                      << 0.0 << true << 0.0 << 0 << 0 << 10.0;
        QTest::newRow("only zero prices") << QList<double>{0, 0} << bir << sifir << 0.0 << true << 0.0 << 0 << 0 << 0.0;
        QTest::newRow("no pack count") << QList<double>{5, 12} << QList<double>{0, 1} << sifir << 0.0 << true << 0.0 << 0
                                       << 0 << 12.0;
        QTest::newRow("the institution discount") << QList<double>{100, 90} << QList<double>{20, 10} << QList<double>{10, 0}
                                                  << 5.0 << true << 0.0 << 0 << 0 << 4.275;
        QTest::newRow("the institution discount rounded") << QList<double>{33.33, 40} << bir << sifir << 2.5 << true << 0.0
                                                          << 0 << 0 << 32.5;
        QTest::newRow("a price dated tomorrow, asked today") << QList<double>{12, 10} << bir << sifir << 0.0 << true << 7.0
                                                             << 24 << 0 << 10.0;
        QTest::newRow("a price dated tomorrow, asked tomorrow") << QList<double>{12, 10} << bir << sifir << 0.0 << true
                                                                << 7.0 << 24 << 1 << 7.0;
        QTest::newRow("a price dated tonight, asked today") << QList<double>{12, 10} << bir << sifir << 0.0 << true << 7.0
                                                            << 23 << 0 << 7.0;
        QTest::newRow("a day before a price change") << QList<double>{12, 15} << bir << sifir << 0.0 << true << 20.0
                                                     << -240 << -20 << 12.0;
        QTest::newRow("the day after a price change") << QList<double>{12, 15} << bir << sifir << 0.0 << true << 20.0
                                                      << -240 << -5 << 15.0;
        QTest::newRow("a day before any price") << QList<double>{12, 15} << bir << sifir << 0.0 << true << 0.0 << 0 << -40
                                                << 0.0;
        QTest::newRow("two rows of one moment") << QList<double>{12, 15} << bir << sifir << 0.0 << true << 9.0 << -720
                                                << 0 << 9.0;
    }
    void cheapestEquivalentAsBefore()
    {
        QFETCH(QList<double>, fiyatlar);
        QFETCH(QList<double>, adetler);
        QFETCH(QList<double>, kamu);
        QFETCH(double, kurum);
        QFETCH(bool, kodlu);
        QFETCH(double, sonrakiFiyat);
        QFETCH(int, sonrakiSaat);
        QFETCH(int, gun);
        QFETCH(double, esdegerFiyat);
        const QString muadilKodu = QStringLiteral("MKE%1").arg(++kod);
        const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
        QList<int> ids;
        for (int i = 0; i < fiyatlar.size(); ++i) {
            QVariantMap ek{{"ICADEDI", adetler[i]}, {"KAMU_INDIRIMI", kamu[i]}};
            if (kodlu)
                ek.insert("MUADIL_KODU", muadilKodu);
            const int id = d.Urun(QStringLiteral("86992%1%2").arg(kod, 4, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("ESDEĞER %1-%2").arg(kod).arg(i), grup, ek);
            if (fiyatlar[i] >= 0) {
                d.Fiyat(id, 2, bugun.addDays(-30), fiyatlar[i]);
                d.Fiyat(id, 1, bugun.addDays(-30), 1);
            }
            ids << id;
        }
        if (sonrakiFiyat > 0)
            d.Fiyat(ids[0], 2, bugun.addSecs(qint64(sonrakiSaat) * 3600), sonrakiFiyat);
        TStokService s(*d.manager);
        // Any hour of the day asked gives that day's answer.
        for (const QTime saat : {QTime(0, 0), QTime(13, 45), QTime(23, 59, 59)}) {
            const QDateTime gunu(bugun.date().addDays(gun), saat);
            for (int id : ids) {
                TStok *stok = s.GetStokById(id);
                const double yeni = s.EnUcuzEsdegerGetir(stok, gunu, kurum);
                const double eski = earlierEnUcuzEsdegerGetir(*d.manager, stok, gunu, kurum);
                QVERIFY2(yeni == eski, qPrintable(QStringLiteral("%1 against %2 before, at %3")
                                                      .arg(yeni, 0, 'g', 17).arg(eski, 0, 'g', 17).arg(saat.toString())));
                QCOMPARE(yeni, esdegerFiyat);
            }
        }
    }

    // Lines are priced one call each: after the first few calls the server
    // runs the statement on the one plan it keeps, without planning it again.
    // The fault showed on a pharmacy of equal groups with a year of prices
    // each: a plan made for the day's value looked cheaper than the kept one,
    // so every call was planned anew. A database of its own, so that its
    // statistics are those of that pharmacy and the session is new.
    void cheapestEquivalentKeepsOnePlan()
    {
        StockDb e;
        e.Open();
        const QDateTime gecenYil(QDate::currentDate().addYears(-1), QTime(0, 0));
        QList<int> ilkGrup;
        for (int i = 0; i < 300; ++i) {
            const int id = e.Urun(QStringLiteral("86993%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("EŞİT %1").arg(i), 0,
                                  {{"MUADIL_KODU", QStringLiteral("EG%1").arg(i % 30)}, {"ICADEDI", 1 + i % 3}});
            if (i % 30 == 0)
                ilkGrup << id;
        }
        e.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                              "SELECT 100000 + s.ID * 20 + a, 1, s.ID, 2, $1::timestamp + a * interval '1 month', 10 + s.ID % 7 + a "
                              "FROM STOK s CROSS JOIN generate_series(0, 11) a"),
               {gecenYil});
        e.Exec(QStringLiteral("ANALYZE STOK"));
        e.Exec(QStringLiteral("ANALYZE STOK_FIYAT"));
        TStokService s(*e.manager);
        const QDateTime simdi = QDateTime::currentDateTime();
        for (int i = 0; i < 12; ++i) {
            TStok *stok = s.GetStokById(ilkGrup[i % ilkGrup.size()]);
            const QDateTime gunu = simdi.addDays(-3 * i);
            QCOMPARE(s.EnUcuzEsdegerGetir(stok, gunu, 0), earlierEnUcuzEsdegerGetir(*e.manager, stok, gunu, 0));
        }
        const QVariant planlar = e.Value(QStringLiteral(
            "SELECT custom_plans FROM pg_prepared_statements WHERE statement LIKE '%FROM STOK s WHERE s.MUADIL_KODU = $1'"));
        QVERIFY2(planlar.isValid(), "the statement is prepared");
        QVERIFY2(planlar.toInt() <= 5, qPrintable(QStringLiteral("planned %1 times").arg(planlar.toInt())));
        e.manager.reset();
        e.connection.reset();
    }

    void listRows()
    {
        const QList<int> ids = grubu({100, 50}, {20, 10}, 10);
        d.Hareket(d.Fis(1, at(2025, 1, 1)), ids[1], 1, 1, 6, at(2025, 1, 1));
        d.Seri(ids[1], QStringLiteral("S1"), 1, 1, at(2027, 5, 31));
        d.Seri(ids[1], QStringLiteral("S2"), 1, 1, at(2027, 3, 31));
        d.Seri(ids[1], QStringLiteral("S0"), 2, 2, at(2026, 1, 31));
        TStokService s(*d.manager);
        TStokService::TMuadilOzeti o;
        auto list = s.GetStokMuadilList(ids[0], nullptr, mevtHepsi, 5, o);
        QCOMPARE(list.size(), size_t(2));
        const TStokMuadilDto &r = *list[1];
        QCOMPARE(r.StokId, ids[1]);
        QCOMPARE(r.Bakiye, 6.0);
        QCOMPARE(r.SatisFiyat, 50.0);
        QCOMPARE(r.YakinMiad, QStringLiteral("31.03.2027"));
        QCOMPARE(r.KurumunKarsiladigi, 45.0);
        QCOMPARE(list[0]->StokEsdeger, 4.275);
        // Only those with stock.
        list = s.GetStokMuadilList(ids[0], nullptr, mevtOlan, 5, o);
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(s.GetBrowseListByMuadilKod(o.MuadilKodu, nullptr, mevtOlmayan).size(), 1);

        // The choice among them.
        QCOMPARE(s.GetMuadilEnYakinMiad({ids[0], ids[1]})->SeriNo(), QStringLiteral("S2"));
        QCOMPARE(s.GetMuadilEnFazlaBakiyeliStok({ids[0], ids[1]})->Id(), ids[1]);
        QCOMPARE(s.GetMuadilEnKarliStok({ids[0], ids[1]})->Id(), ids[1]); // the only one bought on an invoice
        QVERIFY(!s.GetMuadilEnKarliStok({ids[0]}));
        QVERIFY(!s.GetMuadilEnYakinMiad({ids[0]}));
    }

    void productWithoutGroup()
    {
        const int yalniz = d.Urun(QStringLiteral("8699200000001"), QStringLiteral("YALNIZ"), grup);
        TStokService s(*d.manager);
        const int yeni = s.GetNewMuadilGrupNo();
        TStokService::TMuadilOzeti o;
        const auto list = s.GetStokMuadilList(yalniz, nullptr, mevtHepsi, 0, o);
        QCOMPARE(o.MuadilGrupNo, yeni);
        QCOMPARE(o.MuadilKodu, QString::number(yeni));
        QVERIFY(list.empty());
        QVERIFY(!o.EnUcuzUrun);
        QCOMPARE(s.EnUcuzEsdegerGetir(s.GetStokById(yalniz), QDateTime::currentDateTime(), 0), 0.0);
    }

    void moveTheWholeGroup()
    {
        const QList<int> ids = grubu({10, 11, 12}, {1, 1, 1});
        const int yalniz = d.Urun(QStringLiteral("8699300000001"), QStringLiteral("KODSUZ"), grup);
        const int kodsuz2 = d.Urun(QStringLiteral("8699300000002"), QStringLiteral("KODSUZ 2"), grup);
        TStokService s(*d.manager);
        s.UpdateStokMuadil(ids[1], QStringLiteral("YENİ"), 900, true);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK WHERE MUADIL_KODU = 'YENİ' AND MUADIL_GRUP_NO = 900"))
                     .toInt(),
                 3);
        QCOMPARE(s.GetMuadilGrupNo(QStringLiteral("YENİ")), 900);
        // A product without a code moves alone, not with every other code-less product.
        s.UpdateStokMuadil(yalniz, QStringLiteral("TEK"), 901, true);
        QCOMPARE(d.Value(QStringLiteral("SELECT MUADIL_KODU FROM STOK WHERE ID = ?"), {kodsuz2}).toString(), QString());
        QCOMPARE(d.Value(QStringLiteral("SELECT MUADIL_KODU FROM STOK WHERE ID = ?"), {yalniz}).toString(), QStringLiteral("TEK"));
    }
};

QTEST_GUILESS_MAIN(TestMuadil)
#include "tst_muadil.moc"
