// The stock reset and the stock equalise on a real database: the lines each
// product gets (the serials going out with the first), a group reset product
// by product while other groups stay, a failure half-way that leaves every
// product either reset whole or untouched (and the counts and the pharmacy's
// parameters as they were), a sale committed by another workstation while
// the reset waits for the product, and the equalise tool's choice and question.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/StokUrunGrubu.h"
#include "db/VeriDuzeltme.h"
#include "db/connection/ConnectionConfiguration.h"
#include "stock/StokMevcutEsitleService.h"
#include "stock/StokSifirlamaService.h"
#include "tests/harness/RecordingInteraction.h"

#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <thread>

using namespace stockfx;
using kalmora::test::TRecordedInteraction;

namespace {

QString baglantiMetni(const QString &database)
{
    const auto &c = kalmora::test::cluster();
    return TConnectionConfiguration(QStringLiteral("SQL Server"), database,
                                    QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port), QStringLiteral("postgres"),
                                    c.password)
        .GetConnectionString();
}

// One product of the reset's table: its balance, its serials in stock, and
// the lines the reset must write for it ("direction quantity", "+s" when the
// line carries the serials).
struct Durum {
    const char *ad;
    double bakiye;
    int seri;
    QStringList satirlar;
};

const QList<Durum> &durumlar()
{
    static const QList<Durum> list{
        {"balance 5, 3 serials", 5, 3, {"2 3 +s", "2 2"}},
        {"balance 2, 3 serials", 2, 3, {"2 3 +s", "1 1"}},
        {"balance -4, no serial", -4, 0, {"1 4"}},
        {"balance 0, no serial", 0, 0, {}},
        {"balance 0, 2 serials", 0, 2, {"2 2 +s", "1 2"}},
        {"balance equal to its 2 serials", 2, 2, {"2 2 +s"}},
    };
    return list;
}

} // namespace

class TestStokSifirlama : public QObject {
    Q_OBJECT

    // A fresh database per case, with the quick entry's number series.
    struct Db {
        QString name;
        StockDb d;
        int grup = 0;
        int digerGrup = 0;
        int n = 0;

        Db()
        {
            RegisterEntityModel();
            d.Attach(kalmora::test::objectsDatabase(99, &name));
            grup = d.Grup(QStringLiteral("İlaç"));
            digerGrup = d.Grup(QStringLiteral("Kozmetik"), 20, 2);
            d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        }
        ~Db() { d.Close(); }

        // A product of the group named so that the list's order is the creation order.
        int Urun(int aGrup, double bakiye, int seri, const QVariantMap &extra = {})
        {
            ++n;
            const int stok = d.Urun(QStringLiteral("869%1").arg(n, 10, 10, QLatin1Char('0')),
                                    QStringLiteral("ÜRÜN %1").arg(n, 3, 10, QLatin1Char('0')), aGrup, extra);
            const QDateTime dun = QDateTime::currentDateTime().addDays(-1);
            const int fis = d.Fis(sftAlisFaturasi, dun);
            if (bakiye != 0)
                d.Hareket(fis, stok, sftAlisFaturasi, bakiye > 0 ? 1 : 2, std::abs(bakiye), dun);
            for (int i = 0; i < seri; ++i)
                d.Seri(stok, QStringLiteral("S%1-%2").arg(stok).arg(i), smdtStokta, sftAlisFaturasi,
                       kalmora::test::at(2030, 1, 1));
            return stok;
        }
        double Bakiye(int stok)
        {
            return d.Value(QStringLiteral("SELECT COALESCE(SUM(FARK), 0) FROM STOK_HAREKET WHERE STOK_ID = $1 "
                                          "AND GECICI = 'F'"),
                           {stok})
                .toDouble();
        }
        int Stoktaki(int stok)
        {
            return d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = $1 AND SON_DURUMU = 1"), {stok})
                .toInt();
        }
        // The reset's lines of a product as "direction quantity[ +s]", in order.
        QStringList Satirlar(int stok)
        {
            QStringList l;
            for (const QVariantList &r : kalmora::test::rows(
                     d.db,
                     QStringLiteral("SELECT h.HAREKET_TIPI, h.MIKTAR, (SELECT count(*) FROM SERI_MIAD_HAREKET m "
                                    "WHERE m.STOK_HAREKET_ID = h.ID) FROM STOK_HAREKET h WHERE h.STOK_ID = ? "
                                    "AND h.FIS_TIPI = 11 ORDER BY h.ID"),
                     {stok}))
                l << QStringLiteral("%1 %2%3")
                         .arg(r[0].toInt())
                         .arg(r[1].toDouble())
                         .arg(r[2].toInt() > 0 ? QStringLiteral(" +s") : QString());
            return l;
        }
        // A pending count of some user, with a serial row.
        void Sayim(int stok)
        {
            const int id = ++d.nextId;
            d.w->insert(QStringLiteral("STOK_SAYIM"), {{"ID", id}, {"ROW_VERSION", 1}, {"STOK_ID", stok},
                                                       {"MIKTAR", 1}, {"SAYIM_MIKTAR", 1}, {"CREATOR_USER_ID", 5}});
            d.w->insert(QStringLiteral("STOK_SAYIM_SERI_MIAD"),
                        {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"STOK_SAYIM_ID", id}, {"SERI_NO", "X"}});
        }
        int Sayimlar() { return d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")).toInt(); }
        TStokSifirlamaService Servis() { return TStokSifirlamaService(baglantiMetni(name)); }
    };

private Q_SLOTS:
    // Each product gets the lines that bring it to zero; the serials go out
    // with the first; the lines are the day's quick entry's, described,
    // priced with today's sale price and worth nothing.
    void productLines_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < durumlar().size(); ++i)
            QTest::newRow(durumlar()[i].ad) << i;
    }
    void productLines()
    {
        QFETCH(int, i);
        Db t;
        const Durum &durum = durumlar()[i];
        const int stok = t.Urun(t.grup, durum.bakiye, durum.seri);
        const QDateTime simdi = QDateTime::currentDateTime();
        t.d.Fiyat(stok, sfytSatis, simdi.addDays(-10), 8);
        t.d.Fiyat(stok, sfytSatis, simdi.addDays(-1), 12.5);
        t.d.Fiyat(stok, sfytSatis, simdi.addDays(1), 99); // not yet in force
        t.d.Fiyat(stok, sfytAlis, simdi.addSecs(-60), 7);
        // A sale waiting for the cash register moves nothing yet and stays.
        t.d.Hareket(t.d.Fis(sftPerakendeSatis, simdi), stok, sftPerakendeSatis, 2, 1, simdi, true);

        TRecordedInteraction rec;
        // Nothing to reset: told so, and nothing is asked.
        QCOMPARE(t.Servis().Calistir({t.grup}, {}), !durum.satirlar.isEmpty());
        if (durum.satirlar.isEmpty())
            QCOMPARE(rec.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Sıfırlanacak ürün bulunamadı.")});
        QCOMPARE(t.Satirlar(stok), durum.satirlar);
        QCOMPARE(t.Bakiye(stok), 0.0);
        QCOMPARE(t.Stoktaki(stok), 0);
        QVERIFY(t.d.OzetDogru());
        QCOMPARE(t.d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND GECICI = 'T'"), {stok})
                     .toInt(),
                 1);
        if (durum.satirlar.isEmpty())
            return;
        const auto satirlar = kalmora::test::rows(
            t.d.db, QStringLiteral("SELECT DISTINCT h.ACIKLAMA, h.FIYAT, h.BRUT_FIYAT, h.INDIRIMLI_FIYAT, h.TUTAR, "
                                   "h.KDV_ORANI, h.MAL_FAZLASI, f.FIS_TIPI, f.TARIH::date = current_date "
                                   "FROM STOK_HAREKET h JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                                   "JOIN HIZLI_STOK_GIRISI g ON g.STOK_FIS_ID = f.ID "
                                   "WHERE h.STOK_ID = ? AND h.FIS_TIPI = 11"),
            {stok});
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar[0], (QVariantList{QStringLiteral("Stok Sıfırlama"), 12.5, 12.5, 12.5, 0.0, 10.0, 0.0, 11, true}));
        // Every serial that was in stock went out on the reset's line, by the quick entry.
        QCOMPARE(t.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = $1 AND SON_DURUMU = 2 "
                                          "AND SON_HAREKET_BOLUMU = 11"),
                           {stok})
                     .toInt(),
                 durum.seri);
    }

    // A group reset: each product of the group goes to zero, the other
    // group's product keeps everything, the pending counts go, the user is
    // asked twice and told at the end.
    void groupReset()
    {
        Db t;
        QList<int> grupUrunleri;
        for (const Durum &durum : durumlar())
            grupUrunleri << t.Urun(t.grup, durum.bakiye, durum.seri);
        const int diger = t.Urun(t.digerGrup, 7, 2);
        t.Sayim(diger);

        TRecordedInteraction rec;
        QVERIFY(t.Servis().Calistir({t.grup}, {}));
        for (int stok : std::as_const(grupUrunleri)) {
            QCOMPARE(t.Bakiye(stok), 0.0);
            QCOMPARE(t.Stoktaki(stok), 0);
        }
        QCOMPARE(t.Bakiye(diger), 7.0);
        QCOMPARE(t.Stoktaki(diger), 2);
        QVERIFY(t.Satirlar(diger).isEmpty());
        QCOMPARE(t.Sayimlar(), 0);
        QCOMPARE(t.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD")).toInt(), 0);
        QCOMPARE(t.d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 11")).toInt(), 1);
        QCOMPARE(rec.Record->Texts(QStringLiteral("question")).size(), 2);
        QVERIFY(rec.Record->Texts(QStringLiteral("question")).last().startsWith(QStringLiteral("Onay|İyi düşündünüz mü?")));
        QCOMPARE(rec.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Bilgi|İşlem tamamlandı.")});
    }

    // Which products a run takes: the ticked groups, or the ticked
    // prescription classes, or all when nothing is ticked.
    void choice_data()
    {
        QTest::addColumn<bool>("grupla");
        QTest::addColumn<bool>("sinifla");
        QTest::addColumn<QList<bool>>("sifirlanan"); // group product of class 1, of class 2, other group's of class 2
        QTest::newRow("by group") << true << false << QList<bool>{true, true, false};
        QTest::newRow("by prescription class") << false << true << QList<bool>{false, true, true};
        QTest::newRow("nothing ticked: all") << false << false << QList<bool>{true, true, true};
    }
    void choice()
    {
        QFETCH(bool, grupla);
        QFETCH(bool, sinifla);
        QFETCH(QList<bool>, sifirlanan);
        Db t;
        const QList<int> urunler{t.Urun(t.grup, 3, 0, {{"RECETE_TIPI", 1}}), t.Urun(t.grup, 3, 1, {{"RECETE_TIPI", 2}}),
                                 t.Urun(t.digerGrup, 3, 1, {{"RECETE_TIPI", 2}})};
        TRecordedInteraction rec;
        t.Servis().Calistir(grupla ? QList<int>{t.grup} : QList<int>{}, sinifla ? QList<int>{2} : QList<int>{});
        for (int i = 0; i < urunler.size(); ++i)
            QCOMPARE(t.Bakiye(urunler[i]) == 0.0, sifirlanan[i]);
    }

    // Either answer No stops the tool before anything is written.
    void declined_data()
    {
        QTest::addColumn<QList<int>>("cevaplar");
        QTest::newRow("first question") << QList<int>{mrNo};
        QTest::newRow("second question") << QList<int>{mrYes, mrNo};
    }
    void declined()
    {
        QFETCH(QList<int>, cevaplar);
        Db t;
        const int stok = t.Urun(t.grup, 4, 1);
        t.Sayim(stok);
        TRecordedInteraction rec;
        rec.Record->Answers.assign(cevaplar.cbegin(), cevaplar.cend());
        QVERIFY(!t.Servis().Calistir({}, {}));
        QCOMPARE(t.Bakiye(stok), 4.0);
        QCOMPARE(t.d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 11")).toInt(), 0);
        QCOMPARE(t.Sayimlar(), 1);
        QVERIFY(rec.Record->Texts(QStringLiteral("message")).isEmpty());
    }

    // A failure on the second line of a product: the products before it
    // are reset whole, that product and the ones after it are untouched,
    // the counts stay, nothing says the work is done, and the pharmacy's
    // near-expiry parameter was never switched off.
    void failureHalfWay()
    {
        Db t;
        auto parametreler = std::make_unique<TEczaneParametreleri>();
        parametreler->YakinMiadliSeriVarmi = true;
        TEczaneParametreleriService(*t.d.manager).SaveParametre(*parametreler);

        const int once = t.Urun(t.grup, 5, 2);
        const int bozuk = t.Urun(t.grup, 1, 3); // serials out, then an incoming line of 2 fails
        const int sonra = t.Urun(t.grup, 6, 1);
        t.Sayim(once);
        t.d.Exec(QStringLiteral("CREATE FUNCTION test_hata() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN RAISE EXCEPTION 'deneme arızası'; END $$"));
        t.d.Exec(QStringLiteral("CREATE TRIGGER test_hata BEFORE INSERT ON STOK_HAREKET FOR EACH ROW "
                                "WHEN (NEW.STOK_ID = %1 AND NEW.HAREKET_TIPI = 1) EXECUTE FUNCTION test_hata()")
                     .arg(bozuk));

        TRecordedInteraction rec;
        QVERIFY_THROWS_EXCEPTION(std::exception, t.Servis().Calistir({t.grup}, {}));
        QCOMPARE(t.Bakiye(once), 0.0);
        QCOMPARE(t.Stoktaki(once), 0);
        QCOMPARE(t.Bakiye(bozuk), 1.0);
        QCOMPARE(t.Stoktaki(bozuk), 3);
        QVERIFY(t.Satirlar(bozuk).isEmpty());
        QCOMPARE(t.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN SERI_MIAD s "
                                          "ON s.ID = m.SERI_MIAD_ID WHERE s.STOK_ID = $1"),
                           {bozuk})
                     .toInt(),
                 0);
        QCOMPARE(t.Bakiye(sonra), 6.0);
        QCOMPARE(t.Stoktaki(sonra), 1);
        QVERIFY(t.d.OzetDogru());
        QCOMPARE(t.Sayimlar(), 1);
        QVERIFY(!rec.Record->Texts(QStringLiteral("message")).contains(QStringLiteral("Bilgi|İşlem tamamlandı.")));
        QVERIFY(TEczaneParametreleriService(*t.d.manager).LoadParametre()->YakinMiadliSeriVarmi);

        // Mended, the run goes on from where it stopped and the parameter still stands.
        t.d.Exec(QStringLiteral("DROP TRIGGER test_hata ON STOK_HAREKET"));
        QVERIFY(t.Servis().Calistir({t.grup}, {}));
        for (int stok : {once, bozuk, sonra})
            QCOMPARE(t.Bakiye(stok), 0.0);
        QCOMPARE(t.Satirlar(once).size(), 2);
        QVERIFY(TEczaneParametreleriService(*t.d.manager).LoadParametre()->YakinMiadliSeriVarmi);
    }

    // The stop button ends the run after the product at hand: that product
    // is reset whole, the next one is untouched.
    void stoppedBetweenProducts()
    {
        Db t;
        const int a = t.Urun(t.grup, 3, 0), b = t.Urun(t.grup, 4, 1);
        struct TIkincideDurdur : IProgress {
            int Adim = 0;
            void SetCaption(const QString &, const QString &) override {}
            void SetMax(int) override {}
            void Update(int, const QString &) override { ++Adim; }
            bool Aborted() const override { return Adim >= 1; }
        } ilerleme;
        bool durduruldu = false;
        const int sifirlanan = TStokSifirlamaService::Sifirla(*t.d.manager, {t.grup}, {}, QDateTime::currentDateTime(),
                                                              ilerleme, &durduruldu);
        QVERIFY(durduruldu);
        QCOMPARE(sifirlanan, 1);
        QCOMPARE(int(t.Bakiye(a) == 0.0) + int(t.Bakiye(b) == 0.0), 1);
        QVERIFY(t.Bakiye(a) == 3.0 || t.Bakiye(b) == 4.0);
        QVERIFY(t.d.OzetDogru());
    }

    // Another workstation sells one pack while the reset runs: the reset
    // waits for that sale and zeroes what is left, not the balance it listed.
    void saleWhileResetting()
    {
        Db t;
        const int stok = t.Urun(t.grup, 5, 0);
        std::promise<void> acik;
        std::atomic<bool> bekledi{false};
        std::thread satis([&] {
            {
                QSqlDatabase db = kalmora::test::connect(t.name, QStringLiteral("satis"));
                kalmora::test::exec(db, QStringLiteral("BEGIN"));
                kalmora::test::exec(db, QStringLiteral("INSERT INTO STOK_HAREKET (ROW_VERSION, STOK_ID, FIS_TIPI, "
                                                       "HAREKET_TIPI, MIKTAR, GIREN, CIKAN, FARK, GECICI) "
                                                       "VALUES (1, ?, 2, 2, 1, 0, 1, -1, 'F')"),
                                    {stok});
                acik.set_value();
                // Commit once the reset waits for this product. The waits are
                // read on a connection of their own: inside the open
                // transaction the server would show its first snapshot again.
                QSqlDatabase gozcu = kalmora::test::connect(t.name, QStringLiteral("satis_gozcu"));
                for (int i = 0; i < 200 && !bekledi; ++i) {
                    bekledi = kalmora::test::lockWaiters(gozcu) > 0;
                    if (!bekledi)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                kalmora::test::exec(db, QStringLiteral("COMMIT"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("satis_gozcu"));
            QSqlDatabase::removeDatabase(QStringLiteral("satis"));
        });
        acik.get_future().wait();
        TRecordedInteraction rec;
        t.Servis().Calistir({t.grup}, {});
        satis.join();
        QVERIFY(bekledi);
        QCOMPARE(t.Satirlar(stok), QStringList{QStringLiteral("2 4")});
        QCOMPARE(t.Bakiye(stok), 0.0);
    }

    // The equalise tool wants a group and a Yes; then each product of the
    // group gets as many on hand as it has serials.
    void equalise_data()
    {
        QTest::addColumn<bool>("grupVar");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no group") << false << int(mrYes) << false << QStringLiteral("Uyarı|Ürün Grubu Seçmelisiniz.");
        QTest::newRow("declined") << true << int(mrNo) << false << QString();
        QTest::newRow("confirmed") << true << int(mrYes) << true << QStringLiteral("Bilgi|Tamamlandı!");
    }
    void equalise()
    {
        QFETCH(bool, grupVar);
        QFETCH(int, cevap);
        QFETCH(bool, sonuc);
        QFETCH(QString, mesaj);
        Db t;
        const int stok = t.Urun(t.grup, 5, 3);
        const int diger = t.Urun(t.digerGrup, 5, 3);
        QTemporaryDir klasor;
        TVeriDuzeltme arac(baglantiMetni(t.name), klasor.path(), 1);
        TRecordedInteraction rec;
        rec.Record->Answers = {cevap};
        TStokUrunGrubu *grup = grupVar ? t.d.manager->Find<TStokUrunGrubu>(t.grup) : nullptr;
        QCOMPARE(TStokMevcutEsitleService::Esitle(grup, arac), sonuc);
        QCOMPARE(t.Bakiye(stok), sonuc ? 3.0 : 5.0);
        QCOMPARE(t.Bakiye(diger), 5.0);
        QCOMPARE(rec.Record->Texts(QStringLiteral("question")).size(), grupVar ? 1 : 0);
        QCOMPARE(rec.Record->Texts(QStringLiteral("message")), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    }
};

QTEST_GUILESS_MAIN(TestStokSifirlama)
#include "tst_stoksifirlama.moc"
