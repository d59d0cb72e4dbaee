// The year-long stock reports work their figures out for all rows in one
// statement; the database's own functions, called row by row, are the
// reference they must equal on a pharmacy with every awkward case.

#include "report/data/StokRaporService.h"

#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ListsFixture.h"
#include "tests/db/ObjectsDatabase.h"

#include <QScopeGuard>
#include <QtTest>

using namespace ApplicationConsts;
using namespace kalmora::test;

namespace {

// Local time, midnight when only the date is given. The milliseconds are a parameter because one
// sale below stands at 23:59:59.999, the last moment that still belongs to its day.
QDateTime an(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

// Finds a column by its exact, case-sensitive name in Alanlar and gives its index, which is also
// its place in each row of Satirlar. The result is -1 when the report has no such column.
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
    // Adds a product and its price row. fb ties the product to the earlier program's records and
    // stays 0 for those that have none there.
    const auto urun = [&](int id, double kdv, double kar, int fb = 0) {
        w.insert("STOK", {{"ID", id}, {"URUN_ADI", QStringLiteral("ÜRÜN %1").arg(id)}, {"BARKOD_1", QStringLiteral("86900%1").arg(id)},
                          {"DURUM", "T"}, {"KDV_ORANI", kdv}, {"KAR_ORANI", kar}, {"FB_ID", fb},
                          {"RENKLI_RECETE_GIRIS_UYARISI", "F"}, {"UTS", "F"}, {"ENJEKTOR", "F"}, {"RECETE_TIPI", 1},
                          {"RECETE_HESAP_TIPI", 1}, {"YERLI_URETIM", "F"}});
        // The price is 30 plus the id, so Sik has 31 and Hizli 35, and it is dated 2020, before
        // every movement of the fixture.
        w.insert("STOK_FIYAT", {{"ID", id}, {"STOK_ID", id}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", an(2020, 1, 1)}, {"FIYAT", 30.0 + id}});
    };
    urun(Sik, 10, 25);
    // A product of one of the seeded groups: the list names the group.
    exec(db, QStringLiteral("UPDATE STOK SET URUN_GRUBU_ID = (SELECT min(ID) FROM STOK_URUN_GRUBU) WHERE ID = ?"), {int(Sik)});
    urun(Gec, 20, 30);
    urun(Eski, 10, 25, 77);
    urun(Sifir, 0, 0);
    urun(Hizli, 10, 40);
    // URUNKARTID 77 is the FB_ID given to Eski. The second record, of February 10, lies between
    // Eski's sales of February 9 and 11, so only the later of the two sales comes after it.
    exec(db, QStringLiteral("INSERT INTO kalmora_fb.STOKHAR (ID, URUNKARTID, ISLEMYERI, ISLEMTARIHI, RAFAGIRENCIKAN, FIYAT, KDVORANI) "
                            "VALUES (1, 77, 11, '2023-06-01', 4, 11, 10), (2, 77, 11, '2024-02-10', 2, 13.2, 10)"));
    // Account 9 is the institution of every prescription written below. Its discount of 5 percent
    // enters the expected unit price of a prescription sale, which the reference query in
    // maliyetFonksiyonlaAyni works out again.
    w.insert("CARIBASE", {{"ID", 9}, {"KOD", "9"}, {"DURUM", "T"}});
    w.insert("KURUM", {{"CARI_ID", 9}, {"ADI", "SGK"}, {"ILAC_KURUMA_INDIRIM", 5.0}});

    int fis = 100, satirNo = 1;
    // Adds a movement together with its document. tip is the document kind (1 purchase, 2 and 3
    // sales, 4 sale return, 7 swap, 11 quick entry), yon the direction (1 in, 2 out), and ek holds
    // columns that differ from the defaults below.
    const auto satir = [&](int tip, int yon, int stok, const QDateTime &t, double miktar, double fiyat, QVariantMap ek = {}) {
        ++fis;
        w.insert("STOK_FIS", {{"ID", fis}, {"FIS_TIPI", tip}, {"TARIH", t}, {"NO", QString::number(fis)}, {"CREATOR_USER_ID", 1}});
        // A sale of kind 3 also needs its RECETE row, since that is where the line's institution,
        // and through it the discount, is found.
        if (tip == 3)
            w.insert("RECETE", {{"STOK_FIS_ID", fis}, {"KURUM_CARI_ID", 9}, {"ISLEM_NO", QStringLiteral("I%1").arg(fis)},
                                {"RAPORLU", "F"}, {"SGK_RECETESI", "T"}, {"RECETE_TURU", 1}});
        // The quantity stands in one of the two columns by direction and FARK carries the sign: a
        // purchase of 10 gives GIREN 10 and FARK 10, a sale of 2 gives CIKAN 2 and FARK -2.
        const double giren = yon == 1 ? miktar : 0, cikan = yon == 2 ? miktar : 0;
        QVariantMap row{{"ID", satirNo++}, {"STOK_FIS_ID", fis}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon}, {"STOK_ID", stok},
                        {"ISLEM_TARIHI", t}, {"MIKTAR", miktar}, {"FIYAT", fiyat}, {"BRUT_FIYAT", fiyat},
                        {"TUTAR", miktar * fiyat}, {"GIREN", giren}, {"CIKAN", cikan}, {"FARK", giren - cikan},
                        {"GECICI", "F"}, {"RAPORLU_ILAC", "F"}, {"KDV_ORANI", 10.0}, {"MAL_FAZLASI", 0.0},
                        {"KURUM_FIYAT", 0.0}, {"CREATOR_USER_ID", 1}, {"ILAC_BITIM_TARIHI", an(1900, 1, 1)}};
        // insert() replaces a value already in the map, so ek wins over the defaults. A column
        // without a default, such as FIYAT_FARKI, is simply added.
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
    // The prescription sale with a price difference. Its unit price is not the 20 given here: 1.5
    // / 1 plus 18 less 5 percent, 17.1, makes 18.6.
    satir(3, 2, Sik, an(2024, 1, 6, 10), 1, 20, {{"KURUM_FIYAT", 18.0}, {"FIYAT_FARKI", 1.5}});
    satir(1, 1, Sik, an(2024, 2, 1, 8), 7, 9.99, {{"GECICI", "T"}});
    // The line's VAT rate is 20 while the product's is 10. The report's rate column must show the
    // product's 10, and the cost with VAT must use the line's 20, so mixing up the two sources
    // shows here.
    satir(2, 2, Sik, an(2024, 2, 1, 9), 4, 21, {{"KDV_ORANI", 20.0}});
    satir(4, 1, Sik, an(2024, 2, 2), 1, 22); // a sale return: no purchase
    satir(2, 2, Sik, an(2024, 3, 30), 2, 21);
    satir(1, 1, Sik, an(2024, 3, 31, 23), 6, 15.5);
    satir(1, 1, Sik, an(2024, 3, 31, 23), 2, 16.4); // the same moment: the later line is the last purchase
    satir(2, 2, Sik, an(2024, 3, 31, 23, 30), 1, 21);
    // Gec: a quick entry and a swap before its first purchase.
    satir(11, 1, Gec, an(2024, 1, 2), 4, 25);
    // A swap at price 0, followed a day later by one at 27. The sale of January 10 has both behind
    // it, and the quick entry at 25, but no purchase.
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
    // The only purchase before this sale has quantity 0, so an average that divides by the
    // quantity bought has nothing to divide by.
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

// All tests share the one database filled in initTestCase, and Qt Test runs the slots in the order
// they are declared. A test that writes must leave the movements as it found them, by a rollback
// or a delete, because others rely on the fixture's line numbers and row counts.
class TestStokRaporMaliyet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void maliyetFonksiyonlaAyni_data();
    void maliyetFonksiyonlaAyni();
    void hareketListesiSonAlisFonksiyonlaAyni();
    void alisOzetiYazimlardanSonra_data();
    void alisOzetiYazimlardanSonra();
    void alisOzetiIkiYazanAyniUrun();
    void alisOzetiYenidenOlusturma();
    void ikiHaneyeYuvarlamaOndalikIleAyni_data();
    void ikiHaneyeYuvarlamaOndalikIleAyni();

private:
    // The cost of every sold line of the period against the database's own
    // function for the cost kind; returns how many were not 0.
    int maliyetlerFonksiyonlaAyni(int aMaliyetTuru, const QDate &aBas, const QDate &aSon);
    // The kept purchase figures tell the truth of the movements.
    void alisOzetiDogru();
    // A copy of line aKaynak as line aId with the given columns changed.
    void satirKopyala(int aKaynak, int aId, const QVariantMap &aDegisen);

    QSqlDatabase m_db;
    // Kept so that a test can open a second session on the same database.
    QString m_dbAdi;
    // The connection, the manager and the service are each built on the one before. The
    // declaration order matters too: members are destroyed in reverse, so the service would go
    // first even without cleanupTestCase.
    std::unique_ptr<kalmora::orm::Connection> m_connection;
    std::unique_ptr<kalmora::orm::ObjectManager> m_manager;
    std::unique_ptr<TStokRaporService> m_servis;
};

// Fills the database first and then builds the objects the reports run through. When a check fails
// in here, Qt Test runs none of the test functions.
void TestStokRaporMaliyet::initTestCase()
{
    m_db = objectsDatabase(99, &m_dbAdi);
    fixture(m_db);
    // The fixture only inserts movements and never touches the summary, so an empty check here
    // already shows that the summary followed each single insert. The later tests start from that
    // state.
    alisOzetiDogru();
    m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
    m_manager = std::make_unique<kalmora::orm::ObjectManager>(*m_connection);
    m_servis = std::make_unique<TStokRaporService>(*m_manager);
}

// Released in the reverse order of their making, so that no object outlives the one it was built
// on.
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
    // Each cost kind is run with each period below, and the tag joins the two, as in "average, one
    // day".
    const struct {
        const char *Ad;
        int Tur;
    } turler[] = {{"average", skmtOrtalama}, {"last purchase", skmtSonAlisFiyat}};
    for (const auto &t : turler) {
        // Adds one row for the current kind t. newRow copies the tag, so the temporary string
        // behind qPrintable may end with the statement.
        const auto satir = [&](const char *aDonem, const QDate &aBas, const QDate &aSon, int aSatir,
                               int aSiralama = skstIslemTarihi) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(t.Ad), QLatin1String(aDonem))))
                << t.Tur << aBas << aSon << aSatir << aSiralama;
        };
        satir("three months", QDate(2024, 1, 1), QDate(2024, 3, 31), 13);
        satir("open start", QDate(), QDate(2024, 2, 10), 8);
        satir("from February", QDate(2024, 2, 1), QDate(2024, 3, 31), 8);
        satir("one day", QDate(2024, 1, 5), QDate(2024, 1, 5), 2);
        // An empty period still has to give every column in its order, since the columns are
        // checked before the rows are walked.
        satir("no sales", QDate(2023, 1, 1), QDate(2023, 12, 31), 0);
        satir("three months by product name", QDate(2024, 1, 1), QDate(2024, 3, 31), 13, skstUrunAdi);
        satir("three months by kind of sale", QDate(2024, 1, 1), QDate(2024, 3, 31), 13, skstIslemYeri);
    }
}

// Checks the profit list in three steps: the columns that come straight from the line and its
// product against a query of its own, then the order of the rows, and last the cost column through
// maliyetlerFonksiyonlaAyni.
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
    // The loop over the rows reads cells by position, so the names are held to their exact places
    // first. A moved column fails here with its name and not later with a puzzling value.
    for (int i = 0; i < adlar.size(); ++i)
        QCOMPARE(v.Alanlar.at(i).Adi, adlar.at(i));
    QStringList anahtarlar;
    for (const QVariantList &r : v.Satirlar) {
        // Looks the row's line up by its Id and takes the expected values from the tables. The
        // unit price is the line's own price for kind 2 or when KURUM_FIYAT is 0; otherwise it is
        // the price difference per piece plus the institution's price less its discount, each
        // rounded to two places before they are added.
        QSqlQuery q = run(m_db, QStringLiteral(
            "SELECT h.ISLEM_TARIHI, h.STOK_ID, s.URUN_ADI, s.BARKOD_1, "
            "CASE h.FIS_TIPI WHEN 2 THEN 'Perakende Satışlar' ELSE 'Reçeteli Satışlar' END, h.MIKTAR, "
            "CASE WHEN h.FIS_TIPI = 2 OR h.KURUM_FIYAT = 0 THEN h.FIYAT "
            "ELSE round((coalesce(h.FIYAT_FARKI, 0) / h.MIKTAR)::numeric, 2) + round((h.KURUM_FIYAT - h.KURUM_FIYAT * 5.0 / 100)::numeric, 2) END::float8, "
            "s.KDV_ORANI, ug.ADI, h.FIS_TIPI FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID "
            "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID WHERE h.ID = ? AND h.FIS_TIPI IN (2, 3)"), {r.at(1)});
        // The query admits kinds 2 and 3 only, so a purchase or a return that slipped into the
        // list has no result here.
        QVERIFY2(q.next(), qPrintable(QStringLiteral("line %1 is no sale").arg(r.at(1).toInt())));
        // Column 1 is the Id the line was found by. Columns 10 to 14, the cost and the figures
        // after it, are not compared in this loop.
        for (int c : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
            // The query does not select the Id, so from column 2 on its positions are one lower:
            // column 2 is read from 1 and column 9 from 8. Position 9 of the query is the document
            // kind, kept for the sort key.
            const int kaynak = c == 0 ? 0 : c - 1;
            const QVariant beklenen = q.value(kaynak);
            const QVariant gelen = r.at(c);
            // A null must meet a null, as for the group name of a product without a group. Doubles
            // are compared with 1 added, because qFuzzyCompare is relative and would find no
            // tolerance next to 0. Everything else is compared as text.
            const bool ayni = beklenen.isNull() ? gelen.isNull()
                                                : beklenen.typeId() == QMetaType::Double
                                                      ? qFuzzyCompare(1 + beklenen.toDouble(), 1 + gelen.toDouble())
                                                      : beklenen.toString() == gelen.toString();
            QVERIFY2(ayni, qPrintable(QStringLiteral("line %1, %2: %3, expected %4")
                                          .arg(r.at(1).toInt()).arg(adlar.at(c), gelen.toString(), beklenen.toString())));
        }
        // One text key per row, chosen by the order asked for. ISO dates with milliseconds sort as
        // text just as they do in time, and the kinds are the single digits 2 and 3.
        anahtarlar << (siralama == skstIslemTarihi ? r.at(0).toDateTime().toString(Qt::ISODateWithMs)
                       : siralama == skstUrunAdi   ? r.at(3).toString()
                                                   : q.value(9).toString());
    }
    // The keys are compared with their own sorted copy, so rows with equal keys may stand in
    // either order. By date the newest sale comes first, hence the reversal.
    QStringList sirali = anahtarlar;
    std::sort(sirali.begin(), sirali.end());
    if (siralama == skstIslemTarihi)
        std::reverse(sirali.begin(), sirali.end());
    QCOMPARE(anahtarlar, sirali);
    // The helper fetches the list again, always by date. The sort order cannot change a cost, as
    // the helper finds each line by its Id.
    const int sifirdanFarkli = maliyetlerFonksiyonlaAyni(maliyetTuru, bas, son);
    // A failed check inside the helper returns from the helper only, so the test has to ask before
    // it goes on.
    if (QTest::currentTestFailed())
        return;
    // The fixture's costs are not all zero (the comparison would be empty).
    QVERIFY(satirlar == 0 || sifirdanFarkli > satirlar / 2);
}

// For each row of the list, calls the database function of the cost kind with the line's product
// and moment and compares the result with the cost column. It stops at the first difference; the
// caller sees that through currentTestFailed, not through the returned count.
int TestStokRaporMaliyet::maliyetlerFonksiyonlaAyni(int aMaliyetTuru, const QDate &aBas, const QDate &aSon)
{
    const TRaporVeriSeti v = m_servis->GetSatisKarlilikListesi(aBas, aSon, dtipHepsi, skiyHepsi, skstIslemTarihi,
                                                               TStokRaporSatisKarlilikMaliyetTuru(aMaliyetTuru));
    const QString fonksiyon = aMaliyetTuru == skmtOrtalama ? QStringLiteral("dbo.GetStokOrtalamaMaliyet")
                                                           : QStringLiteral("dbo.GetStokSonAlisFiyatinaGoreMaliyet");
    const int id = kolon(v, "Id"), maliyet = kolon(v, "MaliyetKdvli");
    int sifirdanFarkli = 0;
    for (const QVariantList &r : v.Satirlar) {
        // The function gives a cost without VAT, so the line's own rate is put on top. A null cost
        // counts as 0, which is what the list must show when nothing tells the cost.
        const double beklenen = scalar(m_db,
                                       QStringLiteral("SELECT coalesce(%1(h.STOK_ID, h.ISLEM_TARIHI), 0) "
                                                      "* (1 + coalesce(h.KDV_ORANI, 0) / 100) FROM STOK_HAREKET h WHERE h.ID = ?")
                                           .arg(fonksiyon),
                                       {r.at(id)})
                                    .toDouble();
        // QVERIFY2 leaves its function with a bare return, which a function returning int does not
        // allow. The lambda gives it a void function to return from, and the test for a failure
        // follows outside.
        [&] {
            QVERIFY2(qFuzzyCompare(1 + r.at(maliyet).toDouble(), 1 + beklenen),
                     qPrintable(QStringLiteral("line %1: %2, the function gives %3")
                                    .arg(r.at(id).toInt()).arg(r.at(maliyet).toDouble()).arg(beklenen)));
        }();
        if (QTest::currentTestFailed())
            return sifirdanFarkli;
        // Adds 1 for a cost other than 0. The caller wants more than half of them, so at least 7
        // of 13, to be sure that the comparison was not one of zeros with zeros.
        sifirdanFarkli += beklenen != 0;
    }
    return sifirdanFarkli;
}

// Asks the database for every row where the kept summary and the movements disagree. Each becomes
// one line of text with "-" for a null, so the columns keep their places in the message. No row
// means the summary is right.
void TestStokRaporMaliyet::alisOzetiDogru()
{
    QStringList farklar;
    for (const QVariantList &r : rows(m_db, QStringLiteral("SELECT * FROM dbo.StokAlisMaliyetiOzetiFarklari()"))) {
        QStringList alanlar;
        for (const QVariant &a : r)
            alanlar << (a.isNull() ? QStringLiteral("-") : a.toString());
        farklar << alanlar.join(u' ');
    }
    QCOMPARE(farklar, QStringList());
}

// Takes a copy into a temporary table, changes it there and inserts it in one statement. Columns
// not named keep the source's values, its document and its TUTAR among them. The names in aDegisen
// become part of the SQL while the values are bound, and aId must not be in use.
void TestStokRaporMaliyet::satirKopyala(int aKaynak, int aId, const QVariantMap &aDegisen)
{
    // (a utility statement takes no bound values; the id is the test's own number)
    exec(m_db, QStringLiteral("CREATE TEMP TABLE kopya AS SELECT * FROM STOK_HAREKET WHERE ID = %1").arg(aKaynak));
    exec(m_db, QStringLiteral("UPDATE kopya SET ID = ?"), {aId});
    // A table made by CREATE TABLE AS has no triggers or constraints, so the changes may be made
    // one column at a time. STOK_HAREKET sees only the finished row.
    for (auto it = aDegisen.cbegin(); it != aDegisen.cend(); ++it)
        exec(m_db, QStringLiteral("UPDATE kopya SET %1 = ?").arg(it.key()), {it.value()});
    exec(m_db, QStringLiteral("INSERT INTO STOK_HAREKET SELECT * FROM kopya"));
    // A temporary table lives as long as the session, so the next copy could not create its own
    // under the same name without this.
    exec(m_db, QStringLiteral("DROP TABLE kopya"));
}

// Every kind of write to the movements: the kept purchase figures follow it
// (the check against the purchases is empty), and both costs of the list
// still equal the database's functions. Each write is rolled back.
void TestStokRaporMaliyet::alisOzetiYazimlardanSonra_data()
{
    // The text picks the branch in the test below. A word without a branch there would write
    // nothing, and its row would pass without testing a write.
    QTest::addColumn<QString>("yazim");
    QTest::newRow("a purchase added on an earlier day") << QStringLiteral("ekle");
    QTest::newRow("a purchase added on a day that had one") << QStringLiteral("ayniGun");
    QTest::newRow("purchases of several products in one statement") << QStringLiteral("toplu");
    QTest::newRow("a line's quantity and free goods") << QStringLiteral("miktar");
    QTest::newRow("a line's price and VAT rate") << QStringLiteral("fiyat");
    QTest::newRow("a line's moment to another day") << QStringLiteral("tarih");
    QTest::newRow("a line's moment within its day: the last purchase") << QStringLiteral("saat");
    QTest::newRow("a line's kind: purchase to quick entry") << QStringLiteral("tipAlistan");
    QTest::newRow("a line's kind: swap to purchase") << QStringLiteral("tipAlisa");
    QTest::newRow("a line's direction") << QStringLiteral("yon");
    QTest::newRow("a line moved to another product") << QStringLiteral("urun");
    QTest::newRow("its document's date and kind with its lines") << QStringLiteral("belge");
    QTest::newRow("temporary made final and final made temporary") << QStringLiteral("gecici");
    QTest::newRow("a sale's quantity and price") << QStringLiteral("satis");
    QTest::newRow("a sale on a day without purchases or sales") << QStringLiteral("satisEkle");
    QTest::newRow("a sale before the product's first purchase") << QStringLiteral("satisOnce");
    QTest::newRow("a sale moved to another day") << QStringLiteral("satisTarih");
    QTest::newRow("a day's only sale deleted") << QStringLiteral("satisSil");
    QTest::newRow("a sale made a sale return") << QStringLiteral("satisIade");
    QTest::newRow("a purchase deleted") << QStringLiteral("sil");
    QTest::newRow("every purchase of a product deleted") << QStringLiteral("hepsiniSil");
    QTest::newRow("truncated") << QStringLiteral("bosalt");
}

// Makes one kind of write, then checks the summary and both cost kinds on the changed data. The
// transaction is never committed, so the fixture is whole again for the next row.
void TestStokRaporMaliyet::alisOzetiYazimlardanSonra()
{
    QFETCH(QString, yazim);
    // The lines of the fixture: 1, 2 and 4 Sik's purchases of January 5
    // and 6, 3 its sale, 7 its temporary purchase, 11 and 12 two at one
    // moment; 16 a swap of Gec, 17 its sale before its purchase 18, 19 and
    // 20 its later sales; 21 Eski's purchase, 22 and 23 its sales; 24
    // Sifir's purchase.
    const std::unique_ptr<kalmora::orm::Transaction> islem = m_connection->BeginTransaction();
    // Runs on m_db, the connection that the transaction was opened on, so the writes belong to the
    // transaction and the checks after them see them.
    const auto sql = [&](const char *aSql, const QVariantList &aDegerler = {}) {
        exec(m_db, QString::fromUtf8(aSql), aDegerler);
    };
    if (yazim == QLatin1String("ekle")) {
        // January 3 is before all of Sik's other purchases, so the sums of every later day of Sik
        // must take it in.
        satirKopyala(1, 901, {{"ISLEM_TARIHI", an(2024, 1, 3, 10)}, {"MIKTAR", 4.0}, {"FIYAT", 8.5}});
    } else if (yazim == QLatin1String("ayniGun")) {
        // At 20:00 it comes after the day's purchase of 17:00, so both the sums of January 5 and
        // its last price change, from 12.07 to 30.
        satirKopyala(2, 901, {{"ISLEM_TARIHI", an(2024, 1, 5, 20)}, {"MIKTAR", 1.0}, {"FIYAT", 30.0}});
    } else if (yazim == QLatin1String("toplu")) {
        // Lines of Sik, Gec, Eski and Sifir go in with a single INSERT as 902, 918, 921 and 924,
        // so the upkeep of the summary has to handle four products in one statement.
        sql("CREATE TEMP TABLE kopya AS SELECT * FROM STOK_HAREKET WHERE ID IN (2, 18, 21, 24)");
        sql("UPDATE kopya SET ID = ID + 900, ISLEM_TARIHI = ISLEM_TARIHI + interval '20 days', FIYAT = FIYAT + 1");
        sql("INSERT INTO STOK_HAREKET SELECT * FROM kopya");
        sql("DROP TABLE kopya");
    } else if (yazim == QLatin1String("miktar")) {
        sql("UPDATE STOK_HAREKET SET MIKTAR = 20, MAL_FAZLASI = 5 WHERE ID = 1");
    } else if (yazim == QLatin1String("fiyat")) {
        sql("UPDATE STOK_HAREKET SET FIYAT = 13.5, KDV_ORANI = 20 WHERE ID IN (2, 12)");
    } else if (yazim == QLatin1String("tarih")) {
        sql("UPDATE STOK_HAREKET SET ISLEM_TARIHI = ? WHERE ID = 1", {an(2024, 2, 20, 9)});
    } else if (yazim == QLatin1String("saat")) {
        sql("UPDATE STOK_HAREKET SET ISLEM_TARIHI = ? WHERE ID = 1", {an(2024, 1, 5, 22)});
    } else if (yazim == QLatin1String("tipAlistan")) {
        sql("UPDATE STOK_HAREKET SET FIS_TIPI = 11 WHERE ID = 18");
    } else if (yazim == QLatin1String("tipAlisa")) {
        // The swap of January 4 becomes Gec's first purchase, which now lies before the sale of
        // January 10 that had none before it.
        sql("UPDATE STOK_HAREKET SET FIS_TIPI = 1 WHERE ID = 16");
    } else if (yazim == QLatin1String("yon")) {
        sql("UPDATE STOK_HAREKET SET HAREKET_TIPI = 2 WHERE ID = 4");
    } else if (yazim == QLatin1String("urun")) {
        // Both products have to be worked out again: Sik loses one of its two purchases of January
        // 5, and Gec gains a purchase before all its sales.
        sql("UPDATE STOK_HAREKET SET STOK_ID = ? WHERE ID = 2", {int(Gec)});
    } else if (yazim == QLatin1String("belge")) {
        sql("UPDATE STOK_FIS SET TARIH = ?, FIS_TIPI = 11 WHERE ID = (SELECT STOK_FIS_ID FROM STOK_HAREKET WHERE ID = 4)",
            {an(2024, 1, 4, 9)});
        sql("UPDATE STOK_HAREKET SET ISLEM_TARIHI = ?, FIS_TIPI = 11 WHERE ID = 4", {an(2024, 1, 4, 9)});
        sql("UPDATE STOK_FIS SET TARIH = ? WHERE ID = (SELECT STOK_FIS_ID FROM STOK_HAREKET WHERE ID = 18)",
            {an(2024, 1, 9, 9)});
        sql("UPDATE STOK_HAREKET SET ISLEM_TARIHI = ? WHERE ID = 18", {an(2024, 1, 9, 9)});
    } else if (yazim == QLatin1String("gecici")) {
        sql("UPDATE STOK_HAREKET SET GECICI = CASE GECICI WHEN 'T' THEN 'F' ELSE 'T' END WHERE ID IN (1, 7)");
    } else if (yazim == QLatin1String("satis")) {
        sql("UPDATE STOK_HAREKET SET MIKTAR = 3, FIYAT = 25 WHERE ID = 3");
    } else if (yazim == QLatin1String("satisEkle")) {
        // Neither product has a movement on the day its copy gets: Sik none on February 20, Gec
        // none on March 20. The second copy is made a prescription sale, so both kinds of sale are
        // covered.
        satirKopyala(3, 901, {{"ISLEM_TARIHI", an(2024, 2, 20, 11)}});
        satirKopyala(19, 902, {{"ISLEM_TARIHI", an(2024, 3, 20, 11)}, {"FIS_TIPI", 3}, {"KURUM_FIYAT", 30.0}});
    } else if (yazim == QLatin1String("satisOnce")) {
        // January 1 is before even Gec's first quick entry, so nothing at all comes before this
        // sale.
        satirKopyala(17, 901, {{"ISLEM_TARIHI", an(2024, 1, 1, 11)}});
    } else if (yazim == QLatin1String("satisTarih")) {
        // The sale of Eski moves from before the earlier program's purchase of February 10 to
        // after it.
        sql("UPDATE STOK_HAREKET SET ISLEM_TARIHI = ? WHERE ID = 22", {an(2024, 3, 3, 9)});
    } else if (yazim == QLatin1String("satisSil")) {
        sql("DELETE FROM STOK_HAREKET WHERE ID = 20");
    } else if (yazim == QLatin1String("satisIade")) {
        // A return comes in like a purchase but is of kind 4, so it must not be counted as one.
        sql("UPDATE STOK_HAREKET SET FIS_TIPI = 4, HAREKET_TIPI = 1 WHERE ID = 23");
    } else if (yazim == QLatin1String("sil")) {
        sql("DELETE FROM STOK_HAREKET WHERE ID = 12");
    } else if (yazim == QLatin1String("hepsiniSil")) {
        sql("DELETE FROM SERI_MIAD_HAREKET");
        sql("DELETE FROM STOK_HAREKET WHERE STOK_ID = ? AND HAREKET_TIPI = 1 AND FIS_TIPI = 1", {int(Sik)});
    } else if (yazim == QLatin1String("bosalt")) {
        // TRUNCATE fires no row triggers, so the summary must be emptied in another way. CASCADE
        // takes the tables that refer to the movements along. PostgreSQL can roll a TRUNCATE back,
        // so this case is undone like the others.
        sql("TRUNCATE STOK_HAREKET CASCADE");
        QCOMPARE(scalar(m_db, QStringLiteral("SELECT count(*) FROM STOK_ALIS_MALIYETI")).toInt(), 0);
    }
    alisOzetiDogru();
    // The helper's count is not needed here. After "bosalt" the list has no rows and the
    // comparison has nothing to do.
    for (int tur : {int(skmtOrtalama), int(skmtSonAlisFiyat)}) {
        maliyetlerFonksiyonlaAyni(tur, QDate(2024, 1, 1), QDate(2024, 3, 31));
        if (QTest::currentTestFailed())
            return;
    }
}

// Two workstations buy one product at once: the second waits for the
// first, and its kept figures then count the first one's purchase, which
// its own statement never saw.
void TestStokRaporMaliyet::alisOzetiIkiYazanAyniUrun()
{
    // Both sessions really commit in this test, so no rollback can undo it and the two lines are
    // deleted by number. The rollback comes first for the case that a check failed with the
    // transaction still open; the DELETE must not become part of it.
    const auto temizle = qScopeGuard([&] {
        m_db.rollback();
        exec(m_db, QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID IN (911, 912)"));
    });
    QVERIFY(m_db.transaction());
    // The first purchase, written and not yet committed. It is what the second session has to wait
    // for.
    satirKopyala(2, 911, {{"ISLEM_TARIHI", an(2024, 2, 20, 9)}, {"MIKTAR", 2.0}, {"FIYAT", 17.25}});
    // The first function is the second workstation's whole purchase, the other ends the first
    // one's transaction. Trouble in either is thrown as an exception, and an empty text means that
    // all went as it should.
    const QString hata = kalmora::test::secondWaitsForFirst(
        m_db,
        [&] {
            QSqlDatabase ikinci = kalmora::test::connect(m_dbAdi, QStringLiteral("maliyet2"));
            QSqlQuery q(ikinci);
            if (!q.exec(QStringLiteral("BEGIN")))
                throw std::runtime_error("BEGIN failed");
            exec(ikinci, QStringLiteral("CREATE TEMP TABLE kopya AS SELECT * FROM STOK_HAREKET WHERE ID = 2"));
            // February 25 is after the first purchase's February 20, so the summary row of this
            // day must include that purchase although it was uncommitted when this session began.
            exec(ikinci, QStringLiteral("UPDATE kopya SET ID = 912, ISLEM_TARIHI = ?, MIKTAR = 1, FIYAT = 21"),
                 {an(2024, 2, 25, 9)});
            exec(ikinci, QStringLiteral("INSERT INTO STOK_HAREKET SELECT * FROM kopya"));
            if (!q.exec(QStringLiteral("COMMIT")))
                throw std::runtime_error("COMMIT failed");
            ikinci.close();
        },
        [&] {
            if (!m_db.commit())
                throw std::runtime_error("COMMIT failed");
        });
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    alisOzetiDogru();
    // The second's row of February 25 counts both purchases.
    QCOMPARE(scalar(m_db, QStringLiteral("SELECT ADET FROM STOK_ALIS_MALIYETI WHERE STOK_ID = ? AND GUN = ?"),
                    {int(Sik), an(2024, 2, 25)}).toInt(),
             scalar(m_db, QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ? AND HAREKET_TIPI = 1 "
                                         "AND FIS_TIPI = 1 AND ISLEM_TARIHI < ?"),
                    {int(Sik), an(2024, 2, 26)}).toInt());
}

// A load that went past the triggers leaves the kept figures behind (the
// check names the product and day); running the objects script again keeps
// a kept summary as it is, the rebuild mends it, and a dropped table is
// made again from the movements by the objects script.
void TestStokRaporMaliyet::alisOzetiYenidenOlusturma()
{
    // In this role PostgreSQL does not fire ordinary triggers, so the insert leaves the summary
    // untouched. The setting holds for the session and is reset right after, so that later writes
    // are followed again.
    exec(m_db, QStringLiteral("SET session_replication_role = replica"));
    satirKopyala(2, 921, {{"ISLEM_TARIHI", an(2024, 3, 5, 9)}, {"MIKTAR", 3.0}, {"FIYAT", 10.0}});
    exec(m_db, QStringLiteral("RESET session_replication_role"));
    // Runs with the triggers back on, so the delete also takes the line out of the summary that
    // the test has rebuilt by then.
    const auto temizle = qScopeGuard([&] { exec(m_db, QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID = 921")); });
    const auto farklar = [&] {
        return rows(m_db, QStringLiteral("SELECT STOK_ID, GUN FROM dbo.StokAlisMaliyetiOzetiFarklari() ORDER BY 1, 2"));
    };
    // its day missing, and the later days' sums short of it
    const QList<QVariantList> eksik{{int(Sik), an(2024, 3, 5)}, {int(Sik), an(2024, 3, 30)}, {int(Sik), an(2024, 3, 31)}};
    QCOMPARE(farklar(), eksik);
    TScriptRunner::Execute(m_db, DatabaseObjectsScript());
    // The same three differences as before: the script ran over an existing summary without
    // working it out anew.
    QCOMPARE(farklar(), eksik);
    QVERIFY(scalar(m_db, QStringLiteral("SELECT dbo.StokAlisMaliyetiOzetiniYenile()")).toInt() > 0);
    alisOzetiDogru();
    exec(m_db, QStringLiteral("DROP TABLE STOK_ALIS_MALIYETI"));
    TScriptRunner::Execute(m_db, DatabaseObjectsScript());
    alisOzetiDogru();
    // Shows that the new table was really filled.
    QVERIFY(scalar(m_db, QStringLiteral("SELECT count(*) FROM STOK_ALIS_MALIYETI")).toInt() > 0);
    for (int tur : {int(skmtOrtalama), int(skmtSonAlisFiyat)}) {
        maliyetlerFonksiyonlaAyni(tur, QDate(2024, 1, 1), QDate(2024, 3, 31));
        if (QTest::currentTestFailed())
            return;
    }
}

// The movement list shows the product's cost as of now on each row, whatever the movement's own
// date. It must equal the function called with the current time, and the pack count must equal the
// serial movements of the line.
void TestStokRaporMaliyet::hareketListesiSonAlisFonksiyonlaAyni()
{
    // Every movement of the fixture with its product's cost by the last purchase now.
    TStokHareketListesiFiltresi f;
    // A filter left at its defaults holds nothing back: purchases, returns, swaps and temporary
    // lines are all listed, 27 in the fixture.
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

// The costs' rounding without decimals gives what rounding through numeric
// gives, to the bit (the sign of a zero too), on every kind of value a cost
// can take and around the points where the two could part.
void TestStokRaporMaliyet::ikiHaneyeYuvarlamaOndalikIleAyni_data()
{
    // Each row holds a query with one column x. The test puts it as a subquery into its own
    // statements, so it must be a complete SELECT without a closing semicolon.
    QTest::addColumn<QString>("degerler");
    QTest::newRow("every thousandth from -300 to 300 (each half cent)")
        << QStringLiteral("SELECT i::float8 / 1000 AS x FROM generate_series(-300000, 300000) i");
    // Every seventh price up to 40 with each quantity from 1 to 24, about 137 thousand products.
    // Multiplying moves the binary value slightly off the decimal one, which is where two ways of
    // rounding may differ.
    QTest::newRow("prices in tenths of a cent times quantities")
        << QStringLiteral("SELECT (i::float8 / 1000) * q AS x FROM generate_series(1, 40000, 7) i, generate_series(1, 24) q");
    // The order of the steps matters: total price, then the VAT taken out, then the division by
    // the pieces with the free ones. Each step leaves its own small error in the value.
    QTest::newRow("amounts without VAT over quantities")
        << QStringLiteral("SELECT (t::float8 / 100 * q) / (1 + v::float8 / 100) / (q + f) AS x FROM generate_series(1, 30000, 11) t, "
                          "generate_series(1, 10) q, unnest(ARRAY[0, 1, 8, 10, 18, 20]) v, generate_series(0, 2) f");
    // The remainder spreads the values evenly and the power of ten gives them their size. The
    // product passes the range of a 32-bit integer, hence bigint.
    QTest::newRow("scattered values of every size up to ten million")
        << QStringLiteral("SELECT (CASE WHEN i % 2 = 0 THEN 1 ELSE -1 END) * ((i::bigint * 7919 * 104729) % 999983)::float8 "
                          "/ 999983 * 10 ^ (i % 8) AS x FROM generate_series(1, 400000) i");
    QTest::newRow("around a million")
        << QStringLiteral("SELECT 1e6::float8 + i::float8 / 1000 AS x FROM generate_series(-20000, 20000) i "
                          "UNION ALL SELECT -1e6::float8 + i::float8 / 1000 FROM generate_series(-20000, 20000) i");
    // Moves each half cent from -49.995 to 50.005 up and down by tiny steps. Near 50 the smallest
    // step is less than the gap between two doubles and leaves the value as it was; the larger
    // ones take it clearly to one side.
    QTest::newRow("a breath from a half cent")
        << QStringLiteral("SELECT (i::float8 + 0.5) / 100 + d * e AS x FROM generate_series(-5000, 5000) i, "
                          "unnest(ARRAY[-1, 1]) d, unnest(ARRAY[1e-15, 1e-12, 1e-10, 1e-9, 1e-8, 1e-7]::float8[]) e");
    // The cast from float8 to numeric keeps 15 digits, so 1.005, stored a little below that,
    // becomes exactly 1.005 and rounds to 1.01. Numeric has no negative zero, so -0 and -0.004
    // must both give a plain 0.
    QTest::newRow("zeros, tiny, huge, infinite, not a number, none")
        << QStringLiteral("SELECT unnest(ARRAY[0, '-0', 1e-300, -1e-300, 0.004, -0.004, 0.005, -0.005, 0.015, 1.005, 2.675, "
                          "1.115, 999999.995, 1e15, -1e15, 1.5e300, 'NaN', 'Infinity', '-Infinity', NULL]::float8[]) AS x");
}

void TestStokRaporMaliyet::ikiHaneyeYuvarlamaOndalikIleAyni()
{
    QFETCH(QString, degerler);
    // Without this, a query giving no values would pass, as it would have no differences either.
    QVERIFY(scalar(m_db, QStringLiteral("SELECT count(*) FROM (%1) d").arg(degerler)).toInt() > 0);
    // Compared as text, because -0 and 0 are equal as numbers but not as text. IS DISTINCT FROM
    // treats two nulls as the same and a null against a value as a difference. Five examples are
    // enough for the message.
    const QList<QVariantList> farklar = rows(
        m_db, QStringLiteral("SELECT d.x::text, dbo.IkiHaneyeYuvarla(d.x)::text, (round(d.x::numeric, 2)::float8)::text FROM (%1) d "
                             "WHERE dbo.IkiHaneyeYuvarla(d.x)::text IS DISTINCT FROM (round(d.x::numeric, 2)::float8)::text LIMIT 5")
                  .arg(degerler));
    QStringList metin;
    for (const QVariantList &r : farklar)
        metin << QStringLiteral("%1: %2, through numeric %3").arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString());
    QVERIFY2(farklar.isEmpty(), qPrintable(metin.join(QStringLiteral("; "))));
}

// The include below brings in the code moc makes for this class. It is needed because a class with
// Q_OBJECT stands in a .cpp file here.
QTEST_GUILESS_MAIN(TestStokRaporMaliyet)
#include "tst_stokrapormaliyet.moc"
