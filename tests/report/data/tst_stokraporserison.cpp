// The serial last-state and expiring-packs lists read from the kept figures
// (the accounts of each pack's last movements, the price in force, joined for
// all rows) against the statements that worked them out from the movements
// on every call: the same rows, columns, values and order, for every kind of
// the lists, on packs bought, sold, returned, destroyed, swapped and owed,
// with expiry dates around the period's ends; and the kept accounts after
// every kind of write, a bulk load past the triggers and a rebuild.

#include "common/ApplicationConsts.h"
#include "platform/orm/Statement.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporIfadeleri.h"
#include "report/data/StokRaporSeriSorgulari.h"
#include "report/data/StokRaporService.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "tests/stock/StockFixture.h"

#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace S = StokRaporSeriSorgulari;
using namespace ApplicationConsts;

namespace {

const QDate kBos;

QDateTime an(int yil, int ay, int g, int saat = 0, int dk = 0, int sn = 0)
{
    return QDateTime(QDate(yil, ay, g), QTime(saat, dk, sn));
}

// The serial last state as it was worked out on every call: each serial's
// movements with their lines and documents sorted once, the price looked up
// per product. aKosul is the statement's condition text (" WHERE …", empty
// for none), its values bound once for each of the three places it is used.
TRaporSorgu eskiSeriSonDurum(const TRaporSorgu &aYeni)
{
    const int w = aYeni.Sql.lastIndexOf(QStringLiteral(" WHERE "));
    const bool kosullu = w > aYeni.Sql.lastIndexOf(QStringLiteral("GIRIS_CARI_ID"));
    const QString kosul = kosullu ? aYeni.Sql.mid(w) : QString();
    const QString ve = kosullu ? QStringLiteral(" AND ") + kosul.mid(7) : QString();
    const QString secim = kosullu ? QStringLiteral(" JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID LEFT JOIN STOK s ON s.ID = sm.STOK_ID")
                                  : QString();
    const QString sql = QStringLiteral(
        "WITH sg AS (SELECT DISTINCT ON (m.SERI_MIAD_ID) m.SERI_MIAD_ID, m.CARI_ID AS SON_CARI,"
        " first_value(CASE WHEN m.GIRIS THEN m.CARI_ID END) OVER (PARTITION BY m.SERI_MIAD_ID"
        " ORDER BY m.GIRIS DESC, m.TARIH DESC, m.FIS_ID DESC ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS GIRIS_CARI"
        " FROM (SELECT smh.SERI_MIAD_ID, smh.CREATION_TIME, smh.ID, f.CARI_ID, f.TARIH, f.ID AS FIS_ID,"
        " coalesce(smh.HAREKET_TIPI = 1 AND f.CARI_ID IS NOT NULL, false) AS GIRIS"
        " FROM SERI_MIAD_HAREKET smh%1 LEFT JOIN STOK_HAREKET h ON h.ID = smh.STOK_HAREKET_ID"
        " LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID%2) m"
        " ORDER BY m.SERI_MIAD_ID, m.CREATION_TIME DESC NULLS LAST, m.ID DESC),"
        " p AS (SELECT x.STOK_ID, %4 AS FIYAT FROM (SELECT DISTINCT sm.STOK_ID FROM SERI_MIAD sm"
        " LEFT JOIN STOK s ON s.ID = sm.STOK_ID WHERE sm.STOK_ID IS NOT NULL%3) x)"
        " SELECT s.ID AS \"StokId\", s.BARKOD_1 AS \"Barkod\", s.URUN_ADI AS \"UrunAdi\","
        " sm.SERI_NO AS \"SeriNo\", sm.MIAD_TARIHI AS \"MiadTarihi\", sm.PARTI_NO AS \"PartiNo\","
        " coalesce(dbo.GetCariHesapUnvani(sg.SON_CARI), '') AS \"BorcIlacCari\","
        " dbo.GetStokFisTipiName(sm.SON_HAREKET_BOLUMU) AS \"SonHareketBolum\","
        " coalesce(dbo.GetCariHesapUnvani(sg.GIRIS_CARI), '') AS \"SonGirisHareketCari\","
        " CASE sm.SON_DURUMU WHEN 1 THEN 'Giriş' WHEN 2 THEN 'Çıkış' ELSE 'Bilinmiyor' END AS \"SonDurumu\","
        " p.FIYAT AS \"Fiyat\""
        " FROM SERI_MIAD sm LEFT JOIN STOK s ON s.ID = sm.STOK_ID LEFT JOIN sg ON sg.SERI_MIAD_ID = sm.ID"
        " LEFT JOIN p ON p.STOK_ID = s.ID%2")
                            .arg(secim, kosul, ve, QStringLiteral("dbo.GetStokFiyat(x.STOK_ID, 2, localtimestamp)"));
    QVariantList params;
    for (int i = 0; i < 3; ++i)
        params << aYeni.Params;
    return {sql, params};
}

// The expiring packs as they were worked out: the price looked up per
// product (the database's own price function), the rest as the list reads it.
TRaporSorgu eskiMiadiDolanlar(const TRaporSorgu &aYeni)
{
    TRaporSorgu eski = aYeni;
    const QString katilim = StokRaporIfadeleri::SatisFiyatiKatilimi(QStringLiteral("s.ID"));
    const QString deger = StokRaporIfadeleri::SatisFiyatiDegeri();
    if (eski.Sql.contains(katilim) && eski.Sql.contains(deger)) {
        eski.Sql.replace(katilim, QString());
        eski.Sql.replace(deger, QStringLiteral("dbo.GetStokFiyat(s.ID, 2, localtimestamp)"));
    }
    return eski;
}

// The expiring packs per product and expiry as they were worked out: the
// per-serial list of the same conditions grouped on its joined columns.
TRaporSorgu eskiUrunBazinda(const TRaporSorgu &aSeriBazinda, int aSiralama)
{
    const QString sirala = aSiralama == 1   ? QStringLiteral("x.\"UrunAdi\"")
                           : aSiralama == 2 ? QStringLiteral("\"MiadTarihi\"")
                                            : QStringLiteral("x.\"UrunAdi\", \"MiadTarihi\"");
    const QString sql =
        QStringLiteral("SELECT max(x.\"SeriMiadId\") AS \"SeriMiadId\", x.\"StokId\", x.\"Barkod\", x.\"UrunAdi\","
                       " x.\"MiadTarihi\", count(*)::double precision AS \"Miktar\", x.\"Fiyat\","
                       " count(*) * x.\"Fiyat\" AS \"Tutar\", NULL::text AS \"SeriNo\", NULL::text AS \"PartiNo\","
                       " NULL::text AS \"HastaAdiSoyadi\" FROM (%1) x"
                       " GROUP BY x.\"MiadTarihi\", x.\"UrunAdi\", x.\"Barkod\", x.\"StokId\", x.\"Fiyat\" ORDER BY %2")
            .arg(aSeriBazinda.Sql, sirala);
    return {sql, aSeriBazinda.Params};
}

QString metin(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 6);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

QStringList satirlar(const TRaporVeriSeti &v)
{
    QStringList l;
    for (const QVariantList &r : v.Satirlar) {
        QStringList hucreler;
        for (const QVariant &h : r)
            hucreler << metin(h);
        l << hucreler.join(u'|');
    }
    return l;
}

QStringList alanlar(const TRaporVeriSeti &v)
{
    QStringList l;
    for (const auto &a : v.Alanlar)
        l << a.Adi + QLatin1Char(':') + QString::number(int(a.Tipi));
    return l;
}

int alan(const TRaporVeriSeti &v, const QString &ad)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == ad)
            return i;
    return -1;
}

} // namespace

class TestStokRaporSeriSon : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    int urunA = 0, urunB = 0, urunC = 0, urunD = 0;
    int depo1 = 0, depo2 = 0, eczane = 0, hasta = 0;
    int alis1 = 0, alis2 = 0, satirA1 = 0, satirA2 = 0;
    QList<int> seriler;

    TRaporVeriSeti calistir(const TRaporSorgu &aSorgu)
    {
        QSqlQuery q = kalmora::orm::ExecuteStatement(d.db, aSorgu.Sql, aSorgu.Params);
        return RaporSorgusu::Oku(q);
    }

    int cari(const QString &unvan, int hesapTipi)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("C%1").arg(id)},
                                                  {"DURUM", "T"}});
        d.w->insert(QStringLiteral("CARI"), {{"CARI_ID", id}, {"HESAP_UNVANI", unvan}, {"HESAP_TIPI", hesapTipi}});
        return id;
    }

    // One pack of a product with its movements, each a document of its own
    // (kind, account, day, direction); the pack's last state is the last one's.
    struct THareket {
        int Tip;
        QVariant Cari;
        QDateTime Tarih;
        int Yon;
    };
    int paket(int urun, const QString &seriNo, const QDateTime &miad, const QList<THareket> &hareketler)
    {
        const int sonDurum = hareketler.isEmpty() ? 0 : hareketler.last().Yon;
        const int sonBolum = hareketler.isEmpty() ? 0 : hareketler.last().Tip;
        const int seri = d.Seri(urun, seriNo, sonDurum, sonBolum, miad, QStringLiteral("L1"));
        int dakika = 0;
        for (const THareket &h : hareketler) {
            const int fis = d.Fis(h.Tip, h.Tarih, h.Cari);
            const int satir = d.Hareket(fis, urun, h.Tip, h.Yon, 1, h.Tarih);
            const int smh = d.SeriHareket(seri, satir, h.Tip, h.Yon);
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET CREATION_TIME = ? WHERE ID = ?"),
                   {an(2026, 5, 1, 8).addSecs(60 * ++dakika), smh});
        }
        seriler << seri;
        return seri;
    }

    // Rows equal as sets and, where the list has an order, in the same
    // order of its sort keys (rows of equal keys may come in any order).
    void ayni(const TRaporVeriSeti &yeni, const TRaporVeriSeti &eski, const QStringList &sira)
    {
        QCOMPARE(alanlar(yeni), alanlar(eski));
        QStringList y = satirlar(yeni), e = satirlar(eski);
        if (!sira.isEmpty()) {
            const auto anahtarlar = [&](const TRaporVeriSeti &v) {
                QStringList l;
                for (const QVariantList &r : v.Satirlar) {
                    QStringList k;
                    for (const QString &a : sira)
                        k << metin(r.at(alan(v, a)));
                    l << k.join(u'|');
                }
                return l;
            };
            QCOMPARE(anahtarlar(yeni), anahtarlar(eski));
        }
        std::sort(y.begin(), y.end());
        std::sort(e.begin(), e.end());
        QCOMPARE(y, e);
    }

    void ozetDogru()
    {
        QSqlQuery q = kalmora::orm::ExecuteStatement(d.db, QStringLiteral("SELECT * FROM dbo.SeriMiadSonCariOzetiFarklari()"), {});
        QStringList farklar;
        while (q.next())
            farklar << QStringLiteral("%1: %2/%3 %4/%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                           .arg(q.value(3).toInt()).arg(q.value(4).toInt());
        QCOMPARE(farklar, QStringList());
    }

private slots:
    void initTestCase()
    {
        d.Open();
        const int grup = d.Grup(QStringLiteral("İLAÇ"));
        urunA = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"), grup);
        urunB = d.Urun(QStringLiteral("8690000000028"), QStringLiteral("İNCE"), grup);
        urunC = d.Urun(QStringLiteral("8690000000035"), QStringLiteral("JEL"), grup); // no price
        urunD = d.Urun(QStringLiteral("8690000000042"), QStringLiteral("AĞRI KESİCİ"), grup, {{"DURUM", "F"}});
        d.Fiyat(urunA, 2, an(2026, 1, 1), 12.345);
        d.Fiyat(urunB, 2, an(2026, 1, 1), 20);
        d.Fiyat(urunB, 2, QDateTime::currentDateTime().addDays(30), 25); // not yet in force
        d.Fiyat(urunD, 2, an(2026, 1, 1), 3);
        depo1 = cari(QStringLiteral("DEPO A.Ş."), 1);
        depo2 = cari(QStringLiteral("İKİNCİ DEPO"), 1);
        eczane = cari(QStringLiteral("GÜNEŞ ECZANESİ"), 2);
        hasta = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", hasta}, {"ROW_VERSION", 1}, {"KOD", "H1"}, {"DURUM", "T"}});
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", hasta}, {"ADI", QStringLiteral("Ayşe")}, {"SOYADI", QStringLiteral("Işık")}});

        // Two purchase invoices of A with several packs each, expiring around
        // the end of June (the periods of the cases below).
        alis1 = d.Fis(sftAlisFaturasi, an(2026, 3, 10, 9), depo1);
        alis2 = d.Fis(sftAlisFaturasi, an(2026, 3, 20, 9), depo2);
        satirA1 = d.Hareket(alis1, urunA, sftAlisFaturasi, 1, 4, an(2026, 3, 10, 9));
        satirA2 = d.Hareket(alis2, urunA, sftAlisFaturasi, 1, 2, an(2026, 3, 20, 9));
        const QList<QDateTime> miadlar{an(2026, 5, 31, 23, 59, 59), an(2026, 6, 1), an(2026, 6, 30, 23, 59, 59),
                                       an(2026, 7, 1)};
        for (int i = 0; i < 4; ++i) {
            const int s = d.Seri(urunA, QStringLiteral("A%1").arg(i), 1, 1, miadlar.at(i), QStringLiteral("P1"));
            d.SeriHareket(s, satirA1, sftAlisFaturasi, 1);
            seriler << s;
        }
        for (int i = 0; i < 2; ++i) {
            const int s = d.Seri(urunA, QStringLiteral("A2%1").arg(i), 1, 1, an(2026, 6, 15), QStringLiteral("P2"));
            d.SeriHareket(s, satirA2, sftAlisFaturasi, 1);
            seriler << s;
        }

        const THareket alis{sftAlisFaturasi, depo1, an(2026, 4, 1, 10), 1};
        const THareket alis2Gec{sftAlisFaturasi, depo2, an(2026, 4, 20, 10), 1};
        // sold on a prescription, sold and returned, destroyed, swapped out,
        // swapped in, owed to a patient, returned to the wholesaler, sold
        // over the counter, taken in by a quick entry
        paket(urunB, QStringLiteral("B1"), an(2026, 6, 10), {alis, {sftReceteliSatis, hasta, an(2026, 4, 5), 2}});
        paket(urunB, QStringLiteral("B2"), an(2026, 6, 10),
              {alis, {sftReceteliSatis, hasta, an(2026, 4, 5), 2}, {sftSatisIade, hasta, an(2026, 4, 6), 1}});
        paket(urunB, QStringLiteral("B3"), an(2026, 6, 30), {alis, {sftZayiat, QVariant(), an(2026, 4, 7), 2}});
        paket(urunB, QStringLiteral("B4"), an(2026, 7, 1), {alis, {sftTakas, eczane, an(2026, 4, 8), 2}});
        paket(urunB, QStringLiteral("B5"), an(2026, 6, 1), {{sftTakas, eczane, an(2026, 4, 9), 1}});
        paket(urunC, QStringLiteral("C1"), an(2026, 6, 20), {alis, {sftBorcIlac, hasta, an(2026, 4, 10), 2}});
        paket(urunC, QStringLiteral("C2"), an(2026, 6, 20), {alis2Gec, alis, {sftAlisIadeFaturasi, depo1, an(2026, 4, 21), 2}});
        paket(urunC, QStringLiteral("C3"), an(2026, 6, 21), {alis, {sftPerakendeSatis, QVariant(), an(2026, 4, 11), 2}});
        paket(urunC, QStringLiteral(""), an(2026, 6, 21), {{sftHizliStokGirisi, QVariant(), an(2026, 4, 12), 1}});
        paket(urunD, QStringLiteral("D1"), an(2026, 6, 5), {alis});
        // a pack without movements, and one whose incoming document has no account
        paket(urunD, QStringLiteral("D2"), an(2026, 6, 6), {});
        paket(urunD, QStringLiteral("D3"), an(2026, 6, 7), {{sftStokGiris, QVariant(), an(2026, 4, 13), 1}});
        // a product without serials: never in these lists
        const int fis = d.Fis(sftAlisFaturasi, an(2026, 3, 1), depo1);
        d.Hareket(fis, d.Urun(QStringLiteral("8690000000059"), QStringLiteral("SERİSİZ")), sftAlisFaturasi, 1, 5,
                  an(2026, 3, 1));
        ozetDogru();
    }
    void cleanupTestCase() { d.Close(); }

    // Every kind of the last-state list, with name bounds and an expiry
    // period whose ends fall on packs.
    void seriSonDurumEskisiyleAyni_data()
    {
        QTest::addColumn<int>("tipi");
        QTest::addColumn<QString>("ilkAd");
        QTest::addColumn<QString>("sonAd");
        QTest::addColumn<bool>("miad");
        for (int tipi = 0; tipi <= 13; ++tipi)
            QTest::addRow("kind %d", tipi) << tipi << QString() << QString() << false;
        QTest::newRow("name bounds, every kind") << 0 << QStringLiteral("AĞRI KESİCİ") << QStringLiteral("İNCE") << false;
        QTest::newRow("name bounds, in stock") << int(ssdtEldekiler) << QStringLiteral("İNCE") << QStringLiteral("JEL")
                                               << false;
        QTest::newRow("expiry in June") << 0 << QString() << QString() << true;
        QTest::newRow("expiry in June, gone out") << int(ssdtCikanlar) << QString() << QString() << true;
        QTest::newRow("expiry in June, a name") << int(ssdtEldekiler) << QStringLiteral("AĞRI KESİCİ")
                                                << QStringLiteral("AĞRI KESİCİ") << true;
    }
    void seriSonDurumEskisiyleAyni()
    {
        QFETCH(int, tipi);
        QFETCH(QString, ilkAd);
        QFETCH(QString, sonAd);
        QFETCH(bool, miad);
        const TRaporSorgu yeni = S::SeriSonDurum(ilkAd, sonAd, tipi, miad, QDate(2026, 6, 1), QDate(2026, 6, 30));
        QVERIFY(!yeni.Sql.contains(QStringLiteral("SERI_MIAD_HAREKET")));
        ayni(calistir(yeni), calistir(eskiSeriSonDurum(yeni)), {});
    }

    // Every write that moves a pack's accounts: the kept accounts follow
    // it, and the list stays the one worked out from the movements.
    void yazimlardanSonra_data()
    {
        QTest::addColumn<QString>("yazim");
        QTest::newRow("a later movement") << QStringLiteral("hareket");
        QTest::newRow("one creation time: the later row") << QStringLiteral("ayniZaman");
        QTest::newRow("a movement deleted") << QStringLiteral("sil");
        QTest::newRow("every movement of a pack deleted") << QStringLiteral("hepsiniSil");
        QTest::newRow("a movement moved to another pack") << QStringLiteral("tasi");
        QTest::newRow("a document's account changed") << QStringLiteral("cari");
        QTest::newRow("a document's account removed") << QStringLiteral("cariYok");
        QTest::newRow("a document's date changed") << QStringLiteral("tarih");
        QTest::newRow("a line moved to another document") << QStringLiteral("satir");
        QTest::newRow("a movement's direction changed") << QStringLiteral("yon");
        QTest::newRow("a column the accounts ignore") << QStringLiteral("bildirim");
        QTest::newRow("movements of many packs at once") << QStringLiteral("toplu");
        QTest::newRow("truncated") << QStringLiteral("bosalt");
    }
    void yazimlardanSonra()
    {
        QFETCH(QString, yazim);
        QVERIFY(d.db.transaction());
        const auto geriAl = qScopeGuard([&] { d.db.rollback(); });
        const int seri = seriler.at(0); // A0, bought on the first invoice
        const auto yeniHareket = [&](int aSeri, int aTip, const QVariant &aCari, const QDateTime &aTarih, int aYon,
                                     const QDateTime &aOlusma) {
            const int fis = d.Fis(aTip, aTarih, aCari);
            const int satir = d.Hareket(fis, urunA, aTip, aYon, 1, aTarih);
            const int smh = d.SeriHareket(aSeri, satir, aTip, aYon);
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET CREATION_TIME = ? WHERE ID = ?"), {aOlusma, smh});
            return smh;
        };
        if (yazim == QLatin1String("hareket")) {
            yeniHareket(seri, sftReceteliSatis, hasta, an(2026, 5, 2), 2, an(2026, 5, 2, 10));
        } else if (yazim == QLatin1String("ayniZaman")) {
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET CREATION_TIME = ? WHERE SERI_MIAD_ID = ?"),
                   {an(2026, 5, 2, 10), seri});
            yeniHareket(seri, sftTakas, eczane, an(2026, 5, 2), 2, an(2026, 5, 2, 10));
        } else if (yazim == QLatin1String("sil")) {
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE ID = (SELECT max(ID) FROM SERI_MIAD_HAREKET "
                                  "WHERE SERI_MIAD_ID = ?)"),
                   {seriler.at(7)}); // B2's return: the sale is its last movement again
        } else if (yazim == QLatin1String("hepsiniSil")) {
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ?"), {seriler.at(7)});
        } else if (yazim == QLatin1String("tasi")) {
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET SERI_MIAD_ID = ? WHERE ID = (SELECT max(ID) FROM "
                                  "SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ?)"),
                   {seriler.at(16), seriler.at(6)}); // B1's sale to the pack without movements
        } else if (yazim == QLatin1String("cari")) {
            d.Exec(QStringLiteral("UPDATE STOK_FIS SET CARI_ID = ? WHERE ID = ?"), {eczane, alis1});
        } else if (yazim == QLatin1String("cariYok")) {
            d.Exec(QStringLiteral("UPDATE STOK_FIS SET CARI_ID = NULL WHERE ID = ?"), {alis2});
        } else if (yazim == QLatin1String("tarih")) {
            // the first invoice now later than the second: its account is the latest incoming one
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET SERI_MIAD_ID = ? WHERE SERI_MIAD_ID = ?"),
                   {seri, seriler.at(4)});
            d.Exec(QStringLiteral("UPDATE STOK_FIS SET TARIH = ? WHERE ID = ?"), {an(2026, 4, 30), alis1});
        } else if (yazim == QLatin1String("satir")) {
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET STOK_FIS_ID = ? WHERE ID = ?"), {alis2, satirA1});
        } else if (yazim == QLatin1String("yon")) {
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET HAREKET_TIPI = 2 WHERE SERI_MIAD_ID = ?"), {seri});
        } else if (yazim == QLatin1String("bildirim")) {
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = 'T'"));
        } else if (yazim == QLatin1String("toplu")) {
            const int fis = d.Fis(sftTakas, an(2026, 5, 3), eczane);
            const int satir = d.Hareket(fis, urunA, sftTakas, 2, 6, an(2026, 5, 3));
            d.Exec(QStringLiteral("INSERT INTO SERI_MIAD_HAREKET (SERI_MIAD_ID, STOK_HAREKET_ID, HAREKET_FIS_TIPI, "
                                  "HAREKET_TIPI, CREATION_TIME) SELECT sm.ID, ?, 7, 2, ? FROM SERI_MIAD sm WHERE sm.STOK_ID = ?"),
                   {satir, an(2026, 5, 3, 9), urunA});
        } else if (yazim == QLatin1String("bosalt")) {
            d.Exec(QStringLiteral("TRUNCATE SERI_MIAD_HAREKET"));
        }
        ozetDogru();
        for (int tipi : {int(ssdtHepsi), int(ssdtEldekiler)}) {
            const TRaporSorgu yeni = S::SeriSonDurum({}, {}, tipi, false, kBos, kBos);
            ayni(calistir(yeni), calistir(eskiSeriSonDurum(yeni)), {});
        }
    }

    // Two workstations move the same pack at once: the second waits for the
    // first, and its kept accounts then count the first one's movement too.
    // The first adds a purchase that changes neither account (it only holds
    // the pack's row); the second takes the pack's only other movement away,
    // so the first one's purchase, which it never saw, is all that is left.
    void ikiYazanAyniPaket()
    {
        const int seri = d.Seri(urunA, QStringLiteral("IKI"), 1, 1, an(2027, 1, 31), QStringLiteral("P3"));
        const int ilkHareket = d.SeriHareket(seri, satirA1, sftAlisFaturasi, 1);
        const QString ad = d.db.databaseName();
        stockfx::StockDb birinci;
        birinci.Attach(kalmora::test::connect(ad, QStringLiteral("serison1")));
        birinci.nextId = d.nextId += 100;
        auto islem = birinci.connection->BeginTransaction();
        const int fis = birinci.Fis(sftAlisFaturasi, an(2026, 3, 1, 9), depo1);
        birinci.SeriHareket(seri, birinci.Hareket(fis, urunA, sftAlisFaturasi, 1, 1, an(2026, 3, 1, 9)),
                            sftAlisFaturasi, 1);
        const QString hata = kalmora::test::secondWaitsForFirst(
            d.db,
            [&] {
                stockfx::StockDb ikinci;
                ikinci.Attach(kalmora::test::connect(ad, QStringLiteral("serison2")));
                ikinci.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE ID = ?"), {ilkHareket});
                ikinci.Close();
            },
            [&] { islem->Commit(); });
        birinci.Close();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        const QVariantList satir = kalmora::test::rows(d.db, QStringLiteral("SELECT SON_CARI_ID, GIRIS_CARI_ID FROM "
                                                                            "SERI_MIAD_SON_CARI WHERE SERI_MIAD_ID = ?"),
                                                       {seri})
                                       .value(0);
        QCOMPARE(satir, (QVariantList{depo1, depo1}));
        ozetDogru();
        d.nextId += 100;
    }

    // A load that went past the triggers leaves the kept accounts behind
    // (the check names the serials); the rebuild mends them, and running
    // the objects script again keeps a kept summary as it is.
    void yenidenOlusturma()
    {
        d.Exec(QStringLiteral("SET session_replication_role = replica"));
        const int fis = d.Fis(sftReceteliSatis, an(2026, 5, 4), hasta);
        const int satir = d.Hareket(fis, urunA, sftReceteliSatis, 2, 1, an(2026, 5, 4));
        d.Exec(QStringLiteral("INSERT INTO SERI_MIAD_HAREKET (SERI_MIAD_ID, STOK_HAREKET_ID, HAREKET_FIS_TIPI, "
                              "HAREKET_TIPI, CREATION_TIME) VALUES (?, ?, 3, 2, ?)"),
               {seriler.at(1), satir, an(2026, 5, 4, 9)});
        d.Exec(QStringLiteral("RESET session_replication_role"));
        const auto temizle = qScopeGuard([&] {
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ?"), {satir});
            d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID = ?"), {satir});
            d.Exec(QStringLiteral("DELETE FROM STOK_FIS WHERE ID = ?"), {fis});
        });
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM dbo.SeriMiadSonCariOzetiFarklari()")).toInt(), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT SERI_MIAD_ID FROM dbo.SeriMiadSonCariOzetiFarklari()")).toInt(),
                 seriler.at(1));
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM dbo.SeriMiadSonCariOzetiFarklari()")).toInt(), 1);
        QVERIFY(d.Value(QStringLiteral("SELECT dbo.SeriMiadSonCariOzetiniYenile()")).toInt() > 0);
        ozetDogru();
        // dropped: the objects script makes it again from the movements
        d.Exec(QStringLiteral("DROP TABLE SERI_MIAD_SON_CARI"));
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        ozetDogru();
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_SON_CARI")).toInt() > 0);
    }

    // Every kind of the expiring packs: per serial and per product and
    // expiry, each order, owed drugs, balance bounds and states, in periods
    // whose ends fall on a pack's expiry.
    void miadiDolanlarEskisiyleAyni_data()
    {
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QDate>("son");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("enCok");
        QTest::addColumn<QString>("enAz");
        QTest::addColumn<int>("siralama");
        QTest::addColumn<bool>("borc");
        QTest::addColumn<bool>("seriOlsun");
        QTest::addColumn<int>("seriDurum");
        const QDate haz1(2026, 6, 1), haz30(2026, 6, 30);
        for (bool seriOlsun : {true, false}) {
            const char *tur = seriOlsun ? "per serial" : "per product";
            for (int siralama : {0, 1, 2})
                QTest::addRow("June, order %d, %s", siralama, tur)
                    << haz1 << haz30 << 0 << QStringLiteral("999999") << QStringLiteral("-999999") << siralama << false
                    << seriOlsun << 0;
            QTest::addRow("one day at the start, %s", tur) << haz1 << haz1 << 0 << QString() << QString() << 0 << false
                                                           << seriOlsun << 0;
            QTest::addRow("one day at the end, %s", tur) << haz30 << haz30 << 0 << QString() << QString() << 0 << false
                                                         << seriOlsun << 0;
            QTest::addRow("open ends, %s", tur) << kBos << kBos << 0 << QString() << QString() << 0 << false << seriOlsun
                                                << 0;
            QTest::addRow("active products, %s", tur) << haz1 << haz30 << 1 << QString() << QString() << 0 << false
                                                      << seriOlsun << 0;
            QTest::addRow("passive products, %s", tur) << haz1 << haz30 << 2 << QString() << QString() << 0 << false
                                                       << seriOlsun << 0;
            QTest::addRow("balance at most 5, %s", tur) << haz1 << haz30 << 0 << QStringLiteral("5") << QString() << 0
                                                        << false << seriOlsun << 0;
            QTest::addRow("balance at least 5, %s", tur) << haz1 << haz30 << 0 << QString() << QStringLiteral("5") << 0
                                                         << false << seriOlsun << 0;
            QTest::addRow("owed drugs, %s", tur) << kBos << kBos << 0 << QString() << QString() << 0 << true << seriOlsun
                                                 << 0;
            QTest::addRow("owed drugs gone out, %s", tur) << haz1 << haz30 << 0 << QString() << QString() << 2 << true
                                                          << seriOlsun << 2;
        }
    }
    void miadiDolanlarEskisiyleAyni()
    {
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        QFETCH(int, durum);
        QFETCH(QString, enCok);
        QFETCH(QString, enAz);
        QFETCH(int, siralama);
        QFETCH(bool, borc);
        QFETCH(bool, seriOlsun);
        QFETCH(int, seriDurum);
        const TRaporSorgu yeni = S::MiadiDolanUrunlerListesi(ilk, son, durum, {}, enCok, enAz, siralama, borc, seriOlsun,
                                                             seriDurum);
        // Per product and expiry the packs are counted before the product's
        // columns are joined: compared with the per-serial rows grouped.
        const TRaporSorgu eski =
            !borc && !seriOlsun
                ? eskiUrunBazinda(eskiMiadiDolanlar(S::MiadiDolanUrunlerListesi(ilk, son, durum, {}, enCok, enAz, 0,
                                                                                borc, true, seriDurum)),
                                  siralama)
                : eskiMiadiDolanlar(yeni);
        QVERIFY(eski.Sql != yeni.Sql);
        const QStringList sira = siralama == 1   ? QStringList{QStringLiteral("UrunAdi")}
                                 : siralama == 2 ? QStringList{QStringLiteral("MiadTarihi")}
                                                 : QStringList{QStringLiteral("UrunAdi"), QStringLiteral("MiadTarihi")};
        ayni(calistir(yeni), calistir(eski), sira);
    }
};

QTEST_GUILESS_MAIN(TestStokRaporSeriSon)
#include "tst_stokraporserison.moc"
