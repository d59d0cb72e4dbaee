// The serial, expiry, purchase-invoice, swap and screenless stock report
// queries on a small pharmacy: one pack's share on per-serial rows, the
// period's days inclusive with open ends, names bound whatever they hold,
// the VAT columns following the pharmacy's rates, the owed-drug packs once
// each, every prescription class together, and the inventory list file.

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "platform/orm/Statement.h"
#include "report/data/EnvanterDosyasi.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporSeriSorgulari.h"
#include "report/data/StokRaporService.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "tests/stock/StockFixture.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace S = StokRaporSeriSorgulari;

namespace {

// A null date, given to the queries for an open start or end of the period.
const QDate kBos;

// Local time in the fixed year 2026, which gun() shares. The packs' expiry days lie in 2026 to
// 2028, so none of the results depends on the day the tests run.
QDateTime an(int ay, int g, int saat = 0, int dk = 0, int sn = 0)
{
    return QDateTime(QDate(2026, ay, g), QTime(saat, dk, sn));
}

QDate gun(int ay, int g)
{
    return QDate(2026, ay, g);
}

// Place of a column by its exact name, -1 when there is none. The same index serves the cells of a
// row.
int alan(const TRaporVeriSeti &v, const QString &ad)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == ad)
            return i;
    return -1;
}

QStringList alanlar(const TRaporVeriSeti &v)
{
    QStringList l;
    for (const auto &a : v.Alanlar)
        l << a.Adi;
    return l;
}

// Sum of one column over all rows. A null cell adds 0, so a sum alone does not tell a missing
// value from a zero.
double toplam(const TRaporVeriSeti &v, const QString &ad)
{
    const int i = alan(v, ad);
    double t = 0;
    for (const QVariantList &r : v.Satirlar)
        t += r.at(i).toDouble();
    return t;
}

// One cell by row number and column name. Both must exist, which is why the tests check the number
// of rows before they read from one.
QVariant deger(const TRaporVeriSeti &v, int satir, const QString &ad)
{
    return v.Satirlar.at(satir).at(alan(v, ad));
}

// One serial movement of a test: the account of its document (0 none, 1 the
// pharmacy, 2 the wholesaler), the document's day of May, in (1) or out (2),
// and its creation minute.
struct TSeriHareketi {
    int Cari;
    // The document and its line are dated at 10:00 of this day.
    int Gun;
    int Yon;
    // Counted from 08:00 of May 1, whatever the document's day: 30 means created at 08:30. Rows
    // with the same minute have the very same creation time.
    int Dakika;
};

} // namespace

// Lets a QList of these travel through a QVariant, as addColumn and QFETCH need for the data of
// seriSonDurumHesaplari.
Q_DECLARE_METATYPE(TSeriHareketi)

class TestStokRaporSeri : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    // The ids below are filled in initTestCase and read by all tests. Rows a test adds for itself
    // are either removed again or dated outside the periods of the other tests.
    int urunA = 0, urunB = 0, urunC = 0;
    int depo1 = 0, depo2 = 0, eczane = 0, hasta = 0;
    int fatura = 0, bosFatura = 0, satirA = 0, takasSatiri = 0;
    // The ids of the ten serial packs of A, in the order S0 to S9.
    QList<int> serilerA;

    // Runs a report query the way the service would, with its values bound, and reads the whole
    // result. An exception becomes a test failure with its text. QFAIL is no use here since it
    // returns without a value, so qFail is called directly and an empty set handed back.
    TRaporVeriSeti calistir(const TRaporSorgu &aSorgu)
    {
        try {
            QSqlQuery q = kalmora::orm::ExecuteStatement(d.db, aSorgu.Sql, aSorgu.Params);
            return RaporSorgusu::Oku(q);
        } catch (const std::exception &e) {
            QTest::qFail(e.what(), __FILE__, __LINE__);
            return {};
        }
    }

    // Adds an account with its base row and its title. Titles need not be unique, which the two
    // wholesalers below make use of.
    int cari(const QString &unvan, int hesapTipi, bool aktif = true)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("C%1").arg(id)},
                                                  {"DURUM", aktif ? "T" : "F"}});
        d.w->insert(QStringLiteral("CARI"), {{"CARI_ID", id}, {"HESAP_UNVANI", unvan}, {"HESAP_TIPI", hesapTipi}});
        return id;
    }

    // Gives a line its amount, VAT rate, VAT base and VAT. The report figures on purchases are
    // checked against these numbers.
    void satirDegerleri(int hareket, double tutar, double kdv, double matrah, double kdvTutari)
    {
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET TUTAR = ?, KDV_ORANI = ?, KDV_MATRAHI = ?, KDV_TUTARI = ? WHERE ID = ?"),
               {tutar, kdv, matrah, kdvTutari, hareket});
    }

private slots:
    void initTestCase()
    {
        d.Open();
        const int grup = d.Grup(QStringLiteral("İLAÇ"));
        urunA = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"), grup);
        urunB = d.Urun(QStringLiteral("8690000000028"), QStringLiteral("O'NEIL %_ İLAÇ"), grup);
        urunC = d.Urun(QStringLiteral("8690000000035"), QStringLiteral("IŞIK ıİ"), grup);
        // Price kind 2 is the sale price the reports show. 12.5, 20 and 7 come back below in the
        // sale totals, the value of expiring packs and the serials' price column.
        d.Fiyat(urunA, 2, an(1, 1), 12.5);
        d.Fiyat(urunB, 2, an(1, 1), 20);
        d.Fiyat(urunC, 2, an(1, 1), 7);
        // Two accounts with one title, so grouping by title would merge them and grouping by
        // account would not.
        depo1 = cari(QStringLiteral("DEPO A.Ş."), 1);
        depo2 = cari(QStringLiteral("DEPO A.Ş."), 1);
        eczane = cari(QStringLiteral("GÜNEŞ ECZANESİ"), 2);

        // A purchase invoice: 10 serialised packs of A for 100 at 10 % VAT, 2 of B at 20 %.
        fatura = d.Fis(sftAlisFaturasi, an(3, 10, 9), depo1);
        // The total of 150 differs from the sum of the lines' amounts, 140. A report that shows
        // 150 has therefore read the document and not added up its lines.
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = 150, KDV_TOPLAM = 18 WHERE ID = ?"), {fatura});
        satirA = d.Hareket(fatura, urunA, sftAlisFaturasi, 1, 10, an(3, 10, 9));
        // 100 over ten packs, so each serial row of this line has to show 10.
        satirDegerleri(satirA, 100, 10, 100, 10);
        const int satirB = d.Hareket(fatura, urunB, sftAlisFaturasi, 1, 2, an(3, 10, 9));
        satirDegerleri(satirB, 40, 20, 40, 8);
        // Ten packs, one movement each on the line of A, all expiring on June 30. Their own
        // barcode has a leading zero that the product's does not have.
        for (int i = 0; i < 10; ++i) {
            const int s = d.Seri(urunA, QStringLiteral("S%1").arg(i), 1, 1, QDateTime(QDate(2026, 6, 30), QTime()),
                                 QStringLiteral("P1"), {{"BARKOD", QStringLiteral("08690000000011")}});
            serilerA << s;
            d.SeriHareket(s, satirA, sftAlisFaturasi, 1);
        }
        // An invoice without lines in the last second of March, from the second wholesaler. It
        // tests the end of a period, the empty totals and the split of one title into two
        // accounts.
        bosFatura = d.Fis(sftAlisFaturasi, an(3, 31, 23, 59, 59), depo2);
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = 0 WHERE ID = ?"), {bosFatura});

        // A swap: 10 packs and 2 free of B given, each pack serialised, 120 in all.
        const int takas = d.Fis(sftTakas, an(4, 5, 10), eczane);
        d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", takas}, {"TAKAS_TIPI", 1}});
        // Ten packs at 12 with 2 free. The amount of 120 spread over all 12 packs gives 10 each.
        takasSatiri = d.Hareket(takas, urunB, sftTakas, 2, 10, an(4, 5, 10), false, 2, 12);
        // These expire in January 2027, outside the June period that the expiry tests ask for.
        for (int i = 0; i < 12; ++i) {
            const int s = d.Seri(urunB, QStringLiteral("T%1").arg(i), 2, 7, QDateTime(QDate(2027, 1, 31), QTime()),
                                 QStringLiteral("L1"));
            d.SeriHareket(s, takasSatiri, sftTakas, 2);
        }
        // A settled swap: received 1 C.
        const int uzlasilmis = d.Fis(sftTakas, an(4, 6, 10), eczane);
        d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", uzlasilmis}, {"TAKAS_TIPI", 2}});
        // No serials here, so the serial reports do not see this swap, while the swap list does.
        d.Hareket(uzlasilmis, urunC, sftTakas, 1, 1, an(4, 6, 10));
    }
    void cleanupTestCase() { d.Close(); }
    // Each serial row of a 10-pack line carries one pack's share, so the sums
    // of the rows are the line's.
    void seriHareketleriPaketPayi()
    {
        // Empty names, null dates and the other empty filters set no limit, so the swap's packs
        // come too and the loop picks out those of A.
        const auto v = calistir(S::SeriHareketListesi({}, {}, kBos, kBos, 0, {}, 0, {}, -1, -1, {}, {}, {}, false, kBos));
        int a = 0;
        for (int r = 0; r < v.Satirlar.size(); ++r) {
            if (deger(v, r, "StokId").toInt() != urunA)
                continue;
            ++a;
            QCOMPARE(deger(v, r, "Tutar").toDouble(), 10.0);
            QCOMPARE(deger(v, r, "ITSOnay").toString(), QStringLiteral("Hayır"));
            QCOMPARE(deger(v, r, "IslemIzahi").toString(), QStringLiteral("DEPO A.Ş."));
            QCOMPARE(deger(v, r, "Islem").toString(), QStringLiteral("Giriş"));
        }
        // The checks above run only for rows of A. The count makes sure that there were such rows,
        // and no pack twice.
        QCOMPARE(a, 10);
        // the swap line: 120 over 12 packs
        const auto t = calistir(S::SeriHareketListesi(QStringLiteral("O'NEIL %_ İLAÇ"), QStringLiteral("O'NEIL %_ İLAÇ"),
                                                       kBos, kBos, 0, {sftTakas}, 2, {}, -1, -1, {}, {}, {}, false, kBos));
        // The name with a quote, a percent sign and an underscore serves as both ends of the range
        // and still finds exactly its own twelve packs.
        QCOMPARE(t.Satirlar.size(), 12);
        QCOMPARE(toplam(t, "Tutar"), 120.0);
    }

    void gunSinirlari_data()
    {
        // The purchase took place on March 10 at 09:00. Each row places the period's ends
        // differently around that moment.
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::addColumn<int>("satir");
        // Start and end on the same day: if the end meant that day's midnight, the purchase at
        // 09:00 would be lost.
        QTest::newRow("same day") << gun(3, 10) << gun(3, 10) << 10;
        QTest::newRow("end day 23:59 inside") << gun(3, 1) << gun(3, 10) << 10;
        QTest::newRow("start day inside") << gun(3, 10) << gun(4, 1) << 10;
        QTest::newRow("day after") << gun(3, 11) << gun(3, 31) << 0;
        QTest::newRow("open start") << kBos << gun(3, 10) << 10;
        QTest::newRow("open end, zero date") << QDate(1899, 12, 30) << kBos << 10;
        // A period that ends before it starts gives no rows and no error.
        QTest::newRow("reversed") << gun(3, 11) << gun(3, 9) << 0;
    }
    void gunSinirlari()
    {
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        QFETCH(int, satir);
        // Limited to purchase invoices, so the twelve swap packs cannot blur the count when one
        // end is open.
        const auto v = calistir(S::SeriHareketListesi({}, {}, bas, bit, 0, {sftAlisFaturasi}, 0, {}, -1, -1, {}, {}, {},
                                                       false, kBos));
        QCOMPARE(v.Satirlar.size(), satir);
        // the invoice dated 31.03 23:59:59 is inside a period ending that day
        const auto f = calistir(S::AlisFaturaListesi(bas, bit, {}, {}, 0, 0, {}));
        // Only the invoice of 23:59:59 lies on this day, so the single row shows that the last
        // second still counts.
        const auto son = calistir(S::AlisFaturaListesi(gun(3, 31), gun(3, 31), {}, {}, 0, 0, {}));
        QCOMPARE(son.Satirlar.size(), 1);
        // The list for the row's own period is run only to show that its statement works with
        // these dates; calistir would have recorded a failure.
        Q_UNUSED(f);
    }

    // Names reach the database bound: quotes, pattern characters and the
    // Turkish dotted and dotless I are plain letters of a name.
    void adlarBaglanir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("urunSayisi");
        QTest::newRow("quote percent underscore") << QStringLiteral("O'NEIL %_ İLAÇ") << 1;
        QTest::newRow("dotless and dotted I") << QStringLiteral("IŞIK ıİ") << 1;
        // As a pattern this would match every product. The expected 0 shows that it is compared as
        // a plain name.
        QTest::newRow("pattern alone") << QStringLiteral("%") << 0;
        QTest::newRow("quote alone") << QStringLiteral("'") << 0;
    }
    void adlarBaglanir()
    {
        QFETCH(QString, ad);
        QFETCH(int, urunSayisi);
        TUrunListesiFiltresi f;
        // Equal ends of the name range leave just the one name.
        f.BaslangicUrunAdi = f.BitisUrunAdi = ad;
        const auto v = calistir(S::UrunListesi(f));
        QCOMPARE(v.Satirlar.size(), urunSayisi);
        // The swap list must take the same texts without an error. It gives no rows even for the
        // name of the swapped product, since no swap matches it in these two places.
        const auto t = calistir(S::TakaslarListesi(kBos, kBos, 0, {}, ad, ad, 0, 0, false, false));
        QCOMPARE(t.Satirlar.size(), 0);
    }

    void alisFaturaKdvSutunlari()
    {
        // Four rates are given, and a rate of 0 makes no columns. So 10 and 20 give two pairs, a
        // base and a VAT amount for each.
        const auto v = calistir(S::AlisFaturaListesi(gun(3, 1), gun(3, 31), {}, {}, 0, 0, {10, 20, 0, 0}));
        const QStringList a = alanlar(v);
        // The first eight columns are the same whatever the rates are; the VAT columns follow
        // them.
        QCOMPARE(a.mid(8), (QStringList{"Kdv1Matrahi", "Kdv1Tutari", "Kdv2Matrahi", "Kdv2Tutari"}));
        QCOMPARE(v.Satirlar.size(), 2);
        for (int r = 0; r < v.Satirlar.size(); ++r) {
            // The rows are told apart by document number and not by position, as the test does not
            // fix their order.
            if (deger(v, r, "FaturaNo").toString() == QStringLiteral("F%1").arg(fatura)) {
                QCOMPARE(deger(v, r, "Kdv1Matrahi").toDouble(), 100.0);
                QCOMPARE(deger(v, r, "Kdv2Tutari").toDouble(), 8.0);
                // The invoice at sale prices: 10 * 12.5 + 2 * 20 = 165.
                QCOMPARE(deger(v, r, "SatisTutari").toDouble(), 10 * 12.5 + 2 * 20.0);
                QCOMPARE(deger(v, r, "DepoUnvani").toString(), QStringLiteral("DEPO A.Ş."));
            } else {
                QVERIFY(deger(v, r, "SatisTutari").isNull()); // an invoice without lines
            }
        }
        // a rate with decimals matches exactly that rate; other rates no column
        const auto k = calistir(S::AlisFaturaListesi(gun(3, 1), gun(3, 31), {}, {}, 0, 0, {1.5, 0, 0, 18}));
        // The columns keep the number of the rate's place: the first and the fourth rate give Kdv1
        // and Kdv4, with nothing between them. No line has a rate of 1.5, so its base is null, not
        // 0.
        QCOMPARE(alanlar(k).mid(8), (QStringList{"Kdv1Matrahi", "Kdv1Tutari", "Kdv4Matrahi", "Kdv4Tutari"}));
        for (int r = 0; r < k.Satirlar.size(); ++r)
            QVERIFY(deger(k, r, "Kdv1Matrahi").isNull());
        // one row per wholesaler account, even under one title
        const auto w = calistir(S::AlisFaturaListesi(gun(3, 1), gun(3, 31), QStringLiteral("DEPO A.Ş."),
                                                     QStringLiteral("DEPO A.Ş."), 1, 1, {}));
        QCOMPARE(alanlar(w), (QStringList{"HiddenCariId", "DepoUnvani", "AlisTutari", "HiddenField"}));
        // The two accounts of one title stay two rows, 150 for the first and 0 for the second.
        QCOMPARE(w.Satirlar.size(), 2);
        QCOMPARE(toplam(w, "AlisTutari"), 150.0);
    }

    // 10 packs with 2 free goods: 12 in one row, or 12 rows of one pack each
    // with serials; the sums are the line's either way.
    void takasPaketleri()
    {
        // With nothing hidden, the given swap and the settled one both come, one row each.
        const auto n = calistir(S::TakaslarListesi(gun(4, 1), gun(4, 30), 0, {}, {}, {}, 0, 0, false, false));
        QCOMPARE(n.Satirlar.size(), 2);
        const auto v = calistir(S::TakaslarListesi(gun(4, 1), gun(4, 30), 2, {}, {}, {}, 0, 1, false, true));
        QCOMPARE(v.Satirlar.size(), 1);
        // The free goods count as packs: 10 + 2.
        QCOMPARE(deger(v, 0, "Adet").toDouble(), 12.0);
        QCOMPARE(deger(v, 0, "IslemTipi").toString(), QStringLiteral("Çıkış"));
        QCOMPARE(deger(v, 0, "HesapUnvani").toString(), QStringLiteral("GÜNEŞ ECZANESİ"));
        // The ninth argument asks for a row per serial. The twelve rows must again add up to the
        // line's 12 packs and 120.
        const auto s = calistir(S::TakaslarListesi(gun(4, 1), gun(4, 30), 2, {}, {}, {}, 0, 1, true, true));
        QCOMPARE(s.Satirlar.size(), 12);
        QCOMPARE(toplam(s, "Adet"), 12.0);
        QCOMPARE(toplam(s, "Tutar"), 120.0);
        // Checked on a single row too, since the sums alone would also be right if one row held
        // everything.
        QCOMPARE(deger(s, 0, "Adet").toDouble(), 1.0);
        QCOMPARE(deger(s, 0, "Tutar").toDouble(), 10.0);
        QVERIFY(alanlar(s).contains(QStringLiteral("MiadTarih")));
        // settled swaps hidden
        const auto u = calistir(S::TakaslarListesi(gun(4, 1), gun(4, 30), 0, {}, {}, {}, 0, 0, false, true));
        QCOMPARE(u.Satirlar.size(), 1);
    }

    // The two texts are the upper and the lower bound of the product's balance, and an empty text
    // sets no bound. One is tried far from A's 10 packs, and one, an upper bound of 5, that leaves
    // A out.
    void miadiDolanlar()
    {
        // per product and expiry: 10 packs of A expiring 30.06 in one row
        const auto v = calistir(S::MiadiDolanUrunlerListesi(gun(6, 1), gun(6, 30), 0, {}, QStringLiteral("999999"),
                                                            QStringLiteral("-999999"), 0, false, false, 0));
        QCOMPARE(v.Satirlar.size(), 1);
        QCOMPARE(deger(v, 0, "Miktar").toDouble(), 10.0);
        // The value is at the sale price, 10 * 12.5, not at the 100 that was paid for them.
        QCOMPARE(deger(v, 0, "Tutar").toDouble(), 125.0);
        // per serial: one pack a row at its price
        const auto s = calistir(S::MiadiDolanUrunlerListesi(gun(6, 1), gun(6, 30), 0, {}, {}, {}, 2, false, true, 0));
        QCOMPARE(s.Satirlar.size(), 10);
        QCOMPARE(toplam(s, "Tutar"), 125.0);
        // in stock and gone out at once: nothing
        QCOMPARE(calistir(S::MiadiDolanUrunlerListesi(kBos, kBos, 0, {}, {}, {}, 0, false, true, 2)).Satirlar.size(), 0);
        // balance bounds that exclude A
        QCOMPARE(calistir(S::MiadiDolanUrunlerListesi(gun(6, 1), gun(6, 30), 0, {}, QStringLiteral("5"), {}, 0, false,
                                                      false, 0))
                     .Satirlar.size(),
                 0);
        // A bound that is no number is refused while the statement is being built, before the
        // database is asked, so calistir is not needed here.
        QVERIFY_THROWS_EXCEPTION(Exception, S::MiadiDolanUrunlerListesi(kBos, kBos, 0, {}, QStringLiteral("abc"), {}, 0,
                                                                         false, false, 0));
    }

    // The expiring packs in the order of the product's name in Turkish
    // (İ before J, whatever the ids), then of the expiry; or of the expiry
    // alone; per serial and per product and expiry alike.
    void miadiDolanlarSirasi_data()
    {
        // Order 0 is by name and then by expiry, order 2 by expiry alone. The expected texts join
        // the name and the day in June.
        QTest::addColumn<int>("siralama");
        QTest::addColumn<bool>("seriOlsun");
        QTest::addColumn<QStringList>("sira"); // product and expiry day, one pack or group each
        // The ten packs of A are alike in name and expiry, so they stay next to each other in
        // either order.
        const QStringList agri(10, QStringLiteral("AĞRI KESİCİ 30"));
        QTest::newRow("name and expiry, per serial") << 0 << true
                                                     << agri + QStringList{QStringLiteral("İNCE 10"), QStringLiteral("JEL 5"), QStringLiteral("JEL 25")};
        QTest::newRow("expiry, per serial") << 2 << true
                                            << QStringList{QStringLiteral("JEL 5"), QStringLiteral("İNCE 10"), QStringLiteral("JEL 25")} + agri;
        // Here the ten packs of A fall into one row, while the two expiry days of JEL remain two.
        QTest::newRow("name and expiry, per product and expiry")
            << 0 << false
            << QStringList{QStringLiteral("AĞRI KESİCİ 30"), QStringLiteral("İNCE 10"), QStringLiteral("JEL 5"), QStringLiteral("JEL 25")};
    }
    void miadiDolanlarSirasi()
    {
        QFETCH(int, siralama);
        QFETCH(bool, seriOlsun);
        QFETCH(QStringList, sira);
        // JEL gets the lower id, so an order by id would put it first. An order by character code
        // would do so as well, because İ comes after J there; only the Turkish order gives İNCE
        // first.
        const int jel = d.Urun(QStringLiteral("8690000000042"), QStringLiteral("JEL"));
        const int ince = d.Urun(QStringLiteral("8690000000059"), QStringLiteral("İNCE"));
        QList<int> seriler;
        // Written in neither of the expected orders, so the order of writing cannot pass for a
        // sorted result.
        for (const auto &[urun, gun] : {std::pair{jel, 25}, {ince, 10}, {jel, 5}})
            seriler << d.Seri(urun, QStringLiteral("SIRA%1").arg(gun), 1, 1, QDateTime(QDate(2026, 6, gun), QTime()),
                              QStringLiteral("P9"));
        // Later tests count every product and every serial. The serials are deleted before the
        // products they belong to.
        const auto temizle = qScopeGuard([&] {
            for (int seri : seriler)
                d.Exec(QStringLiteral("DELETE FROM SERI_MIAD WHERE ID = ?"), {seri});
            d.Exec(QStringLiteral("DELETE FROM STOK WHERE ID IN (?, ?)"), {jel, ince});
        });
        const auto v = calistir(S::MiadiDolanUrunlerListesi(gun(6, 1), gun(6, 30), 0, {}, {}, {}, siralama, false,
                                                            seriOlsun, 0));
        QStringList okunan;
        for (int i = 0; i < v.Satirlar.size(); ++i)
            okunan << QStringLiteral("%1 %2").arg(deger(v, i, "UrunAdi").toString())
                          .arg(deger(v, i, "MiadTarihi").toDateTime().date().day());
        QCOMPARE(okunan, sira);
    }

    // An owed-drug pack is listed once, with its patient, not once per movement.
    void borcIlacPaketleriBirKez()
    {
        const int hastaId = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", hastaId}, {"ROW_VERSION", 1}, {"KOD", "H1"}, {"DURUM", "T"}});
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", hastaId}, {"ADI", QStringLiteral("Ayşe")}, {"SOYADI", QStringLiteral("Işık")}});
        // One pack of A leaves as an owed drug. The pack now has two movements, its purchase and
        // this one, and a query that joins movements without care would list it twice.
        const int borc = d.Fis(sftBorcIlac, an(5, 2, 11), hastaId);
        const int satir = d.Hareket(borc, urunA, sftBorcIlac, 2, 1, an(5, 2, 11));
        const int seri = serilerA.at(0);
        d.SeriHareket(seri, satir, sftBorcIlac, 2);
        // A pack's last state stands in columns of its own. They are set by hand here to a pack
        // gone out as an owed drug, which is what the queries below look for.
        d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2, SON_HAREKET_BOLUMU = 9 WHERE ID = ?"), {seri});
        const auto v = calistir(S::MiadiDolanUrunlerListesi(gun(6, 1), gun(6, 30), 0, {}, {}, {}, 0, true, true, 0));
        QCOMPARE(v.Satirlar.size(), 1);
        QCOMPARE(deger(v, 0, "HastaAdiSoyadi").toString(), QStringLiteral("Ayşe Işık"));
        QCOMPARE(deger(v, 0, "SeriMiadId").toInt(), seri);
        // Two more reports find the same pack and patient by their own statements.
        const auto k = calistir(S::EldekiKarekodBorcIlac(kBos, kBos));
        QCOMPARE(k.Satirlar.size(), 1);
        QCOMPARE(deger(k, 0, "HastaIsmi").toString(), QStringLiteral("Ayşe Işık"));
        const auto l = calistir(S::SeriSonDurum({}, {}, ssdtBorcIlacCikis, false, kBos, kBos));
        QCOMPARE(l.Satirlar.size(), 1);
        // The last movement belongs to the patient, but the last one that brought the pack in is
        // still the wholesaler's purchase.
        QCOMPARE(deger(l, 0, "BorcIlacCari").toString(), QStringLiteral("Ayşe Işık"));
        QCOMPARE(deger(l, 0, "SonGirisHareketCari").toString(), QStringLiteral("DEPO A.Ş."));
        // back to stock for the other cases
        d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ?"), {satir});
        // The serial movement pointing to this line has gone just before. The pack must be in
        // stock again because the tests after this one expect ten packs of A there.
        d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID = ?"), {satir});
        d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 1, SON_HAREKET_BOLUMU = 1 WHERE ID = ?"), {seri});
    }

    void seriSonDurum_data()
    {
        QTest::addColumn<int>("tipi");
        QTest::addColumn<int>("satir");
        // The ten purchased packs of A and the twelve swapped ones of B.
        QTest::newRow("all") << int(ssdtHepsi) << 22;
        QTest::newRow("in stock, any last document") << int(ssdtEldekiler) << 10;
        QTest::newRow("purchase last, any state") << int(ssdtIrsaliyeGiris) << 10;
        QTest::newRow("swap out") << int(ssdtTakasCikis) << 12;
        // C was received by swap but without serials, so there is no pack to list.
        QTest::newRow("swap in") << int(ssdtTakasGiris) << 0;
        QTest::newRow("gone out") << int(ssdtCikanlar) << 12;
    }
    void seriSonDurum()
    {
        QFETCH(int, tipi);
        QFETCH(int, satir);
        const auto v = calistir(S::SeriSonDurum({}, {}, tipi, false, kBos, kBos));
        QCOMPARE(v.Satirlar.size(), satir);
        // Only here is it known which product the first row is: all packs in stock are of A, with
        // the sale price 12.5.
        if (tipi == ssdtEldekiler) {
            QCOMPARE(deger(v, 0, "SonDurumu").toString(), QStringLiteral("Giriş"));
            QCOMPARE(deger(v, 0, "Fiyat").toDouble(), 12.5);
        }
    }

    // The serial last state's account columns: the account of the latest
    // serial movement (by creation time, then the later row) and
    // of the latest-dated incoming document that has an account, whatever
    // order the rows were written in, for every serial and for a condition.
    void seriSonDurumHesaplari_data()
    {
        QTest::addColumn<QList<TSeriHareketi>>("hareketler");
        QTest::addColumn<QString>("sonCari");
        QTest::addColumn<QString>("girisCari");
        const QString depo = QStringLiteral("DEPO A.Ş."), eczaneAdi = QStringLiteral("GÜNEŞ ECZANESİ");
        // The wholesaler's row is written first but created at 08:30, the other pharmacy's at
        // 08:10. The later creation time wins over both the later row and the later document day,
        // 12 against 10.
        QTest::newRow("latest by creation time, not the later row")
            << QList<TSeriHareketi>{{2, 10, 1, 30}, {1, 12, 2, 10}} << depo << depo;
        // Both rows are created at 08:10, so the second one written decides. It goes out, so the
        // incoming account stays the wholesaler.
        QTest::newRow("one creation time: the later row")
            << QList<TSeriHareketi>{{2, 10, 1, 10}, {1, 11, 2, 10}} << eczaneAdi << depo;
        // The two columns use different measures. By creation time the wholesaler is last, 08:20
        // against 08:10; by document date the pharmacy is, May 20 against May 5.
        QTest::newRow("incoming: the latest-dated document, not the latest created")
            << QList<TSeriHareketi>{{1, 20, 1, 10}, {2, 5, 1, 20}} << depo << eczaneAdi;
        // The last movement has no account, and the first column stays empty rather than falling
        // back. The incoming column does go back, to the document of May 5.
        QTest::newRow("an incoming document without an account is passed over")
            << QList<TSeriHareketi>{{2, 5, 1, 10}, {0, 20, 1, 20}} << QString() << depo;
        QTest::newRow("nothing came in") << QList<TSeriHareketi>{{1, 5, 2, 10}} << eczaneAdi << QString();
    }
    void seriSonDurumHesaplari()
    {
        QFETCH(QList<TSeriHareketi>, hareketler);
        QFETCH(QString, sonCari);
        QFETCH(QString, girisCari);
        // The tag makes the serial number unique for each row, so the pack can be found again
        // among those of the fixture.
        const QString seriNo = QStringLiteral("HESAP-%1").arg(QTest::currentDataTag());
        const int seri = d.Seri(urunC, seriNo, 1, 1, QDateTime(QDate(2028, 1, 31), QTime()), QStringLiteral("H1"));
        QList<int> fisler, satirlar;
        for (const TSeriHareketi &h : hareketler) {
            // What comes in is booked as a purchase invoice and what goes out as a prescription
            // sale.
            const int tip = h.Yon == 1 ? sftAlisFaturasi : sftReceteliSatis;
            const QDateTime tarih(QDate(2026, 5, h.Gun), QTime(10, 0));
            const int fis = d.Fis(tip, tarih, h.Cari == 1 ? QVariant(eczane) : h.Cari == 2 ? QVariant(depo1) : QVariant());
            const int satir = d.Hareket(fis, urunC, tip, h.Yon, 1, tarih);
            const int smh = d.SeriHareket(seri, satir, tip, h.Yon);
            // The creation time is set afterwards, since the case needs exact times and in one of
            // them an equal pair. Rows written one after the other would not give that.
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET CREATION_TIME = ? WHERE ID = ?"),
                   {QDateTime(QDate(2026, 5, 1), QTime(8, 0)).addSecs(60 * h.Dakika), smh});
            fisler << fis;
            satirlar << satir;
        }
        // From the serial movements up to the documents, so that no row is deleted while another
        // of these still points to it. It also runs when a check below fails, which keeps the pack
        // out of the later counts.
        const auto temizle = qScopeGuard([&] {
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ?"), {seri});
            d.Exec(QStringLiteral("DELETE FROM SERI_MIAD WHERE ID = ?"), {seri});
            for (int satir : satirlar)
                d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID = ?"), {satir});
            for (int fis : fisler)
                d.Exec(QStringLiteral("DELETE FROM STOK_FIS WHERE ID = ?"), {fis});
        });
        // every serial, and the serials in stock by their product's name
        for (const TRaporSorgu &q : {S::SeriSonDurum({}, {}, ssdtHepsi, false, kBos, kBos),
                                     S::SeriSonDurum(QStringLiteral("IŞIK ıİ"), QStringLiteral("IŞIK ıİ"), ssdtEldekiler,
                                                     false, kBos, kBos)}) {
            const auto v = calistir(q);
            // The result without conditions holds the other packs too, so the row is looked up by
            // serial number. It must be found before deger may read from it.
            int satir = -1;
            for (int i = 0; i < v.Satirlar.size(); ++i)
                if (deger(v, i, "SeriNo").toString() == seriNo)
                    satir = i;
            QVERIFY(satir >= 0);
            QCOMPARE(deger(v, satir, "BorcIlacCari").toString(), sonCari);
            QCOMPARE(deger(v, satir, "SonGirisHareketCari").toString(), girisCari);
            // The sale price of C.
            QCOMPARE(deger(v, satir, "Fiyat").toDouble(), 7.0);
        }
    }

    void eldekiKarekodlar()
    {
        const auto v = calistir(S::EldekiKarekodStokta());
        // The packs of A in stock. It relies on the earlier tests having taken their own packs
        // away and put the owed one back.
        QCOMPARE(v.Satirlar.size(), 10);
        QCOMPARE(deger(v, 0, "IslemTarihi").toDateTime(), an(3, 10, 9));
        // The barcode written on the pack, with its leading zero, and not the product's.
        QCOMPARE(deger(v, 0, "Barkod").toString(), QStringLiteral("08690000000011"));
    }

    void kymtHepsiBirlesim()
    {
        const int hastaId = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", hastaId}, {"ROW_VERSION", 1}, {"KOD", "H2"}, {"DURUM", "T"}});
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", hastaId}, {"ADI", QStringLiteral("Ali")}, {"SOYADI", QStringLiteral("Veli")}});
        // C becomes a product of the class the red list takes, B one that neither the red nor the
        // green list shows. Both changes stay in the database, as do the prescriptions of July 1.
        d.Exec(QStringLiteral("UPDATE STOK SET RECETE_TIPI = 4 WHERE ID = ?"), {urunC});
        d.Exec(QStringLiteral("UPDATE STOK SET RECETE_TIPI = 2 WHERE ID = ?"), {urunB});
        for (int urun : {urunC, urunB}) {
            const int fis = d.Fis(sftReceteliSatis, an(7, 1, 10));
            d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", fis}, {"HASTA_CARI_ID", hastaId}, {"RECETE_TURU", 3},
                                                   {"ALIS_TARIHI", an(7, 1, 10)}, {"SGK_RECETESI", "T"}});
            d.Hareket(fis, urun, sftReceteliSatis, 2, 1, an(7, 1, 10));
        }
        // One statement covers all the classes, so both prescriptions of the day come in one
        // result.
        const auto hepsi = calistir(S::KymtReceteListesi(gun(7, 1), gun(7, 1), rrtHepsi, {}));
        QCOMPARE(hepsi.Satirlar.size(), 2);
        QCOMPARE(deger(hepsi, 0, "HastaAdiSoyadi").toString(), QStringLiteral("Ali Veli"));
        // The joined result must still have the columns for the diagnosis and the report number.
        QVERIFY(alanlar(hepsi).contains(QStringLiteral("Teshis")) && alanlar(hepsi).contains(QStringLiteral("ERaporNo")));
        QCOMPARE(calistir(S::KymtReceteListesi(gun(7, 1), gun(7, 1), rrtKirmizi, {})).Satirlar.size(), 1);
        QCOMPARE(calistir(S::KymtReceteListesi(gun(7, 1), gun(7, 1), rrtYesil, {})).Satirlar.size(), 0);
        // An institution name that does not exist must leave nothing. The last check, with no
        // name, gives both prescriptions.
        QCOMPARE(calistir(S::KymtReceteListesi(gun(7, 1), gun(7, 1), rrtMuayeneKatilimPayi, QStringLiteral("YOK KURUM")))
                     .Satirlar.size(),
                 0);
        QCOMPARE(calistir(S::KymtReceteListesi(gun(7, 1), gun(7, 1), rrtMuayeneKatilimPayi, {})).Satirlar.size(), 2);
    }

    void ekranlarsizSorgular()
    {
        TUrunListesiFiltresi f;
        // The month picks the column the limit is read from: 3 means MINIMUM_03, which is set for
        // C just below.
        f.CurrentMonth = 3;
        f.minLimitKadar = true;
        d.Exec(QStringLiteral("UPDATE STOK SET MINIMUM_03 = 100 WHERE ID = ?"), {urunC});
        const auto u = calistir(S::UrunListesi(f));
        // With its minimum at 100, far above its stock, C must be missing from the list.
        for (int r = 0; r < u.Satirlar.size(); ++r)
            QVERIFY(deger(u, r, "StokId").toInt() != urunC);
        // At least the 22 serial movements of the fixture. It is a lower bound, so movements added
        // by other tests do no harm.
        QVERIFY(calistir(S::ItsHareketRaporListesi(IhrstStok, 0, kBos, kBos)).Satirlar.size() >= 22);
        // From here on the results are not looked at. The calls show that each variant makes a
        // statement the database accepts, since calistir turns an error into a failure.
        calistir(S::ItsHareketRaporListesi(IhrstSatis, urunA, gun(1, 1), gun(12, 31)));
        calistir(S::UrunGrubuKarListesi(gun(1, 1), gun(12, 31)));
        for (int tip : {0, 1, 2})
            calistir(S::BitimSuresiDolacakListesi(gun(1, 1), gun(12, 31), {}, {}, {}, {}, 0, {}, tip));
        // Beside the three kinds, 9 stands for a value outside them, which must give a working
        // statement as well.
        for (int tip : {0, 1, 2, 9})
            calistir(S::EtiketBasimListesi(tip));
        QCOMPARE(calistir(S::EtiketBasimListesi(0)).Satirlar.size(), 3);
    }

    // The expiry and purchase periods are ranges the indexes serve; the
    // indexes reach an existing database again without harm.
    void donemlerIndekstenOkunur()
    {
        // The script has already been applied to this database, so this is the repeated run.
        // to_regclass gives null for a name that does not exist, which tells whether each index is
        // there.
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        for (const char *indeks : {"idx_seri_miad_durum_miad", "idx_stok_hareket_fis", "idx_stok_fis_cari_tarih"})
            QVERIFY2(!d.Value(QStringLiteral("SELECT to_regclass(?)::text"), {QString::fromLatin1(indeks)}).isNull(), indeks);
        // On tables this small the planner would read everything in sequence whatever the indexes
        // offer. With this setting it takes an index wherever the condition allows one, and that
        // is what the test asks.
        d.Exec(QStringLiteral("SET enable_seqscan = off"));
        // The statement as the server plans it for these values.
        int n = 0;
        // Turns a report query into a prepared statement and gives back the text of its plan for
        // these very values.
        auto plan = [&](const TRaporSorgu &q) {
            QString sql = q.Sql;
            QStringList degerler;
            int i = 0;
            // Qt's question marks become PostgreSQL's $1, $2 and so on, in the order of the bound
            // values. A question mark inside a quoted text would be counted too, so the queries
            // tried here must have none.
            for (qsizetype p = sql.indexOf(u'?'); p >= 0; p = sql.indexOf(u'?', p)) {
                sql.replace(p, 1, QStringLiteral("$%1").arg(++i));
            }
            // The values are written out as literals. Texts go in quotes without any escaping,
            // which is enough for the values of the two calls below.
            for (const QVariant &v : q.Params)
                degerler << (v.typeId() == QMetaType::QDateTime
                                 ? QStringLiteral("'%1'::timestamp").arg(v.toDateTime().toString(Qt::ISODate))
                             : v.typeId() == QMetaType::QString ? QStringLiteral("'%1'").arg(v.toString())
                                                                 : v.toString());
            // A prepared statement keeps its name until the session ends, so each plan needs a new
            // one.
            const QString ad = QStringLiteral("plan%1").arg(++n);
            QSqlQuery x(d.db);
            // The outcome is not asked for here: if PREPARE fails, EXPLAIN gives no lines, and the
            // checks on the plan's text fail.
            x.exec(QStringLiteral("PREPARE %1 AS ").arg(ad) + sql);
            x.exec(QStringLiteral("EXPLAIN EXECUTE %1(%2)").arg(ad, degerler.join(u',')));
            QStringList lines;
            while (x.next())
                lines << x.value(0).toString();
            return lines.join(u'\n');
        };
        const QString miad = plan(S::MiadiDolanUrunlerListesi(gun(6, 1), gun(6, 30), 0, {}, {}, {}, 0, false, true, 0));
        // The name of the index alone would not do. The condition on the bare column shows that
        // the start date limits what is read; names are in lower case because PostgreSQL folds
        // unquoted ones.
        QVERIFY2(miad.contains(QStringLiteral("idx_seri_miad_durum_miad")) && miad.contains(QStringLiteral("miad_tarihi >=")),
                 qPrintable(miad));
        const QString fatura = plan(S::AlisFaturaListesi(gun(3, 1), gun(3, 31), {}, {}, 0, 0, {10, 20, 0, 0}));
        QVERIFY2(fatura.contains(QStringLiteral("Index")) && fatura.contains(QStringLiteral("tarih >=")), qPrintable(fatura));
        // The setting lasts for the session, which the later tests use as well.
        d.Exec(QStringLiteral("SET enable_seqscan = on"));
    }

    // The inventory list file through the count comparison: a ";" or a quote
    // in a name stays in the name, the barcode is matched exactly on the
    // first field, Turkish letters survive Windows-1254, a UTF-8 file with
    // its signature reads alike.
    void envanterDosyasiKarsilastirma()
    {
        // The second barcode is the first twelve digits of the first one, so a search by text
        // would find it in the wrong line.
        const QList<TEnvanterDosyaSatiri> liste1 = {
            {QStringLiteral("8690000000011"), QStringLiteral("AĞRI; KESİCİ \"FORT\""), 10, 25, 10, 8.5, 85},
            {QStringLiteral("869000000001"), QStringLiteral("KISA BARKOD"), 1, 0, 10, 1, 1},
            {QStringLiteral("8690000000028"), QStringLiteral("ŞURUP"), 3, 20, 20, 2.25, 6.75}};
        // The first product comes back with 7 instead of 10 pieces, and 7 * 8.5 = 59.5. The second
        // one carries a barcode of the first list inside its name.
        const QList<TEnvanterDosyaSatiri> liste2 = {
            {QStringLiteral("8690000000011"), QStringLiteral("AĞRI; KESİCİ \"FORT\""), 7, 25, 10, 8.5, 59.5},
            {QStringLiteral("8690000000042"), QStringLiteral("YENİ ÜRÜN 8690000000028"), 2, 0, 1.5, 1, 2}};
        QTemporaryDir dir;
        const QString f1 = dir.filePath(QStringLiteral("EnvanterListe1.csv"));
        const QString f2 = dir.filePath(QStringLiteral("EnvanterListe2.csv"));
        EnvanterDosyasi::DosyaYaz(f1, liste1);
        // the second as another program saved it: UTF-8 with its signature, LF only
        QFile out2(f2);
        QVERIFY(out2.open(QIODevice::WriteOnly));
        // Yaz gives Windows-1254 bytes with CRLF line ends. They are decoded, the line ends
        // shortened and the text written as UTF-8 behind its three signature bytes, so both files
        // go through the same reader in different forms.
        out2.write(QByteArray("\xEF\xBB\xBF") + TextCodec::fromWindows1254(EnvanterDosyasi::Yaz(liste2)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8());
        out2.close();

        QFile raw(f1);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Looks at the raw bytes, since reading the file back would not show a mistake that writer
        // and reader share: the name is in quotes with its inner quotes doubled, the decimal sign
        // is a comma, and the line ends with CRLF.
        QVERIFY(bytes.contains(TextCodec::toWindows1254(QStringLiteral("\"AĞRI; KESİCİ \"\"FORT\"\"\";10;25;10;8,5;85\r\n"))));

        const QList<TKarsilastirDto> rows =
            EnvanterDosyasi::Karsilastir(EnvanterDosyasi::DosyaOku(f1), EnvanterDosyasi::DosyaOku(f2));
        // The three lines of the first list in their order, then the one that only the second list
        // has. A product in both makes one row.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].UrunAdi, QStringLiteral("AĞRI; KESİCİ \"FORT\""));
        QCOMPARE(rows[0].Mevcut1, 10.0);
        QCOMPARE(rows[0].Mevcut2, 7.0);
        QCOMPARE(rows[0].MaliyetTutar2, 59.5);
        QVERIFY(rows[0].IsExistList1 && rows[0].IsExistList2);
        // a barcode that is part of another line's barcode or name is not found there
        QCOMPARE(rows[1].Barkod, QStringLiteral("869000000001"));
        QVERIFY(rows[1].IsExistList1 && !rows[1].IsExistList2);
        QCOMPARE(rows[2].Barkod, QStringLiteral("8690000000028"));
        // The barcode does occur in the second file, but inside a name, and that is no match.
        QVERIFY(!rows[2].IsExistList2);
        QCOMPARE(rows[2].Maliyet1, 2.25);
        QCOMPARE(rows[3].UrunAdi, QStringLiteral("YENİ ÜRÜN 8690000000028"));
        QVERIFY(!rows[3].IsExistList1 && rows[3].IsExistList2);
        QCOMPARE(rows[3].Kdv2, 1.5);
        // an unquoted line of an earlier file and a short line
        const auto eski = EnvanterDosyasi::Karsilastir({QStringLiteral("123;ESKİ;1;2;3;4,5;6"), QStringLiteral("1;2;3"), {}}, {});
        // Only the full line is left; the one with three fields and the empty one are passed over.
        // Its cost 4,5 is read with the decimal comma as 4.5.
        QCOMPARE(eski.size(), 1);
        QCOMPARE(eski[0].Maliyet1, 4.5);
        // A file that cannot be opened is reported by an exception and not taken for an empty
        // list, which would make every product look missing.
        QVERIFY_THROWS_EXCEPTION(Exception, EnvanterDosyasi::DosyaOku(dir.filePath(QStringLiteral("yok.csv"))));
    }
};

QTEST_GUILESS_MAIN(TestStokRaporSeri)
#include "tst_stokraporseri.moc"
