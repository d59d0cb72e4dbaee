// A product's purchases from purchase invoices: cost per unit received, the
// sale price the gross price implies, the margin and the average cost.

#include "StockFixture.h"

#include "data/CariBase.h"
#include "data/ProgramParametreleri.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"

using namespace stockfx;

// The purchases are written once into a shared test database, and the tests only read them, so
// they can run in any order. Each test builds a stock service for one profit kind, hands it to
// TStokFiyatGecmisi and compares the returned rows with figures worked out by hand. The average
// cost is then calculated from those same rows, without another query.
class TestAlisFiyatlari : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int ilacDisi = 0, ilac = 0;
    const int merkez = 51, guney = 52;

    // Writes one document with one line and returns the line's id. The UPDATE fills in the gross
    // price, profit and VAT, plus fixed discounts 5 and 2 that are read back as Iskonto[0] and
    // Iskonto[5]. fisTipi sets the type of both the document and the line.
    int alis(int stok, int cari, const QDateTime &tarih, double miktar, double mf, double fiyat, double brut,
             double kar, double kdv, int fisTipi = 1)
    {
        const int fis = d.Fis(fisTipi, tarih, cari);
        const int h = d.Hareket(fis, stok, fisTipi, 1, miktar, tarih, false, mf, fiyat);
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = ?, ECZACI_KARI = ?, KDV_ORANI = ?, "
                              "ISKONTO_1 = 5, ISKONTO_6 = 2 WHERE ID = ?"),
               {brut, kar, kdv, h});
        return h;
    }
    // Every call makes a new service with its own parameters, so the profit kind chosen by one
    // test cannot reach another.
    std::unique_ptr<TStokService> servis(TIrsKarHesTipi tip)
    {
        auto s = std::make_unique<TStokService>(*d.manager);
        auto p = std::make_shared<TProgramParametreleri>();
        p->IrsKarHesTipi = tip;
        s->SetProgramParametreleri(p);
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        // The ids must equal merkez and guney, and appear in both tables, since the purchases
        // refer to them and the account names are expected back.
        d.Exec(QStringLiteral("INSERT INTO CARIBASE (ID, KOD, DURUM) VALUES (51, 'D1', 'T'), (52, 'D2', 'T')"));
        d.Exec(QStringLiteral("INSERT INTO CARI (CARI_ID, HESAP_TIPI, HESAP_UNVANI) VALUES "
                              "(51, 1, 'Merkez Ecza Deposu'), (52, 1, 'Güney Depo')"));
        ilacDisi = d.Urun(QStringLiteral("8660000000101"), QStringLiteral("KREM"), 0,
                          {{"STOK_TIPI", 2}, {"KDV_ORANI", 20}});
        ilac = d.Urun(QStringLiteral("8660000000102"), QStringLiteral("TABLET"), 0, {{"STOK_TIPI", 1}});
        // 10 + 2 free for 100.00: 8.3333 a unit; 12 raised by 25 % and 20 % VAT sells at 18.00.
        alis(ilacDisi, merkez, at(2026, 3, 10), 10, 2, 10, 12, 25, 20);
        // 5 for 70.00: 14.00 a unit; 15 raised by 20 % and 20 % sells at 21.60. Late on the last day.
        alis(ilacDisi, guney, at(2026, 5, 20).addSecs(15 * 3600), 5, 0, 14, 15, 20, 20);
        // Outside the period, a purchase return and a sale: none of them is a purchase of the period.
        alis(ilacDisi, merkez, at(2025, 12, 31), 7, 0, 1, 1, 0, 20);
        // This return and the sale below are dated inside the period asked for, so only their type
        // can keep them out; the row above is kept out by its date.
        alis(ilacDisi, merkez, at(2026, 4, 1), 1, 0, 9, 9, 0, 20, 5);
        d.Hareket(d.Fis(2, at(2026, 4, 2)), ilacDisi, 2, 2, 3, at(2026, 4, 2));
        // A medicine's gross price is its sale price.
        alis(ilac, merkez, at(2026, 2, 1), 4, 0, 30, 40, 25, 10);
    }
    void cleanupTestCase()
    {
        // d is connected to the database that shared opened, so it is closed first.
        d.Close();
        shared.Close();
    }

    void purchasesOfThePeriod()
    {
        auto s = servis(ikhtAsagiIc);
        TStokFiyatGecmisi g(*s);
        // The second purchase lies 15 hours after the end value given here, so finding it shows
        // that the whole last day counts.
        const auto l = g.AlisFiyatlari(ilacDisi, at(2026, 1, 1), at(2026, 5, 20));
        QCOMPARE(l.size(), size_t(2));
        const TStokFiyatDto &a = *l[0], &b = *l[1];
        QCOMPARE(a.CariUnvan, QStringLiteral("Merkez Ecza Deposu"));
        QCOMPARE(b.CariUnvan, QStringLiteral("Güney Depo"));
        QVERIFY(a.FaturaNo.startsWith(QLatin1Char('F')));
        QCOMPARE(a.Tarih.date(), QDate(2026, 3, 10));
        QVERIFY(a.StokHareketId > 0);
        // The cost is not rounded: 100.00 paid for 10 + 2 units is 8.3333..., hence the tolerance.
        QVERIFY(qAbs(a.KdvAlisFiyat - 100.0 / 12) < 1e-9);
        QCOMPARE(a.KdvSatisFiyat, 18.0);
        // The margin is counted on the cost: (18 - 8.3333) / 8.3333 × 100 = 116.
        QCOMPARE(a.Oran, 116.0);
        QCOMPARE(a.Miktar, 10.0);
        QCOMPARE(a.MalFazlasi, 2.0);
        // The unit price reported is the gross 12, while Tutar comes from the net price: 10 × 10 =
        // 100, free units left out.
        QCOMPARE(a.BirimFiyat, 12.0);
        QCOMPARE(a.KDV, 20.0);
        QCOMPARE(a.Tutar, 100.0);
        QCOMPARE(a.Iskonto[0], 5.0);
        QCOMPARE(a.Iskonto[5], 2.0);
        QCOMPARE(b.KdvAlisFiyat, 14.0);
        QVERIFY(qAbs(b.KdvSatisFiyat - 21.6) < 1e-9);
        // (21.60 - 14) / 14 × 100 = 54.2857, rounded to two decimals for this profit kind.
        QCOMPARE(b.Oran, 54.29);
        // (8.3333 × 10 + 14 × 5) / 15
        QCOMPARE(TStokFiyatGecmisi::OrtalamaMaliyet(l), 10.22);

        // The optional account narrows the list to its own purchases, so the average is that one
        // row's cost, 8.3333 rounded to 8.33.
        const auto merkezin = g.AlisFiyatlari(ilacDisi, at(2026, 1, 1), at(2026, 5, 20), d.manager->Find<TCariBase>(merkez));
        QCOMPARE(merkezin.size(), size_t(1));
        QCOMPARE(merkezin[0]->CariUnvan, QStringLiteral("Merkez Ecza Deposu"));
        QCOMPARE(TStokFiyatGecmisi::OrtalamaMaliyet(merkezin), 8.33);

        const auto ilacin = g.AlisFiyatlari(ilac, at(2026, 1, 1), at(2026, 12, 31));
        QCOMPARE(ilacin.size(), size_t(1));
        // The 25 % profit and 10 % VAT on the line are not added to the 40; the margin is (40 -
        // 30) / 30 = 33.33 %.
        QCOMPARE(ilacin[0]->KdvSatisFiyat, 40.0);
        QCOMPARE(ilacin[0]->Oran, 33.33);
    }

    // The other profit kind: the margin counted from the sale price down,
    // negative for a sale price above the cost, with all its decimals.
    void marginOfTheOtherKind()
    {
        auto s = servis(ikhtYukariDis);
        const auto l = TStokFiyatGecmisi(*s).AlisFiyatlari(ilacDisi, at(2026, 5, 1), at(2026, 5, 31));
        QCOMPARE(l.size(), size_t(1));
        // The same purchase gave 54.29 under the other kind; here it is -7.6 / 14 × 100 =
        // -54.2857..., and a value rounded to two decimals would miss the tolerance.
        QVERIFY(qAbs(l[0]->Oran - (14 - 21.6) / 14 * 100) < 1e-9);
    }

    void emptyPeriod()
    {
        auto s = servis(ikhtAsagiIc);
        const auto l = TStokFiyatGecmisi(*s).AlisFiyatlari(ilacDisi, at(2026, 6, 1), at(2026, 6, 30));
        QVERIFY(l.empty());
        // With no rows the total quantity is 0, so the average has to come back as 0 and not from
        // a division by it.
        QCOMPARE(TStokFiyatGecmisi::OrtalamaMaliyet(l), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestAlisFiyatlari)
#include "tst_alisfiyatlari.moc"
