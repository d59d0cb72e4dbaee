// The year-long stock reports work their figures out for all rows in one
// statement; the database's own functions, called row by row, are the
// reference they must equal on a pharmacy with every awkward case.

#include "report/data/StokRaporService.h"

#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ListsFixture.h"
#include "tests/db/ObjectsDatabase.h"

#include <QtTest>

using namespace ApplicationConsts;
using namespace kalmora::test;

namespace {

QDateTime an(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

int kolon(const TRaporVeriSeti &v, const char *aAd)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == QLatin1String(aAd))
            return i;
    return -1;
}

// Products: bought often (same-day purchases, one at the next day's first
// moment, a temporary one, free goods); sold before its
// first purchase (quick entry and swap decide then); bought in the earlier
// program too; bought at quantity 0; never bought (quick entries only).
enum : int { Sik = 1, Gec = 2, Eski = 3, Sifir = 4, Hizli = 5 };

void fixture(QSqlDatabase &db)
{
    RowWriter w(db);
    const auto urun = [&](int id, double kdv, double kar, int fb = 0) {
        w.insert("STOK", {{"ID", id}, {"URUN_ADI", QStringLiteral("ÜRÜN %1").arg(id)}, {"BARKOD_1", QStringLiteral("86900%1").arg(id)},
                          {"DURUM", "T"}, {"KDV_ORANI", kdv}, {"KAR_ORANI", kar}, {"FB_ID", fb},
                          {"RENKLI_RECETE_GIRIS_UYARISI", "F"}, {"UTS", "F"}, {"ENJEKTOR", "F"}, {"RECETE_TIPI", 1},
                          {"RECETE_HESAP_TIPI", 1}, {"YERLI_URETIM", "F"}});
        w.insert("STOK_FIYAT", {{"ID", id}, {"STOK_ID", id}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", an(2020, 1, 1)}, {"FIYAT", 30.0 + id}});
    };
    urun(Sik, 10, 25);
    // A product of one of the seeded groups: the list names the group.
    exec(db, QStringLiteral("UPDATE STOK SET URUN_GRUBU_ID = (SELECT min(ID) FROM STOK_URUN_GRUBU) WHERE ID = ?"), {int(Sik)});
    urun(Gec, 20, 30);
    urun(Eski, 10, 25, 77);
    urun(Sifir, 0, 0);
    urun(Hizli, 10, 40);
    exec(db, QStringLiteral("INSERT INTO kalmora_fb.STOKHAR (ID, URUNKARTID, ISLEMYERI, ISLEMTARIHI, RAFAGIRENCIKAN, FIYAT, KDVORANI) "
                            "VALUES (1, 77, 11, '2023-06-01', 4, 11, 10), (2, 77, 11, '2024-02-10', 2, 13.2, 10)"));
    w.insert("CARIBASE", {{"ID", 9}, {"KOD", "9"}, {"DURUM", "T"}});
    w.insert("KURUM", {{"CARI_ID", 9}, {"ADI", "SGK"}, {"ILAC_KURUMA_INDIRIM", 5.0}});

    int fis = 100, satirNo = 1;
    const auto satir = [&](int tip, int yon, int stok, const QDateTime &t, double miktar, double fiyat, QVariantMap ek = {}) {
        ++fis;
        w.insert("STOK_FIS", {{"ID", fis}, {"FIS_TIPI", tip}, {"TARIH", t}, {"NO", QString::number(fis)}, {"CREATOR_USER_ID", 1}});
        if (tip == 3)
            w.insert("RECETE", {{"STOK_FIS_ID", fis}, {"KURUM_CARI_ID", 9}, {"ISLEM_NO", QStringLiteral("I%1").arg(fis)},
                                {"RAPORLU", "F"}, {"SGK_RECETESI", "T"}, {"RECETE_TURU", 1}});
        const double giren = yon == 1 ? miktar : 0, cikan = yon == 2 ? miktar : 0;
        QVariantMap row{{"ID", satirNo++}, {"STOK_FIS_ID", fis}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon}, {"STOK_ID", stok},
                        {"ISLEM_TARIHI", t}, {"MIKTAR", miktar}, {"FIYAT", fiyat}, {"BRUT_FIYAT", fiyat},
                        {"TUTAR", miktar * fiyat}, {"GIREN", giren}, {"CIKAN", cikan}, {"FARK", giren - cikan},
                        {"GECICI", "F"}, {"RAPORLU_ILAC", "F"}, {"KDV_ORANI", 10.0}, {"MAL_FAZLASI", 0.0},
                        {"KURUM_FIYAT", 0.0}, {"CREATOR_USER_ID", 1}, {"ILAC_BITIM_TARIHI", an(1900, 1, 1)}};
        for (auto it = ek.cbegin(); it != ek.cend(); ++it)
            row.insert(it.key(), it.value());
        w.insert("STOK_HAREKET", row);
    };
    // Sik: purchases and sales through three months.
    satir(1, 1, Sik, an(2024, 1, 5, 9), 10, 11.13, {{"MAL_FAZLASI", 2.0}});
    satir(1, 1, Sik, an(2024, 1, 5, 17), 3, 12.07);
    satir(2, 2, Sik, an(2024, 1, 5, 18), 2, 20);
    satir(1, 1, Sik, an(2024, 1, 6), 5, 14.333, {{"MAL_FAZLASI", 1.0}}); // the next day's first moment
    satir(2, 2, Sik, an(2024, 1, 5, 23, 59, 59, 999), 1, 20);
    satir(3, 2, Sik, an(2024, 1, 6, 10), 1, 20, {{"KURUM_FIYAT", 18.0}, {"FIYAT_FARKI", 1.5}});
    satir(1, 1, Sik, an(2024, 2, 1, 8), 7, 9.99, {{"GECICI", "T"}});
    satir(2, 2, Sik, an(2024, 2, 1, 9), 4, 21, {{"KDV_ORANI", 20.0}});
    satir(4, 1, Sik, an(2024, 2, 2), 1, 22); // a sale return: no purchase
    satir(2, 2, Sik, an(2024, 3, 30), 2, 21);
    satir(1, 1, Sik, an(2024, 3, 31, 23), 6, 15.5);
    satir(1, 1, Sik, an(2024, 3, 31, 23), 2, 16.4); // the same moment: the later line is the last purchase
    satir(2, 2, Sik, an(2024, 3, 31, 23, 30), 1, 21);
    // Gec: a quick entry and a swap before its first purchase.
    satir(11, 1, Gec, an(2024, 1, 2), 4, 25);
    satir(7, 1, Gec, an(2024, 1, 3), 2, 0);
    satir(7, 1, Gec, an(2024, 1, 4), 1, 27);
    satir(2, 2, Gec, an(2024, 1, 10), 1, 35);
    satir(1, 1, Gec, an(2024, 2, 10), 4, 19.5);
    satir(2, 2, Gec, an(2024, 2, 10, 12), 1, 35);
    satir(2, 2, Gec, an(2024, 3, 1), 2, 35);
    // Eski: the earlier program's purchases count with the new ones.
    satir(1, 1, Eski, an(2024, 1, 20), 5, 12);
    satir(2, 2, Eski, an(2024, 2, 9), 1, 30);
    satir(2, 2, Eski, an(2024, 2, 11), 1, 30);
    // Sifir: bought at quantity 0.
    satir(1, 1, Sifir, an(2024, 1, 8), 0, 10);
    satir(2, 2, Sifir, an(2024, 1, 9), 1, 15);
    // Hizli: quick entries only.
    satir(11, 1, Hizli, an(2024, 1, 2), 3, 40);
    satir(2, 2, Hizli, an(2024, 2, 15), 1, 45);
    // Packs: three on the first purchase, one on a sale, none elsewhere.
    const QList<int> paketli{1, 1, 1, 3};
    for (int i = 0; i < paketli.size(); ++i) {
        w.insert("SERI_MIAD", {{"ID", i + 1}, {"STOK_ID", Sik}, {"BARKOD", "869001"}, {"SERI_NO", QStringLiteral("S%1").arg(i)},
                               {"PARTI_NO", "P1"}, {"MIAD_TARIHI", an(2027, 3, 5)}});
        w.insert("SERI_MIAD_HAREKET", {{"ID", i + 1}, {"SERI_MIAD_ID", i + 1}, {"STOK_HAREKET_ID", paketli.at(i)},
                                       {"HAREKET_FIS_TIPI", 1}, {"HAREKET_TIPI", 1}, {"ITSBILDIRIM", "F"}});
    }
}

} // namespace

class TestStokRaporMaliyet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void maliyetFonksiyonlaAyni_data();
    void maliyetFonksiyonlaAyni();
    void hareketListesiSonAlisFonksiyonlaAyni();

private:
    QSqlDatabase m_db;
    std::unique_ptr<kalmora::orm::Connection> m_connection;
    std::unique_ptr<kalmora::orm::ObjectManager> m_manager;
    std::unique_ptr<TStokRaporService> m_servis;
};

void TestStokRaporMaliyet::initTestCase()
{
    m_db = objectsDatabase();
    fixture(m_db);
    m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
    m_manager = std::make_unique<kalmora::orm::ObjectManager>(*m_connection);
    m_servis = std::make_unique<TStokRaporService>(*m_manager);
}

void TestStokRaporMaliyet::cleanupTestCase()
{
    m_servis.reset();
    m_manager.reset();
    m_connection.reset();
}

void TestStokRaporMaliyet::maliyetFonksiyonlaAyni_data()
{
    QTest::addColumn<int>("maliyetTuru");
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("son");
    QTest::addColumn<int>("satirlar");
    QTest::addColumn<int>("siralama");
    const struct {
        const char *Ad;
        int Tur;
    } turler[] = {{"average", skmtOrtalama}, {"last purchase", skmtSonAlisFiyat}};
    for (const auto &t : turler) {
        const auto satir = [&](const char *aDonem, const QDate &aBas, const QDate &aSon, int aSatir,
                               int aSiralama = skstIslemTarihi) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(t.Ad), QLatin1String(aDonem))))
                << t.Tur << aBas << aSon << aSatir << aSiralama;
        };
        satir("three months", QDate(2024, 1, 1), QDate(2024, 3, 31), 13);
        satir("open start", QDate(), QDate(2024, 2, 10), 8);
        satir("from February", QDate(2024, 2, 1), QDate(2024, 3, 31), 8);
        satir("one day", QDate(2024, 1, 5), QDate(2024, 1, 5), 2);
        satir("no sales", QDate(2023, 1, 1), QDate(2023, 12, 31), 0);
        satir("three months by product name", QDate(2024, 1, 1), QDate(2024, 3, 31), 13, skstUrunAdi);
        satir("three months by kind of sale", QDate(2024, 1, 1), QDate(2024, 3, 31), 13, skstIslemYeri);
    }
}

void TestStokRaporMaliyet::maliyetFonksiyonlaAyni()
{
    QFETCH(int, maliyetTuru);
    QFETCH(QDate, bas);
    QFETCH(QDate, son);
    QFETCH(int, satirlar);
    QFETCH(int, siralama);
    const TRaporVeriSeti v = m_servis->GetSatisKarlilikListesi(bas, son, dtipHepsi, skiyHepsi,
                                                               TStokRaporSatisKarlilikSiralamaTipi(siralama),
                                                               TStokRaporSatisKarlilikMaliyetTuru(maliyetTuru));
    QCOMPARE(int(v.Satirlar.size()), satirlar);
    // Every column but the cost as the line and its product give it, in the order asked.
    const QStringList adlar{"IslemTarihi", "Id", "StokId", "UrunAdi", "HiddenBarkod", "IslemYeri", "Miktar",
                            "BirimSatisFiyat", "KdvOrani", "UrunGrubu", "MaliyetKdvli", "SatisToplam",
                            "MaliyetToplami", "KarTutariKdvli", "KarOrani"};
    QCOMPARE(int(v.Alanlar.size()), int(adlar.size()));
    for (int i = 0; i < adlar.size(); ++i)
        QCOMPARE(v.Alanlar.at(i).Adi, adlar.at(i));
    QStringList anahtarlar;
    for (const QVariantList &r : v.Satirlar) {
        QSqlQuery q = run(m_db, QStringLiteral(
            "SELECT h.ISLEM_TARIHI, h.STOK_ID, s.URUN_ADI, s.BARKOD_1, "
            "CASE h.FIS_TIPI WHEN 2 THEN 'Perakende Satışlar' ELSE 'Reçeteli Satışlar' END, h.MIKTAR, "
            "CASE WHEN h.FIS_TIPI = 2 OR h.KURUM_FIYAT = 0 THEN h.FIYAT "
            "ELSE round((coalesce(h.FIYAT_FARKI, 0) / h.MIKTAR)::numeric, 2) + round((h.KURUM_FIYAT - h.KURUM_FIYAT * 5.0 / 100)::numeric, 2) END::float8, "
            "s.KDV_ORANI, ug.ADI, h.FIS_TIPI FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID "
            "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID WHERE h.ID = ? AND h.FIS_TIPI IN (2, 3)"), {r.at(1)});
        QVERIFY2(q.next(), qPrintable(QStringLiteral("line %1 is no sale").arg(r.at(1).toInt())));
        for (int c : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
            const int kaynak = c == 0 ? 0 : c - 1;
            const QVariant beklenen = q.value(kaynak);
            const QVariant gelen = r.at(c);
            const bool ayni = beklenen.isNull() ? gelen.isNull()
                                                : beklenen.typeId() == QMetaType::Double
                                                      ? qFuzzyCompare(1 + beklenen.toDouble(), 1 + gelen.toDouble())
                                                      : beklenen.toString() == gelen.toString();
            QVERIFY2(ayni, qPrintable(QStringLiteral("line %1, %2: %3, expected %4")
                                          .arg(r.at(1).toInt()).arg(adlar.at(c), gelen.toString(), beklenen.toString())));
        }
        anahtarlar << (siralama == skstIslemTarihi ? r.at(0).toDateTime().toString(Qt::ISODateWithMs)
                       : siralama == skstUrunAdi   ? r.at(3).toString()
                                                   : q.value(9).toString());
    }
    QStringList sirali = anahtarlar;
    std::sort(sirali.begin(), sirali.end());
    if (siralama == skstIslemTarihi)
        std::reverse(sirali.begin(), sirali.end());
    QCOMPARE(anahtarlar, sirali);
    const QString fonksiyon = maliyetTuru == skmtOrtalama ? QStringLiteral("dbo.GetStokOrtalamaMaliyet")
                                                          : QStringLiteral("dbo.GetStokSonAlisFiyatinaGoreMaliyet");
    const int id = kolon(v, "Id"), maliyet = kolon(v, "MaliyetKdvli");
    int sifirdanFarkli = 0;
    for (const QVariantList &r : v.Satirlar) {
        const double beklenen = scalar(m_db,
                                       QStringLiteral("SELECT coalesce(%1(h.STOK_ID, h.ISLEM_TARIHI), 0) "
                                                      "* (1 + coalesce(h.KDV_ORANI, 0) / 100) FROM STOK_HAREKET h WHERE h.ID = ?")
                                           .arg(fonksiyon),
                                       {r.at(id)})
                                    .toDouble();
        QVERIFY2(qFuzzyCompare(1 + r.at(maliyet).toDouble(), 1 + beklenen),
                 qPrintable(QStringLiteral("line %1: %2, the function gives %3").arg(r.at(id).toInt()).arg(r.at(maliyet).toDouble()).arg(beklenen)));
        sifirdanFarkli += beklenen != 0;
    }
    // The fixture's costs are not all zero (the comparison would be empty).
    QVERIFY(satirlar == 0 || sifirdanFarkli > satirlar / 2);
}

void TestStokRaporMaliyet::hareketListesiSonAlisFonksiyonlaAyni()
{
    // Every movement of the fixture with its product's cost by the last purchase now.
    TStokHareketListesiFiltresi f;
    const TRaporVeriSeti v = m_servis->GetStokHareketListesi(f);
    QCOMPARE(int(v.Satirlar.size()), scalar(m_db, QStringLiteral("SELECT count(*) FROM STOK_HAREKET")).toInt());
    const int stok = kolon(v, "StokId"), sonAlis = kolon(v, "SonAlisFiyati"), id = kolon(v, "Id"), seri = kolon(v, "SeriMevcut");
    for (const QVariantList &r : v.Satirlar) {
        QCOMPARE(r.at(seri).toInt(),
                 scalar(m_db, QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ?"), {r.at(id)}).toInt());
        const double beklenen =
            scalar(m_db, QStringLiteral("SELECT dbo.GetStokSonAlisFiyatinaGoreMaliyet(?, localtimestamp)"), {r.at(stok)}).toDouble();
        QVERIFY2(qFuzzyCompare(1 + r.at(sonAlis).toDouble(), 1 + beklenen),
                 qPrintable(QStringLiteral("product %1: %2, the function gives %3").arg(r.at(stok).toInt()).arg(r.at(sonAlis).toDouble()).arg(beklenen)));
    }
}

QTEST_GUILESS_MAIN(TestStokRaporMaliyet)
#include "tst_stokrapormaliyet.moc"
