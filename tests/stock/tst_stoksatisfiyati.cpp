// The kept sale price in force (STOK_SATIS_FIYATI): after every kind of
// price write, across a dated price coming into force, with two writers on
// one product, and after its rebuild, the product list, the quick price
// change list and the tracked-medicines list say what the price rows say.

#include "StockFixture.h"

#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/FiyatListItem.h"
#include "stock/FiyatDegistirService.h"
#include "stock/StokSatisFiyatiOzeti.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"

#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"

#include <QHash>

#include <atomic>
#include <thread>

using namespace stockfx;

namespace {

// The product list with every filter at "all".
const char *const kUrunListesi =
    "SELECT l.ID, l.FIYAT FROM dbo.GetStokListesi('F', 0, 0, 0, 0, 0, -1, -1, 0, 0, 'D', '-1', "
    "'', '', '', '', '', '', '', '', '', '', '', '', '', 0, 0) l";

// The tracked medicines, every product with or without movements.
const char *const kTakibiZorunlu =
    "SELECT l.STOK_ID, l.FIYAT FROM dbo.GetTakibiZorunluIlacListesi(1, 1, 2000, 1, 1, 2100, '', '', '', '', 'F', 0, 1, 0) l";

// The price in force at the session's now, written out over the price rows.
const char *const kSimdikiFiyat =
    "SELECT s.ID, coalesce((SELECT round(f.FIYAT::numeric, 2)::double precision FROM STOK_FIYAT f "
    "WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI <= localtimestamp "
    "ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0) FROM STOK s";

// The row in force on the session's calendar day (before the next one starts).
const char *const kGunFiyati =
    "SELECT s.ID, coalesce(p.ID, 0), coalesce(p.FIYAT, 0)::double precision FROM STOK s "
    "LEFT JOIN LATERAL (SELECT f.ID, f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
    "AND f.ISLEM_TARIHI < date_trunc('day', localtimestamp) + interval '1 day' "
    "ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) p ON true";

// The session's clock moved by whole hours: the time zone that shows the
// same instant that many hours later (UTC-12 plus the hours). Every reading
// of "now" in the database (localtimestamp) follows it.
QString saatDilimi(int aSaatIleri)
{
    const int fark = 12 - aSaatIleri; // Etc/GMT+n is n hours behind UTC
    return fark >= 0 ? QStringLiteral("Etc/GMT+%1").arg(fark) : QStringLiteral("Etc/GMT-%1").arg(-fark);
}

} // namespace

class TestStokSatisFiyati : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    int barkod = 0;

    int urun(const QString &aAdi)
    {
        // a prescription-only medicine: the tracked-medicines list has it too
        return d.Urun(QStringLiteral("869100%1").arg(++barkod, 7, 10, QLatin1Char('0')), aAdi, grup,
                      {{"RECETE_TIPI", 2}});
    }
    // A sale price row dated some hours from the session's now.
    int fiyatSaatSonra(int aStok, double aSaat, double aFiyat, int aTip = 2)
    {
        const int id = ++d.nextId;
        d.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                              "VALUES (?, 1, ?, ?, localtimestamp + ?::double precision * interval '1 hour', ?)"),
               {id, aStok, aTip, aSaat, aFiyat});
        return id;
    }
    void saatiIlerlet(int aSaat) { d.Exec(QStringLiteral("SET TIME ZONE '%1'").arg(saatDilimi(aSaat))); }

    static QHash<int, double> fiyatlar(QSqlDatabase &aDb, const char *aSql)
    {
        QHash<int, double> h;
        for (const QVariantList &r : kalmora::test::rows(aDb, QString::fromUtf8(aSql)))
            h.insert(r.at(0).toInt(), r.at(1).toDouble());
        return h;
    }

    // The kept rows tell the truth, and the lists give, for every product,
    // the price the price rows give at the session's now (the product list)
    // and on its calendar day (the quick price change list).
    bool listelerDogru()
    {
        bool dogru = true;
        for (const TStokSatisFiyatiFarki &f : TStokSatisFiyatiOzeti::Farklar(*d.connection)) {
            qWarning() << "kept price differs" << f.StokId << f.OzetFiyatId << f.FiyatId << f.OzetSonraki << f.Sonraki;
            dogru = false;
        }
        const QHash<int, double> beklenen = fiyatlar(d.db, kSimdikiFiyat);
        const QHash<int, double> liste = fiyatlar(d.db, kUrunListesi);
        if (liste.size() != beklenen.size()) {
            qWarning() << "product list has" << liste.size() << "products of" << beklenen.size();
            dogru = false;
        }
        const QHash<int, double> takip = fiyatlar(d.db, kTakibiZorunlu);
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
            if (liste.value(it.key(), -1) != it.value()) {
                qWarning() << "product list price of" << it.key() << liste.value(it.key(), -1) << "not" << it.value();
                dogru = false;
            }
            if (takip.value(it.key(), -1) != it.value()) {
                qWarning() << "tracked-medicines price of" << it.key() << takip.value(it.key(), -1) << "not" << it.value();
                dogru = false;
            }
        }

        const QDateTime simdi = d.Value(QStringLiteral("SELECT localtimestamp")).toDateTime();
        QHash<int, QPair<int, double>> gun;
        for (const QVariantList &r : kalmora::test::rows(d.db, QString::fromUtf8(kGunFiyati)))
            gun.insert(r.at(0).toInt(), {r.at(1).toInt(), r.at(2).toDouble()});
        TStokService s(*d.manager);
        const QList<kalmora::orm::ResultRow> satirlar = s.GetFiyatBrowseList(simdi, nullptr, nullptr, dtipHepsi, mevtHepsi);
        if (satirlar.size() != gun.size()) {
            qWarning() << "quick price list has" << satirlar.size() << "products of" << gun.size();
            dogru = false;
        }
        for (const kalmora::orm::ResultRow &r : satirlar) {
            const int id = r.Value(QStringLiteral("ID")).toInt();
            const QPair<int, double> g = gun.value(id, {-1, -1});
            if (r.Value(QStringLiteral("FIYATID")).toInt() != g.first || r.Value(QStringLiteral("FIYAT")).toDouble() != g.second) {
                qWarning() << "quick price list of" << id << r.Value(QStringLiteral("FIYATID")) << r.Value(QStringLiteral("FIYAT"))
                           << "not" << g.first << g.second;
                dogru = false;
            }
        }
        return dogru;
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("satisfiyati")));
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }
    void cleanup() { d.Exec(QStringLiteral("RESET TIME ZONE")); }

    // The writes the program and its tools make: a row saved, changed and
    // removed through the object manager, several rows in one statement,
    // a price moved to a later date and back, a purchase price made a sale
    // price and back, rows moved to another product (a card merge), all of a
    // product's rows deleted at once.
    void summaryFollowsEveryWrite()
    {
        const int a = urun(QStringLiteral("A ŞURUP"));
        const int b = urun(QStringLiteral("B TABLET"));
        const int c = urun(QStringLiteral("C KREM"));
        auto &m = *d.manager;
        TStokService s(m);
        QVERIFY(listelerDogru());

        TStokFiyat *f = &m.Save(std::make_unique<TStokFiyat>(s.GetStokById(a), sfytSatis,
                                                             QDateTime::currentDateTime().addDays(-10), 10.0));
        QVERIFY(listelerDogru());
        f->SetFiyat(12.345);
        m.Flush();
        QVERIFY(listelerDogru());

        d.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                              "SELECT ?::integer + g, 1, CASE WHEN g % 2 = 0 THEN ?::integer ELSE ?::integer END, 1 + g % 3 % 2, "
                              "localtimestamp - g * interval '1 day', 5 + g FROM generate_series(1, 12) g"),
               {d.nextId, b, c});
        d.nextId += 12;
        QVERIFY(listelerDogru());

        // The row in force of B dated into the future, then back.
        const int enYeni = d.Value(QStringLiteral("SELECT ID FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                                  "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                                   {b})
                               .toInt();
        d.Exec(QStringLiteral("UPDATE STOK_FIYAT SET ISLEM_TARIHI = localtimestamp + interval '3 days' WHERE ID = ?"), {enYeni});
        QVERIFY(listelerDogru());
        d.Exec(QStringLiteral("UPDATE STOK_FIYAT SET ISLEM_TARIHI = localtimestamp - interval '1 hour' WHERE ID = ?"), {enYeni});
        QVERIFY(listelerDogru());

        // Purchase prices of C made sale prices, then one of them back.
        d.Exec(QStringLiteral("UPDATE STOK_FIYAT SET FIYAT_TIPI = 2 WHERE STOK_ID = ? AND FIYAT_TIPI = 1"), {c});
        QVERIFY(listelerDogru());
        d.Exec(QStringLiteral("UPDATE STOK_FIYAT SET FIYAT_TIPI = 1 WHERE ID = (SELECT max(ID) FROM STOK_FIYAT WHERE STOK_ID = ?)"), {c});
        QVERIFY(listelerDogru());

        // B's rows moved onto A.
        d.Exec(QStringLiteral("UPDATE STOK_FIYAT SET STOK_ID = ? WHERE STOK_ID = ?"), {a, b});
        QVERIFY(listelerDogru());
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_SATIS_FIYATI WHERE STOK_ID = ?"), {b}).toInt(), 0);

        m.Remove(f);
        QVERIFY(listelerDogru());
        d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ?"), {c});
        QVERIFY(listelerDogru());
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_SATIS_FIYATI WHERE STOK_ID = ?"), {c}).toInt(), 0);
    }

    // Price rows dated from now (hours), then the clock moved on: the lists
    // must give the price in force at each moment, before and after the
    // kept rows are moved on.
    void datedPriceComesIntoForce_data()
    {
        QTest::addColumn<QList<double>>("saatler"); // each row's date, hours from now
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<int>("ileri");             // hours the clock then moves
        QTest::addColumn<double>("simdi");          // the price now
        QTest::addColumn<double>("sonra");          // the price after the move
        QTest::newRow("in an hour, read three hours later") << QList<double>{-48, 1} << QList<double>{10, 11} << 3 << 10.0 << 11.0;
        QTest::newRow("tomorrow, read within the window") << QList<double>{-48, 20} << QList<double>{10, 11} << 3 << 10.0 << 10.0;
        QTest::newRow("two changes ahead, read between them")
            << QList<double>{-2, 2, 20} << QList<double>{10, 11, 12} << 5 << 10.0 << 11.0;
        QTest::newRow("two changes ahead, read past both")
            << QList<double>{-2, 2, 20} << QList<double>{10, 11, 12} << 24 << 10.0 << 12.0;
        QTest::newRow("only a future price") << QList<double>{4} << QList<double>{9.99} << 6 << 0.0 << 9.99;
        QTest::newRow("a future price, then one dated earlier added")
            << QList<double>{10, 3} << QList<double>{30, 20} << 5 << 0.0 << 20.0;
    }
    void datedPriceComesIntoForce()
    {
        QFETCH(QList<double>, saatler);
        QFETCH(QList<double>, tutarlar);
        QFETCH(int, ileri);
        QFETCH(double, simdi);
        QFETCH(double, sonra);
        const int stok = urun(QStringLiteral("TARİHLİ %1").arg(barkod + 1));
        saatiIlerlet(0);
        for (int i = 0; i < saatler.size(); ++i)
            fiyatSaatSonra(stok, saatler.at(i), tutarlar.at(i));
        const auto listeFiyati = [&] { return fiyatlar(d.db, kUrunListesi).value(stok, -1); };
        QCOMPARE(listeFiyati(), simdi);
        QVERIFY(listelerDogru());

        saatiIlerlet(ileri);
        QCOMPARE(listeFiyati(), sonra);
        QVERIFY(listelerDogru());
        const int yenilenen = TStokSatisFiyatiOzeti::Ilerlet(*d.connection);
        QCOMPARE(yenilenen > 0, simdi != sonra);
        QCOMPARE(listeFiyati(), sonra);
        QVERIFY(listelerDogru());
        QCOMPARE(TStokSatisFiyatiOzeti::Ilerlet(*d.connection), 0);
    }

    // The quick price change lists the price of a calendar day: a price
    // dated later today counts today, one dated tomorrow from tomorrow on.
    void quickPriceListByDay()
    {
        const int stok = urun(QStringLiteral("GÜNLÜK"));
        const QDateTime simdi = d.Value(QStringLiteral("SELECT localtimestamp")).toDateTime();
        const QDate bugun = simdi.date();
        d.Fiyat(stok, 2, QDateTime(bugun.addDays(-5), QTime(9, 0)), 10);
        const int buAksam = d.Fiyat(stok, 2, QDateTime(bugun, QTime(23, 59, 59)), 11);
        const int yarin = d.Fiyat(stok, 2, QDateTime(bugun.addDays(1), QTime(0, 0)), 12);
        TStokService s(*d.manager);
        const auto satir = [&](const QDate &aGun) {
            for (const kalmora::orm::ResultRow &r :
                 s.GetFiyatBrowseList(QDateTime(aGun, QTime(8, 0)), nullptr, nullptr, dtipHepsi, mevtHepsi))
                if (r.Value(QStringLiteral("ID")).toInt() == stok)
                    return QPair<int, double>(r.Value(QStringLiteral("FIYATID")).toInt(), r.Value(QStringLiteral("FIYAT")).toDouble());
            return QPair<int, double>(-1, -1);
        };
        QCOMPARE(satir(bugun), (QPair<int, double>(buAksam, 11)));
        QCOMPARE(satir(bugun.addDays(1)), (QPair<int, double>(yarin, 12)));
        QCOMPARE(satir(bugun.addDays(-1)).second, 10.0);
        QVERIFY(listelerDogru());

        // The quick price change's own list: the row in force with its date
        // (two products whose rows share a date, one without a price).
        const int ikinci = urun(QStringLiteral("GÜNLÜK İKİ"));
        d.Fiyat(ikinci, 2, QDateTime(bugun.addDays(-5), QTime(9, 0)), 7);
        const int fiyatsiz = urun(QStringLiteral("FİYATSIZ"));
        TFiyatDegistirService servis(s);
        QHash<int, TFiyatListItem> liste;
        for (const TFiyatListItem &i : servis.VeritabanindanGetir(nullptr, nullptr, dtipHepsi, mevtHepsi))
            liste.insert(i.Id(), i);
        QVERIFY(liste.contains(stok) && liste.contains(ikinci) && liste.contains(fiyatsiz));
        QCOMPARE(liste.value(stok).Fiyat(), 11.0);
        QCOMPARE(liste.value(stok).IslemTarihi(), QDateTime(bugun, QTime(23, 59, 59)));
        QCOMPARE(liste.value(ikinci).Fiyat(), 7.0);
        QCOMPARE(liste.value(ikinci).IslemTarihi(), QDateTime(bugun.addDays(-5), QTime(9, 0)));
        QCOMPARE(liste.value(fiyatsiz).Fiyat(), 0.0);
        QCOMPARE(liste.value(fiyatsiz).IslemTarihi(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    }

    // Two workstations price the same product at once: the second waits for
    // the first and its kept row then counts the first one's row too.
    void twoWritersOnOneProduct()
    {
        const int stok = urun(QStringLiteral("İKİ YAZAN"));
        d.Fiyat(stok, 2, at(2024, 1, 1), 10);
        StockDb birinci;
        birinci.Attach(kalmora::test::connect(shared.name, QStringLiteral("satisfiyati1")));
        auto islem = birinci.connection->BeginTransaction();
        const int yeni = ++d.nextId;
        birinci.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                    "VALUES (?, 1, ?, 2, ?, 20)"),
                     {yeni, stok, at(2025, 1, 1)});
        std::atomic<bool> bitti = false;
        QString hata;
        const int eski = ++d.nextId;
        std::thread ikinciIs([&] {
            try {
                StockDb ikinci;
                ikinci.Attach(kalmora::test::connect(shared.name, QStringLiteral("satisfiyati2")));
                // An older row: the first one's row stays the one in force.
                ikinci.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                           "VALUES (?, 1, ?, 2, ?, 5)"),
                            {eski, stok, at(2023, 1, 1)});
                ikinci.Close();
            } catch (const std::exception &e) {
                hata = QString::fromUtf8(e.what());
            }
            bitti = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(kalmora::test::lockWaiters(d.db) > 0 || bitti, 10000);
        QVERIFY(!bitti);
        islem->Commit();
        QTRY_VERIFY_WITH_TIMEOUT(bitti.load(), 10000);
        ikinciIs.join();
        birinci.Close();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(d.Value(QStringLiteral("SELECT FIYAT_ID FROM STOK_SATIS_FIYATI WHERE STOK_ID = ?"), {stok}).toInt(), yeni);
        QCOMPARE(fiyatlar(d.db, kUrunListesi).value(stok), 20.0);
        QVERIFY(listelerDogru());
    }

    // Spoilt behind the triggers' back (a bulk load that skips them), the
    // summary is found out and rebuilt; a database from before the summary
    // gets it right at start-up (the objects script run on it again); an
    // emptied price table empties it.
    void rebuildAndStartUp()
    {
        const int stok = urun(QStringLiteral("ONARILAN"));
        d.Fiyat(stok, 2, at(2024, 1, 1), 10);
        d.Exec(QStringLiteral("SET session_replication_role = replica"));
        d.Fiyat(stok, 2, at(2024, 6, 1), 15);
        d.Exec(QStringLiteral("RESET session_replication_role"));
        QVERIFY(!TStokSatisFiyatiOzeti::Farklar(*d.connection).isEmpty());
        QVERIFY(TStokSatisFiyatiOzeti::YenidenOlustur(*d.connection) > 0);
        QVERIFY(listelerDogru());
        QCOMPARE(fiyatlar(d.db, kUrunListesi).value(stok), 15.0);

        d.Exec(QStringLiteral("DROP TABLE STOK_SATIS_FIYATI CASCADE"));
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM STOK_SATIS_FIYATI")).toInt() > 0);
        QVERIFY(listelerDogru());
        // Run once more on a database that has it all: nothing changes.
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QVERIFY(listelerDogru());

        d.Exec(QStringLiteral("TRUNCATE STOK_FIYAT"));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_SATIS_FIYATI")).toInt(), 0);
        QVERIFY(listelerDogru());
    }
};

QTEST_GUILESS_MAIN(TestStokSatisFiyati)
#include "tst_stoksatisfiyati.moc"
