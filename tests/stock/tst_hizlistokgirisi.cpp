// The quick stock entry on a real database: one document per day and user,
// also when two workstations of one user start the day at once; a line with
// its packs through the object manager; many lines through the fast writer
// in one transaction (all or none); the carry-over look-up.

#include "StockFixture.h"

#include "data/HizliStokGirisi.h"
#include "data/Kullanici.h"
#include "stock/HizliStokGirisiService.h"
#include "tests/data/KullaniciTestFixture.h"

#include <atomic>
#include <barrier>
#include <thread>

using namespace stockfx;

// The service takes the user from the application manager, so a test that opens documents first
// logs a user in with oturum and logs out at its end. The tests share one database and stay apart
// by using different days, and new products from urun where they check stock. The results are read
// back mostly with plain SQL, past the service and its object manager.
class TestHizliStokGirisi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    int n = 0;
    TKullanici *ali = nullptr;
    TKullanici *ayse = nullptr;

    // New product with a barcode of 13 digits: the counter is padded to five places, so the first
    // one is 8694000000001.
    int urun()
    {
        ++n;
        return d.Urun(QStringLiteral("86940000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("GİRİŞ %1").arg(n),
                      grup);
    }
    int sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toInt(); }
    // Stock on hand as the sum of the signed differences, without temporary lines. A product with
    // no movement gives 0 and not NULL.
    double bakiye(int stok)
    {
        return d.Value(QStringLiteral("SELECT COALESCE(SUM(FARK), 0) FROM STOK_HAREKET WHERE STOK_ID = $1 AND GECICI = 'F'"),
                       {stok})
            .toDouble();
    }
    // Movement line with a Tutar that deliberately does not match: 2 pieces at 7 would be 14, so a
    // 3 found in the table proves that nothing was recomputed.
    static TStokHareketiDto satir(int stok, TStokHareketTipi yon, double miktar, const QDateTime &tarih)
    {
        TStokHareketiDto h;
        h.StokId = stok;
        h.FisTipi = sftHizliStokGirisi;
        h.HareketTipi = yon;
        h.Miktar = miktar;
        h.Fiyat = 7;
        h.Tutar = 3; // kept as given: quick entries are not computed
        h.IslemTarihi = tarih;
        return h;
    }
    // Sets the active user for the whole process; null logs out.
    void oturum(TKullanici *k) { TAppManager::GetInstance().SetAktifKullanici(k); }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
        d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        TRol *rol = fixture::NewRol(*d.manager, QStringLiteral("Eczacı"), QStringLiteral("ECZ"), 0);
        ali = fixture::NewKullanici(*d.manager, QStringLiteral("ALI"), QStringLiteral("x"), rol);
        ayse = fixture::NewKullanici(*d.manager, QStringLiteral("AYSE"), QStringLiteral("x"), rol);
    }
    void cleanupTestCase()
    {
        // The application manager keeps a pointer to the active user, so it is cleared before the
        // database behind that user is closed.
        oturum(nullptr);
        d.Close();
        shared.Close();
    }

    // Each user has one document a day, found by any time of that day.
    void dayDocumentPerUser()
    {
        THizliStokGirisiService s(*d.manager);
        oturum(ali);
        // The first call of the day creates the document; the later call at 23:59 must find it
        // again.
        const int a = s.GunlukFisiAc(at(2026, 3, 10, 9, 15));
        QVERIFY(a > 0);
        QCOMPARE(s.Entity()->FisTipi(), sftHizliStokGirisi);
        QCOMPARE(s.Entity()->CreatorUserId(), ali->Id());
        QCOMPARE(s.GunlukFisiAc(at(2026, 3, 10, 23, 59)), a);
        oturum(ayse);
        // Midnight already belongs to the day that begins with it.
        const int b = s.GunlukFisiAc(at(2026, 3, 10, 0, 0));
        QVERIFY(b != a);
        // Looked up without a user, the day has two documents, and the one with the lower ID is
        // returned.
        QCOMPARE(s.GetHizliStokGirisiByTarih(at(2026, 3, 10, 12, 0))->Id(), std::min(a, b));
        QCOMPARE(s.GetHizliStokGirisiByTarihAndUserId(ayse->Id(), at(2026, 3, 10, 18, 0))->Id(), b);
        // Both neighbours of the day are empty: midnight of the 11th and, for ali, one minute
        // before the 10th began. A look-up does not create a document.
        QVERIFY(!s.GetHizliStokGirisiByTarih(at(2026, 3, 11)));
        QVERIFY(!s.GetHizliStokGirisiByTarihAndUserId(ali->Id(), at(2026, 3, 9, 23, 59)));
        oturum(nullptr);
    }

    // Two workstations of one user start the same day at once: one document.
    void dayDocumentBetweenWorkstations()
    {
        oturum(ali);
        constexpr int kIsci = 3;
        // Holds the workers until all three have their connection, so that the calls to
        // GunlukFisiAc really overlap.
        std::barrier hazir(kIsci);
        // Atomic because several workers may count a failure. The array of IDs needs no lock: each
        // worker writes its own element, and it is read after the joins.
        std::atomic<int> hata{0};
        int idler[kIsci] = {};
        std::vector<std::thread> isciler;
        // The index is captured by value, since the loop changes it while the threads run.
        for (int w = 0; w < kIsci; ++w)
            isciler.emplace_back([&, w] {
                // Qt allows a database connection to be used only in the thread that made it, so
                // each worker opens its own under its own name.
                const QString adi = QStringLiteral("hizli%1").arg(w);
                {
                    // The inner block destroys service, manager and connection before
                    // removeDatabase is called; Qt warns and leaves queries unusable if a
                    // connection is removed while still in use.
                    kalmora::orm::Connection c(kalmora::test::connect(shared.name, adi));
                    kalmora::orm::ObjectManager m(c);
                    THizliStokGirisiService s(m);
                    hazir.arrive_and_wait();
                    // An exception that leaves a thread function ends the whole program, so it is
                    // counted here and checked in the main thread.
                    try {
                        // The hours differ, 10, 11 and 12, but the day is the same, which is all
                        // that may matter.
                        idler[w] = s.GunlukFisiAc(at(2026, 4, 1, 10 + w, 0));
                    } catch (const std::exception &) {
                        ++hata;
                    }
                }
                QSqlDatabase::removeDatabase(adi);
            });
        for (auto &t : isciler)
            t.join();
        oturum(nullptr);
        // Checked first because a worker that failed leaves its ID at 0, and the comparisons below
        // would hide the cause.
        QCOMPARE(hata.load(), 0);
        QVERIFY(idler[0] > 0);
        QCOMPARE(idler[1], idler[0]);
        QCOMPARE(idler[2], idler[0]);
        // Equal IDs alone would not show a surplus document that no worker returned, so the table
        // is counted too.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 11 AND TARIH::date = '2026-04-01'")), 1);
    }

    // A line with its packs goes into the user's document of the line's day,
    // uncomputed and with its own date; a missing list adds the line alone.
    void lineWithPacks()
    {
        oturum(ayse);
        const int stok = urun();
        THizliStokGirisiService s(*d.manager);
        TStokHareketiDto giris = satir(stok, shrtGiris, 2, at(2026, 5, 2, 14, 30));
        const QDateTime miad = at(2029, 1, 31);
        // Two packs for a quantity of 2, with different serial numbers.
        s.HizliStokHareketiKaydet(giris, {TSeriMiadDto{QStringLiteral("8694"), QStringLiteral("S1"), QStringLiteral("L1"), miad},
                                          TSeriMiadDto{QStringLiteral("8694"), QStringLiteral("S2"), QStringLiteral("L1"), miad}});
        const int fis = s.Entity()->Id();
        QCOMPARE(s.Entity()->CreatorUserId(), ayse->Id());
        TStokHareketiDto cikis = satir(stok, shrtCikis, 1, at(2026, 5, 2, 16, 0));
        s.HizliStokHareketiKaydet(cikis);
        // The second line, without packs and later on the same day, goes into the same document.
        QCOMPARE(s.Entity()->Id(), fis);
        // 2 in and 1 out leave 1.
        QCOMPARE(bakiye(stok), 1.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {fis}), 2);
        QCOMPARE(d.Value(QStringLiteral("SELECT TUTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND HAREKET_TIPI = 1"), {fis})
                     .toDouble(),
                 3.0);
        // The line keeps its own time of 16:00, although the document was opened with the line of
        // 14:30.
        QCOMPARE(d.Value(QStringLiteral("SELECT ISLEM_TARIHI FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND HAREKET_TIPI = 2"),
                         {fis})
                     .toDateTime(),
                 at(2026, 5, 2, 16, 0));
        // The exit named no pack, so both packs still have the state the entry gave them.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = $1 AND SON_DURUMU = 1 "
                                     "AND SON_HAREKET_BOLUMU = 11"),
                      {stok}),
                 2);
        oturum(nullptr);
    }

    // The fast path writes every line of the day's document or none.
    void batchAllOrNothing()
    {
        oturum(ali);
        const int a = urun(), b = urun();
        THizliStokGirisiService s(*d.manager);
        std::vector<TStokFisFastWriter::TSatir> satirlar;
        satirlar.push_back({satir(a, shrtGiris, 5, at(2026, 6, 1, 9, 0)),
                            {{QStringLiteral("B"), QStringLiteral("X1"), QStringLiteral("P"), QDate(2030, 1, 1)}}});
        satirlar.push_back({satir(b, shrtCikis, 2, at(2026, 6, 1, 9, 0)), {}});
        // Put last, so that the two good lines before it would remain if the transaction were not
        // rolled back.
        satirlar.push_back({satir(999999, shrtGiris, 1, at(2026, 6, 1, 9, 0)), {}}); // no such product
        QVERIFY_THROWS_EXCEPTION(std::exception, s.HizliStokHareketleriKaydet(at(2026, 6, 1, 9, 0), satirlar));
        // Neither the movement nor the pack of the first line is left behind.
        QCOMPARE(bakiye(a), 0.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = $1"), {a}), 0);

        // The same lines without the faulty one must now go through, which also shows that the
        // failed attempt left the connection usable.
        satirlar.pop_back();
        const int fis = s.HizliStokHareketleriKaydet(at(2026, 6, 1, 9, 0), satirlar);
        QCOMPARE(fis, s.GunlukFisiAc(at(2026, 6, 1, 20, 0)));
        QCOMPARE(bakiye(a), 5.0);
        // An exit without stock is accepted and takes the balance below zero.
        QCOMPARE(bakiye(b), -2.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {fis}), 2);
        QVERIFY(d.OzetDogru());
        oturum(nullptr);
    }

    // The expected quantity tells which carry-over was found; -1 means none.
    void carryOver_data()
    {
        QTest::addColumn<QDateTime>("gun");
        QTest::addColumn<double>("miktar");
        QTest::newRow("before every carry-over") << at(2026, 1, 4, 23, 0) << -1.0;
        // One minute past midnight is earlier than the carry-over of 18:00 and still finds it, so
        // whole days are compared and not times.
        QTest::newRow("on the day, any time") << at(2026, 1, 5, 0, 1) << 4.0;
        // Both carry-overs lie before this day and the one of 1 February wins. The entry of 100 on
        // 10 February is nearer but does not count.
        QTest::newRow("latest on or before") << at(2026, 2, 28) << 9.0;
    }
    void carryOver()
    {
        QFETCH(QDateTime, gun);
        QFETCH(double, miktar);
        // Qt calls this slot once per data row. The static variable keeps the product, so the
        // documents are set up on the first row and reused by the others.
        static int stok = 0;
        if (!stok) {
            stok = urun();
            for (const auto &[tarih, m] : {std::pair{at(2026, 1, 5, 18, 0), 4.0}, std::pair{at(2026, 2, 1), 9.0}}) {
                const int fis = d.Fis(sftHizliStokGirisi, tarih);
                d.w->insert(QStringLiteral("HIZLI_STOK_GIRISI"), {{"STOK_FIS_ID", fis}});
                const int h = d.Hareket(fis, stok, sftHizliStokGirisi, 1, m, tarih);
                // The text Devir in the description is what makes a line a carry-over; the line of
                // 100 below is of the same kind but lacks it.
                d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ACIKLAMA = 'Devir' WHERE ID = $1"), {h});
            }
            const int fis = d.Fis(sftHizliStokGirisi, at(2026, 2, 10));
            d.w->insert(QStringLiteral("HIZLI_STOK_GIRISI"), {{"STOK_FIS_ID", fis}});
            d.Hareket(fis, stok, sftHizliStokGirisi, 1, 100, at(2026, 2, 10)); // not a carry-over
        }
        THizliStokGirisiService s(*d.manager);
        const auto r = s.GetHizliStokGirisiDevirFisiByTarih(stok, gun);
        if (miktar < 0) {
            QVERIFY(!r);
            // Ends this data row only; without it the checks below would read through an empty
            // result.
            return;
        }
        QVERIFY(r);
        QCOMPARE(r->Miktar, miktar);
        QCOMPARE(r->StokId, stok);
    }
};

// No display is needed to run this; the moc output included below completes the class declared
// above.
QTEST_GUILESS_MAIN(TestHizliStokGirisi)
#include "tst_hizlistokgirisi.moc"
