// The wastage and expired-goods exit: the day's document, its computed
// save, and the drug-tracking deactivation of its packs through the
// document's bridge against a fake tracking client.

#include "StockFixture.h"
#include "tests/harness/BosTakipIstemcileri.h"

#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Zayiat.h"
#include "stock/TakipIstemcileri.h"
#include "stock/ZayiatService.h"
#include "tests/data/KullaniciTestFixture.h"

using namespace stockfx;

namespace {

// Records the deactivations and notifies every pack.
class FakeIts : public kalmora::test::TBosItsIstemcisi {
public:
    // Keeps the calls in order, one name each. A deactivation also carries its code, such as
    // "Deaktivasyon:10", so one comparison covers both the operation and what was sent.
    QStringList Cagrilar;
    // The notified flag of each pack as it arrived, in the order of the request.
    QList<bool> OncekiBayraklar;
    void Alis_ITSOnay(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("Alis"); }
    void AlisIade_ITSOnay(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("AlisIade"); }
    void Satis_ITSOnay(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("Satis"); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("SatisIptal"); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("DevirSatis"); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("DevirIptal"); }
    void UrunDogrulama(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("Dogrulama"); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &aItsTip) override
    {
        Cagrilar << QStringLiteral("Deaktivasyon:") + aItsTip;
        for (auto &i : d.SeriItems) {
            // The old flag must be noted before the next line overwrites it. The results are set
            // on the caller's own items, where the document's bridge picks them up to store them.
            OncekiBayraklar << i->ItsBildirim;
            i->ItsBildirim = true;
            i->Cevaplandi = true;
        }
    }
};

} // namespace

// Follows a wastage document from its lookup by day, through numbering and saving, to the
// deactivation of its packs. The database is opened once in initTestCase and shared by all tests,
// so rows pile up and each test keeps apart through its own dates and products. The installed
// factory hands every new service a FakeIts and leaves a pointer to it in its. Tests load a
// document, clear that client's log, call ZayiatITSBildir and compare the log, the returned
// request and the stored rows.
class TestZayiat : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    // Counts the products made so far across all tests; barcodes, names and serials are derived
    // from it so that they do not collide.
    int n = 0;
    // Not owned: the client belongs to whoever received it from the factory. Each test that uses
    // this pointer first builds its own service, which replaces the value.
    FakeIts *its = nullptr;

    int urun()
    {
        ++n;
        // The number is padded to five digits to fill up a 13-digit barcode: n = 1 gives
        // 8695000000001.
        return d.Urun(QStringLiteral("86950000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("ZAYİ %1").arg(n), grup);
    }
    int zayiat(const QDateTime &tarih)
    {
        // A document is two rows, the stock slip and the ZAYIAT row pointing to it. The slip's id
        // is returned, and it is also the id that the service loads and reports.
        const int fis = d.Fis(sftZayiat, tarih);
        d.w->insert(QStringLiteral("ZAYIAT"), {{"STOK_FIS_ID", fis}});
        return fis;
    }
    // A wastage line of the product with packs (serial → already notified).
    void satir(int fis, int stok, const QList<std::pair<QString, bool>> &seriler, const QDateTime &tarih)
    {
        // The quantity follows the number of packs but is at least 1, so a line without packs is
        // still a real stock exit. The template argument is needed because 1 and size() differ in
        // type.
        const int h = d.Hareket(fis, stok, sftZayiat, 2, std::max<qsizetype>(1, seriler.size()), tarih);
        for (const auto &[no, bildirildi] : seriler) {
            const int seri = d.Seri(stok, no, 2, sftZayiat, at(2027, 1, 1), QStringLiteral("LOT"));
            const int sh = d.SeriHareket(seri, h, sftZayiat, 2);
            // The flag is set afterwards by SQL, as T or F, on the movement just inserted.
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = $1 WHERE ID = $2"),
                   {bildirildi ? "T" : "F", sh});
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared database comes first because the connection needs its name. The number series
        // must exist before a test calls New, and the factory must be installed before a service
        // is built.
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
        d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([this] {
            auto f = std::make_unique<FakeIts>();
            // The pointer is taken before the move, which leaves f empty.
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
    }
    void cleanupTestCase()
    {
        // The factory's lambda holds this object, so it is withdrawn first; then the connection
        // closes before the database under it.
        m_kancalar.Reset();
        d.Close();
        shared.Close();
    }

    // One document a day: the lowest id of the day, found by any time.
    void dayDocument()
    {
        const int a = zayiat(at(2026, 7, 1, 8, 0));
        zayiat(at(2026, 7, 1, 17, 0));
        TZayiatService s(*d.manager);
        // Two documents share the day, at 08:00 and 17:00. Asking for 23:59 must give the first
        // one, and midnight of the next day must give none.
        QCOMPARE(s.GetZayiatByTarih(at(2026, 7, 1, 23, 59))->Id(), a);
        QVERIFY(!s.GetZayiatByTarih(at(2026, 7, 2)));

        // A new one is numbered from its series and saved computed.
        const int stok = urun();
        s.New();
        QVERIFY(s.Entity()->No().startsWith(QStringLiteral("ZY")));
        s.Entity()->SetTarih(at(2026, 7, 3, 9, 0));
        TStokHareketiDto h;
        h.StokId = stok;
        h.FisTipi = sftZayiat;
        h.HareketTipi = shrtCikis;
        h.Miktar = 2;
        h.BrutFiyat = 10;
        h.IslemTarihi = at(2026, 7, 3, 9, 0);
        s.AddUpdateStokHareketi(h, QString(), QString(), QString(), QDateTime(), false, 0, false);
        s.Save();
        QVERIFY(s.Entity()->Id() > 0);
        QCOMPARE(s.GetZayiatByTarih(at(2026, 7, 3))->Id(), s.Entity()->Id());
        // The product is new, so the sum is this line alone: an exit of 2 is stored as -2.
        QCOMPARE(d.Value(QStringLiteral("SELECT SUM(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}).toDouble(), -2.0);
    }

    void deactivation_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("gonderilen");
        QTest::newRow("removal") << QStringLiteral("10") << QStringLiteral("10");
        QTest::newRow("destruction") << QStringLiteral("30") << QStringLiteral("30");
        QTest::newRow("empty code is approval") << QString() << QStringLiteral("40");
    }
    // Every pack is sent, an already notified one too (flagged so), the
    // results are stored on the movements; a line without packs adds nothing.
    void deactivation()
    {
        QFETCH(QString, kod);
        QFETCH(QString, gonderilen);
        // Each data row makes three products, so n has moved on and the document falls on another
        // day; n % 20 keeps the day between 1 and 20.
        const int fis = zayiat(at(2026, 8, 1 + n % 20));
        const int a = urun(), b = urun(), c = urun();
        // Read after the three products are made, so n is the number of c here; the product name
        // check below relies on that.
        const QString on = QStringLiteral("Z%1-").arg(n);
        satir(fis, a, {{on + "1", false}, {on + "2", true}}, at(2026, 8, 1));
        satir(fis, b, {}, at(2026, 8, 1));
        satir(fis, c, {{on + "3", false}}, at(2026, 8, 1));
        TZayiatService s(*d.manager);
        s.Load(fis);
        QVERIFY(its); // the service's bridge made its client
        // Drops whatever was logged while loading, so that just the calls of ZayiatITSBildir are
        // compared.
        its->Cagrilar.clear();
        its->OncekiBayraklar.clear();
        auto r = s.ZayiatITSBildir(kod);
        QCOMPARE(its->Cagrilar, QStringList{QStringLiteral("Deaktivasyon:") + gonderilen});
        QCOMPARE(r->StokFisTipi, sftZayiat);
        QCOMPARE(int(r->SeriItems.size()), 3);
        // The packs arrive line by line: two from a, none from b, one from c. The true in the
        // middle is the pack that was already notified.
        QCOMPARE(its->OncekiBayraklar, (QList<bool>{false, true, false}));
        QCOMPARE(r->SeriItems[0]->SeriNo, on + "1");
        QCOMPARE(r->SeriItems[2]->Urunadi, QStringLiteral("ZAYİ %1").arg(n));
        QCOMPARE(r->SeriItems[0]->IslemTipi, shrtHepsi);
        // Counted in the database and not in the returned request: one movement was flagged before
        // the call, and now all three must be.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh "
                                        "ON sh.ID = smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = $1 AND smh.ITSBILDIRIM = 'T'"),
                         {fis})
                     .toInt(),
                 3);
    }

    // Nothing to send: no call, the request comes back untouched.
    void withoutPacksNothingIsSent()
    {
        const int fis = zayiat(at(2026, 9, 1));
        satir(fis, urun(), {}, at(2026, 9, 1));
        TZayiatService s(*d.manager);
        s.Load(fis);
        QVERIFY(its);
        its->Cagrilar.clear();
        // The same code leads to a call in the test above, so the missing packs are the reason
        // that nothing is sent.
        auto r = s.ZayiatITSBildir(QStringLiteral("10"));
        QVERIFY(r->SeriItems.empty());
        QVERIFY(!r->OperationFailed);
        QVERIFY(its->Cagrilar.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestZayiat)
#include "tst_zayiat.moc"
