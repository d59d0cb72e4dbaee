// Bulk product updates: each touches exactly the products asked for; the
// VAT-change list is built without writing, and the confirmed change is
// written in one transaction or not at all.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokService.h"
#include "tests/harness/RecordingInteraction.h"

using namespace stockfx;

// Runs the bulk operations of TStokService against a real test database and checks the outcome
// mostly with plain SQL, so a wrong row shows up even when the service reports success. Before
// each test, init opens the fixture and makes two product groups; cleanup closes it again. A test
// inserts products through the fixture, keeps the returned ids, calls the service and compares
// those ids with what ids() finds. Many checks look at the whole STOK table, so they hold only
// while it contains no products but the test's own.
class TestToplu : public QObject {
    Q_OBJECT
    StockDb d;
    int g1 = 0, g2 = 0;

    // The condition is pasted into the SQL text, so values belong in params behind a "?"
    // placeholder. Sorting by ID lets the result be compared with a list written in creation
    // order, such as {a, c}.
    QList<int> ids(const QString &where, const QVariantList &params = {})
    {
        QList<int> r;
        for (const auto &row : kalmora::test::rows(d.db, QStringLiteral("SELECT ID FROM STOK WHERE ") + where
                                                               + QStringLiteral(" ORDER BY ID"), params))
            r << row[0].toInt();
        return r;
    }

private Q_SLOTS:
    void init()
    {
        d.Open();
        g1 = d.Grup(QStringLiteral("İlaç"), 10);
        g2 = d.Grup(QStringLiteral("Kozmetik"), 20);
    }
    void cleanup() { d.Close(); }

    void groupAndRateUpdatesTouchExactlyTheirProducts()
    {
        // The four products cross group with rate: a is g1 at 8, b is g2 at 8, c is g1 at 18 and e
        // is g2 at 18. An update that picked by the wrong column would therefore return a
        // different pair. Product e is also inactive, which shows that the rate and type updates
        // reach inactive cards and gives SetAllStokActive something to change.
        const int a = d.Urun(QStringLiteral("8691000000001"), QStringLiteral("A"), g1, {{"KDV_ORANI", 8}});
        const int b = d.Urun(QStringLiteral("8691000000002"), QStringLiteral("B"), g2, {{"KDV_ORANI", 8}});
        const int c = d.Urun(QStringLiteral("8691000000003"), QStringLiteral("C"), g1, {{"KDV_ORANI", 18}});
        const int e = d.Urun(QStringLiteral("8691000000004"), QStringLiteral("E"), g2, {{"KDV_ORANI", 18}, {"DURUM", "F"}});
        // The price sits on c, one of the two products whose rate goes from 18 to 20, so it can
        // show that this update leaves prices alone.
        d.Fiyat(c, 2, at(2025, 1, 1), 11.8);
        TStokService s(*d.manager);

        s.SetAllStokKarOraniByUrunGrubu(s.GetUrunGrubuById(g1), 33);
        QCOMPARE(ids(QStringLiteral("KAR_ORANI = 33")), (QList<int>{a, c}));

        TStokDepartman *dep = s.GetAddDepartman(QStringLiteral("Departman 8"), 8);
        // No rate is passed here: the products are picked by the department's own rate of 8, which
        // gives a and b.
        s.SetAllStokDepartman(dep);
        QCOMPARE(ids(QStringLiteral("DEPARTMAN_ID = ?"), {dep->Id()}), (QList<int>{a, b}));

        s.UpdateAllStokKdvOrani(18, 20);
        QCOMPARE(ids(QStringLiteral("KDV_ORANI = 20")), (QList<int>{c, e}));
        QCOMPARE(ids(QStringLiteral("KDV_ORANI = 8")), (QList<int>{a, b}));
        QCOMPARE(d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ?"), {c}).toDouble(), 11.8);

        s.SetAllStokTipiByUrunGrubu(s.GetUrunGrubuById(g2), stIlacDisi);
        // The literal 2 is the stored form of stIlacDisi and has to stay in step with that enum.
        QCOMPARE(ids(QStringLiteral("STOK_TIPI = 2")), (QList<int>{b, e}));
        s.SetAllStokActive();
        QCOMPARE(ids(QStringLiteral("DURUM = 'F'")), QList<int>());
        s.SetAllStokIEGM(true);
        QCOMPARE(ids(QStringLiteral("IEGM = 'T'")).size(), 4);
        // A card open elsewhere cannot save over the change unnoticed.
        QVERIFY(d.Value(QStringLiteral("SELECT min(ROW_VERSION) FROM STOK")).toInt() > 1);
    }

    void colouredPrescriptionByBarcode_data()
    {
        // The enum values travel as int columns, which QTest handles without registering a type;
        // the test casts tip back before the call.
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("receteTipi");
        QTest::newRow("red") << int(rrstipKirmizi) << int(rtKirmiziReceteKapsaminda);
        QTest::newRow("green") << int(rrstipYesil) << int(rtYesilReceteKapsaminda);
        QTest::newRow("antibiotic") << int(rrstipAntibiyotik) << int(rtReceteIleSatisiZorunlu);
    }
    void colouredPrescriptionByBarcode()
    {
        QFETCH(int, tip);
        QFETCH(int, receteTipi);
        // X5 is stored in BARKOD_5 and differs from the product's main barcode, so the service
        // must also search the additional barcode column to find it.
        const int a = d.Urun(QStringLiteral("8691000000011"), QStringLiteral("R"), g1, {{"BARKOD_5", QStringLiteral("X5")}});
        TStokService s(*d.manager);
        s.RenkliIlacYapByBarkod(QStringLiteral("X5"), TRenkliReceteUyariTip(tip));
        QCOMPARE(d.Value(QStringLiteral("SELECT RECETE_TIPI FROM STOK WHERE ID = ?"), {a}).toInt(), receteTipi);
        QCOMPARE(d.Value(QStringLiteral("SELECT RENKLI_RECETE_GIRIS_UYARISI FROM STOK WHERE ID = ?"), {a}).toString(),
                 QStringLiteral("T"));
        s.RenkliIlacYapByBarkod(QStringLiteral("YOK"), rrstipKirmizi); // no product: nothing
        // Takes no product: it clears the warning everywhere, and the type set above must be back
        // at 0.
        s.TumRReceteUyariKaldir();
        QCOMPARE(d.Value(QStringLiteral("SELECT RRECETE_UYARI_TIP FROM STOK WHERE ID = ?"), {a}).toInt(), 0);
    }

    // Building the list writes nothing; the VAT and prices change only when
    // the confirmed list is applied.
    void vatChange()
    {
        // Both products carry the old rate but just a has a price, so the list has to cope with a
        // product without one.
        const int a = d.Urun(QStringLiteral("8691000000021"), QStringLiteral("A"), g1, {{"KDV_ORANI", 18}});
        const int b = d.Urun(QStringLiteral("8691000000022"), QStringLiteral("B"), g1, {{"KDV_ORANI", 18}});
        d.Fiyat(a, 2, at(2025, 1, 1), 11.80);
        TStokService s(*d.manager);
        int calls = 0;
        // A failing QVERIFY leaves the lambda alone: the test is marked as failed, but the service
        // carries on with its work.
        s.SetProcOfServiceProgress([&](int total, int pos) {
            ++calls;
            QVERIFY(pos <= total);
        });
        const auto urunler = s.GetKdvUrunListesi(nullptr, 18);
        QCOMPARE(urunler.size(), size_t(2));

        // With true the net price is kept and the new VAT put on top: 11.80 / 1.18 = 10.00, and
        // 10.00 * 1.20 = 12.00. With false, as in the later call, the price stays at 11.80.
        // Product b has no price and is listed with an old price of 0.
        auto liste = s.GetKdvDegisecekStokListesi(urunler, 20, true);
        QCOMPARE(liste[0]->EskiFiyat, 11.80);
        QCOMPARE(liste[0]->YeniFiyat, 12.00);
        QCOMPARE(liste[1]->EskiFiyat, 0.0);
        QCOMPARE(s.GetKdvDegisecekStokListesi(urunler, 20, false)[0]->YeniFiyat, 11.80);
        // Three list-building calls over two products each leave room for one report per product,
        // 3 * 2 = 6.
        QVERIFY(calls >= 6);
        QCOMPARE(ids(QStringLiteral("KDV_ORANI = 18")), (QList<int>{a, b}));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT")).toInt(), 1);

        s.KdvDegisikliginiUygula(liste, true);
        QCOMPARE(ids(QStringLiteral("KDV_ORANI = 20")), (QList<int>{a, b}));
        QCOMPARE(s.FiyatGetir(s.GetStokById(a), sfytSatis, QDateTime::currentDateTime())->Fiyat(), 12.00);
        // A product that had no price must not gain a price row of 0 from the change.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {b}).toInt(), 0);
    }

    void vatChangeFailsAsAWhole()
    {
        const int a = d.Urun(QStringLiteral("8691000000031"), QStringLiteral("A"), g1, {{"KDV_ORANI", 18}});
        const int b = d.Urun(QStringLiteral("8691000000032"), QStringLiteral("B"), g1, {{"KDV_ORANI", 18}});
        d.Fiyat(a, 2, at(2025, 1, 1), 11.80);
        TStokService s(*d.manager);
        // The list is taken while both products still exist, so it keeps an entry for b after the
        // row is deleted. Product a comes first in it, so anything already written for a must be
        // undone when b fails.
        auto liste = s.GetKdvDegisecekStokListesi(s.GetKdvUrunListesi(nullptr, 18), 20, true);
        // Another workstation removes the second product meanwhile.
        d.Exec(QStringLiteral("DELETE FROM STOK WHERE ID = ?"), {b});
        try {
            s.KdvDegisikliginiUygula(liste, true);
            QFAIL("reported success");
        } catch (const Exception &e) {
            QVERIFY(e.Message().startsWith(QStringLiteral("KDV Değişikliği Kaydedilemedi!")));
        }
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {a}).toDouble(), 18.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {a}).toInt(), 1);
        // Asks the same service that failed, so an object still holding the unsaved rate of 20
        // would be noticed as well as a changed row.
        QCOMPARE(s.GetStokById(a)->KdvOrani(), 18.0);
    }

    void monthlyMinMax()
    {
        const int a = d.Urun(QStringLiteral("8691000000041"), QStringLiteral("A"), g1);
        const int b = d.Urun(QStringLiteral("8691000000042"), QStringLiteral("B"), g1);
        const int c = d.Urun(QStringLiteral("8691000000043"), QStringLiteral("C"), g2);
        // The two movements are two hours apart but on different calendar days, 23:00 on the 3rd
        // and 01:00 on the 4th, so the filter has to cut exactly at midnight.
        d.Hareket(d.Fis(2, at(2025, 9, 3, 23)), a, 2, 2, 1, at(2025, 9, 3, 23), true);
        d.Hareket(d.Fis(2, at(2025, 9, 4, 1)), b, 2, 2, 1, at(2025, 9, 4, 1));
        TStokService s(*d.manager);
        std::array<double, 12> mn{}, mx{};
        // Index 0 belongs to month 01. Every month gets its own value, so MINIMUM_03 = 3 and
        // MAXIMUM_12 = 120 would both miss if the columns were shifted by one.
        for (int i = 0; i < 12; ++i) {
            mn[i] = i + 1;
            mx[i] = 10 * (i + 1);
        }
        // Only the products that moved on that day (a temporary line too).
        kalmora::test::TRecordedInteraction kayit;
        QCOMPARE(s.UpdateMinMaxDeger(s.GetUrunGrubuById(g1), nullptr, at(2025, 9, 3), mn, mx), 1);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("|1 Adet Ürünün Minimum ve Maksimum Değerler Düzenlendi!")});
        QCOMPARE(ids(QStringLiteral("MINIMUM_03 = 3 AND MAXIMUM_12 = 120")), QList<int>{a});
        // Without group and with an invalid date no filter is left: c, which never moved, is
        // updated too.
        QCOMPARE(s.UpdateMinMaxDeger(nullptr, nullptr, QDateTime(), mn, mx), 3);
        QCOMPARE(ids(QStringLiteral("MINIMUM_01 = 1")), (QList<int>{a, b, c}));
        QCOMPARE(TStokService::MinMaxSonucMesaji(3), QStringLiteral("3 Adet Ürünün Minimum ve Maksimum Değerler Düzenlendi!"));
    }

    void resetList()
    {
        // The names run against the creation order, so b in the first row proves sorting by name
        // and not by id.
        const int a = d.Urun(QStringLiteral("8691000000051"), QStringLiteral("B ÜRÜN"), g1);
        const int b = d.Urun(QStringLiteral("8691000000052"), QStringLiteral("A ÜRÜN"), g2, {{"RECETE_TIPI", 2}});
        d.Hareket(d.Fis(1, at(2025, 1, 1)), a, 1, 1, 3, at(2025, 1, 1));
        d.Seri(a, QStringLiteral("S1"), 1, 1, at(2027, 1, 1));
        TStokService s(*d.manager);
        auto rows = s.StokSifirlama_GetStokList({}, {});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].Value(QStringLiteral("ID")).toInt(), b);
        QCOMPARE(rows[1].Value(QStringLiteral("BAKIYE")).toDouble(), 3.0);
        QCOMPARE(rows[1].Value(QStringLiteral("SERIBAKIYE")).toInt(), 1);
        // The first list filters by group and the second by prescription type; an empty list does
        // not filter. Both must match: g1 alone leaves a, while both groups with type 2 leave b.
        QCOMPARE(s.StokSifirlama_GetStokList({g1}, {}).size(), 1);
        QCOMPARE(s.StokSifirlama_GetStokList({g1, g2}, {2}).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestToplu)
#include "tst_toplu.moc"
