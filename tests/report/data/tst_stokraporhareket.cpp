// The movement list hands the reader each row's sort key instead of sorting
// the wide rows, and joins each product, document and serial count once;
// its answer must be the one the earlier statement gave (kept in
// EarlierMovementList.h) for every kind of filter and order: the same
// columns, rows and values, in the same order of the list's key. The reader that orders rows by that key is checked on
// its own too, for both ways a result is read.

#include "report/RaporSorgusu.h"
#include "report/data/StokRaporService.h"

#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/report/data/EarlierMovementList.h"
#include "tests/report/data/StokRaporFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using namespace ApplicationConsts;
using namespace kalmora::test;

using TFiltreKur = std::function<void(TStokHareketListesiFiltresi &)>;
Q_DECLARE_METATYPE(TFiltreKur)

namespace {

using namespace stokraporfixture;

enum : int { Doktor = 230, Bos = 231, Eksik = 232 };
enum : int { ReceteIsmail = 40, ReceteSiz = 41, SatisDoktor = 42, SatisKurum = 43, SatisBos = 44, SatisEksik = 45,
             SatisHepsi = 46, BorcEski = 3 };

// Beside the shared stock fixture: users, a doctor, a patient with only a
// second phone, an account with no detail row; a prescription line whose
// document has no prescription row, a line with no document, one with no
// product, a long-lived document (a low id) in the period, every cash-
// register state, ties of date, quantity and amount, institution prices,
// and packs (some lines with fewer packs than their quantity).
void ekler(QSqlDatabase &db)
{
    RowWriter w(db);
    w.insert("KULLANICI", {{"ID", 1}, {"KOD", "AHMET"}});
    w.insert("KULLANICI", {{"ID", 2}, {"KOD", "ZEYNEP"}});
    for (int id : {Doktor, Bos, Eksik})
        w.insert("CARIBASE", {{"ID", id}, {"KOD", QString::number(id)}, {"DURUM", "T"}});
    w.insert("DOKTOR", {{"CARI_ID", Doktor}, {"ADI", "ÜMİT"}, {"SOYADI", "ŞEN"}, {"GSM", "5440000000"}});
    w.insert("HASTA", {{"CARI_ID", Eksik}, {"ADI", "ÇAĞLA"}, {"SOYADI", "IŞIK"}, {"GSM", ""}, {"GSM_2", "5559990000"}});
    exec(db, QStringLiteral("UPDATE STOK SET URUN_GRUBU_ID = NULL WHERE ID = ?"), {int(Sifir)});
    const auto fis = [&](int id, int tip, const QDateTime &t, QVariant cari, int okc, int kullanici) {
        w.insert("STOK_FIS", {{"ID", id}, {"FIS_TIPI", tip}, {"TARIH", t}, {"CARI_ID", cari}, {"NO", QString::number(id)},
                              {"OKC_STATE", okc}, {"CREATOR_USER_ID", kullanici}});
    };
    fis(BorcEski, 9, an(2023, 6, 1), Ayse, 0, 1);
    fis(ReceteIsmail, 3, an(2024, 3, 12, 9), QVariant(), 1, 2);
    fis(ReceteSiz, 3, an(2024, 3, 12, 9), Ayse, 2, 1);
    fis(SatisDoktor, 2, an(2024, 3, 12, 9), Doktor, 3, 2);
    fis(SatisKurum, 2, an(2024, 3, 13), Kurum, 4, 1);
    fis(SatisBos, 2, an(2024, 3, 13), Bos, 7, 2);
    fis(SatisEksik, 2, an(2024, 3, 14), Eksik, 3, 1);
    fis(SatisHepsi, 2, an(2024, 3, 14), QVariant(), 0, 2);
    w.insert("RECETE", {{"STOK_FIS_ID", ReceteIsmail}, {"HASTA_CARI_ID", Ismail}, {"KURUM_CARI_ID", Kurum},
                        {"DOKTOR_CARI_ID", Doktor}, {"ISLEM_NO", "IS2"}, {"RAPORLU", "F"}, {"SGK_RECETESI", "T"},
                        {"RECETE_TURU", 1}});
    int next = 100;
    const auto satir = [&](QVariant fisId, int tip, int yon, QVariant stok, const QDateTime &t, double miktar,
                           double fiyat, double kurum = 0, int kullanici = 1) {
        w.insert("STOK_HAREKET", {{"ID", next++}, {"STOK_FIS_ID", fisId}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon},
                                  {"STOK_ID", stok}, {"ISLEM_TARIHI", t}, {"MIKTAR", miktar}, {"FIYAT", fiyat},
                                  {"BRUT_FIYAT", fiyat}, {"TUTAR", miktar * fiyat}, {"GIREN", yon == 1 ? miktar : 0.0},
                                  {"CIKAN", yon == 2 ? miktar : 0.0}, {"FARK", yon == 1 ? miktar : -miktar},
                                  {"GECICI", "F"}, {"RAPORLU_ILAC", "F"}, {"KDV_ORANI", 10.0}, {"MAL_FAZLASI", 1.0},
                                  {"KURUM_FIYAT", kurum}, {"CREATOR_USER_ID", kullanici},
                                  {"ILAC_BITIM_TARIHI", an(1900, 1, 1)}});
    };
    const QDateTime ayni = an(2024, 3, 12, 9);
    satir(ReceteIsmail, 3, 2, Aspirin, ayni, 2, 0, 7.5, 2);     // 100: no price, the institution's
    satir(ReceteIsmail, 3, 2, Dvit, ayni, 1, 20, 18);           // 101
    satir(ReceteSiz, 3, 2, Isik, ayni, 2, 5, 0, 2);             // 102: no prescription row
    satir(SatisDoktor, 2, 2, Inci, ayni, 1, 10);                // 103
    satir(SatisKurum, 2, 2, Aspirin, an(2024, 3, 13), 4, 2.5);  // 104: the amount of 103
    satir(SatisBos, 2, 2, Sifir, an(2024, 3, 13), 1, 10, 0, 2); // 105
    satir(SatisEksik, 2, 2, Dvit, an(2024, 3, 14), 3, 19.99);   // 106
    satir(SatisHepsi, 2, 2, Isik, an(2024, 3, 14), 1, 3);       // 107: no account
    satir(QVariant(), 6, 1, Inci, an(2024, 3, 16), 2, 4);       // 108: no document
    satir(BorcEski, 9, 2, Negatif, an(2024, 3, 20), 1, 5);      // 109: an old document
    satir(SatisHepsi, 2, 2, QVariant(), an(2024, 3, 14), 1, 3); // 110: no product
    satir(SatisHepsi, 2, 1, Isik, an(2024, 3, 21, 10, 0, 0, 250), 6, 3, 0, 2); // 111
    // Packs: two on 100, one on 2 (the shared fixture's sale), three on 111.
    const QList<int> paketli{100, 100, 2, 111, 111, 111};
    for (int i = 0; i < paketli.size(); ++i) {
        w.insert("SERI_MIAD", {{"ID", i + 1}, {"STOK_ID", Aspirin}, {"BARKOD", "8690000000001"},
                               {"SERI_NO", QStringLiteral("S%1").arg(i)}, {"PARTI_NO", "P1"}, {"MIAD_TARIHI", an(2027, 3, 5)}});
        w.insert("SERI_MIAD_HAREKET", {{"ID", i + 1}, {"SERI_MIAD_ID", i + 1}, {"STOK_HAREKET_ID", paketli.at(i)},
                                       {"HAREKET_FIS_TIPI", 2}, {"HAREKET_TIPI", 2}, {"ITSBILDIRIM", "F"}});
    }
}

// One row as text, every value with its type, for comparing rows as a whole.
QString satirMetni(const QVariantList &aSatir)
{
    QStringList parcalar;
    for (const QVariant &d : aSatir) {
        if (d.isNull())
            parcalar << QStringLiteral("NULL");
        else if (d.typeId() == QMetaType::Double)
            parcalar << QStringLiteral("d:") + QString::number(d.toDouble(), 'g', 17);
        else if (d.typeId() == QMetaType::QDateTime)
            parcalar << QStringLiteral("t:") + d.toDateTime().toString(Qt::ISODateWithMs);
        else
            parcalar << QString::fromLatin1(d.typeName()) + QLatin1Char(':') + d.toString();
    }
    return parcalar.join(QLatin1Char('|'));
}

// The column the list is ordered by, empty where it has no order.
QString siraKolonu(int aSiralamaIndex)
{
    switch (aSiralamaIndex) {
    case 0: case 6: return QStringLiteral("IslemTarihi");
    case 1: case 2: return QStringLiteral("Miktar");
    case 3: return QStringLiteral("UrunAdi");
    case 4: case 5: return QStringLiteral("Tutar");
    case 7: return QStringLiteral("IslemIzahi");
    default: return {};
    }
}

} // namespace

class TestStokRaporHareket : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eskiSorguylaAyni_data();
    void eskiSorguylaAyni();
    void siraSutunuOkunur_data();
    void siraSutunuOkunur();
    void tekrarlananListeDegerlerineGorePlanlanir();
    void paralelIscilerleCalisabilir();
    void metinlerSurucununkiyle_data();
    void metinlerSurucununkiyle();

private:
    TRaporVeriSeti eskisi(const TStokHareketListesiFiltresi &aFiltre);

    QSqlDatabase m_db;
    std::unique_ptr<kalmora::orm::Connection> m_connection;
    std::unique_ptr<kalmora::orm::ObjectManager> m_manager;
    std::unique_ptr<TStokRaporService> m_servis;
};

void TestStokRaporHareket::initTestCase()
{
    m_db = objectsDatabase();
    fixture(m_db);
    ekler(m_db);
    m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
    m_manager = std::make_unique<kalmora::orm::ObjectManager>(*m_connection);
    m_servis = std::make_unique<TStokRaporService>(*m_manager);
}

void TestStokRaporHareket::cleanupTestCase()
{
    m_servis.reset();
    m_manager.reset();
    m_connection.reset();
}

TRaporVeriSeti TestStokRaporHareket::eskisi(const TStokHareketListesiFiltresi &aFiltre)
{
    const TRaporSorgu q = earlier::StokHareketListesiSorgusu(aFiltre);
    QSqlQuery sorgu = m_connection->Select(q.Sql, q.Params);
    return RaporSorgusu::Oku(sorgu);
}

void TestStokRaporHareket::eskiSorguylaAyni_data()
{
    QTest::addColumn<TFiltreKur>("kur");
    const auto satir = [](const char *aAd, TFiltreKur aKur) { QTest::newRow(aAd) << aKur; };
    // Every order, over every movement.
    for (int i = 0; i <= 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("order %1").arg(i))) << TFiltreKur([i](TStokHareketListesiFiltresi &f) {
            f.SiralamaIndex = i;
        });
    satir("March by day", [](auto &f) { f.BaslangicTarih = QDate(2024, 3, 1); f.BitisTarih = QDate(2024, 3, 31); });
    satir("date and time, by amount", [](auto &f) {
        f.Siralama = shrstIslemTarihVeSaatineGore;
        f.BaslangicTarih = QDate(2024, 3, 12);
        f.BaslangicSaat = QStringLiteral("09:00:00");
        f.BitisTarih = QDate(2024, 3, 21);
        f.BitisSaat = QStringLiteral("10:00:00");
        f.SiralamaIndex = 5;
    });
    satir("a product name range", [](auto &f) {
        f.BaslangicUrunAdi = QStringLiteral("D");
        f.BitisUrunAdi = QStringLiteral("İZ");
        f.SiralamaIndex = 3;
    });
    satir("patients from one to another", [](auto &f) {
        f.CariSecimGrubu = csgHasta;
        f.BaslangicCariId = QString::number(Ayse);
        f.BitisCariId = QString::number(Ismail);
        f.SiralamaIndex = 7;
    });
    satir("accounts up to one", [](auto &f) { f.BitisCariId = QString::number(Depo); });
    satir("a doctor", [](auto &f) {
        f.CariSecimGrubu = csgDoktor;
        f.BaslangicCariId = QString::number(Doktor);
        f.BitisCariId = QString::number(Doktor);
    });
    satir("an institution", [](auto &f) {
        f.CariSecimGrubu = csgKurum;
        f.BaslangicCariId = QString::number(Kurum);
    });
    satir("one user, outgoing", [](auto &f) {
        f.KullaniciId = 2;
        f.HareketTipi = shrtCikis;
        f.SiralamaIndex = 2;
    });
    satir("document kinds and a group", [](auto &f) {
        f.IslemYeri = {2, 3, 6};
        f.UrunGrubu = {Grup2};
        f.SiralamaIndex = 4;
    });
    satir("cash-register states and prescriptions", [](auto &f) {
        f.OkcDurumu = {0, 3, 7};
        f.Recete = {ReceteIsmail, Recete};
    });
    satir("stock range, negatives hidden, prices", [](auto &f) {
        f.minMevcut = QStringLiteral("0");
        f.maxMevcut = QStringLiteral("100");
        f.NegatifMevcutGosterme = true;
        f.minFiyat = QStringLiteral("2,5");
        f.maxFiyat = QStringLiteral("20");
        f.SiralamaIndex = 1;
    });
    satir("packs unlike the quantity, active products", [](auto &f) {
        f.SeriveStokAdediFarkliOlanGoster = true;
        f.Durum = dtipAktif;
    });
    satir("nothing matches", [](auto &f) { f.BaslangicTarih = QDate(2030, 1, 1); });
}

void TestStokRaporHareket::eskiSorguylaAyni()
{
    QFETCH(TFiltreKur, kur);
    TStokHareketListesiFiltresi f;
    kur(f);
    const TRaporVeriSeti eski = eskisi(f);
    const TRaporVeriSeti yeni = m_servis->GetStokHareketListesi(f);
    QCOMPARE(yeni.Alanlar.size(), eski.Alanlar.size());
    for (int i = 0; i < eski.Alanlar.size(); ++i) {
        QCOMPARE(yeni.Alanlar.at(i).Adi, eski.Alanlar.at(i).Adi);
        QCOMPARE(yeni.Alanlar.at(i).Tipi, eski.Alanlar.at(i).Tipi);
    }
    QCOMPARE(yeni.Satirlar.size(), eski.Satirlar.size());
    // The same rows (as a whole) ...
    QStringList eskiler, yeniler;
    for (const QVariantList &s : eski.Satirlar)
        eskiler << satirMetni(s);
    for (const QVariantList &s : yeni.Satirlar)
        yeniler << satirMetni(s);
    QStringList eskiSirali = eskiler, yeniSirali = yeniler;
    eskiSirali.sort();
    yeniSirali.sort();
    QCOMPARE(yeniSirali, eskiSirali);
    // ... in the order of the list's key (rows of one key value may come
    // in any order, as they did).
    const QString kolon = siraKolonu(f.SiralamaIndex);
    if (!kolon.isEmpty()) {
        int k = -1;
        for (int i = 0; i < eski.Alanlar.size(); ++i)
            if (eski.Alanlar.at(i).Adi == kolon)
                k = i;
        QVERIFY(k >= 0);
        QStringList eskiAnahtar, yeniAnahtar;
        for (const QVariantList &s : eski.Satirlar)
            eskiAnahtar << satirMetni({s.at(k)});
        for (const QVariantList &s : yeni.Satirlar)
            yeniAnahtar << satirMetni({s.at(k)});
        QCOMPARE(yeniAnahtar, eskiAnahtar);
    }
    // Over every movement, the fixture reaches the cases it is there for:
    // a patient's second phone, an unknown cash-register state, the
    // institution's price as the amount, three packs; the row with no
    // product is not listed.
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("order 0")) {
        const QString hepsi = yeniler.join(QLatin1Char('\n'));
        for (const char *parca : {"QString:5559990000|QString:ÇAĞLA IŞIK", "QString:Bilinmiyor!", "d:15|d:", "int:3|"})
            QVERIFY2(hepsi.contains(QString::fromUtf8(parca)), parca);
        QCOMPARE(int(yeni.Satirlar.size()), 22);
    }
}

void TestStokRaporHareket::siraSutunuOkunur_data()
{
    QTest::addColumn<bool>("ileriYalniz");
    QTest::addColumn<QString>("anahtarlar");
    // Keys for the rows c, b1, a, b2, z in that order of arrival; the rows
    // must come out as z, a, b1, b2, c (b1 and b2 share a key and keep
    // their order).
    const QString sayilar = QStringLiteral("(7.5), (5), (-2.25), (5), (NULL)");
    const QString anlar = QStringLiteral("('2024-03-01 00:00:01'), ('2024-03-01 00:00:00.5'), ('2023-12-31 23:59:59.999999'), "
                                         "('2024-03-01 00:00:00.500'), ('0001-01-01 00:00:00')");
    const QString tamsayilar = QStringLiteral("(10), (3), (2), (3), (-4000000000)");
    for (bool ileri : {false, true}) {
        const char *yol = ileri ? "forward only, as the screen's worker reads" : "whole result";
        QTest::newRow(qPrintable(QStringLiteral("numbers, %1").arg(QLatin1String(yol))))
            << ileri << QStringLiteral("SELECT k::double precision FROM (VALUES %1) v(k)").arg(sayilar);
        QTest::newRow(qPrintable(QStringLiteral("timestamps, %1").arg(QLatin1String(yol))))
            << ileri << QStringLiteral("SELECT k::timestamp FROM (VALUES %1) v(k)").arg(anlar);
        QTest::newRow(qPrintable(QStringLiteral("integers, %1").arg(QLatin1String(yol))))
            << ileri << QStringLiteral("SELECT k::bigint FROM (VALUES %1) v(k)").arg(tamsayilar);
    }
}

void TestStokRaporHareket::siraSutunuOkunur()
{
    QFETCH(bool, ileriYalniz);
    QFETCH(QString, anahtarlar);
    QSqlQuery q(m_db);
    q.setForwardOnly(ileriYalniz);
    QVERIFY2(q.exec(QStringLiteral("WITH k AS (SELECT row_number() OVER () AS n, k FROM (%1) x(k)), "
                                   "r AS (SELECT * FROM (VALUES (1, 'c', 3.5), (2, 'b1', 2.0), (3, 'a', 1.5), "
                                   "(4, 'b2', NULL), (5, 'z', 0.25)) v(n, a, b)) "
                                   "SELECT r.a, r.b, k.k AS \"%2\" FROM r JOIN k ON k.n = r.n ORDER BY r.n")
                        .arg(anahtarlar, RaporSorgusu::KSiraAlani)),
             qPrintable(q.lastError().text()));
    const TRaporVeriSeti v = RaporSorgusu::Oku(q);
    QCOMPARE(v.Alanlar.size(), 2);
    QCOMPARE(v.Alanlar.at(0).Adi, QStringLiteral("a"));
    QCOMPARE(v.Alanlar.at(1).Adi, QStringLiteral("b"));
    QStringList sira;
    for (const QVariantList &s : v.Satirlar) {
        QCOMPARE(s.size(), 2);
        sira << s.at(0).toString();
    }
    QCOMPARE(sira, (QStringList{"z", "a", "b1", "b2", "c"}));
    QCOMPARE(v.Satirlar.at(0).at(1).toDouble(), 0.25);
    QVERIFY(v.Satirlar.at(3).at(1).isNull());
}

void TestStokRaporHareket::tekrarlananListeDegerlerineGorePlanlanir()
{
    // From the sixth call the server may run one plan for any period; the
    // list is planned for each call's period instead.
    TStokHareketListesiFiltresi f;
    f.BitisTarih = QDate(2024, 3, 31);
    for (int i = 0; i < 8; ++i) {
        f.BaslangicTarih = QDate(2024, 3, 31).addDays(-7 * i);
        m_servis->GetStokHareketListesi(f);
    }
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("SELECT coalesce(sum(generic_plans), -1), coalesce(sum(custom_plans), 0)"
                                  " FROM pg_prepared_statements WHERE statement LIKE '%%1%'")
                       .arg(RaporSorgusu::KSiraAlani)));
    QVERIFY(q.next());
    QVERIFY2(q.value(1).toLongLong() >= 8, qPrintable(q.value(1).toString()));
    QCOMPARE(q.value(0).toLongLong(), 0LL);
}

void TestStokRaporHareket::paralelIscilerleCalisabilir()
{
    // The list leaves its order to the reader, so parallel workers may make
    // its rows: every function it calls is safe for them (one that is not
    // keeps the whole statement on one process). Made cheap here, the
    // fixture's plan takes them.
    TStokHareketListesiFiltresi f;
    const TRaporSorgu q = TStokRaporService::GetStokHareketListesiSorgusu(f);
    QVERIFY(RaporSorgusu::SirayiOkuyucuKurar(q.Sql));
    QSqlQuery p(m_db);
    QVERIFY(p.exec(QStringLiteral("BEGIN")));
    for (const char *ayar : {"parallel_setup_cost = 0", "parallel_tuple_cost = 0", "min_parallel_table_scan_size = 0",
                             "min_parallel_index_scan_size = 0", "max_parallel_workers_per_gather = 2"})
        QVERIFY(p.exec(QStringLiteral("SET LOCAL ") + QLatin1String(ayar)));
    QVERIFY2(p.exec(QStringLiteral("EXPLAIN ") + m_connection->Inline(q.Sql, q.Params)), qPrintable(p.lastError().text()));
    QString plan;
    while (p.next())
        plan += p.value(0).toString() + QLatin1Char('\n');
    QVERIFY(p.exec(QStringLiteral("ROLLBACK")));
    QVERIFY2(plan.contains(QLatin1String("Gather")), qPrintable(plan));
    // A list the server orders (by product name) is not marked.
    f.SiralamaIndex = 3;
    QVERIFY(!RaporSorgusu::SirayiOkuyucuKurar(TStokRaporService::GetStokHareketListesiSorgusu(f).Sql));
}

void TestStokRaporHareket::metinlerSurucununkiyle_data()
{
    QTest::addColumn<bool>("ileriYalniz");
    QTest::newRow("whole result") << false;
    QTest::newRow("forward only, as the screen's worker reads") << true;
}

void TestStokRaporHareket::metinlerSurucununkiyle()
{
    // The reader uses a column's value of the row before again when its
    // text repeats: every value must still be the driver's, through runs of
    // one text or moment, changes, prefixes, empty texts, NULLs and Turkish
    // letters.
    QFETCH(bool, ileriYalniz);
    const QString sql = QStringLiteral(
        "SELECT n, t, u::varchar, w::timestamp FROM (VALUES (1, 'AYŞE', 'a', '2024-03-01 10:00:00'), "
        "(2, 'AYŞE', 'a', '2024-03-01 10:00:00'), (3, 'AYŞ', 'a', '2024-03-01 10:00:01'), (4, '', 'a', NULL), "
        "(5, '', NULL, '2024-03-01 10:00:01'), (6, NULL, '', '2024-03-01 10:00:01.5'), (7, 'AYŞE', '', '2024-03-01 10:00:01.5'), "
        "(8, 'İĞDE', 'b', '2024-03-01 10:00:02'), (9, 'İĞDE', 'b', '2024-03-01 10:00:02'), (10, 'IĞDE', NULL, NULL), "
        "(11, NULL, NULL, NULL), (12, 'IĞDE', 'ç', '2024-03-01 10:00:03'), (13, 'IĞDA', 'd', '2024-03-01 10:00:04')) "
        "v(n, t, u, w) ORDER BY n");
    QSqlQuery okunan(m_db);
    okunan.setForwardOnly(ileriYalniz);
    QVERIFY2(okunan.exec(sql), qPrintable(okunan.lastError().text()));
    const TRaporVeriSeti v = RaporSorgusu::Oku(okunan);
    QSqlQuery surucu(m_db);
    QVERIFY(surucu.exec(sql));
    int satir = 0;
    while (surucu.next()) {
        QVERIFY(satir < v.Satirlar.size());
        for (int i = 0; i < 4; ++i) {
            const QVariant beklenen = surucu.value(i);
            const QVariant deger = v.Satirlar.at(satir).at(i);
            QCOMPARE(deger.isNull(), beklenen.isNull());
            if (beklenen.isNull())
                continue;
            if (i == 3)
                QCOMPARE(deger.toDateTime(), beklenen.toDateTime());
            else
                QCOMPARE(deger.toString(), beklenen.toString());
        }
        ++satir;
    }
    QCOMPARE(satir, int(v.Satirlar.size()));
}

QTEST_GUILESS_MAIN(TestStokRaporHareket)
#include "tst_stokraporhareket.moc"
