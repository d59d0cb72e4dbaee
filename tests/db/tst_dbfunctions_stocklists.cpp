/*
 * Runs the product list, report and product detail functions of the database against fixture rows
 * and checks their answers in two ways: against values worked out by hand, or against the earlier
 * body of the same function kept in schema "earlier". The hand-worked tests share one database,
 * filled once before the first test and only read afterwards. Each of the two comparison tests
 * builds a database of its own on its first data row and keeps it for the following rows, because
 * its extra products would change the hand-worked lists. Data slots supply the arguments, and the
 * test slots bind them by position and compare rows in the order the function returns them.
 */
#include "tests/db/EarlierListBodies.h"
#include "tests/db/EarlierStockBodies.h"
#include "tests/db/ListsFixture.h"

#include <QScopeGuard>
#include <QtTest>

#include <algorithm>

using namespace kalmora::test;
using namespace kalmora::test::fx;

// The product lists and stock reports, checked on the shared fixture: final,
// temporary and owed-drug movements, a same-date price tie, serials in and
// out, a carry-over serial and rows of the older program.
class TestDbFunctionsStockLists : public QObject {
    Q_OBJECT

private slots:
    // Fills only m_db. The databases for the earlier bodies are made by the tests that need them,
    // so a run of a single other test does not pay for them.
    void initTestCase();
    void stokListesi_data();
    void stokListesi();
    void stokListesiFigures();
    void stokListesiAsEarlierBody_data();
    void stokListesiAsEarlierBody();
    void stokSecimListesi_data();
    void stokSecimListesi();
    void stokAylikListesi_data();
    void stokAylikListesi();
    void urunEkstresi();
    void urunEkstresiWithOldRows();
    void imsStokHareketList();
    void itsRaporListesi_data();
    void itsRaporListesi();
    void itsKarekod();
    void takibiZorunluIlacListesi_data();
    void takibiZorunluIlacListesi();
    void fbUzlasilmamisTakasList();
    void urunuKullananHastalar();
    void sameAnswerAsEarlierBody_data();
    void sameAnswerAsEarlierBody();

private:
    // Reads from m_db only. The comparison tests call rows() with their own database instead.
    QList<QVariantList> call(const QString &sql, const QVariantList &params = {}) { return rows(m_db, sql, params); }
    // Stays the plain fixture. Products added here would turn up in the expected lists of nearly
    // every test.
    QSqlDatabase m_db;
    QSqlDatabase m_stokListesiDb; // the fixture, more groups and products, the product list's earlier body
    QSqlDatabase m_earlierDb; // the fixture, more tracked products and the earlier bodies
};

void TestDbFunctionsStockLists::initTestCase()
{
    m_db = objectsDatabase();
    fillListsFixture(m_db);
}

// Arguments of GetStokListesi by name; every filter at its "all" value.
static QVariantMap stokListesiDefaults()
{
    // -1 leaves an end of the name range open, "D" takes active and passive products, and min and
    // max have no effect while mevcut is 0. Tests override single entries, so a key must be
    // spelled exactly as here to replace the default.
    return {{"GirisUyari", "F"}, {"SeriFarkli", 0}, {"GetEldekiSeri", 1}, {"minLimit", 0}, {"maxLimit", 0},
            {"mevcut", 0}, {"bas", -1}, {"bit", -1}, {"min", 0.0}, {"max", 0.0}, {"durum", "D"}, {"kdv", "-1"},
            {"firma", ""}, {"receteTipi", ""}, {"Uts", 0}, {"RRUyari", 0}};
}

static QList<QVariantList> callStokListesi(QSqlDatabase &db, const QVariantMap &a)
{
    // The placeholders are positional: fourteen first, then eleven fixed list arguments, then two
    // more. RRUyari comes before Uts in those last two places, unlike in the map of defaults.
    return rows(db,
        "SELECT ID, MIKTAR, FIYAT, KAMU_ORANI, KAMU_FIYATI, KAMU_TUTARI, TUTAR, ELDEKI_SERI_SAYISI, "
        "URUN_GRUBU, FIRMA, YERI, BARKOD, KAR_ORANI FROM dbo.GetStokListesi("
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', '', '', '', '', '', '', '', ?, ?)",
        {a["GirisUyari"], a["SeriFarkli"], a["GetEldekiSeri"], a["minLimit"], a["maxLimit"], a["mevcut"], a["bas"],
         a["bit"], a["min"], a["max"], a["durum"], a["kdv"], a["firma"], a["receteTipi"], a["RRUyari"], a["Uts"]});
}

void TestDbFunctionsStockLists::stokListesi_data()
{
    // A row names only the arguments that differ from the defaults, so each case tests one filter
    // alone.
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<QVariantList>("expected");

    // Turkish order: Ç after C and before D
    QTest::newRow("all, Turkish name order") << QVariantMap{} << ints({Aspirin, Bepantol, Cipro, Corek, Deksa});
    QTest::newRow("active only") << QVariantMap{{"durum", "T"}} << ints({Aspirin, Bepantol, Corek, Deksa});
    QTest::newRow("passive only") << QVariantMap{{"durum", "F"}} << ints({Cipro});
    // The ends are product ids, but the range runs over the names between them and includes both
    // ends: Cipro lies between Bepantol and Corek.
    QTest::newRow("name range") << QVariantMap{{"bas", Bepantol}, {"bit", Corek}} << ints({Bepantol, Cipro, Corek});
    QTest::newRow("open end of range") << QVariantMap{{"bas", Corek}} << ints({Corek, Deksa});
    // The list has a comma at both ends as well as between the ids.
    QTest::newRow("firm list") << QVariantMap{{"firma", ",501,"}} << ints({Aspirin});
    QTest::newRow("prescription type list") << QVariantMap{{"receteTipi", ",2,3,"}} << ints({Bepantol, Cipro});
    QTest::newRow("VAT rate") << QVariantMap{{"kdv", "18"}} << ints({Bepantol});
    QTest::newRow("device tracking") << QVariantMap{{"Uts", 1}} << ints({Bepantol});
    QTest::newRow("coloured prescription warning") << QVariantMap{{"GirisUyari", "T"}} << ints({Cipro});
    // mevcut switches the range on. Aspirin with a quantity of exactly 4 is still inside, so the
    // upper limit is inclusive; Corek with 0 is below the lower one.
    QTest::newRow("quantity between") << QVariantMap{{"mevcut", 1}, {"min", 1.0}, {"max", 4.0}} << ints({Aspirin, Bepantol});
    QTest::newRow("at or above this month's minimum")
        << QVariantMap{{"minLimit", 1}} << ints({Corek, Deksa});
    // Expects the same products as the minimum switch. A change that made the two switches differ
    // would show here.
    QTest::newRow("maximum switch tests the same level")
        << QVariantMap{{"maxLimit", 1}} << ints({Corek, Deksa});
    // Aspirin has 4 packs and 3 serials in stock. Corek is the one left out, with 0 of both.
    QTest::newRow("quantity differs from serial count")
        << QVariantMap{{"SeriFarkli", 1}} << ints({Aspirin, Bepantol, Cipro, Deksa});
}

void TestDbFunctionsStockLists::stokListesi()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(QVariantList, expected);
    // The defaults are made anew for each data row, so an override cannot leak into the next case.
    QVariantMap a = stokListesiDefaults();
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        a.insert(it.key(), it.value());
    // Compares ids in the order returned, which tests the sorting by name as well as the filter.
    QCOMPARE(toInts(column(callStokListesi(m_db, a), 0)), expected);
}

void TestDbFunctionsStockLists::stokListesiFigures()
{
    const QList<QVariantList> r = callStokListesi(m_db, stokListesiDefaults());
    // Aspirin comes first in name order; the next check makes sure of it before its figures are
    // read by position.
    const QVariantList &a = r.first();
    QCOMPARE(a[0].toInt(), Aspirin);
    // 12 - 8 = 4 packs; the amounts below are this quantity times a price.
    QCOMPARE(a[1].toDouble(), 4.0);   // final rows only: 12 in, 3 + 2 + 1 + 1 + 1 out
    QCOMPARE(a[2].toDouble(), 82.5);  // today's sale price: the higher id of two rows on one date
    QCOMPARE(a[3].toDouble(), 10.0);
    QCOMPARE(a[4].toDouble(), 74.25); // 82.5 less 10 percent
    // 4 x 74.25, the amount at the public price, while the next one is 4 x 82.50 at the full
    // price.
    QCOMPARE(a[5].toDouble(), 297.0);
    QCOMPARE(a[6].toDouble(), 330.0);
    QCOMPARE(a[7].toInt(), 3);        // serials in stock
    QCOMPARE(a[8].toString(), QStringLiteral("Beşeri İlaç"));
    QCOMPARE(a[9].toString(), QStringLiteral("Firma A"));
    QCOMPARE(a[10].toString(), QStringLiteral("Raf 1"));
    QCOMPARE(a[12].toDouble(), 20.0);
    // a product without movements or prices
    QCOMPARE(r[3][1].toDouble(), 0.0);
    // The fourth row is Corek. A missing price is 0 and not NULL, so the amounts can be worked
    // out.
    QCOMPARE(r[3][2].toDouble(), 0.0);
    // without the serial count asked for
    QVariantMap noSerials = stokListesiDefaults();
    noSerials["GetEldekiSeri"] = 0;
    // With the switch off the column is still there and holds 0, where the default call gave 3.
    QCOMPARE(callStokListesi(m_db, noSerials).first()[7].toInt(), 0);
}

// The product list reads its products in name order and its group names by
// id from sets built once per call; every answer, row for row and column for
// column, is the one of its earlier body (schema "earlier"): for each filter,
// with names that tie (ordered by id), a group with an empty name, groups
// without a product, and -- "far-apart ids" -- group ids so far apart (a
// negative one, one near the largest integer) that the names are kept by id
// instead of by position.
void TestDbFunctionsStockLists::stokListesiAsEarlierBody_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    // Tells the test to add the distant group ids for this row and to take them away again
    // afterwards.
    QTest::addColumn<bool>("farApart");

    // Two of these names matter to the test: it asks for at least two rows when the tag begins
    // with "all" or "form list". Renaming them would silently drop that check.
    const QList<QPair<const char *, QVariantMap>> filters = {
        {"all", {}},
        {"active", {{"durum", "T"}}},
        {"passive", {{"durum", "F"}}},
        {"name range", {{"bas", Bepantol}, {"bit", Deksa}}},
        {"open end of range", {{"bas", Corek}}},
        {"firm list", {{"firma", ",501,502,"}}},
        {"prescription type list", {{"receteTipi", ",2,3,"}}},
        {"product group list", {{"urunGrubu", ",1,"}}},
        {"form list", {{"form", ",506,"}}},
        {"VAT rate", {{"kdv", "8"}}},
        {"device tracking", {{"Uts", 1}}},
        {"coloured prescription warning", {{"GirisUyari", "T"}}},
        {"warning type", {{"RRUyari", 2}}},
        {"quantity between", {{"mevcut", 1}, {"min", 1.0}, {"max", 4.0}}},
        {"at or above this month's minimum", {{"minLimit", 1}}},
        {"maximum switch", {{"maxLimit", 1}}},
        {"quantity differs from serial count", {{"SeriFarkli", 1}}},
        {"without the serial count", {{"GetEldekiSeri", 0}}},
        {"unknown first product", {{"bas", 424242}}},
    };
    // Each filter runs twice, first with the close ids of the fixture, then with the distant ones;
    // the suffix keeps the tags apart without changing how they begin.
    for (const bool farApart : {false, true})
        for (const auto &[tag, overrides] : filters)
            QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(QLatin1String(tag), farApart ? QStringLiteral(", far-apart ids") : QString())))
                << overrides << farApart;
}

void TestDbFunctionsStockLists::stokListesiAsEarlierBody()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(bool, farApart);
    // A reference, so that the assignment below fills the member and the next data row finds the
    // database ready.
    QSqlDatabase &db = m_stokListesiDb;
    // A default-constructed QSqlDatabase is not valid, which marks the first data row. Whichever
    // row runs first builds the database, so single rows can be run alone.
    if (!db.isValid()) {
        db = objectsDatabase();
        fillListsFixture(db);
        createEarlierStokListesi(db);
        RowWriter w(db);
        // a form with an empty name, a second product named as Deksa (the
        // lower id first), one in a form and a prescription-warning type
        w.insert("GRUP", {{"ID", 506}, {"GRUP_TYPE", "S_FFRM"}, {"KOD", "FF"}, {"ACIKLAMA", ""}});
        // This group is used in two roles below, as the shape of one product and the
        // pharmacological group of another, so its name has to arrive in the right column each
        // time.
        w.insert("GRUP", {{"ID", 507}, {"GRUP_TYPE", "S_FSKL"}, {"KOD", "FS"}, {"ACIKLAMA", "Şekil Ü"}});
        // Carries form 506, as does the product after it. Together they give the "form list" case
        // its two rows, and the group name behind them is the empty one.
        w.insert("STOK", {{"ID", 7}, {"URUN_ADI", "DEKSA"}, {"BARKOD_1", "8690000000007"}, {"DURUM", "T"},
                          {"KDV_ORANI", 8.0}, {"RENKLI_RECETE_GIRIS_UYARISI", "F"}, {"UTS", "F"}, {"ENJEKTOR", "F"},
                          {"RECETE_TIPI", 1}, {"RECETE_HESAP_TIPI", 1}, {"FARMASOTIK_FORM_ID", 506},
                          {"FARMASOTIK_SEKIL_ID", 507}, {"KULLANIM_SEKLI_ID", Raf1}, {"RRECETE_UYARI_TIP", 2}});
        w.insert("STOK", {{"ID", 6}, {"URUN_ADI", "ARVELES"}, {"BARKOD_1", "8690000000006"}, {"DURUM", "T"},
                          {"KDV_ORANI", 18.0}, {"RENKLI_RECETE_GIRIS_UYARISI", "F"}, {"UTS", "F"}, {"ENJEKTOR", "F"},
                          {"RECETE_TIPI", 1}, {"RECETE_HESAP_TIPI", 1}, {"FARMASOTIK_FORM_ID", 506},
                          {"FARMAKOLOJIK_GRUP_ID", 507}, {"URUN_GRUBU_ID", UrunGrubu}});
    }
    // The distant ids are put in under a transaction, because the database is shared with the
    // other data rows and must be back to its former state after this one.
    if (farApart) {
        exec(db, QStringLiteral("BEGIN"));
        RowWriter w(db);
        w.insert("GRUP", {{"ID", -5}, {"GRUP_TYPE", "S_FRM"}, {"KOD", "FN"}, {"ACIKLAMA", "Eksi Firma"}});
        // Only 47 below 2147483647, the largest 32-bit integer, while the firm above has a
        // negative id. A list of names by position would have to span both.
        w.insert("GRUP", {{"ID", 2147483600}, {"GRUP_TYPE", "S_RAF"}, {"KOD", "RU"}, {"ACIKLAMA", "Uzak Raf"}});
        w.insert("STOK_URUN_GRUBU", {{"ID", 2147483000}, {"ADI", "Uzak Grup"}});
        // Puts Deksa into all three distant groups at once, so a single row of the answer shows
        // whether each name was found.
        exec(db, QStringLiteral("UPDATE STOK SET FIRMA_ID = -5, RAFI_ID = 2147483600, URUN_GRUBU_ID = 2147483000 WHERE ID = ?"),
             {Deksa});
    }
    // A failing QCOMPARE or QVERIFY returns from the test at once. The guard runs on that way out
    // too, so an open transaction does not reach the next data row.
    auto guard = qScopeGuard([&] {
        if (farApart)
            exec(db, QStringLiteral("ROLLBACK"));
    });
    // Written out here rather than taken from stokListesiDefaults(), because this call also binds
    // urunGrubu and form, which the other one passes as fixed arguments.
    QVariantMap a{{"GirisUyari", "F"}, {"SeriFarkli", 0}, {"GetEldekiSeri", 1}, {"minLimit", 0}, {"maxLimit", 0},
                  {"mevcut", 0}, {"bas", -1}, {"bit", -1}, {"min", 0.0}, {"max", 0.0}, {"durum", "D"}, {"kdv", "-1"},
                  {"firma", ""}, {"receteTipi", ""}, {"urunGrubu", ""}, {"form", ""}, {"Uts", 0}, {"RRUyari", 0}};
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        a.insert(it.key(), it.value());
    // %1 is the schema, filled in below with "dbo" and "earlier", so both calls have the same text
    // otherwise. SELECT * makes the comparison cover the columns the figures test does not read.
    const QString call = QStringLiteral(
        "SELECT * FROM %1.GetStokListesi(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, '', '', '', '', '', '', '', '', ?, ?)");
    // The order follows the placeholders, with urunGrubu and form after the first fourteen and
    // RRUyari before Uts at the end.
    const QVariantList args{a["GirisUyari"], a["SeriFarkli"], a["GetEldekiSeri"], a["minLimit"], a["maxLimit"], a["mevcut"],
                            a["bas"], a["bit"], a["min"], a["max"], a["durum"], a["kdv"], a["firma"], a["receteTipi"],
                            a["urunGrubu"], a["form"], a["RRUyari"], a["Uts"]};
    const auto now = rows(db, call.arg(QStringLiteral("dbo")), args);
    const auto earlier = rows(db, call.arg(QStringLiteral("earlier")), args);
    // Row order counts as well, which is how the tie between the two products named alike is
    // tested.
    QCOMPARE(now, earlier);
    const QByteArray tag = QTest::currentDataTag();
    if (tag.startsWith("all") || tag.startsWith("form list")) {
        // Two empty answers would be equal too; this makes sure the widest cases compare real
        // rows.
        QVERIFY2(now.size() >= 2, "the case compares too few rows");
        // Proves that the distant names really reach the answer; equality alone would also hold if
        // both bodies left them out.
        if (farApart && tag.startsWith("all"))
            QVERIFY(std::any_of(now.cbegin(), now.cend(), [](const QVariantList &r) {
                // Positions in the full column list of the function: 16 is the firm, 17 the shelf
                // and 11 the product group. They have to follow if a column is added before them.
                return r[16].toString() == QLatin1String("Eksi Firma") && r[17].toString() == QLatin1String("Uzak Raf")
                    && r[11].toString() == QLatin1String("Uzak Grup");
            }));
    }
}

void TestDbFunctionsStockLists::stokSecimListesi_data()
{
    QTest::addColumn<QString>("text");
    // 1 matches the beginning, 2 any place and 3 the end of a text.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<int>("etken");
    QTest::addColumn<QVariantList>("expected");

    QTest::newRow("empty text lists all") << "" << 1 << "" << -1 << ints({Aspirin, Bepantol, Cipro, Corek, Deksa});
    QTest::newRow("begins with, any case") << "asp" << 1 << "" << -1 << ints({Aspirin});
    QTest::newRow("Turkish dotted i") << "cipro" << 1 << "" << -1 << ints({Cipro});
    // The search covers the further barcode fields too, not only the name and the first barcode.
    QTest::newRow("sixth barcode") << "7770006" << 1 << "" << -1 << ints({Aspirin});
    QTest::newRow("contains") << "KREM" << 2 << "" << -1 << ints({Bepantol});
    QTest::newRow("ends with") << "500" << 3 << "" << -1 << ints({Cipro});
    // The same word begins the name of Cipro, so it would be found with kind 1; with kind 3
    // nothing may come back.
    QTest::newRow("ends with does not match the middle") << "CİPRO" << 3 << "" << -1 << QVariantList{};
    // Taken as a pattern, the percent sign would match all the products. An empty answer shows
    // that it is searched for as a character.
    QTest::newRow("wildcards are literal") << "%" << 2 << "" << -1 << QVariantList{};
    QTest::newRow("passive only") << "" << 1 << "F" << -1 << ints({Cipro});
    // The cast gives the value the type declared for the column, since QtTest checks the type of
    // what is streamed in.
    QTest::newRow("active substance") << "" << 1 << "" << int(EtkenMadde) << ints({Aspirin});
}

void TestDbFunctionsStockLists::stokSecimListesi()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, durum);
    QFETCH(int, etken);
    QFETCH(QVariantList, expected);
    // Here etken is bound before durum, the other way round from the columns of the data table.
    const auto r = call("SELECT ID, BAKIYE FROM dbo.GetStokSecimListesi(?, ?, 0, -1, -1, -1, -1, ?, ?)",
                        {text, kind, etken, durum});
    QCOMPARE(toInts(column(r, 0)), expected);
}

void TestDbFunctionsStockLists::stokAylikListesi_data()
{
    QTest::addColumn<int>("stok");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("satilanlar");
    // GIREN and CIKAN belong to the month, RECETE and PERAKENDE to the whole year.
    QTest::addColumn<QVariantList>("expected"); // ID, GIREN, CIKAN, RECETE, PERAKENDE

    // February: out 3 + 1 (temporary) + 2 + 1 (wastage), old out 5 and in 7;
    // the year: prescriptions 2 + 1 and old 1, retail 3 + 1 and old 5;
    // January: the purchase 12 and an old swap in 2, an old swap out 1
    QTest::newRow("all types") << int(Aspirin) << 2 << 0 << QVariantList{2, 7.0, 12.0, 4.0, 9.0};
    // Drops the one wasted pack from the outgoing total, 12 - 1 = 11. The incoming 7 and the
    // yearly totals stay as they were.
    QTest::newRow("sales only") << int(Aspirin) << 2 << 1 << QVariantList{2, 7.0, 11.0, 4.0, 9.0};
    // 12 + 2 = 14 in and 1 out. The yearly totals are the same as in the February rows, since they
    // do not depend on the month asked for.
    QTest::newRow("January purchase") << int(Aspirin) << 1 << 0 << QVariantList{1, 14.0, 1.0, 4.0, 9.0};
    QTest::newRow("no movements: one row of zeros") << int(Corek) << 5 << 0 << QVariantList{5, 0.0, 0.0, 0.0, 0.0};
}

void TestDbFunctionsStockLists::stokAylikListesi()
{
    QFETCH(int, stok);
    QFETCH(int, month);
    QFETCH(int, satilanlar);
    QFETCH(QVariantList, expected);
    const auto r = call("SELECT ID, GIREN, CIKAN, RECETE, PERAKENDE FROM dbo.GetStokAylikListesi(?, ?, 2024, ?)",
                        {stok, month, satilanlar});
    // The function answers with one row for the month even when nothing moved, so an empty result
    // is a failure.
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0][0].toInt(), expected[0].toInt());
    // The month in column 0 is compared as an integer above; the four amounts follow as doubles.
    for (int i = 1; i < 5; ++i)
        QCOMPARE(r[0][i].toDouble(), expected[i].toDouble());
}

void TestDbFunctionsStockLists::urunEkstresi()
{
    // The second argument is the product's id in the older program; 0 asks for no old rows.
    const auto r = call("SELECT ID, HAREKET_ID, OLD_DATA, FIS_NO, CARI_UNVANI, FIS_TIPI, HAREKET_TIPI, MIKTAR, "
                        "SERI_SAYISI FROM dbo.GetUrunEkstresi(?, 0)", {Aspirin});
    // every row of the product, temporary ones included, newest first
    QCOMPARE(toInts(column(r, 1)), ints({8, 7, 6, 4, 3, 2, 1}));
    // ID is a running number given after sorting, 1 for the newest row. It is not the movement's
    // own id, which is in HAREKET_ID.
    QCOMPARE(toInts(column(r, 0)), ints({1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(r[0][5].toString(), QStringLiteral("Reçeteli Satış"));
    QCOMPARE(r[0][6].toString(), QStringLiteral("Çıkış"));
    QCOMPARE(r[1][5].toString(), QStringLiteral("Borç İlaç"));
    // Index 5 is movement 2, the prescription line, so it has a document number and a customer;
    // index 6 is movement 1, the purchase.
    QCOMPARE(r[5][3].toString(), QStringLiteral("P-1"));
    QCOMPARE(r[5][4].toString(), QStringLiteral("AYŞE YILMAZ"));
    QCOMPARE(r[5][8].toDouble(), 1.0);
    QCOMPARE(r[6][6].toString(), QStringLiteral("Giriş"));
    QCOMPARE(r[6][8].toDouble(), 4.0);
    QCOMPARE(r[6][2].toInt(), 0);
}

void TestDbFunctionsStockLists::urunEkstresiWithOldRows()
{
    const auto r = call("SELECT HAREKET_ID, OLD_DATA, FIS_NO, CARI_UNVANI, FIS_TIPI, HAREKET_TIPI, MIKTAR, TUTAR, "
                        "KURUM_FIYATI, SERI_SAYISI FROM dbo.GetUrunEkstresi(?, ?)", {Aspirin, OldAspirin});
    // The 7 rows of the call without an old product plus 5 of the older program.
    QCOMPARE(r.size(), 12);
    // the newest row is the older program's prescription line of June
    QCOMPARE(r[0], (QVariantList{42, 1, "RS1", QStringLiteral("AYŞE ESKİ"), QStringLiteral("Reçeteli Satış"),
                                 QStringLiteral("Çıkış"), 1.0, 9.0, 1.5, 0.0}));
    // Both programs number their movements on their own, so the ids can collide. Old rows are
    // moved up by 100000: old movement 41 is found under 100041.
    QMap<int, QVariantList> byId;
    for (const QVariantList &row : r)
        byId.insert(row[0].toInt() + (row[1].toInt() ? 100000 : 0), row);
    QCOMPARE(byId[100041], (QVariantList{41, 1, "IRS-9", "ECZA DEPOSU", QStringLiteral("İrsaliye Giriş"),
                                         QStringLiteral("Giriş"), 7.0, 42.0, 1.5, 2.0}));
    // An old retail sale has neither document number nor customer, and both come back as empty
    // texts instead of dropping the row.
    QCOMPARE(byId[100040], (QVariantList{40, 1, "", "", "Perakede", QStringLiteral("Çıkış"), 5.0, 35.0, 1.5, 1.0}));
    QCOMPARE(byId[100050][4].toString(), QStringLiteral("Takas"));
}

void TestDbFunctionsStockLists::imsStokHareketList()
{
    // 1 to 20 February: the end day counts whole; wastage and purchases are
    // no sales; the older program's sale comes first
    const auto r = call("SELECT OLD_DATA, STOK_ID, FIS_TIPI, STOK_FIS_ID, MIKTAR, BARKOD_1 "
                        "FROM dbo.GetIMSStokHareketList(1, 2, 2024, 20, 2, 2024)");
    // Recete1 appears twice because the list has one row for each line: this prescription has one
    // for Aspirin and one for Cipro. The temporary retail sale is listed as well.
    QCOMPARE(toInts(column(r, 3)), ints({40, Perakende, PerakendeGecici, Recete1, Recete1}));
    // For an old row STOK_ID is the id in the older program, so it must be read together with
    // OLD_DATA.
    QCOMPARE(r[0], (QVariantList{1, OldAspirin, 2, 40, 5.0, "8690000000011"}));
    // Only types 2 and 3 appear, retail and prescription sales, for old and new rows alike.
    QCOMPARE(toInts(column(r, 2)), ints({2, 2, 2, 3, 3}));
    QCOMPARE(toInts(column(r, 1)), ints({OldAspirin, Aspirin, Aspirin, Aspirin, Cipro}));
}

void TestDbFunctionsStockLists::itsRaporListesi_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    // 0 lists the serials sold in the period, 1 those on hand at the first date.
    QTest::addColumn<int>("raporTipi");
    QTest::addColumn<int>("stok");
    QTest::addColumn<QStringList>("serials");

    QTest::newRow("February sales") << 1 << 2 << 0 << 0 << QStringList{"SN3", "OS1"};
    QTest::newRow("sales of another product") << 1 << 2 << 0 << int(Bepantol) << QStringList{};
    // Together with the next row this places the entry of the serials between 5 and 15 January.
    QTest::newRow("on hand before the purchase") << 5 << 1 << 1 << 0 << QStringList{};
    // SN3 is still listed, although it is sold in February: the state is worked out for the date
    // asked, not for today.
    QTest::newRow("on hand after the purchase") << 15 << 1 << 1 << 0 << QStringList{"SN1", "SN2", "SN3"};
    // SN3 is gone after its sale, and OS2 of the older program has come in. The old serial OS1 was
    // sold and is missing too.
    QTest::newRow("on hand after the sales") << 1 << 3 << 1 << 0 << QStringList{"SN1", "SN2", "OS2"};
    QTest::newRow("on hand, product filter") << 1 << 3 << 1 << int(Aspirin) << QStringList{"SN1", "SN2", "OS2"};
    QTest::newRow("carry-over serials are left out") << 1 << 3 << 1 << int(Deksa) << QStringList{};
}

void TestDbFunctionsStockLists::itsRaporListesi()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, raporTipi);
    QFETCH(int, stok);
    QFETCH(QStringList, serials);
    // The end is fixed at 29 February. The on-hand cases with 1 March still give an answer, so
    // that report goes by the first date alone.
    const auto r = call("SELECT SERI_NO FROM dbo.GetItsRaporListesi(?, ?, 2024, 29, 2, 2024, ?, ?)",
                        {day, month, raporTipi, stok});
    QStringList got;
    for (const QVariantList &row : r)
        got << row[0].toString();
    // New serials come before those of the older program, and the comparison keeps that order.
    QCOMPARE(got, serials);
}

void TestDbFunctionsStockLists::itsKarekod()
{
    const auto r = call("SELECT ID, OLD_DATA, BARKOD, URUN_ADI, PARTI_NO, DURUM, KAREKOD "
                        "FROM dbo.GetItsRaporListesi(1, 2, 2024, 29, 2, 2024, 0, 0)");
    QCOMPARE(r.size(), 2);
    // The code joins the 13-digit barcode with a leading 0, the serial SN3 and the lot L2, each
    // behind its GS1 identifier: 01, 21 and 10. A change in padding or order would make it
    // unreadable for a scanner.
    QCOMPARE(r[0], (QVariantList{1, 0, "8690000000011", QStringLiteral("ASPİRİN 100 MG"), "L2", "",
                                 "010869000000001121SN3-1726010510L2"}));
    // The second row is a serial of the older program, and its product name comes from there too.
    QCOMPARE(r[1][1].toInt(), 1);
    QCOMPARE(r[1][3].toString(), QStringLiteral("ASPIRIN ESKI"));
}

void TestDbFunctionsStockLists::takibiZorunluIlacListesi_data()
{
    QTest::addColumn<int>("endDay");
    QTest::addColumn<int>("endMonth");
    QTest::addColumn<QString>("receteTipi");
    QTest::addColumn<QString>("fisTipi");
    QTest::addColumn<QString>("fbFisTipi");
    // 1 also lists tracked products that did not move in the period, 0 only those that did.
    QTest::addColumn<int>("hareketsiz");
    QTest::addColumn<int>("eski");
    // per row: STOK_ID, OLD_DATA, FIYAT, MEVCUT, GIREN, CIKAN, GIRENLER_TOPLAMI, CIKANLAR_TOPLAMI
    QTest::addColumn<QList<QVariantList>>("expected");

    const QVariantList bepantol{Bepantol, 0, 20.0, 4.0, 4.0, 0.0, 20.0, 0.0};   // the temporary entry counts nowhere
    // One pack was sold without an entry before it, so the quantity on hand is -1 and is shown as
    // such, not cut off at 0.
    const QVariantList cipro{Cipro, 0, 0.0, -1.0, 0.0, 1.0, 0.0, 40.0};
    QTest::newRow("every tracked product") << 31 << 3 << "" << "" << "" << 1 << 0 << QList<QVariantList>{bepantol, cipro};
    QTest::newRow("moved in the period") << 31 << 3 << "" << "" << "" << 0 << 0 << QList<QVariantList>{bepantol, cipro};
    // Bepantol drops out, as it has only an entry; the type list decides which products count as
    // moved.
    QTest::newRow("moved by a prescription sale") << 31 << 3 << "" << ",3," << "" << 0 << 0 << QList<QVariantList>{cipro};
    QTest::newRow("one prescription type") << 31 << 3 << "2" << "" << "" << 1 << 0 << QList<QVariantList>{bepantol};
    // old rows: movements compared with 00:00 of the end day, so the sale at
    // noon on 31 March is outside; in: 3 + 1 at 10, 3 at 5, 1 at 5
    const QVariantList oldTo31{OldTracked, 1, 12.0, 7.0, 8.0, 0.0, 60.0, 0.0};
    QTest::newRow("older program, end at 00:00") << 31 << 3 << "2" << "" << "" << 1 << 1
                                                 << QList<QVariantList>{bepantol, oldTo31};
    // With the end on 1 April the sale of 31 March is inside: 2 out for 30. MEVCUT is 7 in both
    // old rows, so it does not follow the period.
    const QVariantList oldTo1April{OldTracked, 1, 12.0, 7.0, 8.0, 2.0, 60.0, 30.0};
    QTest::newRow("older program, outgoing of a kind") << 1 << 4 << "2" << "" << ",22," << 0 << 1
                                                       << QList<QVariantList>{bepantol, oldTo1April};
    // The list of old document kinds applies to old rows only. Bepantol stays, while the old
    // product, without an outgoing row of kind 24, is left out.
    QTest::newRow("older program, no movement of the kind") << 1 << 4 << "2" << "" << ",24," << 0 << 1
                                                            << QList<QVariantList>{bepantol};
}

void TestDbFunctionsStockLists::takibiZorunluIlacListesi()
{
    QFETCH(int, endDay);
    QFETCH(int, endMonth);
    QFETCH(QString, receteTipi);
    QFETCH(QString, fisTipi);
    QFETCH(QString, fbFisTipi);
    QFETCH(int, hareketsiz);
    QFETCH(int, eski);
    QFETCH(QList<QVariantList>, expected);
    // The start is fixed at 1 January 2024. The type lists and the two switches are bound in the
    // order of the data columns, with fixed arguments between them.
    const auto r = call("SELECT STOK_ID, OLD_DATA, FIYAT, MEVCUT, GIREN, CIKAN, GIRENLER_TOPLAMI, CIKANLAR_TOPLAMI, "
                        "SON_ALIS_FIYATI FROM dbo.GetTakibiZorunluIlacListesi(1, 1, 2024, ?, ?, 2024, ?, '', ?, ?, 'F', 0, ?, ?)",
                        {endDay, endMonth, receteTipi, fisTipi, fbFisTipi, hareketsiz, eski});
    // Compared before the loop, which uses one index for both lists.
    QCOMPARE(r.size(), expected.size());
    for (int i = 0; i < r.size(); ++i) {
        QCOMPARE(r[i][0].toInt(), expected[i][0].toInt());
        QCOMPARE(r[i][1].toInt(), expected[i][1].toInt());
        // Columns 2 to 7 are the price, the quantities and the amounts; the last purchase price in
        // column 8 is checked apart, for old rows only.
        for (int c = 2; c < 8; ++c)
            QCOMPARE(r[i][c].toDouble(), expected[i][c].toDouble());
        if (r[i][1].toInt() == 1)
            QCOMPARE(r[i][8].toDouble(), 10.0); // price of the latest old purchase
    }
}

void TestDbFunctionsStockLists::fbUzlasilmamisTakasList()
{
    // rows after the settlement mark (the swap row without a product)
    auto r = call("SELECT ID, STOK_ID, GIRIS_CIKIS, URUN_ADI, MIKTAR, FIYAT, TUTAR FROM dbo.GetFbUzlasilmamisTakasList(700)");
    // GIRIS_CIKIS is 2 for goods given and 1 for goods taken in; the amount is quantity times
    // price, 3 x 5 = 15 for row 53.
    QCOMPARE(r, (QList<QVariantList>{{52, OldAspirin, 2, "ASPIRIN ESKI", 1, 10.0, 10.0},
                                     {53, OldTracked, 1, QStringLiteral("ANTEPSİN ESKİ"), 3, 5.0, 15.0}}));
    // without a mark every swap row counts
    r = call("SELECT ID FROM dbo.GetFbUzlasilmamisTakasList(701)");
    // Row 54 belongs to this account only and was missing from the list above, so the filter by
    // account is tested too.
    QCOMPARE(toInts(column(r, 0)), ints({54}));
    QVERIFY(call("SELECT ID FROM dbo.GetFbUzlasilmamisTakasList(999)").isEmpty());
}

void TestDbFunctionsStockLists::urunuKullananHastalar()
{
    const auto r = call("SELECT OLD_DATA, HASTA_ID, FIS_TIPI, MIKTAR, TUTAR, HASTA_ADI, KURUM_ADI, ISLEM_YERI, TC_KIMLIK "
                        "FROM dbo.GetUrunuKullananHastalar(1, 1, 2024, 31, 12, 2024, ?)", {Aspirin});
    // retail, prescription and owed-drug lines; purchases and wastage are not
    QCOMPARE(toInts(column(r, 1)), ints({Ayse, Ayse, Ayse, Ayse, Mehmet, 800}));
    // Old rows use the same type numbers as the new ones and come last here; 9 is the owed-drug
    // line.
    QCOMPARE(toInts(column(r, 2)), ints({2, 2, 3, 9, 3, 3}));
    // The newer side gives 3 packs for 240, one row for one line; the four rows of Ayse are not
    // added up.
    QCOMPARE(r[0], (QVariantList{0, Ayse, 2, 3.0, 240.0, QStringLiteral("AYŞE YILMAZ"), "SGK",
                                 QStringLiteral("Perakende Satış"), "11111111110"}));
    // This old customer has the same TC_KIMLIK as Ayse, yet keeps the id and the names of the
    // older program: the two records are not joined into one.
    QCOMPARE(r[5], (QVariantList{1, 800, 3, 1.0, 9.0, QStringLiteral("AYŞE ESKİ"), QStringLiteral("ESKİ SGK"),
                                 QStringLiteral("Reçeteli Satış"), "11111111110"}));
    // a period without the product's lines
    QVERIFY(call("SELECT ID FROM dbo.GetUrunuKullananHastalar(1, 1, 2023, 31, 12, 2023, ?)", {Aspirin}).isEmpty());
}

// The product detail and the tracked-medicine list: every answer, row for row
// and column for column, is the one of their earlier bodies (schema
// "earlier"). Besides the fixture, tracked products whose cost by the last
// purchase comes from each of its sources: two invoices at one moment (the
// later row wins), an invoice dated tomorrow, an invoice of price 0 with the
// older program's delivery note behind it, a quick entry only, the sale
// price only; half packs and a temporary sale in the quantity on hand.
void TestDbFunctionsStockLists::sameAnswerAsEarlierBody_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariantList>("args");

    // A null value that still has a type, so that NULL is bound as a date-time, for calls without
    // a date.
    const QVariant noDate{QMetaType::fromType<QDateTime>()};
    const QString detay = QStringLiteral("GetStokDetay");
    // Keeps the arguments in the order of the function: product, the three switches, the price
    // type, then the date for the price before the date for the quantity.
    auto d = [&](int stok, int bakiye, int fiyat, int seri, int tip, const QVariant &fiyatTarihi, const QVariant &bakiyeTarihi) {
        return QVariantList{stok, bakiye, fiyat, seri, tip, fiyatTarihi, bakiyeTarihi};
    };
    QTest::newRow("detail, every part") << detay << d(Aspirin, 1, 1, 1, 2, noDate, noDate);
    QTest::newRow("detail, no part") << detay << d(Aspirin, 0, 0, 0, 2, noDate, noDate);
    QTest::newRow("detail, quantity and serials only") << detay << d(Aspirin, 1, 0, 1, 2, noDate, noDate);
    QTest::newRow("detail, price only") << detay << d(Aspirin, 0, 1, 0, 2, noDate, noDate);
    QTest::newRow("detail, dated") << detay << d(Aspirin, 1, 1, 1, 1, at(2023, 6, 1), at(2024, 2, 10));
    QTest::newRow("detail, price on a tie date") << detay << d(Aspirin, 1, 1, 1, 2, at(2024, 2, 1), noDate);
    QTest::newRow("detail, future price") << detay << d(Aspirin, 1, 1, 1, 2, at(2099, 6, 1), noDate);
    // On 6 February at noon; only the quantity has a date here, the price is today's.
    QTest::newRow("detail, quantity before a temporary sale") << detay << d(Aspirin, 1, 1, 0, 2, noDate, at(2024, 2, 6, 12));
    QTest::newRow("detail, purchase price type") << detay << d(Bepantol, 1, 1, 0, 1, noDate, noDate);
    QTest::newRow("detail, half packs") << detay << d(21, 1, 1, 1, 2, noDate, noDate);
    QTest::newRow("detail, carried-over serial") << detay << d(Deksa, 1, 1, 1, 2, noDate, noDate);
    // The function has to give one row for a product that does not exist, since the test asks for
    // exactly one in all "detail" cases.
    QTest::newRow("detail, unknown product") << detay << d(999, 1, 1, 1, 2, noDate, noDate);

    const QString takibi = QStringLiteral("GetTakibiZorunluIlacListesi");
    // Adds the eight remaining arguments to the six numbers of the period. The second one added,
    // between the prescription types and the document types, is left empty in all the cases.
    auto t = [](const QVariantList &period, const char *rt, const char *ft, const char *fbFt, const char *uyari,
                int uyariTipi, int hareketsiz, int eski) {
        return period + QVariantList{QString::fromUtf8(rt), QString(), QString::fromUtf8(ft), QString::fromUtf8(fbFt),
                                     QString::fromUtf8(uyari), uyariTipi, hareketsiz, eski};
    };
    const QVariantList year{1, 1, 2024, 31, 12, 2024};
    // Taken from the clock, as the fixture of the test also has an invoice dated tomorrow. A fixed
    // date would stop being in the future one day.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const QVariantList toTomorrow{1, 1, 2024, tomorrow.day(), tomorrow.month(), tomorrow.year()};
    QTest::newRow("tracked, year") << takibi << t(year, "", "", "", "F", 0, 0, 0);
    QTest::newRow("tracked, sales and prescriptions") << takibi << t(year, "", ",2,3,", "", "F", 0, 0, 0);
    // Here the list has no commas at its ends, while other cases have them; both bodies must read
    // either form alike.
    QTest::newRow("tracked, owed drugs") << takibi << t(year, "", "9", "", "F", 0, 0, 0);
    QTest::newRow("tracked, without movement too") << takibi << t(year, "", ",2,3,", "", "F", 0, 1, 0);
    QTest::newRow("tracked, prescription types") << takibi << t(year, "2,4", "", "", "F", 0, 1, 0);
    QTest::newRow("tracked, coloured prescription warning") << takibi << t(year, "", "", "", "T", 0, 1, 0);
    QTest::newRow("tracked, warning kind") << takibi << t(year, "", "", "", "F", 1, 1, 0);
    QTest::newRow("tracked, one month") << takibi << t({1, 4, 2024, 30, 4, 2024}, "", "", "", "F", 0, 0, 0);
    QTest::newRow("tracked, up to tomorrow") << takibi << t(toTomorrow, "", "", "", "F", 0, 0, 0);
    // No rows are demanded for this tag, as nothing moved in 2020; the two answers only have to
    // agree.
    QTest::newRow("tracked, a year without movements") << takibi << t({1, 1, 2020, 31, 12, 2020}, "", "", "", "F", 0, 0, 0);
    QTest::newRow("tracked, older program") << takibi << t(year, "", "", "", "F", 0, 0, 1);
    QTest::newRow("tracked, older program's outgoing kind") << takibi << t(year, "", "", ",22,", "F", 0, 1, 1);
}

void TestDbFunctionsStockLists::sameAnswerAsEarlierBody()
{
    QFETCH(QString, function);
    QFETCH(QVariantList, args);
    QSqlDatabase &db = m_earlierDb;
    // Built by the first data row and kept. The test itself only reads afterwards, so the rows do
    // not affect each other.
    if (!db.isValid()) {
        db = objectsDatabase();
        fillListsFixture(db);
        createEarlierStockBodies(db);
        RowWriter w(db);
        // Common columns are set first and extra is laid over them, so a product can also replace
        // one of the defaults. The barcode pattern gives 13 digits only with a two-digit id.
        auto product = [&](int id, const char *name, QVariantMap extra) {
            QVariantMap row{{"ID", id}, {"URUN_ADI", QString::fromUtf8(name)}, {"BARKOD_1", QStringLiteral("86911000000%1").arg(id)},
                            {"DURUM", "T"}, {"URUN_GRUBU_ID", UrunGrubu}, {"KDV_ORANI", 8.0}, {"RENKLI_RECETE_GIRIS_UYARISI", "F"},
                            {"UTS", "F"}, {"ENJEKTOR", "F"}, {"RECETE_HESAP_TIPI", 1}};
            for (auto it = extra.cbegin(); it != extra.cend(); ++it)
                row.insert(it.key(), it.value());
            w.insert("STOK", row);
        };
        product(21, "ALFA TAKİP", {{"RECETE_TIPI", 4}, {"RENKLI_RECETE_GIRIS_UYARISI", "T"}, {"RRECETE_UYARI_TIP", 1}});
        // FB_ID 9200 ties this product to the delivery note written at the end of this block.
        product(22, "BETA TAKİP", {{"RECETE_TIPI", 5}, {"KAR_ORANI", 25.0}, {"FB_ID", 9200}});
        product(23, "GAMA TAKİP", {{"RECETE_TIPI", 6}, {"KAR_ORANI", 10.0}});
        // Has no movement at all, only the sale price of 40 written below, so its cost must come
        // from that price less 20 percent profit and VAT.
        product(24, "DELTA TAKİP", {{"RECETE_TIPI", 2}, {"KAR_ORANI", 20.0}});
        product(25, "EPSİLON TAKİP", {{"RECETE_TIPI", 3}});
        w.insert("STOK_FIYAT", {{"ID", 30}, {"STOK_ID", 24}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", at(2024, 1, 1)}, {"FIYAT", 40.0}});
        // At 09:00, so that the invoice is in the future at whatever hour the test runs.
        const QDateTime tomorrow = QDateTime(QDate::currentDate().addDays(1), QTime(9, 0));
        auto fis = [&](int id, int tip, const QDateTime &tarih) {
            w.insert("STOK_FIS", {{"ID", id}, {"FIS_TIPI", tip}, {"TARIH", tarih}, {"NO", QStringLiteral("T-%1").arg(id)}});
        };
        fis(320, 1, at(2024, 4, 1));
        fis(321, 1, tomorrow);
        fis(322, 2, at(2024, 5, 1));
        fis(323, 2, at(2024, 5, 2));
        fis(324, 1, at(2024, 4, 3));
        fis(325, 11, at(2024, 4, 5));
        fis(326, 1, at(2023, 6, 1));
        fis(327, 9, at(2024, 6, 1));
        // yon is 1 for incoming and 2 for outgoing and sets the sign of FARK, so a quantity is
        // given as a positive number.
        auto line = [&](int id, int fisId, int tip, int yon, int stok, const QDateTime &tarih, double miktar, double fiyat,
                        double kdv, const char *gecici) {
            w.insert("STOK_HAREKET", {{"ID", id}, {"STOK_FIS_ID", fisId}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon},
                                      {"STOK_ID", stok}, {"ISLEM_TARIHI", tarih}, {"MIKTAR", miktar}, {"FIYAT", fiyat},
                                      {"TUTAR", miktar * fiyat}, {"GIREN", yon == 1 ? miktar : 0.0},
                                      {"CIKAN", yon == 2 ? miktar : 0.0}, {"FARK", yon == 1 ? miktar : -miktar},
                                      {"GECICI", gecici}, {"RAPORLU_ILAC", "F"}, {"KDV_ORANI", kdv},
                                      {"ILAC_BITIM_TARIHI", at(1900, 1, 1)}});
        };
        line(320, 320, 1, 1, 21, at(2024, 4, 1), 3, 10, 8, "F");
        // Same moment as the line before but another price and VAT rate. Net of VAT they are 12 /
        // 1.18 = 10.17 and 10 / 1.08 = 9.26, so picking the wrong line changes the cost.
        line(321, 320, 1, 1, 21, at(2024, 4, 1), 2, 12, 18, "F");
        // Much dearer than the other purchases, so a body that took it as the last purchase would
        // give a clearly different cost.
        line(322, 321, 1, 1, 21, tomorrow, 5, 99, 8, "F");
        line(323, 322, 2, 2, 21, at(2024, 5, 1), 0.5, 15, 8, "F");
        // Temporary, after the half-pack sale of the day before; it shows whether both bodies
        // treat such rows alike in the quantity on hand.
        line(324, 323, 2, 2, 21, at(2024, 5, 2), 1, 15, 8, "T");
        // A purchase at price 0 gives no usable cost, which sends the search on to the older
        // program.
        line(325, 324, 1, 1, 22, at(2024, 4, 3), 4, 0, 8, "F");
        line(326, 325, 11, 1, 23, at(2024, 4, 5), 6, 20, 8, "F");
        // The purchase lies in 2023 and the owed-drug line in June 2024, so in the cases for 2024
        // the cost comes from before the period.
        line(327, 326, 1, 1, 25, at(2023, 6, 1), 2, 7, 8, "F");
        line(328, 327, 9, 2, 25, at(2024, 6, 1), 1, 9, 8, "F");
        w.insert("kalmora_fb.STOKHAR", {{"ID", 90}, {"URUNKARTID", 9200}, {"CARIKARTID", 871}, {"ISLEMNO", 400},
                                        {"ISLEMYERI", 11}, {"ISLEMTIPI", "G"}, {"ISLEMTARIHI", at(2023, 3, 1)},
                                        {"RAFAGIRENCIKAN", 2.0}, {"DEPOYAGIRENCIKAN", 0.0}, {"FIYAT", 13.5},
                                        {"KDVORANI", 8.0}, {"IRSFIYAT_KRMFIYAT", 1.5}});
    }
    // One placeholder for each argument, as the two functions take different numbers of them: 7
    // for the detail and 14 for the tracked list.
    QStringList marks;
    for (qsizetype i = 0; i < args.size(); ++i)
        marks << QStringLiteral("?");
    // The first argument puts "%1" back in its own place, so the name and the placeholders are
    // filled in now and the schema is left for the two calls below. Filling all three in one call
    // keeps the returned "%1" from being replaced again.
    const QString sql = QStringLiteral("SELECT * FROM %1.%2(%3)").arg(QStringLiteral("%1"), function, marks.join(QStringLiteral(", ")));
    // one transaction, so that both read the same moment
    exec(db, QStringLiteral("BEGIN"));
    const auto now = rows(db, sql.arg(QStringLiteral("dbo")), args);
    const auto earlier = rows(db, sql.arg(QStringLiteral("earlier")), args);
    // Ends the transaction before the comparison, because a failing QCOMPARE returns at once and
    // would leave it open for the next data row.
    exec(db, QStringLiteral("COMMIT"));
    QCOMPARE(now, earlier);
    const QByteArray tag = QTest::currentDataTag();
    // The detail gives one row whatever is asked. For the broad tracked cases at least three rows
    // are demanded, chosen by how the tag ends, so renaming a tag can switch that check off.
    if (tag.startsWith("detail"))
        QCOMPARE(now.size(), 1);
    else if (tag.endsWith("year") || tag.endsWith("without movement too") || tag.endsWith("older program"))
        QVERIFY2(now.size() >= 3, "the case compares too few rows");
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The include after it
// is needed because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestDbFunctionsStockLists)
#include "tst_dbfunctions_stocklists.moc"
