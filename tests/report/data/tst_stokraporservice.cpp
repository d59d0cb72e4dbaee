/*
 * Exercises the stock report service against a seeded PostgreSQL database and compares the
 * returned tables with figures worked out by hand or given by the database's own functions.
 * initTestCase builds one connection, one object manager and one service, which the tests share,
 * so a test that adds rows or changes a session setting has to undo it. Reports come back as a
 * field list plus rows of variants, and the small lookup helpers find cells by field name, which
 * keeps most checks independent of the column order. A data-driven test is a pair: the method
 * ending in _data fills the table, and Qt Test runs its partner once for each row.
 */
#include "report/data/StokRaporService.h"

#include "common/ApplicationExceptions.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/report/data/StokRaporFixture.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QtTest>

using namespace ApplicationConsts;
using namespace kalmora::test;

namespace {

using namespace stokraporfixture;

// The match is exact, case included. The result -1 can be passed straight to QVariantList::value,
// which gives an invalid variant for an index out of range, so an unknown field reads as 0 or as
// empty text instead of crashing.
int kolon(const TRaporVeriSeti &v, const char *aAd)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == QLatin1String(aAd))
            return i;
    return -1;
}

// Gives one number for each row, in the order of the report. A null cell or an unknown field
// becomes 0, so the length of the result is still the row count.
QList<int> tamsayilar(const TRaporVeriSeti &v, const char *aAd)
{
    const int k = kolon(v, aAd);
    QList<int> r;
    for (const QVariantList &s : v.Satirlar)
        r << s.value(k).toInt();
    return r;
}

// Takes its own copy, so the caller's list keeps its order. It serves the checks that care which
// rows came back but not in what order; repeats are kept, so a row returned twice still fails the
// comparison.
QList<int> sirali(QList<int> a)
{
    std::sort(a.begin(), a.end());
    return a;
}

QVariant deger(const TRaporVeriSeti &v, const char *aAnahtar, int aAnahtarDegeri, const char *aAd)
{
    const int k = kolon(v, aAnahtar), d = kolon(v, aAd);
    for (const QVariantList &s : v.Satirlar)
        if (s.value(k).toInt() == aAnahtarDegeri)
            return s.value(d);
    return {};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last. A slot ending in _data is not a test itself; it is found by its name, so a
// test and its data slot must be renamed together.
class TestStokRaporService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hareketListesi_data();
    void hareketListesi();
    void tekKalemSifirTarihlerAcik();
    void mevcutFiltreleri_data();
    void mevcutFiltreleri();
    void adlarBagli_data();
    void adlarBagli();
    void receteListesiHastaSirasi();
    void tarihAraligiIndeksle();
    void satisAnalizi_data();
    void satisAnalizi();
    void satisKarlilikAltin();
    void satisKarToplam();
    void stokFazlasi();
    void stokFazlasiBirGunReddedilir();
    void hareketGormeyenler_data();
    void hareketGormeyenler();
    void fiyatBandrol_data();
    void fiyatBandrol();
    void zamAlanlar();
    void zamAlanFiyatGecmisi_data();
    void zamAlanFiyatGecmisi();
    void envanter();
    void envanterToplamlariylaTekSorgu_data();
    void envanterToplamlariylaTekSorgu();
    void envanterToplamlariNeBulunmazsaSifir();
    void secimListeleri();
    void saatBicimiHatali();
    void tekrarlananRaporDegerlerineGorePlanlanir();

private:
    // Each member is built from the one above it. C++ destroys members in reverse order, so the
    // dependants still go first when cleanupTestCase has not reset them.
    QSqlDatabase m_db;
    std::unique_ptr<kalmora::orm::Connection> m_connection;
    std::unique_ptr<kalmora::orm::ObjectManager> m_manager;
    std::unique_ptr<TStokRaporService> m_servis;
};

void TestStokRaporService::initTestCase()
{
    m_db = objectsDatabase();
    // The rows are written once, before the first report runs, and not again for each test. The
    // movement ids 1 to 11, the seven products and the amounts expected below all come from this
    // data, so a change to the fixture shifts many of the figures here.
    fixture(m_db);
    m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
    m_manager = std::make_unique<kalmora::orm::ObjectManager>(*m_connection);
    m_servis = std::make_unique<TStokRaporService>(*m_manager);
}

void TestStokRaporService::cleanupTestCase()
{
    // The teardown runs against the order of construction: service, manager, connection. Resetting
    // the connection earlier would leave the manager built on an object that is gone.
    m_servis.reset();
    // The injected manager outlives the service.
    QVERIFY(m_manager);
    m_manager.reset();
    m_connection.reset();
}

void TestStokRaporService::hareketListesi_data()
{
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");
    QTest::addColumn<int>("siralama");
    QTest::addColumn<QString>("basSaat");
    QTest::addColumn<QString>("bitSaat");
    QTest::addColumn<QList<int>>("ids");
    const QDate mart1(2024, 3, 1), mart31(2024, 3, 31);
    // The open-ended rows below show which movements are left out here: 1 and 7 lie before March
    // and 4 lies after it. All eleven appear only when both dates are null.
    const QList<int> mart{2, 3, 5, 6, 8, 9, 10, 11};
    // Movement 3 falls on 31 March, as the "one day" row shows. The end date has to cover that
    // whole day; a comparison with its midnight would lose the movement.
    QTest::newRow("the days of March, 23:59 of the end day inside") << mart1 << mart31 << 0 << "" << "" << mart;
    QTest::newRow("zero start leaves it open") << QDate() << mart31 << 0 << "" << "" << QList<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("zero end leaves it open") << mart1 << QDate() << 0 << "" << "" << QList<int>{2, 3, 4, 5, 6, 8, 9, 10, 11};
    QTest::newRow("both zero: every movement") << QDate() << QDate() << 0 << "" << ""
                                               << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("one day") << mart31 << mart31 << 0 << "" << "" << QList<int>{3};
    // Movement 2 is of 1 March and movement 3 of 31 March. With 08:00:00 and 23:59:00 both are
    // listed, and moving each bound inwards by one second drops exactly these two, so both ends
    // are inclusive to the second.
    QTest::newRow("times: a movement at the start second is inside")
        << mart1 << mart31 << int(shrstIslemTarihVeSaatineGore) << "08:00:00" << "23:59:00" << mart;
    QTest::newRow("times: one second later leaves it out")
        << mart1 << mart31 << int(shrstIslemTarihVeSaatineGore) << "08:00:01" << "23:58:59" << QList<int>{5, 6, 8, 9, 10, 11};
}

void TestStokRaporService::hareketListesi()
{
    QFETCH(QDate, bas);
    QFETCH(QDate, bit);
    QFETCH(int, siralama);
    QFETCH(QString, basSaat);
    QFETCH(QString, bitSaat);
    QFETCH(QList<int>, ids);
    TStokHareketListesiFiltresi f;
    f.BaslangicTarih = bas;
    f.BitisTarih = bit;
    // The column holds a plain int, so the value is cast back to the enumeration here. The sort
    // choice exists twice in the filter, and both fields are given the same value.
    f.Siralama = TStokHareketRaporSiralamaTipi(siralama);
    f.SiralamaIndex = siralama;
    f.BaslangicSaat = basSaat;
    f.BitisSaat = bitSaat;
    const TRaporVeriSeti v = m_servis->GetStokHareketListesi(f);
    // The ids are sorted before the comparison because the report is in date order, which is not
    // id order: movement 7 is older than March and so comes ahead of movement 2.
    QCOMPARE(sirali(tamsayilar(v, "Id")), ids);
    if (!v.Satirlar.isEmpty()) {
        // Ordered by date; the party's title and the user's code alongside.
        QList<QDateTime> tarihler;
        for (const QVariantList &s : v.Satirlar)
            tarihler << s.value(kolon(v, "IslemTarihi")).toDateTime();
        // is_sorted accepts equal neighbours, so the order of movements at the same moment is left
        // open.
        QVERIFY(std::is_sorted(tarihler.begin(), tarihler.end()));
    }
    // The cell checks run only for data rows that expect the movement. Without the condition, a
    // period that leaves it out would compare empty text with the name.
    if (ids.contains(5))
        QCOMPARE(deger(v, "Id", 5, "IslemIzahi").toString(), QStringLiteral("AYŞE YILMAZ"));
    if (ids.contains(3)) {
        QCOMPARE(deger(v, "Id", 3, "IslemIzahi").toString(), QStringLiteral("İSMAİL O'NEİL"));
        QCOMPARE(deger(v, "Id", 3, "Tutar").toDouble(), 12.5);
        QCOMPARE(deger(v, "Id", 3, "IslemYeri").toString(), QStringLiteral("Perakende Satış"));
    }
}

void TestStokRaporService::tekKalemSifirTarihlerAcik()
{
    // Zero dates leave the period open: the totals cover every final row.
    TStokHareketListesiFiltresi f;
    f.ListeTipi = shltTekKalem;
    TRaporVeriSeti v = m_servis->GetStokHareketListesi(f);
    // 20 received less 5 sold leaves 15. The amounts follow from the prices: 20 × 10 = 200 for the
    // purchase and 5 × 12.50 = 62.50 for the sales. With no start date nothing comes before the
    // period, so the opening balance is 0.
    QCOMPARE(deger(v, "StokId", Aspirin, "Giren").toDouble(), 20.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "Cikan").toDouble(), 5.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "Mevcut").toDouble(), 15.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "BasMevcut").toDouble(), 0.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "GirenlerToplami").toDouble(), 200.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "CikanlarToplami").toDouble(), 62.5);
    QCOMPARE(deger(v, "StokId", Aspirin, "Fiyat").toDouble(), 12.5);
    // A period of March only, retail sales: the opening balance is worked back.
    f.BaslangicTarih = QDate(2024, 3, 1);
    f.BitisTarih = QDate(2024, 3, 31);
    // The ids of the sale places are passed as one text with a comma at both ends as well as
    // between the ids.
    f.IslemYeriIdList = QStringLiteral(",2,");
    v = m_servis->GetStokHareketListesi(f);
    QCOMPARE(deger(v, "StokId", Aspirin, "Cikan").toDouble(), 4.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "Giren").toDouble(), 0.0);
    // The figures fit together as 15 on hand, plus 4 sold in the period, less 0 received: 19.
    QCOMPARE(deger(v, "StokId", Aspirin, "BasMevcut").toDouble(), 19.0);
    // This list is made from movements, so a product that never moved has no row at all, not a row
    // of zeros.
    QVERIFY(!tamsayilar(v, "StokId").contains(Hareketsiz));
}

void TestStokRaporService::mevcutFiltreleri_data()
{
    QTest::addColumn<bool>("negatifGosterme");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QList<int>>("urunler");
    QTest::newRow("all") << false << "" << "" << QList<int>{Aspirin, Dvit, Isik, Inci, Negatif, Sifir};
    QTest::newRow("negative hidden, zero shown") << true << "" << "" << QList<int>{Aspirin, Dvit, Isik, Inci, Sifir};
    // Dvit is missing both here and under the maximum of 0.5, so its balance lies between the two
    // limits. It separates the filters from each other: each one drops it for the opposite reason.
    QTest::newRow("minimum 5") << false << "5" << "" << QList<int>{Aspirin, Isik, Inci};
    QTest::newRow("maximum 0,5 typed with a comma") << false << "" << "0,5" << QList<int>{Negatif, Sifir};
}

void TestStokRaporService::mevcutFiltreleri()
{
    QFETCH(bool, negatifGosterme);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QList<int>, urunler);
    TStokHareketListesiFiltresi f;
    // The totals per product are used because they carry the balance the two limits apply to.
    f.ListeTipi = shltTekKalem;
    f.NegatifMevcutGosterme = negatifGosterme;
    f.minMevcut = min;
    f.maxMevcut = max;
    QCOMPARE(sirali(tamsayilar(m_servis->GetStokHareketListesi(f), "StokId")), urunler);
}

void TestStokRaporService::adlarBagli_data()
{
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<QList<int>>("urunler");
    // The two names are the ends of a range, so giving the same name twice selects that one
    // product. The quote, the percent sign and the underscore must reach the database as ordinary
    // characters of a bound value.
    QTest::newRow("quote, percent and underscore are the name itself")
        << "D'VİT %5_A" << "D'VİT %5_A" << QList<int>{Dvit};
    // As a range from "D%" to "D%" this holds only a product with exactly that name. A LIKE
    // comparison would have found D'VİT instead.
    QTest::newRow("a wildcard matches nothing") << "D%" << "D%" << QList<int>{};
    QTest::newRow("dotless I before dotted İ") << "I" << "IZ" << QList<int>{Isik};
    QTest::newRow("dotted İ range") << "İ" << "İZ" << QList<int>{Inci};
    QTest::newRow("an injection attempt is a name") << "' OR 1=1 --" << "' OR 1=1 --" << QList<int>{};
}

void TestStokRaporService::adlarBagli()
{
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    QFETCH(QList<int>, urunler);
    TStokHareketListesiFiltresi f;
    // In the totals a product appears once however many movements it has, so the expected lists
    // need no repeats.
    f.ListeTipi = shltTekKalem;
    f.BaslangicUrunAdi = bas;
    f.BitisUrunAdi = bit;
    QCOMPARE(sirali(tamsayilar(m_servis->GetStokHareketListesi(f), "StokId")), urunler);
}

void TestStokRaporService::receteListesiHastaSirasi()
{
    // "AYŞE YILMAZ" lies between the two names: "AYŞE" is a prefix of it and sorts first, and Z
    // comes after Y, so "AYŞE ZZZ" sorts last.
    QCOMPARE(m_servis->GetReceteListByHastaAdiSoyadi(QStringLiteral("AYŞE"), QStringLiteral("AYŞE ZZZ")), QList<int>{Recete});
    // Both names are needed. A null end name gives no prescription at all, unlike a null date,
    // which leaves its side of the period open.
    QVERIFY(m_servis->GetReceteListByHastaAdiSoyadi(QStringLiteral("AYŞE"), QString()).isEmpty());
    // The patient range of the movement list restricts to those documents.
    TStokHareketListesiFiltresi f;
    // The names are turned into document ids first, and the movement list then filters by those
    // ids. Of the eleven movements only 5 belongs to the prescription found.
    f.Recete = m_servis->GetReceteListByHastaAdiSoyadi(QStringLiteral("AYŞE"), QStringLiteral("AYŞE ZZZ"));
    QCOMPARE(tamsayilar(m_servis->GetStokHareketListesi(f), "Id"), QList<int>{5});
    // The patient range by account: the patients between the two titles.
    f.Recete.clear();
    // The filter object is reused, so the prescription ids had to be cleared before this: they
    // admit only movement 5, while the account chosen here owns movement 3. The account ids are
    // passed as text, and the same id at both ends makes a range of one patient.
    f.CariSecimGrubu = csgHasta;
    f.BaslangicCariId = QString::number(Ismail);
    f.BitisCariId = QString::number(Ismail);
    QCOMPARE(tamsayilar(m_servis->GetStokHareketListesi(f), "Id"), QList<int>{3});
    // Groups without an account rule ignore the ids.
    f.CariSecimGrubu = csgCariGenelGiderler;
    // The two account ids are still set in the filter; only the group has changed. Eleven rows
    // means every movement is back.
    QCOMPARE(m_servis->GetStokHareketListesi(f).Satirlar.size(), 11);
}

void TestStokRaporService::tarihAraligiIndeksle()
{
    // The period is a range the date index serves (no function of the column).
    TStokHareketListesiFiltresi f;
    f.BaslangicTarih = QDate(2024, 3, 1);
    f.BitisTarih = QDate(2024, 3, 31);
    // The builder is static and only gives the SQL text with its parameters, so the test can
    // examine the statement the report uses without running the report.
    const TRaporSorgu q = TStokRaporService::GetStokHareketListesiSorgusu(f);
    // EXPLAIN cannot be prepared: the values go in as literals here.
    const auto plani = [&](const TRaporSorgu &aSorgu) {
        // On failure the error text is returned in place of the plan. It does not contain the
        // index name, so the check at the end fails and prints the reason.
        QSqlQuery p(m_db);
        if (!p.exec(QStringLiteral("EXPLAIN ") + m_connection->Inline(aSorgu.Sql, aSorgu.Params)))
            return p.lastError().text();
        QString metin;
        while (p.next())
            metin += p.value(0).toString() + QLatin1Char('\n');
        return metin;
    };
    // The test tables are tiny, and PostgreSQL would read them from end to end whatever the
    // condition looks like. This setting makes such a scan very costly, so the index shows up in
    // the plan whenever the condition can use it. A condition that wraps the date column in a
    // function could not use a plain index on that column.
    exec(m_db, QStringLiteral("SET enable_seqscan = off"));
    const QString plan = plani(q);
    // The profitability report filters by the same period and has to keep the same form of
    // condition.
    const TRaporSorgu s = TStokRaporService::GetSatisKarlilikListesiSorgusu(
        f.BaslangicTarih, f.BitisTarih, dtipHepsi, skiyHepsi, skstIslemTarihi, skmtOrtalama);
    const QString plan2 = plani(s);
    // The setting belongs to the session, and the other tests share that session. It is reset
    // before the checks because a failing QVERIFY2 leaves the function at once.
    exec(m_db, QStringLiteral("RESET enable_seqscan"));
    QVERIFY2(plan.contains(QLatin1String("idx_stok_hareket_tarih")), qPrintable(plan));
    QVERIFY2(plan2.contains(QLatin1String("idx_stok_hareket_tarih")), qPrintable(plan2));
}

void TestStokRaporService::satisAnalizi_data()
{
    QTest::addColumn<QString>("islemYeri");
    QTest::addColumn<QList<int>>("satirlar");
    // The place of sale is a code passed as text. The rows of "retail" and "prescriptions" add up
    // to those of "both". Movements 9, 10 and 11 are also of March but appear in none of the
    // three.
    QTest::newRow("both") << "0" << QList<int>{2, 3, 5, 6, 8};
    QTest::newRow("retail") << "1" << QList<int>{2, 3, 6, 8};
    QTest::newRow("prescriptions") << "2" << QList<int>{5};
}

void TestStokRaporService::satisAnalizi()
{
    QFETCH(QString, islemYeri);
    QFETCH(QList<int>, satirlar);
    const TRaporVeriSeti v = m_servis->GetSatisAnalizListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), {}, {}, {}, {}, -1,
                                                             dtipHepsi, islemYeri);
    // Comparing the ids first settles which movements are present, so the cell checks below can
    // rely on their rows.
    QCOMPARE(sirali(tamsayilar(v, "StokHareketId")), satirlar);
    if (satirlar.contains(5)) {
        // 20 × 2 × 3 / 40
        QCOMPARE(deger(v, "StokHareketId", 5, "Iskonto").toDouble(), 3.0);
        QCOMPARE(deger(v, "StokHareketId", 5, "KurumFiyat").toDouble(), 20.0);
        QCOMPARE(deger(v, "StokHareketId", 5, "CariUnvani").toString(), QStringLiteral("AYŞE YILMAZ"));
    }
    if (satirlar.contains(2)) {
        // A retail document whose total and discount are 0 divides by 1.
        QCOMPARE(deger(v, "StokHareketId", 2, "Iskonto").toDouble(), 0.0);
        QCOMPARE(deger(v, "StokHareketId", 2, "KurumFiyat").toDouble(), 0.0);
        // 15 is the balance with the April sale already taken off; at the end of March it was 16,
        // as envanter shows. This column is thus not the balance at the end of the period asked
        // for.
        QCOMPARE(deger(v, "StokHareketId", 2, "StokBakiye").toDouble(), 15.0);
    }
    // Documents numbered 1, 2, 3 … in id order.
    const QList<int> numaralar = tamsayilar(v, "IslemNumarasi");
    // Each expected row is a document of its own, so the last number equals the row count. It also
    // means the rows arrive in the order of their numbers. first() and last() need a row to read,
    // and each data row expects at least one.
    QCOMPARE(numaralar.first(), 1);
    QCOMPARE(numaralar.last(), int(satirlar.size()));
    // A customer range by title, with a quote in it.
    const TRaporVeriSeti h = m_servis->GetSatisAnalizListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), {}, {},
                                                             QStringLiteral("İSMAİL O'NEİL"), QStringLiteral("İSMAİL O'NEİL"),
                                                             -1, dtipHepsi, QStringLiteral("0"));
    // Only movement 3 belongs to this customer. This part ignores the fetched place of sale and
    // gives the same result on each data row.
    QCOMPARE(tamsayilar(h, "StokHareketId"), QList<int>{3});
}

void TestStokRaporService::satisKarlilikAltin()
{
    // A period of one day keeps a single sale, movement 2, so the figures below can be followed by
    // hand.
    const TRaporVeriSeti v = m_servis->GetSatisKarlilikListesi(QDate(2024, 3, 1), QDate(2024, 3, 1), dtipHepsi,
                                                               skiyHepsi, skstIslemTarihi, skmtSonAlisFiyat);
    QCOMPARE(v.Satirlar.size(), 1);
    // The sale is 3 units: 3 × 12.50 = 37.50 sold, 3 × 10 = 30 cost, 7.50 profit. The rate is the
    // profit over the sale amount, 7.50 / 37.50 = 20 %. Taken over the cost it would be 25 %.
    QCOMPARE(deger(v, "Id", 2, "BirimSatisFiyat").toDouble(), 12.5);
    QCOMPARE(deger(v, "Id", 2, "MaliyetKdvli").toDouble(), 10.0);
    QCOMPARE(deger(v, "Id", 2, "SatisToplam").toDouble(), 37.5);
    QCOMPARE(deger(v, "Id", 2, "MaliyetToplami").toDouble(), 30.0);
    QCOMPARE(deger(v, "Id", 2, "KarTutariKdvli").toDouble(), 7.5);
    QCOMPARE(deger(v, "Id", 2, "KarOrani").toDouble(), 20.0);
    QCOMPARE(deger(v, "Id", 2, "IslemYeri").toString(), QStringLiteral("Perakende Satışlar"));
    // The average cost gives the same on one purchase.
    const TRaporVeriSeti o = m_servis->GetSatisKarlilikListesi(QDate(2024, 3, 1), QDate(2024, 3, 1), dtipHepsi,
                                                               skiyHepsi, skstIslemTarihi, skmtOrtalama);
    QCOMPARE(deger(o, "Id", 2, "MaliyetKdvli").toDouble(), 10.0);
    // A zero sale price: rate 0, the profit negative.
    TRaporVeriSeti sifir;
    // The table is made by hand with just the three fields the calculation reads, so the step that
    // adds the computed fields runs without the database.
    sifir.Alanlar = {{QStringLiteral("Miktar"), QMetaType::Double, 0}, {QStringLiteral("BirimSatisFiyat"), QMetaType::Double, 0},
                     {QStringLiteral("MaliyetKdvli"), QMetaType::Double, 0}};
    sifir.Satirlar = {{2.0, 0.0, 4.0}};
    TStokRaporService::SatisKarlilikAlanlariniEkle(sifir);
    // The computed fields are appended after the three given ones and are read here by position,
    // so their order matters. Index 5 is the profit, 2 × 0 − 2 × 4 = −8. Index 6 is the rate,
    // which has to be 0 here because the sale amount it would be divided by is 0.
    QCOMPARE(sifir.Satirlar.first().value(5).toDouble(), -8.0);
    QCOMPARE(sifir.Satirlar.first().value(6).toDouble(), 0.0);
    // Prescriptions only.
    const TRaporVeriSeti r = m_servis->GetSatisKarlilikListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), dtipHepsi,
                                                               skiyReceteliSatis, skstUrunAdi, skmtSonAlisFiyat);
    // Movement 5 is the only prescription sale in March, the same one that satisAnalizi lists for
    // prescriptions.
    QCOMPARE(tamsayilar(r, "Id"), QList<int>{5});
}

void TestStokRaporService::satisKarToplam()
{
    // March retail of the first group: 4 × 12.50 sold at a cost of 4 × 10.
    QCOMPARE(m_servis->GetSatisKarToplam(QDate(2024, 3, 1), QDate(2024, 3, 31), sftPerakendeSatis, Grup1), 10.0);
    // A period without a retail sale gives the sum 0, not an error or an empty result.
    QCOMPARE(m_servis->GetSatisKarToplam(QDate(2024, 1, 1), QDate(2024, 1, 31), sftPerakendeSatis, Grup1), 0.0);
    // All groups at once give the same; a group without sales is absent.
    const QHash<int, double> hepsi = m_servis->GetSatisKarToplamlari(QDate(2024, 3, 1), QDate(2024, 3, 31), sftPerakendeSatis);
    QCOMPARE(hepsi.value(Grup1), 10.0);
    // QHash::value gives 0.0 for a key that is not there. A group left out of the hash therefore
    // compares equal to the 0 that the call for a single group returns.
    QCOMPARE(hepsi.value(Grup2), m_servis->GetSatisKarToplam(QDate(2024, 3, 1), QDate(2024, 3, 31), sftPerakendeSatis, Grup2));
}

void TestStokRaporService::stokFazlasi()
{
    // 4 sold in the period: 4 / 30 × 15 = 2 needed, 15 on hand.
    const TRaporVeriSeti v = m_servis->GetStokFazlasiUrunlerListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), {}, {},
                                                                    dtipHepsi, {}, {Grup1}, QStringLiteral("30"),
                                                                    QStringLiteral("15"));
    // The prescription sale of the group's other product counts as well: 2 / 30 × 15 = 1.
    QCOMPARE(sirali(tamsayilar(v, "StokId")), (QList<int>{Aspirin, Dvit}));
    // Dvit has no retail sale in the period's figures above, so its 2 units come from the
    // prescription alone.
    QCOMPARE(deger(v, "StokId", Dvit, "Hesaplanan").toDouble(), 1.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "Hesaplanan").toDouble(), 2.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "Mevcut").toDouble(), 15.0);
    // The surplus is the stock on hand less the need: 15 − 2 = 13.
    QCOMPARE(deger(v, "StokId", Aspirin, "Fazlalik").toDouble(), 13.0);
}

void TestStokRaporService::stokFazlasiBirGunReddedilir()
{
    // The sales are divided by this number of days, so 0 has no result and a negative count would
    // turn the need negative. Both have to be refused.
    for (const QString &gun : {QStringLiteral("0"), QStringLiteral("-3")}) {
        try {
            m_servis->GetStokFazlasiUrunlerListesi(QDate(2024, 3, 1), QDate(2024, 3, 1), {}, {}, dtipHepsi, {}, {}, gun,
                                                   QStringLiteral("15"));
            // By default QFAIL reports the failure and returns from the test, so the catch below
            // does not take it for the expected exception.
            QFAIL("a period without days was accepted");
        } catch (const Exception &e) {
            // The text is compared in full, which is why this part catches the exception itself
            // where the last check uses the macro.
            QCOMPARE(e.Message(), QStringLiteral("Stok Fazlası Hesabı İçin Tarih Aralığı En Az Bir Gün Olmalıdır."));
        }
    }
    // "otuz" is a word and not a number. Only the type of the exception is checked here, so the
    // message for unreadable text stays open.
    QVERIFY_THROWS_EXCEPTION(Exception, m_servis->GetStokFazlasiUrunlerListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), {}, {},
                                                                               dtipHepsi, {}, {}, QStringLiteral("otuz"),
                                                                               QStringLiteral("15")));
}

void TestStokRaporService::hareketGormeyenler_data()
{
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");
    QTest::addColumn<QList<int>>("urunler");
    // With both dates null the period is the whole history, so only the product without a single
    // movement is left.
    QTest::newRow("zero dates: never moved") << QDate() << QDate() << QList<int>{Hareketsiz};
    // Only Aspirin moved in January, so the other six products are listed, Hareketsiz among them.
    QTest::newRow("January") << QDate(2024, 1, 1) << QDate(2024, 1, 31)
                             << QList<int>{Dvit, Isik, Inci, Negatif, Sifir, Hareketsiz};
    // With the end open the period runs from 1 March onwards. Six of the seven products have a
    // movement in it.
    QTest::newRow("from March on") << QDate(2024, 3, 1) << QDate() << QList<int>{Hareketsiz};
}

void TestStokRaporService::hareketGormeyenler()
{
    QFETCH(QDate, bas);
    QFETCH(QDate, bit);
    QFETCH(QList<int>, urunler);
    const TRaporVeriSeti v = m_servis->GetHareketGormeyenUrunlerListesi(bas, bit, dtipHepsi, HgustUrunAdinaGore, {}, {},
                                                                        {}, {}, {}, {}, false, false);
    // The ids are sorted because the report is asked for in name order, which need not be the
    // order of the ids.
    QCOMPARE(sirali(tamsayilar(v, "StokId")), urunler);
}

void TestStokRaporService::fiyatBandrol_data()
{
    QTest::addColumn<int>("mevcut");
    QTest::addColumn<QList<int>>("urunler");
    // This list begins from the products and not from the movements, so the one that never moved
    // is here too.
    QTest::newRow("all") << int(krsmHepsi) << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("on hand") << int(krsmOlanlar) << QList<int>{Aspirin, Dvit, Isik, Inci};
    // A product without movements counts as having a balance of zero. The two filtered rows share
    // no product and together make up all seven, so a balance of exactly 0 must fall on this side
    // only.
    QTest::newRow("none on hand: zero and negative") << int(krsmOlmayanlar) << QList<int>{Negatif, Sifir, Hareketsiz};
}

void TestStokRaporService::fiyatBandrol()
{
    QFETCH(int, mevcut);
    QFETCH(QList<int>, urunler);
    const QList<TRaporFiyatBandrolDto> l = m_servis->GetFiyatBandrolBasimListesi(
        {}, {}, {}, {}, {}, dtipHepsi, TKullaniciRaporStokMevcudu(mevcut));
    QList<int> ids;
    for (const TRaporFiyatBandrolDto &d : l) {
        ids << d.StokId;
        // The number of labels starts at 1 whatever the stock is, for products with a zero or
        // negative balance as well.
        QCOMPARE(d.BasimAdedi, 1);
        // Aspirin has two prices, 10 and then 12.50. The list must show the later one together
        // with the date it came in.
        if (d.StokId == Aspirin) {
            QCOMPARE(d.Fiyat, 12.5);
            QCOMPARE(d.ZamTarihi, an(2024, 3, 15));
        }
    }
    QCOMPARE(sirali(ids), urunler);
    // The raise date bounds.
    QCOMPARE(m_servis->GetFiyatBandrolBasimListesi(QDate(2024, 3, 15), QDate(2024, 3, 15), {}, {}, {}, dtipHepsi, krsmHepsi).size(), 1);
}

void TestStokRaporService::zamAlanlar()
{
    const TRaporVeriSeti v = m_servis->GetZamAlanUrunListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), zfdtHepsi, {}, {}, {},
                                                             {}, QStringLiteral("0"));
    QCOMPARE(tamsayilar(v, "StokId"), QList<int>{Aspirin});
    QCOMPARE(deger(v, "StokId", Aspirin, "EskiFiyat").toDouble(), 10.0);
    QCOMPARE(deger(v, "StokId", Aspirin, "YeniFiyat").toDouble(), 12.5);
    QCOMPARE(deger(v, "StokId", Aspirin, "ArtisMiktari").toDouble(), 2.5);
    // The amount is the raise times the stock on hand: 2.50 × 15 = 37.50.
    QCOMPARE(deger(v, "StokId", Aspirin, "Tutar").toDouble(), 37.5);
    QCOMPARE(deger(v, "StokId", Aspirin, "Durum").toString(), QStringLiteral("Zam Alan"));
    // The only price change in March is a raise, so asking for losses alone leaves nothing.
    QVERIFY(m_servis->GetZamAlanUrunListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), zfdtZararEdenler, {}, {}, {}, {},
                                            QStringLiteral("0")).Satirlar.isEmpty());
    // The state is the database function's, for every price row.
    const TRaporVeriSeti h = m_servis->GetZamAlanUrunListesi({}, {}, zfdtHepsi, {}, {}, {}, {}, QStringLiteral("0"));
    // With no dates given, both price rows of the fixture are listed: 10 in January and 12.50 in
    // March. The product repeats, so the loop takes the product and the date from the row itself.
    QCOMPARE(h.Satirlar.size(), 2);
    for (const QVariantList &r : h.Satirlar)
        QCOMPARE(r.value(kolon(h, "Durum")).toString(),
                 scalar(m_db, QStringLiteral("SELECT dbo.GetZamAlanFiyatDurumTipiName(dbo.isStokZamAlan(?, ?))"),
                        {r.value(kolon(h, "StokId")), r.value(kolon(h, "FiyatTarihi"))}).toString());
    // The institution price: the product's type-1 price less its discount (none here).
    QCOMPARE(m_servis->GetZamAlanUrunListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), zfdtHepsi, {}, {}, {}, {},
                                             QStringLiteral("1")).Satirlar.size(), 1);
    // January's first price row has nothing before it: 10 up from 0.
    const TRaporVeriSeti o = m_servis->GetZamAlanUrunListesi(QDate(2024, 1, 1), QDate(2024, 1, 1), zfdtHepsi, {}, {}, {},
                                                             {}, QStringLiteral("0"));
    QCOMPARE(deger(o, "StokId", Aspirin, "ArtisMiktari").toDouble(), 10.0);
}

// One price row: its type, moment and price.
struct TFiyatSatiri {
    // Type 2 is the sale price, the one this report follows and the one the comparisons with
    // dbo.GetStokFiyat ask for. Other types in a history are there to be ignored.
    int Tip;
    QDateTime An;
    double Fiyat;
};
// Qt Test keeps column values in variants, which need the type to be known to Qt's meta-type
// system. With the element declared, QList of it works too. The macro has to stand outside any
// namespace, after the full struct and before the first addColumn that uses it.
Q_DECLARE_METATYPE(TFiyatSatiri)

void TestStokRaporService::zamAlanFiyatGecmisi_data()
{
    QTest::addColumn<QList<TFiyatSatiri>>("fiyatlar");
    QTest::addColumn<QDate>("baslangic");
    QTest::addColumn<QDate>("bitis");
    QTest::addColumn<QList<double>>("artislar"); // of the sale price rows listed, in their order
    QTest::addColumn<QStringList>("durumlar");
    // Counted from today, so the row still lies in the future whenever the test is run.
    const QDateTime gelecek(QDate::currentDate().addDays(30), QTime(9, 0));
    // Both rows of 1 February carry the same moment, and the price at that moment is 11, that of
    // the row inserted last. Each of them shows 11 − 10 = 1; neither shows the 2 that the price of
    // 12 would give.
    QTest::newRow("two rows at one moment: the later row's price")
        << QList<TFiyatSatiri>{{2, an(2024, 1, 1), 10}, {2, an(2024, 2, 1, 10), 12}, {2, an(2024, 2, 1, 10), 11}}
        << QDate() << QDate() << QList<double>{10, 1, 1}
        << QStringList{QStringLiteral("Zam Alan"), QStringLiteral("Zam Alan"), QStringLiteral("Zam Alan")};
    // The old price is read one second before the row's moment. Here that is 23:59:59.5 on 31
    // December, ahead of the first price, so the old price is 0 and the raise is 12 − 0 = 12, not
    // 2.
    QTest::newRow("half a second later: nothing a second before it")
        << QList<TFiyatSatiri>{{2, an(2024, 1, 1), 10}, {2, an(2024, 1, 1, 0, 0, 0, 500), 12}}
        << QDate() << QDate() << QList<double>{10, 12}
        << QStringList{QStringLiteral("Zam Alan"), QStringLiteral("Zam Alan")};
    // The old price may come from before the period: 9 in March follows 8 from the previous June,
    // a raise of 1. The 50 is of another type and the 7 falls in April, so neither adds a row or
    // changes the figure.
    QTest::newRow("the history before the period and other price types")
        << QList<TFiyatSatiri>{{2, an(2023, 6, 1), 8}, {1, an(2024, 3, 5), 50}, {2, an(2024, 3, 10), 9}, {2, an(2024, 4, 2), 7}}
        << QDate(2024, 3, 1) << QDate(2024, 3, 31) << QList<double>{1} << QStringList{QStringLiteral("Zam Alan")};
    QTest::newRow("a lower price")
        << QList<TFiyatSatiri>{{2, an(2024, 1, 1), 10}, {2, an(2024, 2, 1), 9.5}} << QDate(2024, 2, 1) << QDate(2024, 2, 1)
        << QList<double>{-0.5} << QStringList{QStringLiteral("Zarar Eden")};
    // The prices are rounded before they are subtracted: 10.004 becomes 10.00 and 10.006 becomes
    // 10.01, a raise of 0.01. Subtracting first would give 0.002.
    QTest::newRow("prices rounded to the kuruş")
        << QList<TFiyatSatiri>{{2, an(2024, 1, 1), 10.004}, {2, an(2024, 2, 1), 10.006}} << QDate() << QDate()
        << QList<double>{10, 0.01} << QStringList{QStringLiteral("Zam Alan"), QStringLiteral("Zam Alan")};
    // The raise is worked out as for any other row, 12 − 10 = 2, but the state is different
    // because the price valid today is still 10.
    QTest::newRow("a future row while today's price differs")
        << QList<TFiyatSatiri>{{2, an(2024, 1, 1), 10}, {2, gelecek, 12}} << QDate() << QDate() << QList<double>{10, 2}
        << QStringList{QStringLiteral("Zam Alan"), QStringLiteral("Fiyat Değişecek")};
}

// The sale price at each listed row's moment and one second before it, and
// the state, for price histories with ties, sub-second moments, rows before
// the period, other price types, rounding and future rows: as the database
// functions give them.
void TestStokRaporService::zamAlanFiyatGecmisi()
{
    QFETCH(QList<TFiyatSatiri>, fiyatlar);
    QFETCH(QDate, baslangic);
    QFETCH(QDate, bitis);
    QFETCH(QList<double>, artislar);
    QFETCH(QStringList, durumlar);
    // A product of its own in a group of its own, listed by that group.
    const int grup = 90, urun = 90, ilkFiyat = 900;
    // The group and the product go in before the prices that refer to them. The ids are kept apart
    // from the fixture's, so its rows are not disturbed.
    RowWriter w(m_db);
    w.insert("STOK_URUN_GRUBU", {{"ID", grup}, {"ADI", "ZAM"}, {"KDV_ORANI", 0.0}});
    w.insert("STOK", {{"ID", urun}, {"URUN_ADI", "ZAM ÜRÜNÜ"}, {"DURUM", "T"}, {"URUN_GRUBU_ID", grup}});
    // The ids rise with the position in the list. This matters for two prices at one moment, where
    // the row with the higher id is the later one.
    for (int i = 0; i < fiyatlar.size(); ++i)
        w.insert("STOK_FIYAT", {{"ID", ilkFiyat + i}, {"STOK_ID", urun}, {"FIYAT_TIPI", fiyatlar.at(i).Tip},
                                {"ISLEM_TARIHI", fiyatlar.at(i).An}, {"FIYAT", fiyatlar.at(i).Fiyat}});
    // A failing check returns from the test at once, so the clean-up is tied to leaving the scope.
    // Every data row uses the same ids again, and other tests count the price rows, so nothing may
    // stay behind. The deletes run in the reverse order of the inserts.
    const auto temizle = qScopeGuard([&] {
        exec(m_db, QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ?"), {urun});
        exec(m_db, QStringLiteral("DELETE FROM STOK WHERE ID = ?"), {urun});
        exec(m_db, QStringLiteral("DELETE FROM STOK_URUN_GRUBU WHERE ID = ?"), {grup});
    });
    const TRaporVeriSeti v = m_servis->GetZamAlanUrunListesi(baslangic, bitis, zfdtHepsi, {}, {grup}, {}, {},
                                                             QStringLiteral("0"));
    // The sizes are compared first because the loop uses the row number as an index into the
    // expected lists.
    QCOMPARE(v.Satirlar.size(), artislar.size());
    for (int i = 0; i < v.Satirlar.size(); ++i) {
        const QVariantList &r = v.Satirlar.at(i);
        const QDateTime t = r.value(kolon(v, "FiyatTarihi")).toDateTime();
        const double eski = r.value(kolon(v, "EskiFiyat")).toDouble();
        // A small tolerance is used because differences such as 10.01 − 10.00 are not exact in
        // binary fractions.
        QVERIFY2(qAbs(r.value(kolon(v, "ArtisMiktari")).toDouble() - artislar.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("row %1: %2").arg(i).arg(r.value(kolon(v, "ArtisMiktari")).toDouble())));
        QCOMPARE(r.value(kolon(v, "Durum")).toString(), durumlar.at(i));
        // The same as the functions, row by row.
        QCOMPARE(eski, scalar(m_db, QStringLiteral("SELECT dbo.GetStokFiyat(?, 2, ?::timestamp - interval '1 second')"),
                              {urun, t}).toDouble());
        // Old price plus raise must be the price at the row's own moment. For the first row of a
        // history the old price is 0, so the raise alone is that price.
        QCOMPARE(eski + artislar.at(i),
                 scalar(m_db, QStringLiteral("SELECT dbo.GetStokFiyat(?, 2, ?::timestamp)"), {urun, t}).toDouble());
        QCOMPARE(r.value(kolon(v, "Durum")).toString(),
                 scalar(m_db, QStringLiteral("SELECT dbo.GetZamAlanFiyatDurumTipiName(dbo.isStokZamAlan(?, ?))"), {urun, t})
                     .toString());
        // Equal moments are allowed, as the data row with two prices at one moment needs.
        if (i > 0)
            QVERIFY(v.Satirlar.at(i - 1).value(kolon(v, "FiyatTarihi")).toDateTime() <= t);
    }
}

void TestStokRaporService::envanter()
{
    // The last moment of March: the April sale is after it.
    const QDateTime ayBitis = an(2024, 3, 31, 23, 59, 59, 999);
    const TRaporVeriSeti v = m_servis->GetEnvanterListesi(ayBitis, {}, {}, {Grup1}, {}, -1, dtipHepsi,
                                                          ermtSatisFiyatiMaliyetHaric, erftAktifSatisFiyat, true, false,
                                                          erstUrunAdi);
    // The list is compared as it comes, without sorting, because it was asked for in name order
    // and Aspirin comes before Dvit.
    QCOMPARE(tamsayilar(v, "StokId"), (QList<int>{Aspirin, Dvit}));
    // 20 received less the 4 sold up to the end of March. The fifth unit was sold in April, which
    // is why other reports show 15.
    QCOMPARE(deger(v, "StokId", Aspirin, "Mevcut").toInt(), 16);
    // With this kind of cost the sale price stands in for the cost, so 16 × 12.50 = 200.
    QCOMPARE(deger(v, "StokId", Aspirin, "Maliyet").toDouble(), 12.5);
    QCOMPARE(deger(v, "StokId", Aspirin, "MaliyetTutar").toDouble(), 200.0);
    // The totals take the same filters as the list but no sort order. The two calls have to be
    // kept in step, otherwise the sums below would cover different products.
    const TRaporVeriSeti t = m_servis->GetEnvanterAltToplamListesi(ayBitis, {}, {}, {Grup1}, {}, -1, dtipHepsi,
                                                                   ermtSatisFiyatiMaliyetHaric, erftAktifSatisFiyat, true,
                                                                   false);
    QCOMPARE(t.Satirlar.size(), 1);
    double toplam = 0;
    for (const QVariantList &s : v.Satirlar)
        toplam += s.value(kolon(v, "MaliyetTutar")).toDouble();
    QCOMPARE(t.Satirlar.first().value(kolon(t, "MaliyetToplami")).toDouble(), toplam);
    // Dvit has no sale price: 16 × 12.50 only.
    QCOMPARE(t.Satirlar.first().value(kolon(t, "SatisFiyatToplamKdvli")).toDouble(), 200.0);
    // The average cost of the one purchase (20 × 10) and its profit on 12.50.
    const TRaporVeriSeti o = m_servis->GetEnvanterListesi(ayBitis, {}, {}, {Grup1}, {}, -1, dtipHepsi, ermtOrtalama,
                                                          erftAktifSatisFiyat, true, false, erstUrunAdi);
    // Kar is a rate over the sale price: (12.50 − 10) / 12.50 = 20 %. The cost amount is 16 × 10 =
    // 160.
    QCOMPARE(deger(o, "StokId", Aspirin, "Maliyet").toDouble(), 10.0);
    QCOMPARE(deger(o, "StokId", Aspirin, "Kar").toDouble(), 20.0);
    QCOMPARE(deger(o, "StokId", Aspirin, "MaliyetTutar").toDouble(), 160.0);
    // The same as the database's own function.
    QCOMPARE(deger(o, "StokId", Dvit, "Maliyet").toDouble(),
             scalar(m_db, QStringLiteral("SELECT dbo.GetStokOrtalamaMaliyet(?, ?)"), {Dvit, ayBitis}).toDouble());
    // VAT rate 0 only / every rate.
    QCOMPARE(m_servis->GetEnvanterListesi(ayBitis, {}, {}, {}, {}, 18, dtipHepsi, ermtOrtalama, erftAktifSatisFiyat, false,
                                          false, erstUrunAdi).Satirlar.size(), 0);
    // Both flags are off here, so products with a zero or negative balance and the one without
    // movements remain, and all seven are listed.
    QCOMPARE(m_servis->GetEnvanterListesi(ayBitis, {}, {}, {}, {}, 0, dtipHepsi, ermtOrtalama, erftAktifSatisFiyat, false,
                                          false, erstUrunAdi).Satirlar.size(), 7);
}

void TestStokRaporService::envanterToplamlariylaTekSorgu_data()
{
    QTest::addColumn<QDateTime>("an");
    QTest::addColumn<int>("maliyet");
    QTest::addColumn<bool>("eldekiler");
    QTest::addColumn<bool>("borcIlac");
    // Early moments are summed up to them, late ones reached back from the
    // kept balance: both ways give the database functions' figures.
    QTest::newRow("early, average") << an(2024, 1, 31, 23, 59, 59, 999) << int(ermtOrtalama) << false << false;
    // This moment coincides with a movement, so the report and the functions must agree on whether
    // a row at the very moment counts.
    QTest::newRow("at a sale's moment") << an(2024, 3, 10, 12) << int(ermtOrtalama) << false << false;
    QTest::newRow("late, average, on hand") << an(2024, 3, 31, 23, 59, 59, 999) << int(ermtOrtalama) << true << false;
    QTest::newRow("late, average, every product") << an(2024, 3, 31, 23, 59, 59) << int(ermtOrtalama) << false << false;
    QTest::newRow("late, owed drugs left out") << an(2024, 3, 31, 23, 59, 59, 999) << int(ermtOrtalama) << false << true;
    // The average cost is not compared with the database function on this row or the next, since
    // another kind of cost is asked for. The quantities and the totals still are.
    QTest::newRow("late, last purchase") << an(2024, 3, 31, 23, 59, 59, 999) << int(ermtSonAlisFiyati) << false << false;
    // The moment lies after the April sale too, so no movement is left to reach back over.
    QTest::newRow("after every row, sale price") << an(2024, 5, 1) << int(ermtSatisFiyatiMaliyetHaric) << false << false;
}

void TestStokRaporService::envanterToplamlariylaTekSorgu()
{
    // This local variable hides the fixture's function of the same name, so in this method the
    // name means the moment and cannot be called.
    QFETCH(QDateTime, an);
    QFETCH(int, maliyet);
    QFETCH(bool, eldekiler);
    QFETCH(bool, borcIlac);
    const auto tur = TEnvanterRaporMaliyetTuru(maliyet);
    // The combined call returns the list and its totals together. It has to match the two separate
    // calls made below with the same filters, and any filter changed here must be changed in all
    // three.
    const TStokRaporService::TEnvanterListesi l = m_servis->GetEnvanterListesiToplamlariyla(
        an, {}, {}, {}, {}, -1, dtipHepsi, tur, erftAktifSatisFiyat, eldekiler, borcIlac, erstUrunAdi);
    // The list as the list alone gives it, field by field and row by row.
    const TRaporVeriSeti liste = m_servis->GetEnvanterListesi(an, {}, {}, {}, {}, -1, dtipHepsi, tur, erftAktifSatisFiyat,
                                                              eldekiler, borcIlac, erstUrunAdi);
    // The sizes are compared first so that the loop reads within both field lists.
    QCOMPARE(l.Liste.Alanlar.size(), liste.Alanlar.size());
    for (int i = 0; i < liste.Alanlar.size(); ++i)
        QCOMPARE(l.Liste.Alanlar.at(i).Adi, liste.Alanlar.at(i).Adi);
    QCOMPARE(l.Liste.Satirlar, liste.Satirlar);
    // Two empty lists would also be equal, so this makes sure the comparison had rows to work on.
    QVERIFY(!l.Liste.Satirlar.isEmpty());
    // The totals as the totals alone give them.
    const TRaporVeriSeti toplam = m_servis->GetEnvanterAltToplamListesi(an, {}, {}, {}, {}, -1, dtipHepsi, tur,
                                                                        erftAktifSatisFiyat, eldekiler, borcIlac);
    QCOMPARE(l.AltToplam.Satirlar, toplam.Satirlar);
    QCOMPARE(l.AltToplam.Alanlar.size(), toplam.Alanlar.size());
    for (int i = 0; i < toplam.Alanlar.size(); ++i)
        QCOMPARE(l.AltToplam.Alanlar.at(i).Adi, toplam.Alanlar.at(i).Adi);
    // Each product's quantity and average cost as the database's functions
    // give them at the moment, and the cost total the rows' own.
    double maliyetToplami = 0;
    for (const QVariantList &r : l.Liste.Satirlar) {
        const int id = r.value(kolon(l.Liste, "StokId")).toInt();
        // Which function gives the reference balance depends on whether owed drugs are left out,
        // just as the flag decides it in the report.
        const double mevcut = scalar(m_db, borcIlac ? QStringLiteral("SELECT dbo.GetStokBorcIlacHaricBakiye(?, ?)")
                                                    : QStringLiteral("SELECT dbo.GetStokBakiye(?, ?)"),
                                     {id, an}).toDouble();
        // The report shows whole quantities while the function may give a fraction, so the
        // reference is rounded before the comparison.
        QVERIFY2(r.value(kolon(l.Liste, "Mevcut")).toInt() == qRound(mevcut), qPrintable(QString::number(id)));
        if (eldekiler)
            QVERIFY(mevcut > 0);
        // This function is the reference for the average cost only, so the other kinds of cost
        // skip it.
        if (tur == ermtOrtalama)
            QVERIFY2(qAbs(r.value(kolon(l.Liste, "Maliyet")).toDouble()
                          - scalar(m_db, QStringLiteral("SELECT dbo.GetStokOrtalamaMaliyet(?, ?)"), {id, an}).toDouble())
                         < 1e-9,
                     qPrintable(QString::number(id)));
        maliyetToplami += r.value(kolon(l.Liste, "MaliyetTutar")).toDouble();
    }
    // The total is rounded to two decimals, so the sum of the rows is rounded once, after adding.
    // Rounding each row before adding could drift by several hundredths.
    QVERIFY(qAbs(l.AltToplam.Satirlar.first().value(kolon(l.AltToplam, "MaliyetToplami")).toDouble()
                 - std::round(maliyetToplami * 100) / 100) < 1e-9);
}

void TestStokRaporService::envanterToplamlariNeBulunmazsaSifir()
{
    // No product of the list: one row of zero totals, as the totals alone give.
    const TStokRaporService::TEnvanterListesi l = m_servis->GetEnvanterListesiToplamlariyla(
        an(2024, 3, 31), {}, {}, {}, {}, 18, dtipHepsi, ermtOrtalama, erftAktifSatisFiyat, false, false, erstUrunAdi);
    QVERIFY(l.Liste.Satirlar.isEmpty());
    // The totals still hold one row when the list has none, so a caller can read first() without
    // checking.
    QCOMPARE(l.AltToplam.Satirlar, (QList<QVariantList>{{0.0, 0.0, 0.0}}));
}

void TestStokRaporService::secimListeleri()
{
    // These methods only prepare a query; Calistir runs it and returns the table.
    TRaporVeriSeti v = m_servis->Calistir(TStokRaporService::GetCariListAsCursor(0));
    QCOMPARE(tamsayilar(v, "Id"), QList<int>{Depo});
    // The fixture holds no account of this kind, and the result is an empty table, not an error.
    QVERIFY(m_servis->Calistir(TStokRaporService::GetEczaneListAsCursor()).Satirlar.isEmpty());
    v = m_servis->Calistir(TStokRaporService::GetHastaListAsCursor());
    QCOMPARE(v.Satirlar.size(), 2);
    // The patients come in order of their titles, so AYŞE is ahead of İSMAİL. The title is read by
    // position: it is the second field.
    QCOMPARE(v.Satirlar.first().value(1).toString(), QStringLiteral("AYŞE YILMAZ"));
    v = m_servis->Calistir(TStokRaporService::GetStokListAsCursor());
    QCOMPARE(v.Alanlar.at(1).Adi, QStringLiteral("UrunAdi"));
}

void TestStokRaporService::saatBicimiHatali()
{
    TStokHareketListesiFiltresi f;
    f.BaslangicTarih = QDate(2024, 3, 1);
    f.Siralama = shrstIslemTarihVeSaatineGore;
    // The text does not have the form hh:mm:ss. The builder is static and refuses it while making
    // the SQL, before anything reaches the database.
    f.BaslangicSaat = QStringLiteral("8 sabah");
    QVERIFY_THROWS_EXCEPTION(Exception, TStokRaporService::GetStokHareketListesiSorgusu(f));
    // A valid time is put back first, so the second exception can only come from the price limit.
    // "on" is a word and not a number.
    f.BaslangicSaat = QStringLiteral("08:00:00");
    f.minFiyat = QStringLiteral("on");
    QVERIFY_THROWS_EXCEPTION(Exception, TStokRaporService::GetStokHareketListesiSorgusu(f));
}

// The connection keeps a report's statement prepared; from its sixth call
// the server would run one plan made for any values (for a date range, one
// guessed for a few rows). Each call is planned for its own values.
void TestStokRaporService::tekrarlananRaporDegerlerineGorePlanlanir()
{
    const QDate bugun(2024, 3, 1);
    // Eight calls go clearly past the sixth. The dates differ each time while the other arguments
    // stay the same, so the statement text can stay the same and be prepared once.
    for (int i = 0; i < 8; ++i)
        m_servis->GetMiadiDolanUrunlerListesi(bugun, bugun.addMonths(i + 1), dtipHepsi, {}, QStringLiteral("999999"),
                                              QStringLiteral("-999999"), srmstUrunAdiVeMiadaGore, false, true, 0);
    // pg_prepared_statements shows only the statements of its own session, so this has to run on
    // the connection the service uses.
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("SELECT coalesce(sum(generic_plans), -1), coalesce(sum(custom_plans), 0)"
                                  " FROM pg_prepared_statements WHERE statement ILIKE '%SERI_MIAD sm%'")));
    // The sums are null when no statement matches. The first then reads as −1 and not as 0, so a
    // statement that was never prepared does not pass for one without generic plans.
    QVERIFY(q.next());
    // At least eight plans made for the given values, one for each call. The comparison is not
    // exact, as other uses of the statement in the session would be counted too; the number of
    // generic plans must be exactly 0.
    QVERIFY2(q.value(1).toLongLong() >= 8, qPrintable(q.value(1).toString()));
    QCOMPARE(q.value(0).toLongLong(), 0LL);
}

// Supplies a main function with a QCoreApplication and no GUI, so the tests can run without a
// display. The moc include has to stay at the end because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestStokRaporService)
#include "tst_stokraporservice.moc"
