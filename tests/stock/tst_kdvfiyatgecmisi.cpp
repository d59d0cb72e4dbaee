// The automatic VAT change (8 → 10, 18 → 20 with prices carried) and the
// sale-price history's edits.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
#include "data/ParametreService.h"
#include "stock/KdvDegisimService.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"

using namespace stockfx;

// Checks two ways in which sale prices change: the automatic VAT run over all products and single
// edits through the price history. Both write through the stock service, and the results are read
// back from STOK and STOK_FIYAT with SQL. Price type 2 is the sale price and type 1 the purchase
// price throughout. Each slot creates products with barcodes of its own in one shared database, so
// its price counts start at zero.
class TestKdvFiyatGecmisi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;

    // The newest row by date wins, and the higher id decides between rows of the same date. A
    // product without a price of that type gives 0.
    double fiyat(int stok, int tip = 2)
    {
        return d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ? "
                                      "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                       {stok, tip})
            .toDouble();
    }
    int sayi(int stok, int tip)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ?"), {stok, tip})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İLAÇ"), 10, 1);
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }

    void automaticVatChange()
    {
        const int sekiz = d.Urun(QStringLiteral("8660000000001"), QStringLiteral("SEKİZ"), grup, {{"KDV_ORANI", 8}});
        const int a = d.Urun(QStringLiteral("8660000000002"), QStringLiteral("ONSEKİZ A"), grup, {{"KDV_ORANI", 18}});
        const int b = d.Urun(QStringLiteral("8660000000003"), QStringLiteral("ONSEKİZ B"), grup, {{"KDV_ORANI", 18}});
        d.Fiyat(sekiz, 2, at(2025, 1, 1), 10.80);
        d.Fiyat(a, 2, at(2025, 1, 1), 118.00);
        d.Fiyat(b, 2, at(2025, 1, 1), 59.99);
        TStokService s(*d.manager);
        // The run is requested through the stored pharmacy parameters, so the flag has to be saved
        // before the service is called.
        TEczaneParametreleriService(*d.manager).UpdateParametre([](TEczaneParametreleri &p) { p.KdvDegisimCalistir = true; });
        // The result is the number of products changed: one at 8 % and two at 18 %.
        QCOMPARE(TKdvDegisimService(s).KdvVeFiyatlariOtomatikGuncelle(), 3);
        // The change went through: the flag is cleared now, not before.
        QVERIFY(!TEczaneParametreleriService(*d.manager).LoadParametre()->KdvDegisimCalistir);
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {sekiz}).toDouble(), 10.0);
        // Going from 8 % to 10 % changes only the rate; the sale price stays as it was.
        QCOMPARE(fiyat(sekiz), 10.80);
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {a}).toDouble(), 20.0);
        // The price without VAT is kept: 118.00 / 1.18 = 100.00, and 100.00 * 1.20 = 120.00.
        QCOMPARE(fiyat(a), 120.00);
        // 59.99 / 1.18 * 1.20 is about 61.0068. QCOMPARE allows only a tiny relative difference,
        // so the stored price must really be rounded to 61.01.
        QCOMPARE(fiyat(b), 61.01);
        // Nothing left at 8 % or 18 %: nothing changes.
        QCOMPARE(TKdvDegisimService(s).KdvVeFiyatlariOtomatikGuncelle(), 0);
    }

    // A medicine's new sale price is also a purchase price of the day, in a
    // row of its own: editing the sale row later leaves that row alone.
    void saleHistoryKeepsThePurchaseCopy()
    {
        const int ilac = d.Urun(QStringLiteral("8660000000011"), QStringLiteral("GEÇMİŞ"), grup,
                                {{"STOK_TIPI", 1}, {"KDV_ORANI", 10}});
        TStokService s(*d.manager);
        TStokFiyatGecmisi g(s);
        TStokFiyatDto yeni;
        yeni.Tarih = QDateTime::currentDateTime();
        yeni.BirimFiyat = 40;
        // The new entry carries no id, so one call adds a row; for this medicine it adds a
        // purchase row beside the sale row.
        g.SatisFiyatiKaydet(s.GetStokById(ilac), yeni);
        QCOMPARE(sayi(ilac, 1), 1);
        QCOMPARE(sayi(ilac, 2), 1);
        const auto gecmis = g.SatisFiyatlari(ilac);
        QCOMPARE(gecmis.size(), size_t(1));

        // A copy that keeps the row's id, which makes the next save an edit. The entry in gecmis
        // stays untouched and its id is used again below.
        TStokFiyatDto duzeltme = *gecmis[0];
        duzeltme.BirimFiyat = 44;
        g.SatisFiyatiKaydet(s.GetStokById(ilac), duzeltme);
        QCOMPARE(sayi(ilac, 1), 1);
        QCOMPARE(sayi(ilac, 2), 1);
        QCOMPARE(fiyat(ilac, 2), 44.0);
        // The purchase price of the day reads 44 too, still with one row of each type: the edit
        // adds no further rows.
        QCOMPARE(fiyat(ilac, 1), 44.0);
        // The edited row must still be a sale row; had the save turned it into a purchase row, the
        // history would have lost it.
        QCOMPARE(d.Value(QStringLiteral("SELECT FIYAT_TIPI FROM STOK_FIYAT WHERE ID = ?"), {gecmis[0]->Id}).toInt(), 2);
    }

    void officialOrZeroRefused()
    {
        const int resmi = d.Urun(QStringLiteral("8660000000021"), QStringLiteral("RESMİ"), grup, {{"IEGM", "T"}});
        const int serbest = d.Urun(QStringLiteral("8660000000022"), QStringLiteral("SERBEST"), grup);
        TStokService s(*d.manager);
        TStokFiyatGecmisi g(s);
        TStokFiyatDto satir;
        satir.Tarih = QDateTime::currentDateTime();
        satir.BirimFiyat = 5;
        // The price of 5 is valid, so it is the official product (IEGM = T) that causes the
        // refusal.
        QVERIFY_THROWS_EXCEPTION(Exception, g.SatisFiyatiKaydet(s.GetStokById(resmi), satir));
        satir.BirimFiyat = 0;
        // Here the product is an ordinary one and only the zero price is at fault.
        QVERIFY_THROWS_EXCEPTION(Exception, g.SatisFiyatiKaydet(s.GetStokById(serbest), satir));
        // Counts can't be negative, so a sum of 0 means each is 0: neither refusal left a sale
        // row, nor a purchase row for the ordinary product.
        QCOMPARE(sayi(resmi, 2) + sayi(serbest, 2) + sayi(serbest, 1), 0);
    }
};

QTEST_GUILESS_MAIN(TestKdvFiyatGecmisi)
#include "tst_kdvfiyatgecmisi.moc"
