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
#include "stock/StokSorgu.h"
#include "tests/data/KullaniciTestFixture.h"

#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"

#include <QHash>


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

// The quick price change's rows as its statement gave them before the price
// rows were read only for products whose kept row no longer holds: the whole
// answer the new statement must still give. $1: the day after the list's
// day; %1: "::text" as the quick price change reads the date.
const char *const kEskiFiyatListesi = R"SQL(
SELECT s.ID AS ID, s.DURUM AS DURUM, s.BARKOD_1 AS BARKOD, s.URUN_ADI AS URUNADI, ug.ADI AS URUNGRUBU,
       fr.ACIKLAMA AS FIRMA, coalesce(CASE WHEN t.GECERLI THEN g.FIYAT_ID ELSE p.ID END, 0) AS FIYATID,
       coalesce(CASE WHEN t.GECERLI THEN g.FIYAT ELSE p.FIYAT END, 0)::double precision AS FIYAT,
       coalesce(CASE WHEN t.GECERLI THEN g.ISLEM_TARIHI ELSE p.ISLEM_TARIHI END, timestamp '1899-12-30')%1 AS ISLEMTARIHI,
       coalesce(b.GIREN - b.CIKAN, 0)::double precision AS BAKIYE
FROM STOK s
LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID
LEFT JOIN GRUP fr ON fr.ID = s.FIRMA_ID
LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID
LEFT JOIN STOK_SATIS_FIYATI g ON g.STOK_ID = s.ID
CROSS JOIN LATERAL (SELECT g.STOK_ID IS NULL
                           OR ((g.ISLEM_TARIHI IS NULL OR g.ISLEM_TARIHI < $1::timestamp)
                               AND (g.SONRAKI_TARIHI IS NULL OR g.SONRAKI_TARIHI >= $1::timestamp)) AS GECERLI) t
LEFT JOIN LATERAL (SELECT f.ID, f.FIYAT, f.ISLEM_TARIHI FROM STOK_FIYAT f
                   WHERE NOT t.GECERLI AND f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI < $1::timestamp
                   ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) p ON true
WHERE true)SQL";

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
    // The products of quickPriceListAsBefore, made at its first row.
    bool eskiListeUrunleri = false;
    int eskiFirma = 0;
    int eskiGrup = 0;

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

    // The statement of the quick price change, rewritten so that only the
    // products whose kept row no longer holds read their price rows, gives
    // what it gave before, every column: for each filter, for days whose
    // kept rows hold and for days a dated price has overtaken them (read
    // before they are moved on); the list, the window's list read from the
    // result's text, and the price check by barcode and by name.
    void quickPriceListAsBefore_data()
    {
        QTest::addColumn<int>("gun");    // the list's day, days from today
        QTest::addColumn<bool>("firma"); // only the fixture's firm
        QTest::addColumn<bool>("grup");  // only the fixture's group
        QTest::addColumn<int>("durum");  // TDurumTipi
        QTest::addColumn<int>("mevcut"); // TMevcutTipi
        QTest::newRow("every product, today") << 0 << false << false << int(dtipHepsi) << int(mevtHepsi);
        QTest::newRow("tomorrow: dated prices overtake kept rows") << 1 << false << false << int(dtipHepsi) << int(mevtHepsi);
        QTest::newRow("in three days") << 3 << false << false << int(dtipHepsi) << int(mevtHepsi);
        QTest::newRow("yesterday") << -1 << false << false << int(dtipHepsi) << int(mevtHepsi);
        QTest::newRow("firm") << 0 << true << false << int(dtipHepsi) << int(mevtHepsi);
        QTest::newRow("group, active, tomorrow") << 1 << false << true << int(dtipAktif) << int(mevtHepsi);
        QTest::newRow("passive") << 0 << false << false << int(dtipPasif) << int(mevtHepsi);
        QTest::newRow("in stock, tomorrow") << 1 << false << false << int(dtipHepsi) << int(mevtOlan);
        QTest::newRow("out of stock, firm and group") << 0 << true << true << int(dtipHepsi) << int(mevtOlmayan);
    }
    void quickPriceListAsBefore()
    {
        QFETCH(int, gun);
        QFETCH(bool, firma);
        QFETCH(bool, grup);
        QFETCH(int, durum);
        QFETCH(int, mevcut);
        if (!eskiListeUrunleri) {
            // A firm's products in a group of their own, priced in every way
            // the kept rows know: long ago, later today, tomorrow, in two
            // days, two rows on one date, none; in stock and not; passive.
            eskiFirma = ++d.nextId;
            d.Exec(QStringLiteral("INSERT INTO GRUP (ID, ROW_VERSION, GRUP_TYPE, KOD, ACIKLAMA) VALUES (?, 1, 'S_FRM', 'F1', 'Firma Bir')"),
                   {eskiFirma});
            eskiGrup = d.Grup(QStringLiteral("Karşılaştırma"));
            const QDate bugun = d.Value(QStringLiteral("SELECT localtimestamp")).toDateTime().date();
            const auto yeni = [&](const QString &aAdi, const char *aDurum) {
                return d.Urun(QStringLiteral("869200%1").arg(++barkod, 7, 10, QLatin1Char('0')), aAdi, eskiGrup,
                              {{"FIRMA_ID", eskiFirma}, {"DURUM", aDurum}, {"RECETE_TIPI", 2}});
            };
            const int eski = yeni(QStringLiteral("ESKİ FİYATLI"), "T");
            d.Fiyat(eski, 2, QDateTime(bugun.addDays(-40), QTime(9, 0)), 10.25);
            const int bugunAksam = yeni(QStringLiteral("BU AKŞAM ZAMLI"), "T");
            d.Fiyat(bugunAksam, 2, QDateTime(bugun.addDays(-3), QTime(9, 0)), 4);
            d.Fiyat(bugunAksam, 2, QDateTime(bugun, QTime(23, 59, 59)), 4.5);
            const int yarin = yeni(QStringLiteral("YARIN ZAMLI"), "T");
            d.Fiyat(yarin, 2, QDateTime(bugun.addDays(-3), QTime(9, 0)), 20);
            d.Fiyat(yarin, 2, QDateTime(bugun.addDays(1), QTime(0, 0)), 22);
            d.Fiyat(yarin, 2, QDateTime(bugun.addDays(2), QTime(12, 0)), 24);
            d.Fiyat(yarin, 1, QDateTime(bugun.addDays(-1), QTime(12, 0)), 15); // a purchase price, never shown
            const int ayniGun = yeni(QStringLiteral("AYNI GÜN İKİ FİYAT"), "T");
            d.Fiyat(ayniGun, 2, QDateTime(bugun.addDays(-2), QTime(10, 0)), 7);
            d.Fiyat(ayniGun, 2, QDateTime(bugun.addDays(-2), QTime(10, 0)), 7.5);
            const int sadeceIleri = yeni(QStringLiteral("SADECE İLERİ FİYAT"), "T");
            d.Fiyat(sadeceIleri, 2, QDateTime(bugun.addDays(2), QTime(8, 0)), 30);
            yeni(QStringLiteral("FİYATSIZ PASİF"), "F");
            const int pasif = yeni(QStringLiteral("FİYATLI PASİF"), "F");
            d.Fiyat(pasif, 2, QDateTime(bugun.addDays(-5), QTime(9, 0)), 3.3);
            const int fis = d.Fis(1, QDateTime(bugun.addDays(-10), QTime(9, 0)));
            d.Hareket(fis, eski, 1, 1, 5, QDateTime(bugun.addDays(-10), QTime(9, 0)));
            d.Hareket(fis, yarin, 1, 1, 2, QDateTime(bugun.addDays(-10), QTime(9, 0)));
            d.Hareket(fis, pasif, 1, 1, 1, QDateTime(bugun.addDays(-10), QTime(9, 0)));
            eskiListeUrunleri = true;
        }
        TStokService s(*d.manager);
        TStokFirma *f = firma ? s.GetFirmaById(eskiFirma) : nullptr;
        TStokUrunGrubu *g = grup ? s.GetUrunGrubuById(eskiGrup) : nullptr;
        QVERIFY(!firma || f);
        QVERIFY(!grup || g);

        // The earlier statement with the list's filters, as it was built.
        const auto eskiSatirlar = [&](const QDateTime &aTarih, const QString &aTarihMetni) {
            QString sql = QString::fromUtf8(kEskiFiyatListesi).arg(aTarihMetni);
            QVariantList p{StokSorgu::SonrakiGun(aTarih)};
            if (mevcut == mevtOlan)
                sql += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) > 0");
            else if (mevcut == mevtOlmayan)
                sql += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) <= 0");
            if (f) {
                p << eskiFirma;
                sql += QStringLiteral(" AND s.FIRMA_ID = $%1").arg(p.size());
            }
            if (g) {
                p << eskiGrup;
                sql += QStringLiteral(" AND s.URUN_GRUBU_ID = $%1").arg(p.size());
            }
            if (durum == dtipAktif)
                sql += QStringLiteral(" AND s.DURUM = 'T'");
            else if (durum == dtipPasif)
                sql += QStringLiteral(" AND s.DURUM = 'F'");
            return StokSorgu::Satirlar(*d.manager, sql + QStringLiteral(" ORDER BY s.ID"), p);
        };
        const auto sirali = [](QList<kalmora::orm::ResultRow> aSatirlar) {
            std::sort(aSatirlar.begin(), aSatirlar.end(), [](const auto &a, const auto &b) {
                return a.Value(0).toInt() < b.Value(0).toInt();
            });
            return aSatirlar;
        };
        const auto ayni = [](const QList<kalmora::orm::ResultRow> &aYeni, const QList<kalmora::orm::ResultRow> &aEski) {
            if (aYeni.size() != aEski.size()) {
                qWarning() << aYeni.size() << "rows, before" << aEski.size();
                return false;
            }
            for (qsizetype i = 0; i < aYeni.size(); ++i) {
                if (aYeni[i].Aliases() != aEski[i].Aliases() || aYeni[i].Values() != aEski[i].Values()) {
                    qWarning() << "row" << i << aYeni[i].Aliases() << aYeni[i].Values() << "before" << aEski[i].Values();
                    return false;
                }
            }
            return true;
        };

        const QDateTime gunu(d.Value(QStringLiteral("SELECT localtimestamp")).toDateTime().addDays(gun));
        const QList<kalmora::orm::ResultRow> eski = eskiSatirlar(gunu, QStringLiteral("::text"));
        QVERIFY(!eski.isEmpty());
        QVERIFY(ayni(sirali(s.GetFiyatBrowseList(gunu, f, g, TDurumTipi(durum), TMevcutTipi(mevcut))), eski));

        // The window's list, read from the result's text, is dated now.
        const QList<kalmora::orm::ResultRow> simdi = eskiSatirlar(QDateTime::currentDateTime(), QStringLiteral("::text"));
        QHash<int, kalmora::orm::ResultRow> beklenen;
        for (const kalmora::orm::ResultRow &r : simdi)
            beklenen.insert(r.Value(0).toInt(), r);
        TFiyatDegistirService servis(s);
        const QList<TFiyatListItem> liste = servis.VeritabanindanGetir(f, g, TDurumTipi(durum), TMevcutTipi(mevcut));
        QCOMPARE(liste.size(), simdi.size());
        for (const TFiyatListItem &i : liste) {
            QVERIFY2(beklenen.contains(i.Id()), qPrintable(QString::number(i.Id())));
            const kalmora::orm::ResultRow &r = beklenen.value(i.Id());
            QCOMPARE(i.Durum(), r.Value(1).toString() == QLatin1String("T"));
            QCOMPARE(i.Barkod(), r.Value(2).toString());
            QCOMPARE(i.UrunAdi(), r.Value(3).toString());
            QCOMPARE(i.UrunGrubu(), r.Value(4).toString());
            QCOMPARE(i.Firma(), r.Value(5).toString());
            QCOMPARE(i.FiyatID(), r.Value(6).toInt());
            QCOMPARE(i.Fiyat(), r.Value(7).toDouble());
            QCOMPARE(i.IslemTarihi(), QDateTime::fromString(r.Value(8).toString(), Qt::ISODate));
            QCOMPARE(i.Bakiye(), r.Value(9).toDouble());
            QCOMPARE(i.YeniFiyat(), 0.0);
            QVERIFY(!i.Aktarildi());
        }

        // The price check: one product by its barcode, and by its name.
        for (const kalmora::orm::ResultRow &r : eski) {
            const QString barkodu = r.Value(2).toString();
            const QString adi = r.Value(3).toString();
            for (const bool barkodla : {true, false}) {
                QString sql = QString::fromUtf8(kEskiFiyatListesi).arg(QString());
                sql.replace(QStringLiteral("AS BAKIYE"), QStringLiteral("AS BAKIYE, timestamp '1899-12-30' AS ZAMTARIHI, "
                                                                        "CAST(0 AS double precision) AS YENIFIYAT"));
                sql += barkodla ? QStringLiteral(" AND ") + StokSorgu::BarkodKosulu(QStringLiteral("s"), 2)
                                : QStringLiteral(" AND s.URUN_ADI = $2");
                const QList<kalmora::orm::ResultRow> once =
                    StokSorgu::Satirlar(*d.manager, sql + QStringLiteral(" ORDER BY s.ID"),
                                        {StokSorgu::SonrakiGun(gunu), barkodla ? barkodu : adi});
                QVERIFY(!once.isEmpty());
                QVERIFY(ayni(s.GetStokBilgi(barkodla ? barkodu : QString(), adi, sfytSatis, gunu), once));
            }
        }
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
        const int eski = ++d.nextId;
        const QString hata = kalmora::test::secondWaitsForFirst(
            d.db,
            [&] {
                StockDb ikinci;
                ikinci.Attach(kalmora::test::connect(shared.name, QStringLiteral("satisfiyati2")));
                // An older row: the first one's row stays the one in force.
                ikinci.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                           "VALUES (?, 1, ?, 2, ?, 5)"),
                            {eski, stok, at(2023, 1, 1)});
                ikinci.Close();
            },
            [&] { islem->Commit(); });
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
