// Purchase orders: the six automatic rules on a small fixture of their worked
// results, the work list and its rebuild (asked first, all or nothing), the
// placed orders and their pending quantities, and the confirmation of the
// list as an order in one transaction.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Cari.h"
#include "data/Siparis.h"
#include "data/SiparisHareket.h"
#include "data/Stok.h"
#include "data/TempSiparis.h"
#include "stock/SiparisHareketService.h"
#include "stock/SiparisService.h"
#include "stock/StokKartBirlestirme.h"
#include "stock/TempSiparisService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"

#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"


using namespace stockfx;

class TestSiparis : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int depo = 0;
    int n = 0;

    static QDateTime gunOnce(int gun) { return QDateTime(QDate::currentDate().addDays(-gun), QTime(10, 0)); }
    static QString ay() { return QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')); }

    int grup() { return d.Grup(QStringLiteral("SİPARİŞ GRUBU %1").arg(++n)); }
    // A product whose minimum and maximum are given for this month only;
    // every other month holds levels that would order much more.
    int urun(int aGrup, const QString &adi, double minimum = 0, double maksimum = 0, const QVariantMap &extra = {})
    {
        QVariantMap row = extra;
        for (int m = 1; m <= 12; ++m) {
            const QString ek = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            row.insert(QStringLiteral("MINIMUM_") + ek, ek == ay() ? minimum : 99.0);
            row.insert(QStringLiteral("MAXIMUM_") + ek, ek == ay() ? maksimum : 999.0);
        }
        return d.Urun(QStringLiteral("8690%1").arg(++n, 9, 10, QLatin1Char('0')), adi, aGrup, row);
    }
    // A movement of the quantity: positive in (purchase), negative out (retail sale).
    void hareket(int stok, double miktar, const QDateTime &t, bool gecici = false)
    {
        if (miktar > 0)
            d.Hareket(d.Fis(1, t), stok, 1, 1, miktar, t, gecici);
        else if (miktar < 0)
            d.Hareket(d.Fis(2, t), stok, 2, 2, -miktar, t, gecici);
    }
    int cari(const QString &unvan)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("D%1").arg(id)},
                                                 {"DURUM", "T"}});
        d.w->insert(QStringLiteral("CARI"), {{"CARI_ID", id}, {"HESAP_UNVANI", unvan}, {"HESAP_TIPI", 1}});
        return id;
    }
    // A line of an earlier order: pending for the product.
    void bekleyen(int stok, double verilen, double malFazlasi = 0)
    {
        const int siparis = ++d.nextId;
        d.w->insert(QStringLiteral("SIPARIS"), {{"ID", siparis}, {"ROW_VERSION", 1}, {"CARI_CARI_ID", depo},
                                                {"TARIH", gunOnce(20)}});
        d.w->insert(QStringLiteral("SIPARIS_HAREKET"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"SIPARIS_ID", siparis},
                                                        {"STOK_ID", stok}, {"VERILEN", verilen},
                                                        {"MAL_FAZLASI", malFazlasi}, {"FIYAT", 10}});
    }
    int listeSatiri(int stok, double hesaplanan, double verilen, double malFazlasi = 0, double fiyat = 10,
                    double bekleyenAdet = 0)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("TEMP_SIPARIS"), {{"ID", id}, {"ROW_VERSION", 1}, {"STOK_ID", stok},
                                                     {"HESAPLANAN", hesaplanan}, {"VERILEN", verilen},
                                                     {"MAL_FAZLASI", malFazlasi}, {"FIYAT", fiyat},
                                                     {"BEKLEYEN", bekleyenAdet}, {"ECZACI_KARI", 4}});
        return id;
    }
    // The work list as "product:calculated/ordered/free/pending@price", by id.
    QString liste()
    {
        return d.Value(QStringLiteral("SELECT coalesce(string_agg(STOK_ID || ':' || HESAPLANAN || '/' || VERILEN || '/' "
                                      "|| MAL_FAZLASI || '/' || BEKLEYEN || '@' || FIYAT, ' ' ORDER BY ID), '') "
                                      "FROM TEMP_SIPARIS"))
            .toString();
    }
    // The lines of the account's orders as "order#:product:ordered+free@price/vat/margin".
    QString siparisler(int aCari)
    {
        return d.Value(QStringLiteral("SELECT coalesce(string_agg(dense || ':' || STOK_ID || ':' || VERILEN || '+' || "
                                      "MAL_FAZLASI || '@' || FIYAT || '/' || KDV || '/' || ECZACI_KARI, ' ' ORDER BY "
                                      "dense, STOK_ID), '') FROM (SELECT dense_rank() OVER (ORDER BY s.ID) AS dense, "
                                      "h.* FROM SIPARIS s LEFT JOIN SIPARIS_HAREKET h ON h.SIPARIS_ID = s.ID "
                                      "WHERE s.CARI_CARI_ID = ?) x"),
                       {aCari})
            .toString();
    }
    int siparisSayisi(int aCari)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM SIPARIS WHERE CARI_CARI_ID = ?"), {aCari}).toInt();
    }
    TCari *cariNesnesi(int id) { return d.manager->Find<TCari>(id); }
    TStok *stokNesnesi(int id) { return d.manager->Find<TStok>(id); }
    // Fails every insert of a row of the product into the table.
    void arizaEkle(const QString &tablo, int stok)
    {
        d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION tst_siparis_ariza() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN IF NEW.STOK_ID = %1 THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$")
                   .arg(stok));
        d.Exec(QStringLiteral("CREATE TRIGGER TRG_TST_SIPARIS_ARIZA BEFORE INSERT ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION tst_siparis_ariza()")
                   .arg(tablo));
    }
    void arizayiKaldir(const QString &tablo)
    {
        d.Exec(QStringLiteral("DROP TRIGGER IF EXISTS TRG_TST_SIPARIS_ARIZA ON %1").arg(tablo));
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        depo = cari(QStringLiteral("ESKİ SİPARİŞLER DEPOSU"));
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }
    void init() { d.Exec(QStringLiteral("DELETE FROM TEMP_SIPARIS")); }

    // Each row: one product of a group of its own, its quantity on hand made
    // by a movement `girisGunOnce` days ago (together with what went out in
    // the period), this month's levels, pending orders and the period (days
    // before today; -1 is an empty date).
    void kurallar_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<double>("bakiye");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maksimum");
        QTest::addColumn<int>("girisGunOnce");
        QTest::addColumn<double>("cikan");
        QTest::addColumn<int>("cikisGunOnce");
        QTest::addColumn<bool>("cikanGecici");
        QTest::addColumn<double>("bekleyenAdet");
        QTest::addColumn<int>("basGunOnce");
        QTest::addColumn<int>("bitGunOnce");
        QTest::addColumn<int>("gun");
        QTest::addColumn<double>("hesaplanan"); // 0: no row

        auto row = [](const char *name, int tip, double bakiye, double mn, double mx, int giris, double cikan, int cikis,
                      bool gecici, double bek, int bas, int bit, int gun, double hesaplanan) {
            QTest::newRow(name) << tip << bakiye << mn << mx << giris << cikan << cikis << gecici << bek << bas << bit
                                << gun << hesaplanan;
        };
        // Out of stock: |B| + 1 for products that moved in the period.
        row("1 balance -2, moved, 1 pending", 1, -2, 0, 0, 5, 0, 0, false, 1, 30, 0, 30, 2);
        row("1 sold out in the period", 1, 0, 0, 0, 5, 2, 3, false, 0, 30, 0, 30, 1);
        row("1 moved only before the period", 1, -2, 0, 0, 60, 0, 0, false, 0, 30, 0, 30, 0);
        row("1 in stock", 1, 3, 0, 0, 5, 0, 0, false, 0, 30, 0, 30, 0);
        row("1 empty dates: any movement", 1, -1, 0, 0, 500, 0, 0, false, 0, -1, -1, 30, 2);
        // Average: the period's outgoing quantity per day times the days to cover, minus B.
        row("2 60 out in 30 days, balance 20", 2, 20, 0, 0, 100, 60, 10, false, 0, 30, 0, 30, 40);
        row("2 nothing out", 2, 20, 0, 0, 100, 0, 0, false, 0, 30, 0, 30, 0);
        row("2 start and end on one day", 2, 0, 0, 0, 10, 3, 5, false, 0, 5, 5, 2, 6);
        row("2 half rounds to even (2.5)", 2, 0, 0, 0, 10, 5, 1, false, 0, 2, 0, 1, 2);
        row("2 half rounds to even (3.5)", 2, 0, 0, 0, 10, 7, 1, false, 0, 2, 0, 1, 4);
        row("2 out before the period", 2, 0, 0, 0, 100, 10, 40, false, 0, 30, 0, 30, 0);
        row("2 temporary sale not counted", 2, 0, 0, 0, 100, 10, 5, true, 0, 30, 0, 30, 0);
        row("2 empty dates: days from the first movement", 2, 0, 0, 0, 40, 20, 10, false, 0, -1, -1, 20, 10);
        // Levels of the current month.
        row("3 min 0, balance -1", 3, -1, 0, 0, 5, 0, 0, false, 0, 30, 0, 30, 1);
        row("3 at the minimum", 3, 5, 5, 20, 5, 0, 0, false, 0, 30, 0, 30, 0);
        row("4 min 0, balance -1", 4, -1, 0, 0, 5, 0, 0, false, 0, 30, 0, 30, 0);
        row("4 below the minimum", 4, 2, 5, 20, 5, 0, 0, false, 0, 30, 0, 30, 3);
        row("5 up to the maximum", 5, 4, 0, 10, 5, 0, 0, false, 0, 30, 0, 30, 6);
        row("5 no maximum", 5, -3, 0, 0, 5, 0, 0, false, 0, 30, 0, 30, 0);
        row("5 pending covers it", 5, 4, 0, 10, 5, 0, 0, false, 6, 30, 0, 30, 0);
        row("5 pending covers part", 5, 4, 0, 10, 5, 0, 0, false, 2.5, 30, 0, 30, 3.5);
        row("6 min 5, max 20, balance 4", 6, 4, 5, 20, 5, 0, 0, false, 0, 30, 0, 30, 16);
        row("6 min 5, max 20, balance 5", 6, 5, 5, 20, 5, 0, 0, false, 0, 30, 0, 30, 0);
        row("0 no rule", 0, -5, 10, 20, 5, 0, 0, false, 0, 30, 0, 30, 0);
    }
    void kurallar()
    {
        QFETCH(int, tip);
        QFETCH(double, bakiye);
        QFETCH(double, minimum);
        QFETCH(double, maksimum);
        QFETCH(int, girisGunOnce);
        QFETCH(double, cikan);
        QFETCH(int, cikisGunOnce);
        QFETCH(bool, cikanGecici);
        QFETCH(double, bekleyenAdet);
        QFETCH(int, basGunOnce);
        QFETCH(int, bitGunOnce);
        QFETCH(int, gun);
        QFETCH(double, hesaplanan);

        const int g = grup();
        const int stok = urun(g, QStringLiteral("KURAL ÜRÜNÜ"), minimum, maksimum);
        hareket(stok, bakiye + (cikanGecici ? 0 : cikan), gunOnce(girisGunOnce));
        if (cikan > 0)
            hareket(stok, -cikan, gunOnce(cikisGunOnce), cikanGecici);
        if (bekleyenAdet > 0)
            bekleyen(stok, bekleyenAdet);
        TTempSiparisService service(*d.manager);
        QCOMPARE(service.StokService().GetBakiye(stok), bakiye);

        const QDateTime bas = basGunOnce < 0 ? QDateTime() : QDateTime(gunOnce(basGunOnce).date(), QTime(0, 0));
        const QDateTime bit = bitGunOnce < 0 ? QDateTime() : QDateTime(gunOnce(bitGunOnce).date(), QTime(23, 59, 59));
        service.SiparisHazirla(TOtomatikSiparisHazirlamaTipi(tip), g, 0, bas, bit, gun);
        const QString beklenen = hesaplanan > 0 ? QStringLiteral("%1:%2/0/0/%3@0").arg(stok).arg(hesaplanan).arg(bekleyenAdet)
                                                : QString();
        QCOMPARE(liste(), beklenen);
    }

    // The group and manufacturer filters, the order of the product names,
    // today's sale price, the progress, and rows like those AddSiparis makes.
    void hazirlamaSecimVeSatirlar()
    {
        const int g = grup();
        const int firma = ++d.nextId, digerFirma = ++d.nextId;
        for (int f : {firma, digerFirma})
            d.w->insert(QStringLiteral("GRUP"), {{"ID", f}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "S_FRM"},
                                                 {"KOD", QStringLiteral("F%1").arg(f)}, {"ACIKLAMA", "FİRMA"}});
        const int zeta = urun(g, QStringLiteral("ZETA"), 0, 5, {{"FIRMA_ID", firma}});
        const int alfa = urun(g, QStringLiteral("ALFA"), 0, 5, {{"FIRMA_ID", firma}});
        const int cevher = urun(g, QStringLiteral("ÇEVHER"), 0, 5, {{"FIRMA_ID", firma}});
        urun(g, QStringLiteral("BAŞKA FİRMA"), 0, 5, {{"FIRMA_ID", digerFirma}});
        urun(grup(), QStringLiteral("BAŞKA GRUP"), 0, 5, {{"FIRMA_ID", firma}});
        d.Fiyat(zeta, 2, gunOnce(10), 10);
        d.Fiyat(zeta, 2, QDateTime(QDate::currentDate(), QTime(23, 0)), 12.5);
        d.Fiyat(zeta, 2, gunOnce(-1), 99);  // tomorrow's price is not yet in force
        d.Fiyat(alfa, 1, gunOnce(3), 7);    // a purchase price only

        TTempSiparisService service(*d.manager);
        QList<QPair<int, int>> ilerleme;
        service.SetProcOfServiceProgress([&](int toplam, int konum) { ilerleme << qMakePair(toplam, konum); });
        service.SiparisHazirla(shtCompleteMaximum, g, firma, gunOnce(30), gunOnce(0), 30);
        // Turkish order: Ç after C, so ALFA, ÇEVHER, ZETA.
        QCOMPARE(liste(), QStringLiteral("%1:5/0/0/0@0 %2:5/0/0/0@0 %3:5/0/0/0@12.5").arg(alfa).arg(cevher).arg(zeta));
        QCOMPARE(ilerleme, (QList<QPair<int, int>>{{3, 1}, {3, 2}, {3, 3}}));

        // The same row through AddSiparis: the columns that neither the
        // quantities nor the writer's audit stamps set are the same.
        const QString sutunlar = QStringLiteral(
            "SELECT ROW_VERSION || '|' || TARIH || '|' || FIYAT || '|' || VERILEN || '|' || MAL_FAZLASI || '|' || "
            "ECZACI_KARI FROM TEMP_SIPARIS WHERE ID = ?");
        const int otomatik = d.Value(QStringLiteral("SELECT ID FROM TEMP_SIPARIS WHERE STOK_ID = ?"), {zeta}).toInt();
        const QString otomatikSatir = d.Value(sutunlar, {otomatik}).toString();
        d.Exec(QStringLiteral("DELETE FROM TEMP_SIPARIS WHERE ID = %1").arg(otomatik));
        TTempSiparis *elle = service.AddSiparis(stokNesnesi(zeta), 5, 0, 0, 0);
        QCOMPARE(d.Value(sutunlar, {elle->Id()}).toString(), otomatikSatir);
        QVERIFY(elle->Id() > otomatik);
    }

    // The work list is shared: a rebuild asks before it empties a list with
    // rows; declined, the list stays. An empty list is not asked about.
    void hazirlamaSormadanSilmez()
    {
        const int g = grup();
        const int stok = urun(g, QStringLiteral("SORULAN"), 0, 8);
        const int elle = urun(g, QStringLiteral("ELLE EKLENEN"));
        listeSatiri(elle, 3, 2);
        const QString once = liste();

        kalmora::test::TRecordedInteraction kayit;
        kayit.Record->Answers.push_back(mrNo);
        TTempSiparisService service(*d.manager);
        QVERIFY_THROWS_EXCEPTION(EAbort, service.SiparisHazirla(shtCompleteMaximum, g, 0, {}, {}, 30));
        QCOMPARE(liste(), once);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Tüm sipariş kayıtları silinecektir!\r\rDevam etmek istiyor musunuz?")});

        kayit.Record->Answers.push_back(mrYes);
        service.SiparisHazirla(shtCompleteMaximum, g, 0, {}, {}, 30);
        QCOMPARE(liste(), QStringLiteral("%1:8/0/0/0@0").arg(stok));

        d.Exec(QStringLiteral("DELETE FROM TEMP_SIPARIS"));
        kayit.Record->Entries.clear();
        service.SiparisHazirla(shtCompleteMaximum, g, 0, {}, {}, 30);
        QVERIFY(kayit.Record->Texts(QStringLiteral("question")).isEmpty());
        QCOMPARE(liste(), QStringLiteral("%1:8/0/0/0@0").arg(stok));
    }

    // A rebuild that fails while writing leaves the old list whole.
    void hazirlamaYaHepYaHic()
    {
        const int g = grup();
        const int a = urun(g, QStringLiteral("A ÜRÜNÜ"), 0, 4);
        const int b = urun(g, QStringLiteral("B ÜRÜNÜ"), 0, 4);
        listeSatiri(a, 1, 1);
        const QString once = liste();
        arizaEkle(QStringLiteral("TEMP_SIPARIS"), b);
        TTempSiparisService service(*d.manager);
        QVERIFY_THROWS_EXCEPTION(std::exception, service.SiparisHazirla(shtCompleteMaximum, g, 0, {}, {}, 30));
        arizayiKaldir(QStringLiteral("TEMP_SIPARIS"));
        QCOMPARE(liste(), once);
        service.SiparisHazirla(shtCompleteMaximum, g, 0, {}, {}, 30);
        QCOMPARE(liste(), QStringLiteral("%1:4/0/0/0@0 %2:4/0/0/0@0").arg(a).arg(b));
    }

    // Sales of a period: retail and prescription sales, temporary ones too,
    // whole days; an empty date leaves that side open.
    void satisToplami_data()
    {
        QTest::addColumn<int>("basGunOnce");
        QTest::addColumn<int>("bitGunOnce");
        QTest::addColumn<double>("toplam");
        QTest::newRow("every sale") << -1 << -1 << 1111.0;
        QTest::newRow("from 10 days ago") << 10 << -1 << 111.0;
        QTest::newRow("up to 10 days ago") << -1 << 10 << 1010.0;
        QTest::newRow("one whole day") << 10 << 10 << 10.0;
        QTest::newRow("today") << 0 << 0 << 100.0;
    }
    void satisToplami()
    {
        QFETCH(int, basGunOnce);
        QFETCH(int, bitGunOnce);
        QFETCH(double, toplam);
        static int stok = 0;
        if (!stok) {
            stok = urun(grup(), QStringLiteral("SATILAN"));
            const QDateTime uzak = gunOnce(400), on = gunOnce(10), bugun = QDateTime(QDate::currentDate(), QTime(0, 5));
            d.Hareket(d.Fis(2, uzak), stok, 2, 2, 1000, uzak);
            d.Hareket(d.Fis(3, QDateTime(on.date(), QTime(23, 59))), stok, 3, 2, 10, QDateTime(on.date(), QTime(23, 59)));
            d.Hareket(d.Fis(2, bugun), stok, 2, 2, 100, bugun, true); // waits for the cash register
            d.Hareket(d.Fis(2, gunOnce(5)), stok, 2, 2, 1, gunOnce(5), false, 3); // free goods are not sold
            d.Hareket(d.Fis(1, on), stok, 1, 1, 5000, on);                       // a purchase
            d.Hareket(d.Fis(8, on), stok, 8, 2, 7, on);                          // wastage
        }
        const QDateTime bas = basGunOnce < 0 ? QDateTime() : QDateTime(gunOnce(basGunOnce).date(), QTime(0, 0));
        const QDateTime bit = bitGunOnce < 0 ? QDateTime() : QDateTime(gunOnce(bitGunOnce).date(), QTime(0, 0));
        TTempSiparisService service(*d.manager);
        QCOMPARE(service.GetSatisToplam(stokNesnesi(stok), bas, bit), toplam);
    }

    // One order per account and moment, found again to the millisecond; one
    // line per order and product, overwritten; pending quantities over every
    // order of the product.
    void siparislerVeBekleyenler()
    {
        const int g = grup();
        const int stok = urun(g, QStringLiteral("BEKLEYEN"), 0, 0, {{"KDV_ORANI", 20}});
        const int diger = urun(g, QStringLiteral("DİĞER"));
        const int a = cari(QStringLiteral("A DEPOSU")), b = cari(QStringLiteral("B DEPOSU"));
        TSiparisHareketService service(*d.manager);
        const QDateTime t1(QDate(2026, 3, 4), QTime(10, 20, 30, 125));
        const QDateTime t2 = t1.addMSecs(1);
        TSiparis *s1 = service.AddUpdateSiparis(cariNesnesi(a), t1);
        QCOMPARE(service.AddUpdateSiparis(cariNesnesi(a), t1), s1);
        TSiparis *s2 = service.AddUpdateSiparis(cariNesnesi(a), t2);
        QVERIFY(s2 != s1);
        TSiparis *s3 = service.AddUpdateSiparis(cariNesnesi(b), t1);
        QVERIFY(s3 != s1);
        // A fresh manager finds the stored moment again.
        kalmora::orm::ObjectManager baska(*d.connection);
        TSiparisService siparisService(baska);
        QCOMPARE(siparisService.GetSiparis(baska.Find<TCari>(a), t1)->Id(), s1->Id());
        QCOMPARE(siparisService.GetSiparis(baska.Find<TCari>(a), t1.addMSecs(-1)), nullptr);

        service.AddUpdateSiparisHareket(10, 20, 5, 3, 1, stokNesnesi(stok), s1);
        service.AddUpdateSiparisHareket(11, 20, 6, 4, 0.333, stokNesnesi(stok), s1);
        service.AddUpdateSiparisHareket(9, 20, 6, 2, 0.333, stokNesnesi(stok), s3);
        service.AddUpdateSiparisHareket(9, 10, 0, 8, 0, stokNesnesi(diger), s2);
        QCOMPARE(siparisler(a), QStringLiteral("1:%1:4+0.333@11/20/6 2:%2:8+0@9/10/0").arg(stok).arg(diger));
        QCOMPARE(service.GetBekleyenAdet(stokNesnesi(stok)), 6.67);
        QCOMPARE(service.GetBekleyenAdet(stokNesnesi(urun(g, QStringLiteral("HİÇ SİPARİŞ YOK")))), 0.0);

        QStringList durum;
        for (const auto &r : service.GetSiparisDurumu(stok))
            durum << r.Value(QStringLiteral("HesapUnvani")).toString() + QLatin1Char(' ')
                    + QString::number(r.Value(QStringLiteral("BekleyenAdet")).toDouble()) + QLatin1Char(' ')
                    + QString::number(r.Value(QStringLiteral("Fiyat")).toDouble());
        durum.sort();
        QCOMPARE(durum, (QStringList{QStringLiteral("A DEPOSU 4.333 11"), QStringLiteral("B DEPOSU 2.333 9")}));

        QStringList satirlar;
        for (TSiparisHareket *h : service.GetSiparisHareketList(cariNesnesi(a)))
            satirlar << QString::number(h->Stok()->Id());
        QCOMPARE(satirlar, (QStringList{QString::number(stok), QString::number(diger)}));
    }

    void updateSiparisPendingAdds()
    {
        const int stok = urun(grup(), QStringLiteral("GÜNCELLENEN"));
        const int id = listeSatiri(stok, 9, 1, 0, 10, 2);
        TTempSiparisService service(*d.manager);
        service.UpdateSiparis(service.GetById(id), stokNesnesi(stok), 7, 4, 3, 12.5, 1);
        QCOMPARE(liste(), QStringLiteral("%1:7/4/1/5@12.5").arg(stok));
        QCOMPARE(service.GetByStokId(stok)->Id(), id);
        QCOMPARE(service.GetByStokId(-1), nullptr);
    }

    // The confirmation: rows with an ordered quantity become lines of a new
    // order; a row stays with what is left to order, or goes when nothing is.
    void onaylama_data()
    {
        QTest::addColumn<bool>("secili"); // only the first two rows chosen, second first
        QTest::newRow("every row") << false;
        QTest::newRow("chosen rows") << true;
    }
    void onaylama()
    {
        QFETCH(bool, secili);
        const int g = grup();
        const int kismi = urun(g, QStringLiteral("KISMİ"), 0, 0, {{"KDV_ORANI", 10}});
        const int tam = urun(g, QStringLiteral("TAM"), 0, 0, {{"KDV_ORANI", 20}});
        const int verilmeyen = urun(g, QStringLiteral("VERİLMEYEN"));
        const int ucuncu = urun(g, QStringLiteral("ÜÇÜNCÜ"), 0, 0, {{"KDV_ORANI", 1}});
        const int r1 = listeSatiri(kismi, 10, 6, 1, 15, 2);
        const int r2 = listeSatiri(tam, 5, 5, 0, 8);
        listeSatiri(verilmeyen, 4, 0);
        listeSatiri(ucuncu, 2, 3, 0, 4);
        const int depoId = cari(QStringLiteral("ONAY DEPOSU"));

        TSiparisHareketService service(*d.manager);
        const QList<int> secim = secili ? QList<int>{r2, r1} : QList<int>{};
        const int siparis = service.SiparisiOnayla(cariNesnesi(depoId), gunOnce(0), secim);
        QVERIFY(siparis > 0);
        QCOMPARE(siparisSayisi(depoId), 1);
        QString satirlar = QStringLiteral("1:%1:6+1@15/10/4 1:%2:5+0@8/20/4").arg(kismi).arg(tam);
        QString kalan = QStringLiteral("%1:3/0/0/9@15 %2:4/0/0/0@10").arg(kismi).arg(verilmeyen);
        if (!secili) {
            satirlar += QStringLiteral(" 1:%1:3+0@4/1/4").arg(ucuncu);
        } else {
            kalan += QStringLiteral(" %1:2/3/0/0@4").arg(ucuncu);
        }
        QCOMPARE(siparisler(depoId), satirlar);
        QCOMPARE(liste(), kalan);

        // Each confirmation is an order of its own.
        service.SiparisiOnayla(cariNesnesi(depoId), gunOnce(0).addSecs(1));
        QCOMPARE(siparisSayisi(depoId), 2);
        // Without an account nothing is written.
        QCOMPARE(service.SiparisiOnayla(nullptr, gunOnce(0)), 0);
    }

    // A confirmation that fails half-way writes nothing: no order, no line,
    // the work list as it was. Run again, it orders each row once.
    void onaylamaYaHepYaHic()
    {
        const int g = grup();
        const int a = urun(g, QStringLiteral("İLK")), b = urun(g, QStringLiteral("İKİNCİ"));
        listeSatiri(a, 4, 4);
        listeSatiri(b, 6, 2);
        const int depoId = cari(QStringLiteral("ARIZALI DEPO"));
        const QString once = liste();

        arizaEkle(QStringLiteral("SIPARIS_HAREKET"), b);
        TSiparisHareketService service(*d.manager);
        QVERIFY_THROWS_EXCEPTION(Exception, service.SiparisiOnayla(cariNesnesi(depoId), gunOnce(0)));
        arizayiKaldir(QStringLiteral("SIPARIS_HAREKET"));
        QCOMPARE(siparisSayisi(depoId), 0);
        QCOMPARE(liste(), once);

        service.SiparisiOnayla(cariNesnesi(depoId), gunOnce(0).addSecs(1));
        QCOMPARE(siparisler(depoId), QStringLiteral("1:%1:4+0@10/10/4 1:%2:2+0@10/10/4").arg(a).arg(b));
        QCOMPARE(service.GetBekleyenAdet(stokNesnesi(a)), 4.0);
        QCOMPARE(service.GetBekleyenAdet(stokNesnesi(b)), 2.0);
        QCOMPARE(liste(), QStringLiteral("%1:4/0/0/2@10").arg(b));
    }

    // A row that another workstation changed or removed while this one
    // confirms fails the whole confirmation; nothing of it stays. The other
    // workstation is played by a trigger that writes the row when the order
    // (or the first line) goes in.
    void onaylamaBaskasininDegistirdigi_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<bool>("silindi");
        QTest::addColumn<bool>("secili");
        QTest::newRow("changed after it was read") << "SIPARIS_HAREKET" << false << false;
        QTest::newRow("removed after it was read") << "SIPARIS_HAREKET" << true << false;
        QTest::newRow("chosen row removed") << "SIPARIS" << true << true;
    }
    void onaylamaBaskasininDegistirdigi()
    {
        QFETCH(QString, tablo);
        QFETCH(bool, silindi);
        QFETCH(bool, secili);
        const int g = grup();
        const int a = urun(g, QStringLiteral("BİRİNCİ")), b = urun(g, QStringLiteral("DEĞİŞEN"));
        const int ra = listeSatiri(a, 4, 4);
        const int rb = listeSatiri(b, 6, 2);
        const int depoId = cari(QStringLiteral("YARIŞAN DEPO %1").arg(n));
        const QString yaz = silindi ? QStringLiteral("DELETE FROM TEMP_SIPARIS WHERE ID = %1").arg(rb)
                                    : QStringLiteral("UPDATE TEMP_SIPARIS SET VERILEN = 1, ROW_VERSION = ROW_VERSION + 1 "
                                                     "WHERE ID = %1").arg(rb);
        d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION tst_siparis_ariza() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN IF TG_TABLE_NAME = 'siparis' THEN %2; ELSIF NEW.STOK_ID = %1 THEN %2; END IF; "
                              "RETURN NEW; END $$")
                   .arg(a)
                   .arg(yaz));
        d.Exec(QStringLiteral("CREATE TRIGGER TRG_TST_SIPARIS_ARIZA AFTER INSERT ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION tst_siparis_ariza()")
                   .arg(tablo));
        const QString once = liste();
        TSiparisHareketService service(*d.manager);
        const QList<int> secim = secili ? QList<int>{ra, rb} : QList<int>{};
        QVERIFY_THROWS_EXCEPTION(EEntityChangedByOthers, service.SiparisiOnayla(cariNesnesi(depoId), gunOnce(0), secim));
        arizayiKaldir(tablo);
        QCOMPARE(siparisSayisi(depoId), 0);
        QCOMPARE(liste(), once);
    }

    // The card merge moves the work-list rows; rows the service holds follow.
    void kartBirlesmesiSatirlariTasir()
    {
        const int g = grup();
        const int ana = urun(g, QStringLiteral("ANA KART")), kaynak = urun(g, QStringLiteral("KAYNAK KART"));
        const int satir = listeSatiri(kaynak, 5, 2);
        TTempSiparisService service(*d.manager);
        TTempSiparis *tutulan = service.GetById(satir);
        service.StokTempSiparisHareketleriniDegistir(stokNesnesi(kaynak), stokNesnesi(ana));
        QCOMPARE(tutulan->Stok()->Id(), ana);
        service.UpdateSiparis(tutulan, tutulan->Stok(), 5, 3, 0, 10, 0); // no version conflict
        QCOMPARE(liste(), QStringLiteral("%1:5/3/0/0@10").arg(ana));

        // A target with a row of its own takes the source's quantities: one row per product.
        const int ikinci = urun(g, QStringLiteral("İKİNCİ KAYNAK"));
        listeSatiri(ikinci, 1, 1);
        TStokKartBirlestirme(*d.connection).Birlestir(ana, ikinci, QString(), false);
        QCOMPARE(liste(), QStringLiteral("%1:6/4/0/0@10").arg(ana));
    }

    // The list holds one row per product whoever writes it. Two workstations
    // (two connections) that both found no row of a product and add it: the
    // second gets the first one's row back, and the list holds one row.
    void ikiIstasyonAyniUrun()
    {
        const int g = grup();
        const int stok = urun(g, QStringLiteral("İKİ İSTASYON"));
        StockDb ikinci;
        ikinci.Attach(kalmora::test::connect(shared.name, QStringLiteral("stockfx2")));
        TTempSiparisService birinciListe(*d.manager), ikinciListe(*ikinci.manager);
        QVERIFY(!birinciListe.GetByStokId(stok));
        QVERIFY(!ikinciListe.GetByStokId(stok));
        bool eklendi1 = false, eklendi2 = true;
        TTempSiparis *r1 = birinciListe.AddSiparis(stokNesnesi(stok), 2, 1, 0, 0, &eklendi1);
        TTempSiparis *r2 = ikinciListe.AddSiparis(ikinci.manager->Find<TStok>(stok), 9, 9, 0, 0, &eklendi2);
        QVERIFY(eklendi1);
        QVERIFY(!eklendi2);
        QCOMPARE(r2->Id(), r1->Id());
        QCOMPARE(liste(), QStringLiteral("%1:2/1/0/0@0").arg(stok));
        ikinci.Close();
    }

    // Two rebuilds at once (two connections): the second waits for the
    // first and then replaces its rows, so every product stands once.
    void ikiIstasyonAyniAndaHazirlar()
    {
        const int g = grup();
        QList<int> stoklar;
        for (int i = 0; i < 5; ++i)
            stoklar << urun(g, QStringLiteral("YARIŞ %1").arg(i), 0, 3 + i);
        const QString dbAdi = shared.name;
        // The first rebuild holds its transaction open on its own connection.
        StockDb birinci;
        birinci.Attach(kalmora::test::connect(dbAdi, QStringLiteral("stockfx3")));
        auto islem = birinci.connection->BeginTransaction();
        birinci.Exec(QStringLiteral("LOCK TABLE TEMP_SIPARIS IN SHARE ROW EXCLUSIVE MODE"));
        birinci.Exec(QStringLiteral("DELETE FROM TEMP_SIPARIS"));
        for (int s : stoklar)
            birinci.Exec(QStringLiteral("INSERT INTO TEMP_SIPARIS (ROW_VERSION, STOK_ID, HESAPLANAN, VERILEN, BEKLEYEN, "
                                        "MAL_FAZLASI, ECZACI_KARI, FIYAT, ID) VALUES (1, %1, 1, 0, 0, 0, 0, 0, %2)")
                             .arg(s)
                             .arg(++d.nextId));
        // The second rebuild runs in a thread of its own on another connection.
        const QString hata = kalmora::test::secondWaitsForFirst(
            d.db,
            [&] {
                StockDb ikinci;
                ikinci.Attach(kalmora::test::connect(dbAdi, QStringLiteral("stockfx4")));
                {
                    TTempSiparisService service(*ikinci.manager);
                    // The list the first holds is not committed: nothing to ask.
                    service.SiparisHazirla(shtCompleteMaximum, g, 0, {}, {}, 30);
                }
                ikinci.Close();
            },
            [&] { islem->Commit(); });
        birinci.Close();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM TEMP_SIPARIS")).toInt(), 5);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(DISTINCT STOK_ID) FROM TEMP_SIPARIS")).toInt(), 5);
        QCOMPARE(d.Value(QStringLiteral("SELECT sum(HESAPLANAN) FROM TEMP_SIPARIS")).toInt(), 3 + 4 + 5 + 6 + 7);
    }

    // An older database with a product twice in the list: the start-up
    // script keeps its first row with the larger quantities and adds the index.
    void eskiVeritabanindaCiftSatirlar()
    {
        const int g = grup();
        const int stok = urun(g, QStringLiteral("ÇİFT SATIR"));
        d.Exec(QStringLiteral("DROP INDEX UQ_TEMP_SIPARIS_STOK_ID"));
        const int ilk = listeSatiri(stok, 4, 1);
        listeSatiri(stok, 4, 3, 2);
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QCOMPARE(liste(), QStringLiteral("%1:4/3/2/0@10").arg(stok));
        QCOMPARE(d.Value(QStringLiteral("SELECT ID FROM TEMP_SIPARIS")).toInt(), ilk);
        QVERIFY(!d.Value(QStringLiteral("SELECT to_regclass('UQ_TEMP_SIPARIS_STOK_ID')::text")).isNull());
    }
};

QTEST_GUILESS_MAIN(TestSiparis)
#include "tst_siparis.moc"
