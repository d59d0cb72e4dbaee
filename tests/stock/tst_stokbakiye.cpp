// Quantities on hand and movement totals, and the summary that keeps the
// current quantity: it must agree with the movements after every kind of write.

#include "StockFixture.h"

#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "stock/StokService.h"

using namespace stockfx;
using kalmora::orm::Prop;

class TestStokBakiye : public QObject {
    Q_OBJECT
    StockDb d;
    int grup = 0;

private Q_SLOTS:
    void initTestCase()
    {
        d.Open();
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase() { d.Close(); }

    // Purchase 10 + 2 free, a retail sale of 3 waiting for the cash register,
    // a prescription sale of 4.
    void temporarySaleNeverCounts()
    {
        const int stok = d.Urun(QStringLiteral("8690000000001"), QStringLiteral("PAROL"), grup);
        const QDateTime t = at(2025, 3, 10, 11);
        d.Hareket(d.Fis(1, t), stok, 1, 1, 10, t, false, 2);
        const int satis = d.Hareket(d.Fis(2, t), stok, 2, 2, 3, t, true);
        d.Hareket(d.Fis(3, t), stok, 3, 2, 4, t);

        TStokService s(*d.manager);
        TStok *p = s.GetStokById(stok);
        double giren = 0, cikan = 0;
        s.GetGirenCikan(p, giren, cikan);
        QCOMPARE(giren, 12.0);
        QCOMPARE(cikan, 4.0);
        QCOMPARE(s.GetBakiye(p), 8.0);
        // The database's own balance function and the browse list say the same.
        QCOMPARE(d.Value(QStringLiteral("SELECT dbo.GetStokBakiye(?, NULL)"), {stok}).toDouble(), 8.0);
        const auto rows = s.GetBrowseListAsCursor(estEquals, nullptr, nullptr, rtHepsi, nullptr, nullptr,
                                                  QStringLiteral("PAROL"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Value(QStringLiteral("BAKIYE")).toDouble(), 8.0);

        // The cash register printed the receipt: the sale becomes final.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET GECICI = 'F' WHERE ID = ?"), {satis});
        QCOMPARE(s.GetBakiye(p), 5.0);
        QVERIFY(d.OzetDogru());
    }

    void periodTotals()
    {
        const int stok = d.Urun(QStringLiteral("8690000000002"), QStringLiteral("ASPİRİN"), grup);
        // A purchase early and one late on the same day, a sale, wastage and a
        // sale return in March; an owed drug in April.
        d.Hareket(d.Fis(1, at(2025, 3, 5, 0, 1)), stok, 1, 1, 10, at(2025, 3, 5, 0, 1));
        d.Hareket(d.Fis(1, at(2025, 3, 5, 23, 59)), stok, 1, 1, 5, at(2025, 3, 5, 23, 59));
        d.Hareket(d.Fis(2, at(2025, 3, 6, 10)), stok, 2, 2, 2, at(2025, 3, 6, 10));
        d.Hareket(d.Fis(3, at(2025, 3, 7, 10)), stok, 3, 2, 3, at(2025, 3, 7, 10));
        d.Hareket(d.Fis(8, at(2025, 3, 8, 10)), stok, 8, 2, 1, at(2025, 3, 8, 10));
        d.Hareket(d.Fis(4, at(2025, 3, 9, 10)), stok, 4, 1, 1, at(2025, 3, 9, 10));
        d.Hareket(d.Fis(9, at(2025, 4, 1, 10)), stok, 9, 2, 2, at(2025, 4, 1, 10));
        d.Hareket(d.Fis(2, at(2025, 4, 2, 10)), stok, 2, 2, 7, at(2025, 4, 2, 10), true);

        TStokService s(*d.manager);
        TStok *p = s.GetStokById(stok);
        double giren = 0, cikan = 0;
        s.GetGirenCikanByTarih(p, giren, cikan, at(2025, 3, 5, 15), at(2025, 3, 5, 15));
        QCOMPARE(giren, 15.0); // the whole calendar day, whatever the time
        QCOMPARE(cikan, 0.0);

        s.GetGirenCikanByYilAy(p, 2025, 3, true, giren, cikan);
        QCOMPARE(giren, 16.0);
        QCOMPARE(cikan, 5.0); // sales only: the wastage exit is left out
        s.GetGirenCikanByYilAy(p, 2025, 3, false, giren, cikan);
        QCOMPARE(cikan, 6.0);

        QCOMPARE(s.GetBorcIlacBakiye(p), 2.0);
        double recete = 0, perakende = 0;
        s.GetSatilanByYil(p, 2025, recete, perakende);
        QCOMPARE(recete, 3.0);
        QCOMPARE(perakende, 2.0); // the return is not subtracted, the temporary sale not counted

        // Movements on a day, temporary rows included.
        QCOMPARE(s.GetHareketCount(p, at(2025, 4, 2)), 1);
        QCOMPARE(s.GetHareketCount(p, at(2025, 3, 5, 12)), 2);
        QCOMPARE(s.GetHareketCount(p, at(2025, 3, 4)), 0);

        QCOMPARE(s.GetBakiyeByTarih(stok, at(2025, 3, 31)), 10.0);
        QCOMPARE(s.GetBakiye(p), 8.0);
    }

    void productWithoutMovements()
    {
        const int stok = d.Urun(QStringLiteral("8690000000003"), QStringLiteral("BOŞ"), grup);
        TStokService s(*d.manager);
        TStok *p = s.GetStokById(stok);
        double giren = -1, cikan = -1;
        s.GetGirenCikan(p, giren, cikan);
        QCOMPARE(giren, 0.0);
        QCOMPARE(cikan, 0.0);
        QCOMPARE(s.GetBakiye(p), 0.0);
        QCOMPARE(s.GetBorcIlacBakiye(p), 0.0);
        QVERIFY(s.GetStokHastalarList(stok, QDateTime(), QDateTime()).empty());
        QVERIFY(s.GetStokDoktorlarList(stok).empty());
    }

    // The summary after each kind of write the program does today: lines saved,
    // changed and removed through the object manager, temporary lines
    // confirmed, multi-row direct inserts, a document's lines deleted at once,
    // lines moved to another product, and emptying the table.
    void summaryFollowsEveryWrite()
    {
        const int a = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("A ÜRÜN"), grup);
        const int b = d.Urun(QStringLiteral("8690000000012"), QStringLiteral("B ÜRÜN"), grup);
        const int fis = d.Fis(1, at(2025, 5, 1, 9));
        TStokService s(*d.manager);
        auto &m = *d.manager;

        // Saved through the manager.
        TStokFis *f = m.Find<TStokFis>(fis);
        QVERIFY(f);
        auto line = std::make_unique<TStokHareket>(f, s.GetStokById(a), sftAlisFaturasi, shrtGiris, 7, 3);
        line->SetGiren(7);
        line->SetFark(7);
        line->SetIslemTarihi(at(2025, 5, 1, 9));
        TStokHareket *h = &m.Save(std::move(line));
        QVERIFY(d.OzetDogru());
        QCOMPARE(s.GetBakiye(a), 7.0);

        // Changed: quantity, then made temporary, then final again.
        h->SetMiktar(9);
        h->SetGiren(9);
        h->SetFark(9);
        m.Flush();
        QCOMPARE(s.GetBakiye(a), 9.0);
        h->SetGecici(true);
        m.Flush();
        QCOMPARE(s.GetBakiye(a), 0.0);
        h->SetGecici(false);
        m.Flush();
        QCOMPARE(s.GetBakiye(a), 9.0);
        QVERIFY(d.OzetDogru());

        // Direct multi-row writes, as the fast writers of documents do.
        d.Exec(QStringLiteral(
                   "INSERT INTO STOK_HAREKET (ROW_VERSION, CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                   "LAST_MODIFICATION_TIME, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI, STOK_ID, STOK_FIS_ID, MIKTAR, "
                   "GIREN, CIKAN, FARK, GECICI) SELECT 1, 1, localtimestamp, 1, localtimestamp, 2, 2, localtimestamp, "
                   "?, ?, 1, 0, 1, -1, CASE WHEN g % 3 = 0 THEN 'T' ELSE 'F' END FROM generate_series(1, 30) g"),
               {b, fis});
        QVERIFY(d.OzetDogru());
        QCOMPARE(s.GetBakiye(b), -20.0);
        // Read together: each product its own, one without any movement 0.
        const int bos = d.Urun(QStringLiteral("8690000000013"), QStringLiteral("C ÜRÜN"), grup);
        const QHash<int, double> birlikte = s.GetBakiyeler({a, b, bos});
        QCOMPARE(birlikte.size(), 3);
        QCOMPARE(birlikte.value(a), 9.0);
        QCOMPARE(birlikte.value(b), -20.0);
        QCOMPARE(birlikte.value(bos, -1), 0.0);

        // Lines moved from one product to another (a card merge).
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET STOK_ID = ? WHERE STOK_ID = ? AND ID % 2 = 0"), {a, b});
        QVERIFY(d.OzetDogru());
        QCOMPARE(s.GetBakiye(a) + s.GetBakiye(b), -11.0);

        // Removed through the manager.
        m.Remove(h);
        QVERIFY(d.OzetDogru());

        // A whole document's lines at once.
        d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis});
        QVERIFY(d.OzetDogru());
        QCOMPARE(s.GetBakiye(a), 0.0);
        QCOMPARE(s.GetBakiye(b), 0.0);
    }

    void summaryInTheSameTransaction()
    {
        const int stok = d.Urun(QStringLiteral("8690000000021"), QStringLiteral("GERİ ALINAN"), grup);
        const int fis = d.Fis(1, at(2025, 6, 1));
        {
            auto tx = d.connection->BeginTransaction();
            d.connection->Execute(QStringLiteral("INSERT INTO STOK_HAREKET (ROW_VERSION, CREATOR_USER_ID, CREATION_TIME, "
                                                 "LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, FIS_TIPI, HAREKET_TIPI, "
                                                 "ISLEM_TARIHI, STOK_ID, STOK_FIS_ID, GIREN, CIKAN, FARK, GECICI) "
                                                 "VALUES (1, 1, localtimestamp, 1, localtimestamp, 1, 1, localtimestamp, "
                                                 "?, ?, 5, 0, 5, 'F')"),
                                  {stok, fis});
            TStokService s(*d.manager);
            QCOMPARE(s.GetBakiye(stok), 5.0);
            tx->Rollback();
        }
        TStokService s(*d.manager);
        QCOMPARE(s.GetBakiye(stok), 0.0);
        QVERIFY(d.OzetDogru());
    }

    void rebuildTool()
    {
        const int stok = d.Urun(QStringLiteral("8690000000031"), QStringLiteral("ONARILAN"), grup);
        d.Hareket(d.Fis(1, at(2025, 7, 1)), stok, 1, 1, 4, at(2025, 7, 1));
        // A summary spoilt behind the triggers' back, as a bulk load that skips them leaves it.
        d.Exec(QStringLiteral("SET session_replication_role = replica"));
        d.Hareket(d.Fis(1, at(2025, 7, 2)), stok, 1, 1, 6, at(2025, 7, 2));
        d.Exec(QStringLiteral("RESET session_replication_role"));
        d.Exec(QStringLiteral("UPDATE STOK_BAKIYE SET GIREN = 999 WHERE STOK_ID = (SELECT min(ID) FROM STOK)"));
        QVERIFY(!TStokBakiyeOzeti::Farklar(*d.connection).isEmpty());

        QVERIFY(TStokBakiyeOzeti::YenidenOlustur(*d.connection) > 0);
        QVERIFY(d.OzetDogru());
        TStokService s(*d.manager);
        QCOMPARE(s.GetBakiye(stok), 10.0);

        // Emptying the movement table empties the summary.
        d.Exec(QStringLiteral("TRUNCATE STOK_HAREKET CASCADE"));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_BAKIYE")).toInt(), 0);
        QVERIFY(d.OzetDogru());
    }
};

QTEST_GUILESS_MAIN(TestStokBakiye)
#include "tst_stokbakiye.moc"
