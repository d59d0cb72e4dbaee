// The product list's kept figures (STOK_LISTE_OZETI): after every kind of
// write to a product, its movements, prices and packs, with two workstations
// at work on one product, with a kept row missing or spoilt, and across the
// objects script, the kept rows and the product list say what the source
// rows say.

#include "StockFixture.h"

#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"

#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <thread>
#include <functional>

using namespace stockfx;

namespace {

// The product list with every filter at "all"; $1: GetEldekiSeri.
const char *const kUrunListesi =
    "SELECT l.ID, l.URUN_ADI, l.MIKTAR, l.FIYAT, l.ELDEKI_SERI_SAYISI "
    "FROM dbo.GetStokListesi('F', 0, $1::integer, 0, 0, 0, -1, -1, 0, 0, 'D', '-1', "
    "'', '', '', '', '', '', '', '', '', '', '', '', '', 0, 0) l";

// The same figures written out over the source rows, in the list's order:
// final movements only, the sale price in force at the session's now, the
// packs in stock.
const char *const kKaynaklar =
    "SELECT s.ID, s.URUN_ADI, "
    "coalesce((SELECT sum(coalesce(h.GIREN, 0)::numeric - coalesce(h.CIKAN, 0)::numeric) FROM STOK_HAREKET h "
    "          WHERE h.STOK_ID = s.ID AND h.GECICI = 'F'), 0)::double precision, "
    "coalesce((SELECT round(f.FIYAT::numeric, 2)::double precision FROM STOK_FIYAT f "
    "          WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI <= localtimestamp "
    "          ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0), "
    "(SELECT count(*) FROM SERI_MIAD m WHERE m.STOK_ID = s.ID AND m.SON_DURUMU = 1)::integer "
    "FROM STOK s ORDER BY s.URUN_ADI, s.ID";

// The kept rows, with whether their price row holds at the session's now.
const char *const kKayitlar =
    "SELECT o.STOK_ID, o.URUN_ADI, o.BAKIYE, o.ELDEKI_SERI, o.FIYATLI, o.YUVARLAK_FIYAT, "
    "dbo.SatisFiyatiGecerli(o.ISLEM_TARIHI, o.SONRAKI_TARIHI, localtimestamp) FROM STOK_LISTE_OZETI o";

struct Kaynak {
    int id = 0;
    QString adi;
    double miktar = 0;
    double fiyat = 0;
    int seri = 0;
};

// The writes of the table of cases below.
enum Yazim {
    UrunlerTekKomutta,
    UrunAdiKarttan,
    UrunAdlariTekKomutta,
    UrunNumarasi,
    UrunSilme,
    UrunlerBosaltma,
    HareketKarttan,
    HareketlerTekKomutta,
    HareketMiktari,
    HareketUrunu,
    HareketGeciciOldu,
    HareketKesinlesti,
    HareketSilme,
    HareketlerBosaltma,
    BakiyeYenileme,
    FiyatKarttan,
    FiyatIleriTarihli,
    FiyatDegisti,
    FiyatSilme,
    FiyatlarBosaltma,
    FiyatYururlugeGirdi,
    SatisFiyatiYenileme,
    SeriKarttan,
    SerilerTekKomutta,
    SeriCikti,
    SeriGeriGeldi,
    SeriUrunu,
    SeriSilme,
    SerilerBosaltma,
};

// The session's clock moved by whole hours from UTC-12 (0): the time zone
// that shows the same instant that many hours later.
QString saatDilimi(int aSaatIleri)
{
    const int fark = 12 - aSaatIleri;
    return fark >= 0 ? QStringLiteral("Etc/GMT+%1").arg(fark) : QStringLiteral("Etc/GMT-%1").arg(-fark);
}

} // namespace

class TestStokListeOzeti : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    int sira = 0;
    int baglanti = 0;

    // The products of one case: A with final and temporary movements, a sale
    // and a purchase price and packs in and out of stock; B with fewer; C
    // with a price dated in the future only and a pack out of stock; D bare.
    struct Urunler {
        int a = 0, b = 0, c = 0, dd = 0;
        int fis = 0;
        int aGecici = 0;  // A's temporary sale
        int aSatis = 0;   // A's final sale
        int aFiyat = 0;   // A's sale price in force
        int aSeri = 0;    // one of A's packs in stock
        int aCikan = 0;   // A's pack out of stock
    };

    QString ad(const char *aKok) { return QStringLiteral("%1 %2").arg(QString::fromUtf8(aKok)).arg(sira, 3, 10, QLatin1Char('0')); }

    Urunler urunler()
    {
        ++sira;
        Urunler u;
        u.a = d.Urun(QStringLiteral("8693%1001").arg(sira, 6, 10, QLatin1Char('0')), ad("ÇÖREK OTU"), grup);
        u.b = d.Urun(QStringLiteral("8693%1002").arg(sira, 6, 10, QLatin1Char('0')), ad("İNCİR"), grup);
        u.c = d.Urun(QStringLiteral("8693%1003").arg(sira, 6, 10, QLatin1Char('0')), ad("ıhlamur"), grup);
        u.dd = d.Urun(QStringLiteral("8693%1004").arg(sira, 6, 10, QLatin1Char('0')), ad("ZENCEFİL"), grup);
        const QDateTime t = d.Value(QStringLiteral("SELECT localtimestamp")).toDateTime().addDays(-20);
        u.fis = d.Fis(1, t);
        d.Hareket(u.fis, u.a, 1, 1, 10, t, false, 2);
        u.aSatis = d.Hareket(u.fis, u.a, 2, 2, 3, t.addDays(1));
        u.aGecici = d.Hareket(u.fis, u.a, 2, 2, 2, t.addDays(2), true);
        d.Hareket(u.fis, u.b, 1, 1, 5, t);
        d.Fiyat(u.a, 2, t, 11);
        u.aFiyat = d.Fiyat(u.a, 2, t.addDays(5), 12.345);
        d.Fiyat(u.a, 1, t.addDays(6), 8);
        d.Fiyat(u.b, 2, t, 7.777);
        d.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                              "VALUES (?, 1, ?, 2, localtimestamp + interval '2 days', 30)"),
               {++d.nextId, u.c});
        const QDateTime miad(QDate::currentDate().addYears(2), QTime(0, 0));
        u.aSeri = d.Seri(u.a, ad("SA1"), 1, 1, miad);
        d.Seri(u.a, ad("SA2"), 1, 1, miad);
        d.Seri(u.a, ad("SA3"), 1, 1, miad);
        u.aCikan = d.Seri(u.a, ad("SA4"), 2, 2, miad);
        d.Seri(u.b, ad("SB1"), 1, 1, miad);
        d.Seri(u.b, ad("SB2"), 1, 1, miad);
        d.Seri(u.c, ad("SC1"), 2, 3, miad);
        return u;
    }

    static QList<Kaynak> kaynaklar(QSqlDatabase &aDb, const char *aSql, const QVariantList &aParametreler = {})
    {
        QList<Kaynak> l;
        for (const QVariantList &r : kalmora::test::rows(aDb, QString::fromUtf8(aSql), aParametreler))
            l << Kaynak{r.at(0).toInt(), r.at(1).toString(), r.at(2).toDouble(), r.at(3).toDouble(), r.at(4).toInt()};
        return l;
    }

    // The check of the database finds nothing; every product has its kept
    // row under its own name with its quantity and packs, and its price where
    // the row holds; and the list gives, in name order, for every product,
    // what the source rows give (with and without the serial count).
    bool dogru()
    {
        bool sonuc = true;
        for (const QVariantList &r : kalmora::test::rows(d.db, QStringLiteral("SELECT * FROM dbo.StokListeOzetiFarklari()"))) {
            qWarning() << "check names" << r;
            sonuc = false;
        }
        const QList<Kaynak> beklenen = kaynaklar(d.db, kKaynaklar);
        QHash<int, Kaynak> urun;
        for (const Kaynak &k : beklenen)
            urun.insert(k.id, k);
        const QList<QVariantList> kayitlar = kalmora::test::rows(d.db, QString::fromUtf8(kKayitlar));
        if (kayitlar.size() != beklenen.size()) {
            qWarning() << kayitlar.size() << "kept rows for" << beklenen.size() << "products";
            sonuc = false;
        }
        for (const QVariantList &r : kayitlar) {
            const int id = r.at(0).toInt();
            if (!urun.contains(id)) {
                qWarning() << "kept row of no product" << id;
                sonuc = false;
                continue;
            }
            const Kaynak &k = urun.value(id);
            const double fiyat = !r.at(4).toBool() ? 0.0 : r.at(6).toBool() ? r.at(5).toDouble() : k.fiyat;
            if (r.at(1).toString() != k.adi || r.at(2).toDouble() != k.miktar || r.at(3).toInt() != k.seri
                || fiyat != k.fiyat) {
                qWarning() << "kept row" << r << "not" << k.adi << k.miktar << k.seri << k.fiyat;
                sonuc = false;
            }
        }
        for (const int eldekiSeri : {1, 0}) {
            const QList<Kaynak> liste = kaynaklar(d.db, kUrunListesi, {eldekiSeri});
            if (liste.size() != beklenen.size()) {
                qWarning() << "the list has" << liste.size() << "products of" << beklenen.size();
                sonuc = false;
            }
            for (qsizetype i = 0; i < qMin(liste.size(), beklenen.size()); ++i) {
                const Kaynak &l = liste.at(i);
                const Kaynak &k = beklenen.at(i);
                if (l.id != k.id || l.adi != k.adi || l.miktar != k.miktar || l.fiyat != k.fiyat
                    || l.seri != (eldekiSeri ? k.seri : 0)) {
                    qWarning() << "list row" << i << "serials" << eldekiSeri << l.id << l.adi << l.miktar << l.fiyat
                               << l.seri << "not" << k.id << k.adi << k.miktar << k.fiyat << k.seri;
                    sonuc = false;
                }
            }
        }
        return sonuc;
    }

    Kaynak kaynak(int aStok)
    {
        for (const Kaynak &k : kaynaklar(d.db, kKaynaklar))
            if (k.id == aStok)
                return k;
        return {};
    }

    // Another workstation: a connection of its own for the length of aIs.
    void baskaIstasyon(const std::function<void(QSqlDatabase &)> &aIs)
    {
        const QString adi = QStringLiteral("listeozeti_%1").arg(++baglanti);
        {
            QSqlDatabase db = kalmora::test::connect(shared.name, adi);
            aIs(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(adi);
    }

    void yaz(Yazim aYazim, const Urunler &u)
    {
        auto &m = *d.manager;
        TStokService s(m);
        const QDateTime simdi = d.Value(QStringLiteral("SELECT localtimestamp")).toDateTime();
        switch (aYazim) {
        case UrunlerTekKomutta:
            d.Exec(QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, KDV_ORANI) "
                                  "SELECT ?::integer + g, 1, '8694' || g, ?::text || ' ' || g, 1, 'T', 1, 10 "
                                  "FROM generate_series(1, 5) g"),
                   {d.nextId, ad("YENİ")});
            d.nextId += 5;
            break;
        case UrunAdiKarttan: {
            TStok *p = s.GetStokById(u.a);
            p->SetUrunAdi(ad("AAA ÖNE ALINAN"));
            m.Flush();
            break;
        }
        case UrunAdlariTekKomutta:
            // A and B swap names, C moves to the end of the list.
            d.Exec(QStringLiteral("UPDATE STOK SET URUN_ADI = CASE ID WHEN ?::integer THEN (SELECT URUN_ADI FROM STOK WHERE ID = ?::integer) "
                                  "WHEN ?::integer THEN (SELECT URUN_ADI FROM STOK WHERE ID = ?::integer) ELSE 'ZZZ ' || URUN_ADI END "
                                  "WHERE ID IN (?, ?, ?)"),
                   {u.a, u.b, u.b, u.a, u.a, u.b, u.c});
            break;
        case UrunNumarasi:
            d.Exec(QStringLiteral("UPDATE STOK SET ID = ? WHERE ID = ?"), {++d.nextId, u.dd});
            break;
        case UrunSilme:
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD WHERE STOK_ID = ?"), {u.c});
            d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ?"), {u.c});
            d.Exec(QStringLiteral("DELETE FROM STOK WHERE ID IN (?, ?)"), {u.c, u.dd});
            break;
        case UrunlerBosaltma:
            m.Clear();
            d.Exec(QStringLiteral("TRUNCATE STOK CASCADE"));
            break;
        case HareketKarttan: {
            TStokFis *f = m.Find<TStokFis>(u.fis);
            QVERIFY(f);
            auto h = std::make_unique<TStokHareket>(f, s.GetStokById(u.b), sftAlisFaturasi, shrtGiris, 4, 1);
            h->SetGiren(5);
            h->SetFark(5);
            h->SetIslemTarihi(simdi);
            m.Save(std::move(h));
            break;
        }
        case HareketlerTekKomutta:
            d.Exec(QStringLiteral(
                       "INSERT INTO STOK_HAREKET (ROW_VERSION, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI, STOK_ID, STOK_FIS_ID, "
                       "MIKTAR, GIREN, CIKAN, FARK, GECICI) SELECT 1, 2, 2, localtimestamp, "
                       "CASE WHEN g % 2 = 0 THEN ?::integer ELSE ?::integer END, ?, 1, 0, 1.5, -1.5, "
                       "CASE WHEN g % 3 = 0 THEN 'T' ELSE 'F' END FROM generate_series(1, 12) g"),
                   {u.a, u.c, u.fis});
            break;
        case HareketMiktari:
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET MIKTAR = 7, CIKAN = 7, FARK = -7 WHERE ID IN (?, ?)"),
                   {u.aSatis, u.aGecici});
            break;
        case HareketUrunu:
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET STOK_ID = ? WHERE STOK_ID = ?"), {u.b, u.a});
            break;
        case HareketGeciciOldu:
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET GECICI = 'T' WHERE ID = ?"), {u.aSatis});
            break;
        case HareketKesinlesti:
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET GECICI = 'F' WHERE ID = ?"), {u.aGecici});
            break;
        case HareketSilme:
            d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOK_ID = ? AND GIREN > 0"), {u.a});
            break;
        case HareketlerBosaltma:
            m.Clear();
            d.Exec(QStringLiteral("TRUNCATE STOK_HAREKET CASCADE"));
            break;
        case BakiyeYenileme:
            // movements loaded past the triggers, then the quantities rebuilt
            d.Exec(QStringLiteral("SET session_replication_role = replica"));
            d.Hareket(u.fis, u.c, 1, 1, 9, simdi);
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET GIREN = 1 WHERE STOK_ID = ? AND GIREN > 0"), {u.a});
            d.Exec(QStringLiteral("RESET session_replication_role"));
            QVERIFY(d.Value(QStringLiteral("SELECT dbo.StokBakiyeOzetiniYenile()")).toInt() > 0);
            break;
        case FiyatKarttan:
            m.Save(std::make_unique<TStokFiyat>(s.GetStokById(u.b), sfytSatis, simdi.addSecs(-60), 9.999));
            break;
        case FiyatIleriTarihli:
            d.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                  "VALUES (?, 1, ?, 2, localtimestamp + interval '3 hours', 99)"),
                   {++d.nextId, u.a});
            break;
        case FiyatDegisti:
            d.Exec(QStringLiteral("UPDATE STOK_FIYAT SET FIYAT = 13.499 WHERE ID = ?"), {u.aFiyat});
            d.Exec(QStringLiteral("UPDATE STOK_FIYAT SET FIYAT_TIPI = 2 WHERE STOK_ID = ? AND FIYAT_TIPI = 1"), {u.a});
            break;
        case FiyatSilme:
            d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID IN (?, ?)"), {u.b, u.c});
            d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE ID = ?"), {u.aFiyat});
            break;
        case FiyatlarBosaltma:
            m.Clear();
            d.Exec(QStringLiteral("TRUNCATE STOK_FIYAT"));
            break;
        case FiyatYururlugeGirdi:
            // a price dated an hour ahead, read three hours later, then moved on
            d.Exec(QStringLiteral("SET TIME ZONE '%1'").arg(saatDilimi(0)));
            d.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                  "VALUES (?, 1, ?, 2, localtimestamp + interval '1 hour', 14)"),
                   {++d.nextId, u.a});
            d.Exec(QStringLiteral("SET TIME ZONE '%1'").arg(saatDilimi(3)));
            QVERIFY(dogru());
            QVERIFY(d.Value(QStringLiteral("SELECT dbo.StokSatisFiyatiOzetiniIlerlet()")).toInt() > 0);
            break;
        case SatisFiyatiYenileme:
            d.Exec(QStringLiteral("SET session_replication_role = replica"));
            d.Fiyat(u.b, 2, simdi.addSecs(-30), 5.5);
            d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ?"), {u.c});
            d.Exec(QStringLiteral("RESET session_replication_role"));
            QVERIFY(d.Value(QStringLiteral("SELECT dbo.StokSatisFiyatiOzetiniYenile()")).toInt() > 0);
            break;
        case SeriKarttan:
            m.Save(std::make_unique<TSeriMiad>(s.GetStokById(u.c), ad("KART"), QString(), QString(),
                                               simdi.addYears(1), smdtStokta, sftAlisFaturasi));
            break;
        case SerilerTekKomutta:
            d.Exec(QStringLiteral("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, SERI_NO, PARTI_NO, SON_DURUMU, "
                                  "SON_HAREKET_BOLUMU, MIAD_TARIHI) "
                                  "SELECT ?::integer + g, 1, CASE WHEN g % 2 = 0 THEN ?::integer ELSE ?::integer END, "
                                  "?::text || g, '', 1 + g % 3 % 2, 1, localtimestamp + interval '1 year' "
                                  "FROM generate_series(1, 9) g"),
                   {d.nextId, u.a, u.dd, ad("TOPLU")});
            d.nextId += 9;
            break;
        case SeriCikti:
            d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2 WHERE STOK_ID IN (?, ?) AND SON_DURUMU = 1"),
                   {u.a, u.b});
            break;
        case SeriGeriGeldi:
            d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 1 WHERE STOK_ID IN (?, ?) AND SON_DURUMU <> 1"),
                   {u.a, u.c});
            break;
        case SeriUrunu:
            // one pack in stock and one out of it moved from A to B
            d.Exec(QStringLiteral("UPDATE SERI_MIAD SET STOK_ID = ? WHERE ID IN (?, ?)"), {u.b, u.aSeri, u.aCikan});
            break;
        case SeriSilme:
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD WHERE STOK_ID = ?"), {u.b});
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD WHERE ID = ?"), {u.aSeri});
            break;
        case SerilerBosaltma:
            m.Clear();
            d.Exec(QStringLiteral("TRUNCATE SERI_MIAD CASCADE"));
            break;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("listeozeti")));
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }
    void cleanup()
    {
        d.Exec(QStringLiteral("RESET TIME ZONE"));
        d.manager->Clear();
    }

    // Every kind of write, through the program's writers and with plain SQL.
    void followsEveryWrite_data()
    {
        QTest::addColumn<int>("yazim");
        QTest::newRow("products, several in one statement") << int(UrunlerTekKomutta);
        QTest::newRow("product renamed on its card") << int(UrunAdiKarttan);
        QTest::newRow("products renamed in one statement, two swapping names") << int(UrunAdlariTekKomutta);
        QTest::newRow("product given another id") << int(UrunNumarasi);
        QTest::newRow("products deleted") << int(UrunSilme);
        QTest::newRow("movement saved on a document") << int(HareketKarttan);
        QTest::newRow("movements, several in one statement, some temporary") << int(HareketlerTekKomutta);
        QTest::newRow("movement quantities changed") << int(HareketMiktari);
        QTest::newRow("movements moved to another product") << int(HareketUrunu);
        QTest::newRow("final movement made temporary") << int(HareketGeciciOldu);
        QTest::newRow("temporary movement made final") << int(HareketKesinlesti);
        QTest::newRow("movements deleted") << int(HareketSilme);
        QTest::newRow("quantities rebuilt after a load past the triggers") << int(BakiyeYenileme);
        QTest::newRow("sale price saved on the card") << int(FiyatKarttan);
        QTest::newRow("sale price dated in the future") << int(FiyatIleriTarihli);
        QTest::newRow("price changed, purchase prices made sale prices") << int(FiyatDegisti);
        QTest::newRow("prices deleted") << int(FiyatSilme);
        QTest::newRow("dated price comes into force, kept price moved on") << int(FiyatYururlugeGirdi);
        QTest::newRow("sale prices rebuilt after a load past the triggers") << int(SatisFiyatiYenileme);
        QTest::newRow("pack saved") << int(SeriKarttan);
        QTest::newRow("packs, several in one statement, in and out of stock") << int(SerilerTekKomutta);
        QTest::newRow("packs leave the stock") << int(SeriCikti);
        QTest::newRow("packs come back") << int(SeriGeriGeldi);
        QTest::newRow("packs moved to another product") << int(SeriUrunu);
        QTest::newRow("packs deleted") << int(SeriSilme);
        QTest::newRow("packs table emptied") << int(SerilerBosaltma);
        QTest::newRow("movements table emptied") << int(HareketlerBosaltma);
        QTest::newRow("price table emptied") << int(FiyatlarBosaltma);
        QTest::newRow("products table emptied") << int(UrunlerBosaltma);
    }
    void followsEveryWrite()
    {
        QFETCH(int, yazim);
        const Urunler u = urunler();
        QVERIFY(dogru());
        yaz(Yazim(yazim), u);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(dogru());
        // The products of the next case on top of what this one left.
        urunler();
        QVERIFY(dogru());
    }

    // Two workstations change the packs of one product at once: the second
    // waits for the first; whatever the first did (or rolled back), both count.
    void twoWorkstationsOnOnePack_data()
    {
        QTest::addColumn<QString>("birinci"); // what the first does: ekle / sat / geri / sil
        QTest::addColumn<QString>("ikinci");
        QTest::addColumn<bool>("geriAl");     // the first rolls back
        QTest::addColumn<int>("fark");        // packs in stock afterwards, from before
        QTest::newRow("both add a pack") << "ekle" << "ekle" << false << 2;
        QTest::newRow("one sells a pack, one adds") << "sat" << "ekle" << false << 0;
        QTest::newRow("one adds, one sells") << "ekle" << "sat" << false << 0;
        QTest::newRow("one takes a pack back, one deletes another") << "geri" << "sil" << false << 0;
        QTest::newRow("both sell") << "sat" << "sat" << false << -2;
        QTest::newRow("the first adds and rolls back") << "ekle" << "ekle" << true << 1;
        QTest::newRow("the first sells and rolls back") << "sat" << "sat" << true << -1;
    }
    void twoWorkstationsOnOnePack()
    {
        QFETCH(QString, birinci);
        QFETCH(QString, ikinci);
        QFETCH(bool, geriAl);
        QFETCH(int, fark);
        const Urunler u = urunler();
        const QDateTime miad(QDate::currentDate().addYears(2), QTime(0, 0));
        // Each workstation's own packs: one in stock, one out of it.
        const int icerde[2] = {d.Seri(u.b, ad("IC1"), 1, 1, miad), d.Seri(u.b, ad("IC2"), 1, 1, miad)};
        const int disarda[2] = {d.Seri(u.b, ad("DIS1"), 2, 2, miad), d.Seri(u.b, ad("DIS2"), 2, 2, miad)};
        const int yeni[2] = {++d.nextId, ++d.nextId};
        const int once = kaynak(u.b).seri;
        const auto is = [&](QSqlDatabase &db, const QString &aNe, int i) {
            if (aNe == QLatin1String("ekle"))
                kalmora::test::exec(db, QStringLiteral("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, SERI_NO, PARTI_NO, "
                                                       "SON_DURUMU, SON_HAREKET_BOLUMU, MIAD_TARIHI) "
                                                       "VALUES (?, 1, ?, ?, '', 1, 1, ?)"),
                                    {yeni[i], u.b, ad(i ? "YENI2" : "YENI1"), miad});
            else if (aNe == QLatin1String("sat"))
                kalmora::test::exec(db, QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2, SON_HAREKET_BOLUMU = 2 WHERE ID = ?"),
                                    {icerde[i]});
            else if (aNe == QLatin1String("geri"))
                kalmora::test::exec(db, QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 1 WHERE ID = ?"), {disarda[i]});
            else
                kalmora::test::exec(db, QStringLiteral("DELETE FROM SERI_MIAD WHERE ID = ?"), {icerde[i]});
        };
        QString hata;
        baskaIstasyon([&](QSqlDatabase &ilk) {
            QVERIFY(ilk.transaction());
            is(ilk, birinci, 0);
            hata = kalmora::test::secondWaitsForFirst(
                d.db, [&] { baskaIstasyon([&](QSqlDatabase &db) { is(db, ikinci, 1); }); },
                [&] { QVERIFY(geriAl ? ilk.rollback() : ilk.commit()); });
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(kaynak(u.b).seri, once + fark);
        QCOMPARE(d.Value(QStringLiteral("SELECT ELDEKI_SERI FROM STOK_LISTE_OZETI WHERE STOK_ID = ?"), {u.b}).toInt(),
                 once + fark);
        QVERIFY(dogru());
    }

    // A pack added by a workstation that commits while another one's
    // transaction, started before, has not yet touched the product: the
    // later write of the other one still counts both.
    void packCommittedWhileAnotherTransactionRuns()
    {
        const Urunler u = urunler();
        const QDateTime miad(QDate::currentDate().addYears(2), QTime(0, 0));
        const int once = kaynak(u.a).seri;
        const int ilkSeri = ++d.nextId;
        const int ikinciSeri = ++d.nextId;
        baskaIstasyon([&](QSqlDatabase &ilk) {
            QVERIFY(ilk.transaction());
            // reads the list first: its transaction has seen the product
            QVERIFY(!kalmora::test::rows(ilk, QString::fromUtf8(kUrunListesi), {1}).isEmpty());
            baskaIstasyon([&](QSqlDatabase &db) {
                kalmora::test::exec(db, QStringLiteral("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, SERI_NO, PARTI_NO, "
                                                       "SON_DURUMU, SON_HAREKET_BOLUMU, MIAD_TARIHI) VALUES (?, 1, ?, ?, '', 1, 1, ?)"),
                                    {ikinciSeri, u.a, ad("SONRA"), miad});
            });
            kalmora::test::exec(ilk, QStringLiteral("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, SERI_NO, PARTI_NO, "
                                                    "SON_DURUMU, SON_HAREKET_BOLUMU, MIAD_TARIHI) VALUES (?, 1, ?, ?, '', 1, 1, ?)"),
                                {ilkSeri, u.a, ad("ONCE"), miad});
            QVERIFY(ilk.commit());
        });
        QCOMPARE(kaynak(u.a).seri, once + 2);
        QVERIFY(dogru());
    }

    // One workstation writes two figures of a product (a document's packs
    // and lines, a purchase's lines and a new price) while another writes
    // one of them on the same product, moves on its sale price that came
    // into force, or rebuilds a summary (the objects update's rebuilds): the
    // other waits for the first, and neither is thrown out as a deadlock.
    void twoFiguresBesideOne_data()
    {
        QTest::addColumn<QString>("once");   // the first's first write: seri / hareket / fiyat
        QTest::addColumn<QString>("ikinci"); // the other's write, or ilerlet / bakiyeYenile / fiyatYenile / listeYenile
        QTest::addColumn<QString>("sonra");  // the first's second write
        QTest::newRow("packs then lines, beside a sale") << "seri" << "hareket" << "hareket";
        QTest::newRow("lines then a price, beside a price change") << "hareket" << "fiyat" << "fiyat";
        QTest::newRow("a price then lines, beside a sale") << "fiyat" << "hareket" << "hareket";
        QTest::newRow("lines then packs, beside a pack") << "hareket" << "seri" << "seri";
        QTest::newRow("packs then a price, beside a price change") << "seri" << "fiyat" << "fiyat";
        QTest::newRow("packs then a price, beside the price in force moved on") << "seri" << "ilerlet" << "fiyat";
        QTest::newRow("packs then lines, beside the price in force moved on") << "seri" << "ilerlet" << "hareket";
        QTest::newRow("packs then lines, beside the quantity rebuild") << "seri" << "bakiyeYenile" << "hareket";
        QTest::newRow("packs then a price, beside the sale price rebuild") << "seri" << "fiyatYenile" << "fiyat";
        QTest::newRow("packs then lines, beside the list rebuild") << "seri" << "listeYenile" << "hareket";
        QTest::newRow("packs then a price, beside the list rebuild") << "seri" << "listeYenile" << "fiyat";
    }
    void twoFiguresBesideOne()
    {
        QFETCH(QString, once);
        QFETCH(QString, ikinci);
        QFETCH(QString, sonra);
        const Urunler u = urunler();
        const QDateTime miad(QDate::currentDate().addYears(2), QTime(0, 0));
        const int paketler[3] = {u.aSeri, d.Seri(u.a, ad("IKI1"), 1, 1, miad), d.Seri(u.a, ad("IKI2"), 1, 1, miad)};
        const int idler[3] = {++d.nextId, ++d.nextId, ++d.nextId};
        if (ikinci == QLatin1String("ilerlet")) {
            // A's price dated an hour ahead; the other workstation's clock is
            // three hours on, so A's kept price row has ended for it.
            d.Exec(QStringLiteral("SET TIME ZONE '%1'").arg(saatDilimi(0)));
            d.Exec(QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                  "VALUES (?, 1, ?, 2, localtimestamp + interval '1 hour', 15)"),
                   {++d.nextId, u.a});
        }
        const auto yazim = [&](QSqlDatabase &db, const QString &aNe, int i) {
            if (aNe == QLatin1String("ilerlet")) {
                kalmora::test::exec(db, QStringLiteral("SET TIME ZONE '%1'").arg(saatDilimi(3)));
                const QList<QVariantList> n = kalmora::test::rows(db, QStringLiteral("SELECT dbo.StokSatisFiyatiOzetiniIlerlet()"));
                if (n.isEmpty() || n.at(0).at(0).toInt() < 1)
                    throw std::runtime_error("no price moved on");
            } else if (aNe == QLatin1String("bakiyeYenile")) {
                kalmora::test::exec(db, QStringLiteral("SELECT dbo.StokBakiyeOzetiniYenile()"));
            } else if (aNe == QLatin1String("fiyatYenile")) {
                kalmora::test::exec(db, QStringLiteral("SELECT dbo.StokSatisFiyatiOzetiniYenile()"));
            } else if (aNe == QLatin1String("listeYenile")) {
                kalmora::test::exec(db, QStringLiteral("SELECT dbo.StokListeOzetiniYenile()"));
            } else if (aNe == QLatin1String("seri"))
                kalmora::test::exec(db, QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2, SON_HAREKET_BOLUMU = 2 WHERE ID = ?"),
                                    {paketler[i]});
            else if (aNe == QLatin1String("hareket"))
                kalmora::test::exec(db, QStringLiteral("INSERT INTO STOK_HAREKET (ID, ROW_VERSION, FIS_TIPI, HAREKET_TIPI, "
                                                       "ISLEM_TARIHI, STOK_ID, STOK_FIS_ID, MIKTAR, GIREN, CIKAN, FARK, GECICI) "
                                                       "VALUES (?, 1, 2, 2, localtimestamp, ?, ?, 1, 0, 1, -1, 'F')"),
                                    {idler[i], u.a, u.fis});
            else
                kalmora::test::exec(db, QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                                       "VALUES (?, 1, ?, 2, localtimestamp - interval '1 minute', ?)"),
                                    {idler[i], u.a, 20 + i});
        };
        QString hata;
        QString ilkHatasi;
        baskaIstasyon([&](QSqlDatabase &ilk) {
            QVERIFY(ilk.transaction());
            yazim(ilk, once, 0);
            hata = kalmora::test::secondWaitsForFirst(
                d.db, [&] { baskaIstasyon([&](QSqlDatabase &db) { yazim(db, ikinci, 1); }); },
                [&] {
                    try {
                        yazim(ilk, sonra, 2);
                        if (!ilk.commit())
                            ilkHatasi = ilk.lastError().text();
                    } catch (const std::exception &e) {
                        ilkHatasi = QString::fromUtf8(e.what());
                        ilk.rollback();
                    }
                });
        });
        QVERIFY2(ilkHatasi.isEmpty(), qPrintable(ilkHatasi));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(dogru());
    }

    // The rebuild while workstations write: it waits for one writing packs,
    // which may go on to write that product's lines or price meanwhile; a
    // sale (or a price) of a product the rebuild has already taken waits for
    // it; and neither the rebuild, the packs' writer nor the sale is thrown
    // out as a deadlock.
    void rebuildWhileWriting_data()
    {
        QTest::addColumn<QString>("yazim"); // the write started while the rebuild waits; ? id, product, document
        QTest::addColumn<bool>("belgeli");  // it names the document too
        QTest::addColumn<QString>("sonra"); // what the packs' writer writes of its product before it commits
        const QString satis = QStringLiteral("INSERT INTO STOK_HAREKET (ID, ROW_VERSION, FIS_TIPI, HAREKET_TIPI, "
                                             "ISLEM_TARIHI, STOK_ID, STOK_FIS_ID, MIKTAR, GIREN, CIKAN, FARK, GECICI) "
                                             "VALUES (?, 1, 2, 2, localtimestamp, ?, ?, 1, 0, 1, -1, 'F')");
        const QString fiyat = QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, "
                                             "ISLEM_TARIHI, FIYAT) "
                                             "VALUES (?, 1, ?, 2, localtimestamp - interval '1 minute', 3)");
        QTest::newRow("a sale") << satis << true << QString();
        QTest::newRow("a sale price") << fiyat << false << QString();
        QTest::newRow("a sale, the packs' writer then writes lines") << satis << true << QStringLiteral("hareket");
        QTest::newRow("a sale price, the packs' writer then writes a price") << fiyat << false << QStringLiteral("fiyat");
    }
    void rebuildWhileWriting()
    {
        QFETCH(QString, yazim);
        QFETCH(bool, belgeli);
        QFETCH(QString, sonra);
        // The sale's product sorts before the packs' one: the rebuild, which
        // takes the products in order, holds it while it waits for the packs.
        const Urunler onceki = urunler();
        const Urunler u = urunler();
        const int id = ++d.nextId;
        const QVariantList degerler = belgeli ? QVariantList{id, onceki.b, u.fis} : QVariantList{id, onceki.b};
        std::atomic<bool> yenilendi = false;
        QString yenilemeHatasi, yazimHatasi, paketHatasi;
        std::thread yenileme, yazan;
        baskaIstasyon([&](QSqlDatabase &paket) {
            QVERIFY(paket.transaction());
            kalmora::test::exec(paket, QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2 WHERE ID = ?"), {u.aSeri});
            yenileme = std::thread([&] {
                try {
                    baskaIstasyon([&](QSqlDatabase &db) {
                        kalmora::test::exec(db, QStringLiteral("SELECT dbo.StokListeOzetiniYenile()"));
                    });
                } catch (const std::exception &e) {
                    yenilemeHatasi = QString::fromUtf8(e.what());
                }
                yenilendi = true;
            });
            QTRY_VERIFY_WITH_TIMEOUT(kalmora::test::lockWaiters(d.db) >= 1, 10000);
            yazan = std::thread([&] {
                try {
                    baskaIstasyon([&](QSqlDatabase &db) { kalmora::test::exec(db, yazim, degerler); });
                } catch (const std::exception &e) {
                    yazimHatasi = QString::fromUtf8(e.what());
                }
            });
            QTRY_VERIFY_WITH_TIMEOUT(kalmora::test::lockWaiters(d.db) >= 2, 10000);
            QVERIFY(!yenilendi);
            try {
                if (sonra == QLatin1String("hareket"))
                    kalmora::test::exec(paket, QStringLiteral("INSERT INTO STOK_HAREKET (ID, ROW_VERSION, FIS_TIPI, HAREKET_TIPI, "
                                                              "ISLEM_TARIHI, STOK_ID, STOK_FIS_ID, MIKTAR, GIREN, CIKAN, FARK, GECICI) "
                                                              "VALUES (?, 1, 2, 2, localtimestamp, ?, ?, 1, 0, 1, -1, 'F')"),
                                        {++d.nextId, u.a, u.fis});
                else if (sonra == QLatin1String("fiyat"))
                    kalmora::test::exec(paket, QStringLiteral("INSERT INTO STOK_FIYAT (ID, ROW_VERSION, STOK_ID, FIYAT_TIPI, "
                                                              "ISLEM_TARIHI, FIYAT) "
                                                              "VALUES (?, 1, ?, 2, localtimestamp - interval '1 minute', 4)"),
                                        {++d.nextId, u.a});
                if (!paket.commit())
                    paketHatasi = paket.lastError().text();
            } catch (const std::exception &e) {
                paketHatasi = QString::fromUtf8(e.what());
                paket.rollback();
            }
        });
        // Once the packs' writer is gone nothing holds the two for long.
        if (yenileme.joinable())
            yenileme.join();
        if (yazan.joinable())
            yazan.join();
        QVERIFY2(paketHatasi.isEmpty(), qPrintable(paketHatasi));
        QVERIFY2(yenilemeHatasi.isEmpty(), qPrintable(yenilemeHatasi));
        QVERIFY2(yazimHatasi.isEmpty(), qPrintable(yazimHatasi));
        QVERIFY(dogru());
    }

    // A product renamed while another workstation sells it: whichever holds
    // the kept row first, the row ends with the new name and the sale.
    void renameWhileSelling_data()
    {
        QTest::addColumn<bool>("adOnce"); // the rename holds the row, the sale waits
        QTest::newRow("rename first, the sale waits") << true;
        QTest::newRow("sale first, the rename waits") << false;
    }
    void renameWhileSelling()
    {
        QFETCH(bool, adOnce);
        const Urunler u = urunler();
        const Kaynak once = kaynak(u.a);
        const QString yeniAd = ad("AAA YENİ ADI");
        const std::function<void(QSqlDatabase &)> adVer = [&](QSqlDatabase &db) {
            kalmora::test::exec(db, QStringLiteral("UPDATE STOK SET URUN_ADI = ? WHERE ID = ?"), {yeniAd, u.a});
        };
        const int hareket = ++d.nextId;
        const std::function<void(QSqlDatabase &)> sat = [&](QSqlDatabase &db) {
            kalmora::test::exec(db, QStringLiteral("INSERT INTO STOK_HAREKET (ID, ROW_VERSION, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI, "
                                                   "STOK_ID, STOK_FIS_ID, MIKTAR, GIREN, CIKAN, FARK, GECICI) "
                                                   "VALUES (?, 1, 2, 2, localtimestamp, ?, ?, 2, 0, 2, -2, 'F')"),
                                {hareket, u.a, u.fis});
        };
        QString hata;
        baskaIstasyon([&](QSqlDatabase &ilk) {
            QVERIFY(ilk.transaction());
            (adOnce ? adVer : sat)(ilk);
            hata = kalmora::test::secondWaitsForFirst(
                d.db, [&] { baskaIstasyon([&](QSqlDatabase &db) { (adOnce ? sat : adVer)(db); }); },
                [&] { QVERIFY(ilk.commit()); });
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        const QList<QVariantList> kayit = kalmora::test::rows(
            d.db, QStringLiteral("SELECT URUN_ADI, BAKIYE FROM STOK_LISTE_OZETI WHERE STOK_ID = ?"), {u.a});
        QCOMPARE(kayit.size(), 1);
        QCOMPARE(kayit.at(0).at(0).toString(), yeniAd);
        QCOMPARE(kayit.at(0).at(1).toDouble(), once.miktar - 2);
        QVERIFY(dogru());
    }

    // A kept row gone or spoilt behind the triggers' back: the list reads
    // that product from its sources (writes meanwhile too), the check names
    // it, and the rebuild mends it.
    void spoiltRowsAndTheirMend_data()
    {
        QTest::addColumn<QString>("bozma"); // statement on the kept rows; ? is the product A
        QTest::addColumn<bool>("hepsi");    // every product is named by the check
        QTest::newRow("row missing") << "DELETE FROM STOK_LISTE_OZETI WHERE STOK_ID = ?" << false;
        QTest::newRow("stale name, sorting first, wrong figures")
            << "UPDATE STOK_LISTE_OZETI SET URUN_ADI = 'AAAA ESKİ', BAKIYE = 999, ELDEKI_SERI = 99, "
               "FIYATLI = true, YUVARLAK_FIYAT = 1, ISLEM_TARIHI = NULL, SONRAKI_TARIHI = NULL WHERE STOK_ID = ?"
            << false;
        QTest::newRow("stale name, sorting last") << "UPDATE STOK_LISTE_OZETI SET URUN_ADI = 'ŞŞŞ', BAKIYE = -5 WHERE STOK_ID = ?"
                                                  << false;
        QTest::newRow("name of another product, wrong figures")
            << "UPDATE STOK_LISTE_OZETI o SET URUN_ADI = s.URUN_ADI, BAKIYE = 777, ELDEKI_SERI = 7 FROM STOK s "
               "WHERE o.STOK_ID = ? AND s.ID = (SELECT min(ID) FROM STOK)"
            << false;
        QTest::newRow("table emptied") << "TRUNCATE STOK_LISTE_OZETI" << true;
    }
    void spoiltRowsAndTheirMend()
    {
        QFETCH(QString, bozma);
        QFETCH(bool, hepsi);
        const Urunler u = urunler();
        QVERIFY(dogru());
        d.Exec(bozma, hepsi ? QVariantList() : QVariantList{u.a});
        const auto listeDogru = [&] {
            const QList<Kaynak> beklenen = kaynaklar(d.db, kKaynaklar);
            const QList<Kaynak> liste = kaynaklar(d.db, kUrunListesi, {1});
            if (liste.size() != beklenen.size())
                return false;
            for (qsizetype i = 0; i < liste.size(); ++i) {
                const Kaynak &l = liste.at(i);
                const Kaynak &k = beklenen.at(i);
                if (l.id != k.id || l.adi != k.adi || l.miktar != k.miktar || l.fiyat != k.fiyat || l.seri != k.seri) {
                    qWarning() << "list row" << l.id << l.adi << l.miktar << l.fiyat << l.seri << "not" << k.id << k.adi
                               << k.miktar << k.fiyat << k.seri;
                    return false;
                }
            }
            return true;
        };
        QVERIFY(listeDogru());
        // Writes on the product meanwhile: a sale, a pack out, a new price.
        d.Hareket(u.fis, u.a, 2, 2, 1, QDateTime::currentDateTime());
        d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2 WHERE ID = ?"), {u.aSeri});
        d.Fiyat(u.a, 2, d.Value(QStringLiteral("SELECT localtimestamp")).toDateTime().addSecs(-10), 15.5);
        QVERIFY(listeDogru());
        QCOMPARE(kaynak(u.a).fiyat, 15.5);

        QSet<int> adlanan;
        for (const QVariantList &r : kalmora::test::rows(d.db, QStringLiteral("SELECT STOK_ID FROM dbo.StokListeOzetiFarklari()")))
            adlanan.insert(r.at(0).toInt());
        QVERIFY(adlanan.contains(u.a));
        if (hepsi)
            QCOMPARE(adlanan.size(), d.Value(QStringLiteral("SELECT count(*) FROM STOK")).toInt());
        else
            QCOMPARE(adlanan, QSet<int>{u.a});

        QCOMPARE(d.Value(QStringLiteral("SELECT dbo.StokListeOzetiniYenile()")).toInt(),
                 d.Value(QStringLiteral("SELECT count(*) FROM STOK")).toInt());
        QVERIFY(dogru());
    }

    // The objects script run again leaves kept rows as they are (no rebuild
    // at every start-up); on a database whose kept table is empty while it
    // has products it fills it.
    void objectsScriptRunAgain()
    {
        const Urunler u = urunler();
        QVERIFY(dogru());
        // A mark that only a rebuild would take away.
        d.Exec(QStringLiteral("UPDATE STOK_LISTE_OZETI SET ELDEKI_SERI = ELDEKI_SERI + 40 WHERE STOK_ID = ?"), {u.dd});
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QCOMPARE(d.Value(QStringLiteral("SELECT ELDEKI_SERI FROM STOK_LISTE_OZETI WHERE STOK_ID = ?"), {u.dd}).toInt(), 40);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM dbo.StokListeOzetiFarklari()")).toInt(), 1);
        d.Exec(QStringLiteral("UPDATE STOK_LISTE_OZETI SET ELDEKI_SERI = 0 WHERE STOK_ID = ?"), {u.dd});
        QVERIFY(dogru());

        d.Exec(QStringLiteral("TRUNCATE STOK_LISTE_OZETI"));
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_LISTE_OZETI")).toInt(),
                 d.Value(QStringLiteral("SELECT count(*) FROM STOK")).toInt());
        QVERIFY(dogru());
        // The triggers are there again: writes after the script are followed.
        d.Hareket(u.fis, u.b, 2, 2, 1, QDateTime::currentDateTime());
        d.Exec(QStringLiteral("UPDATE STOK SET URUN_ADI = ? WHERE ID = ?"), {ad("SONRADAN"), u.c});
        QVERIFY(dogru());
    }
};

QTEST_GUILESS_MAIN(TestStokListeOzeti)
#include "tst_stoklisteozeti.moc"
