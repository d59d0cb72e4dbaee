// Stock quantity, price and cost functions of the database objects script,
// on a small fixture: final and temporary rows, owed drugs, a same-date price
// tie, serials, fractional packs and purchases of the older program.

#include "tests/db/ListsFixture.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

namespace id {
// products
constexpr int Aspirin = 1, Beta = 2, Dusen = 3, EskiUrun = 4, Hizli = 5, SatisFiyatli = 6,
              Kesirli = 7, Fiyatsiz = 8;
constexpr int EskiUrunFb = 501;
// documents
constexpr int Alis1 = 100, Satis = 101, SatisGecici = 102, BorcIlac = 103, Alis2 = 104,
              HizliGecici = 105, HizliGiris = 106, KesirliAlis1 = 107, KesirliAlis2 = 108;
}

// Keys are the plain ASCII words used between braces in the test expressions, not the Turkish
// names stored in URUN_ADI. A product used as a placeholder needs an entry here; otherwise its
// braces reach the server unreplaced.
const QMap<QString, int> &names()
{
    static const QMap<QString, int> map{
        {"Aspirin", id::Aspirin}, {"Beta", id::Beta}, {"Dusen", id::Dusen},
        {"EskiUrun", id::EskiUrun}, {"Hizli", id::Hizli}, {"SatisFiyatli", id::SatisFiyatli},
        {"Kesirli", id::Kesirli}, {"Fiyatsiz", id::Fiyatsiz}, {"EskiUrunFb", id::EskiUrunFb},
    };
    return map;
}

// "{Aspirin}" in a test expression stands for the fixture id of that row.
QString withIds(QString sql)
{
    // The braces are part of the searched text, so {EskiUrun} cannot match inside {EskiUrunFb} and
    // the order of the map does not matter. "dbo.GetStokBakiye({Aspirin})" becomes
    // "dbo.GetStokBakiye(1)".
    for (auto it = names().cbegin(); it != names().cend(); ++it)
        sql.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), QString::number(it.value()));
    return sql;
}

// kdv, kar and kamu are percentages that the expected prices and costs are worked out from. An
// fbId of 0 leaves the product without a counterpart in the older program.
void addStok(RowWriter &w, int stokId, const QString &adi, double kdv, double kar, double kamu,
             int fbId = 0)
{
    w.insert("STOK", {{"ID", stokId}, {"URUN_ADI", adi}, {"BARKOD_1", QString("869%1").arg(stokId)},
                      {"KDV_ORANI", kdv}, {"KAR_ORANI", kar}, {"KAMU_INDIRIMI", kamu},
                      {"FB_ID", fbId}, {"DURUM", "T"}, {"ENJEKTOR", "F"}});
}

// Writes the document header. The movement lines refer to it by STOK_FIS_ID and repeat its type,
// so both calls must be given the same fisTipi.
void addFis(RowWriter &w, int fisId, int fisTipi, const QDateTime &tarih)
{
    w.insert("STOK_FIS", {{"ID", fisId}, {"FIS_TIPI", fisTipi}, {"NO", QString::number(fisId)},
                          {"TARIH", tarih}});
}

// One line as the stock-document services write it: the pack count with the
// free goods goes to GIREN or CIKAN, FARK is their difference.
void addHareket(RowWriter &w, int hareketId, int fisId, int stokId, int fisTipi, int hareketTipi,
                const QDateTime &tarih, double miktar, double malFazlasi, double fiyat,
                bool gecici = false, double brutFiyat = 0)
{
    // Free goods raise the pack count but not TUTAR, which uses miktar alone: 10 bought and 2 free
    // at 11 give 12 packs in and an amount of 110.
    const double adet = miktar + malFazlasi;
    // Direction 1 is incoming and 2 is outgoing. A sale of 3 packs therefore has GIREN 0, CIKAN 3
    // and FARK -3; with another direction all three would be 0.
    const double giren = hareketTipi == 1 ? adet : 0;
    const double cikan = hareketTipi == 2 ? adet : 0;
    w.insert("STOK_HAREKET", {{"ID", hareketId}, {"STOK_FIS_ID", fisId}, {"STOK_ID", stokId},
                              {"FIS_TIPI", fisTipi}, {"HAREKET_TIPI", hareketTipi},
                              {"ISLEM_TARIHI", tarih}, {"MIKTAR", miktar},
                              {"MAL_FAZLASI", malFazlasi}, {"FIYAT", fiyat},
                              {"BRUT_FIYAT", brutFiyat}, {"KDV_ORANI", 10.0},
                              {"TUTAR", miktar * fiyat}, {"GIREN", giren}, {"CIKAN", cikan},
                              {"FARK", giren - cikan}, {"GECICI", gecici ? "T" : "F"}});
}

// tipi 1 is a purchase price and 2 a sale price. A row holds from its date until a later row of
// the same type, and fiyatId decides between two rows of one date, so the order of the ids
// matters.
void addFiyat(RowWriter &w, int fiyatId, int stokId, int tipi, const QDateTime &tarih, double fiyat)
{
    w.insert("STOK_FIYAT", {{"ID", fiyatId}, {"STOK_ID", stokId}, {"FIYAT_TIPI", tipi},
                            {"ISLEM_TARIHI", tarih}, {"FIYAT", fiyat}});
}

// The expected values in the data functions are worked out by hand from these rows. A changed
// quantity, price, date or GECICI flag moves several of them at once, for example the balance, the
// period totals and the costs of Aspirin.
void fillStockFixture(QSqlDatabase &db)
{
    RowWriter w(db);
    addStok(w, id::Aspirin, "Aspirin", 10, 20, 11);
    addStok(w, id::Beta, "Beta", 10, 20, 11);
    addStok(w, id::Dusen, "Düşen", 10, 20, 0);
    // Has no STOK_HAREKET row, so its costs can come only from the delivery notes of the older
    // program reached through FB_ID.
    addStok(w, id::EskiUrun, "Eski Ürün", 10, 20, 0, id::EskiUrunFb);
    addStok(w, id::Hizli, "Hızlı", 10, 20, 0);
    addStok(w, id::SatisFiyatli, "Satış Fiyatlı", 10, 20, 0);
    addStok(w, id::Kesirli, "Kesirli", 10, 20, 0);
    // Gets neither a movement nor a price; it stands for the empty case in the balance, price and
    // price-change tests.
    addStok(w, id::Fiyatsiz, "Fiyatsız", 10, 20, 0);

    addFis(w, id::Alis1, 1, at(2024, 1, 10));
    addFis(w, id::Satis, 2, at(2024, 2, 5));
    addFis(w, id::SatisGecici, 2, at(2024, 2, 5));
    addFis(w, id::BorcIlac, 9, at(2024, 3, 1));
    addFis(w, id::Alis2, 1, at(2024, 3, 15));
    addFis(w, id::HizliGecici, 11, at(2024, 3, 20));
    addFis(w, id::HizliGiris, 11, at(2024, 5, 1));
    addFis(w, id::KesirliAlis1, 1, at(2024, 4, 1));
    addFis(w, id::KesirliAlis2, 1, at(2024, 4, 2));

    // Aspirin: 10 + 2 free in, 3 sold, 1 sale waiting for the register, 2 owed,
    // 5 in, 4 in on a quick entry still temporary.
    addHareket(w, 1001, id::Alis1, id::Aspirin, 1, 1, at(2024, 1, 10, 9), 10, 2, 11, false, 12);
    // The time 14:30 is what the balance tests at 14:29 and 14:30 look at.
    addHareket(w, 1002, id::Satis, id::Aspirin, 2, 2, at(2024, 2, 5, 14, 30), 3, 0, 20);
    // Falls on the same day as the final sale, so a one-day total of 3 packs, not 4, shows that
    // temporary rows stay out.
    addHareket(w, 1003, id::SatisGecici, id::Aspirin, 2, 2, at(2024, 2, 5, 16), 1, 0, 20, true);
    addHareket(w, 1004, id::BorcIlac, id::Aspirin, 9, 2, at(2024, 3, 1, 10), 2, 0, 20);
    addHareket(w, 1005, id::Alis2, id::Aspirin, 1, 1, at(2024, 3, 15, 8), 5, 0, 22, false, 24);
    // Later than the purchase of 15 March and dearer, at 30. The last-purchase cost of 20 on 31
    // March would change if this temporary row were counted.
    addHareket(w, 1006, id::HizliGecici, id::Aspirin, 11, 1, at(2024, 3, 20, 12), 4, 0, 30, true);
    addHareket(w, 1007, id::HizliGiris, id::Hizli, 11, 1, at(2024, 5, 1, 10), 3, 0, 33);
    addHareket(w, 1008, id::KesirliAlis1, id::Kesirli, 1, 1, at(2024, 4, 1), 0.5, 0, 11);
    addHareket(w, 1009, id::KesirliAlis2, id::Kesirli, 1, 1, at(2024, 4, 2), 1, 0, 22);

    addFiyat(w, 1, id::Aspirin, 2, at(2024, 1, 1), 33.00);
    addFiyat(w, 2, id::Aspirin, 1, at(2024, 1, 1), 20.00);
    addFiyat(w, 10, id::Beta, 2, at(2024, 1, 1), 10.00);
    // The third decimal is there for the rounding test, which expects 12.35.
    addFiyat(w, 11, id::Beta, 2, at(2024, 2, 1), 12.345);
    addFiyat(w, 12, id::Beta, 2, at(2024, 3, 1), 15.00);  // same date: the newer row holds
    addFiyat(w, 13, id::Beta, 2, at(2024, 3, 1), 14.00);
    addFiyat(w, 14, id::Beta, 1, at(2024, 1, 1), 8.00);
    // The only product whose price falls, from 20 to 18, for the price-change functions.
    addFiyat(w, 20, id::Dusen, 2, at(2024, 1, 1), 20.00);
    addFiyat(w, 21, id::Dusen, 2, at(2024, 2, 1), 18.00);
    addFiyat(w, 30, id::SatisFiyatli, 2, at(2024, 1, 1), 55.00);

    // SON_DURUMU 1 marks a serial as in stock. S1 and S2 count for Aspirin and S3 does not, giving
    // 2; the single serial of Beta has status 2, giving 0.
    w.insert("SERI_MIAD", {{"ID", 1}, {"STOK_ID", id::Aspirin}, {"SERI_NO", "S1"}, {"SON_DURUMU", 1}});
    w.insert("SERI_MIAD", {{"ID", 2}, {"STOK_ID", id::Aspirin}, {"SERI_NO", "S2"}, {"SON_DURUMU", 1}});
    w.insert("SERI_MIAD", {{"ID", 3}, {"STOK_ID", id::Aspirin}, {"SERI_NO", "S3"}, {"SON_DURUMU", 2}});
    w.insert("SERI_MIAD", {{"ID", 4}, {"STOK_ID", id::Beta}, {"SERI_NO", "S4"}, {"SON_DURUMU", 2}});

    // The older program: two delivery-note purchases and one sale of its product 501.
    w.insert("kalmora_fb.STOK", {{"ID", id::EskiUrunFb}, {"BARKOD1", "8690000000501"},
                                 {"URUNADI", "ESKI URUN"}, {"DURUM", 1}});
    w.insert("kalmora_fb.CARI", {{"ID", 70}, {"HESUNVANI", "Eski Depo A"}});
    w.insert("kalmora_fb.CARI", {{"ID", 71}, {"HESUNVANI", "Eski Depo B"}});
    // STOKHAR.ISLEMNO points to this ID, while NO is the text that comes back as IRS_NO.
    w.insert("kalmora_fb.IRSKART", {{"ID", 801}, {"NO", "IRS-801"}, {"CARIKARTID", 70}});
    w.insert("kalmora_fb.IRSKART", {{"ID", 802}, {"NO", "IRS-802"}, {"CARIKARTID", 71}});
    // The discount columns hold the different values 2 to 6, so that two columns exchanged in the
    // function's result would show in the column test.
    w.insert("kalmora_fb.STOKHAR",
             {{"ID", 9001}, {"URUNKARTID", id::EskiUrunFb}, {"CARIKARTID", 70}, {"ISLEMNO", 801},
              {"ISLEMYERI", 11}, {"ISLEMTIPI", "G"}, {"ISLEMTARIHI", at(2020, 5, 1, 10)},
              {"RAFAGIRENCIKAN", 10.0}, {"IRSMALFAZLASI_RHASTATIPI", 0.0}, {"FIYAT", 5.5},
              {"KDVORANI", 10.0}, {"IRSFIYAT_KRMFIYAT", 5.0}, {"IRSECZACIKARI_RYADET", 1.5},
              {"IRSISKONTO_RHESAPTIPI", 2.0}, {"IRSISKONTO3", 3.0}, {"IRSISKONTO4", 4.0},
              {"IRSISKONTO5", 5.0}, {"IRSISKONTO6", 6.0}});
    w.insert("kalmora_fb.STOKHAR",
             {{"ID", 9002}, {"URUNKARTID", id::EskiUrunFb}, {"CARIKARTID", 71}, {"ISLEMNO", 802},
              {"ISLEMYERI", 11}, {"ISLEMTIPI", "G"}, {"ISLEMTARIHI", at(2021, 6, 1, 10)},
              {"RAFAGIRENCIKAN", 12.0}, {"IRSMALFAZLASI_RHASTATIPI", 2.0}, {"FIYAT", 6.6},
              {"KDVORANI", 10.0}});
    // An outgoing row of document kind 21 with no account and no delivery note. The "document
    // kind" case still expects it, so a missing account or note must not drop a row.
    w.insert("kalmora_fb.STOKHAR",
             {{"ID", 9003}, {"URUNKARTID", id::EskiUrunFb}, {"ISLEMYERI", 21}, {"ISLEMTIPI", "C"},
              {"ISLEMTARIHI", at(2022, 1, 1)}, {"RAFAGIRENCIKAN", 1.0}, {"FIYAT", 9.0},
              {"KDVORANI", 10.0}});
}

// Compares a function's answer with the value the rules give: NULL, a number
// (to a millionth of a cent), an integer, a text or a date-time.
bool sameValue(const QVariant &actual, const QVariant &expected, QString &why)
{
    // An empty text from valueMismatch means the values agree; otherwise it is the message for the
    // failed check, handed back through why.
    why = kalmora::test::valueMismatch(actual, expected, 1e-8);
    return why.isEmpty();
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name and the suffix _data. The
// tests only read the database, so they may run in any order once initTestCase has filled it.
class TestDbFunctionsStock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void scalar_data();
    void scalar();
    void stokDetay_data();
    void stokDetay();
    void fbStokSonAlisHareket_data();
    void fbStokSonAlisHareket();
    void fbStokSonAlisHareketColumns();

private:
    QSqlDatabase m_db;
};

void TestDbFunctionsStock::initTestCase()
{
    // The objects database has to exist before the fixture rows can be written to its tables.
    // QtTest calls this slot once, before the other tests.
    m_db = objectsDatabase();
    fillStockFixture(m_db);
}

void TestDbFunctionsStock::scalar_data()
{
    // The names and types of the columns must match the QFETCH lines in scalar(), which look them
    // up by name at run time.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");
    auto row = [](const char *name, const char *expr, const QVariant &value) {
        QTest::newRow(name) << QString::fromUtf8(expr) << value;
    };
    // An invalid QVariant is the expected answer where the function has to return NULL rather than
    // 0.
    const QVariant null;

    // quantity on hand: final rows of every type, temporary rows left out
    row("bakiye final rows", "dbo.GetStokBakiye({Aspirin})", 12.0);
    // The upper limit is inclusive: the sale of 3 at 14:30 already counts, 12 - 3 = 9. One minute
    // earlier the balance is still 12.
    row("bakiye at the very moment", "dbo.GetStokBakiye({Aspirin}, '2024-02-05 14:30')", 9.0);
    row("bakiye a minute before", "dbo.GetStokBakiye({Aspirin}, '2024-02-05 14:29')", 12.0);
    // 12 in, 3 sold and 2 owed leave 7. The temporary sale of 5 February would make it 6.
    row("bakiye with owed drug", "dbo.GetStokBakiye({Aspirin}, '2024-03-10')", 7.0);
    row("bakiye no movements", "dbo.GetStokBakiye({Fiyatsiz})", 0.0);
    // Leaves out type 9 alone: 12 - 3 + 5 = 14 against 12 with the owed packs. On 10 March the
    // purchase of 5 has not come yet, so the next row expects 9.
    row("bakiye without owed drugs", "dbo.GetStokBorcIlacHaricBakiye({Aspirin})", 14.0);
    row("bakiye without owed drugs dated", "dbo.GetStokBorcIlacHaricBakiye({Aspirin}, '2024-03-10')", 9.0);

    // period totals, date part of both ends, type lists
    row("giris all types", "dbo.GetStokToplamGiris({Aspirin}, '2024-01-01', '2024-03-31', '')", 17.0);
    row("giris purchases", "dbo.GetStokToplamGiris({Aspirin}, '2024-01-01', '2024-03-31', ',1,')", 17.0);
    row("giris temporary quick entry", "dbo.GetStokToplamGiris({Aspirin}, '2024-01-01', '2024-03-31', ',11,')", 0.0);
    row("giris sales only", "dbo.GetStokToplamGiris({Aspirin}, '2024-01-01', '2024-03-31', ',2,')", 0.0);
    // The start is later in the day than the end. Only the date parts are compared, so the
    // purchase at 08:00 is still found.
    row("giris date part", "dbo.GetStokToplamGiris({Aspirin}, '2024-03-15 23:00', '2024-03-15 00:00', '')", 5.0);
    row("cikis all types", "dbo.GetStokToplamCikis({Aspirin}, '2024-01-01', '2024-03-31', '')", 5.0);
    row("cikis retail", "dbo.GetStokToplamCikis({Aspirin}, '2024-01-01', '2024-03-31', ',2,')", 3.0);
    row("cikis owed", "dbo.GetStokToplamCikis({Aspirin}, '2024-01-01', '2024-03-31', ',9,')", 2.0);
    row("cikis two types", "dbo.GetStokToplamCikis({Aspirin}, '2024-01-01', '2024-03-31', ',2,9,')", 5.0);
    row("cikis one day", "dbo.GetStokToplamCikis({Aspirin}, '2024-02-05', '2024-02-05', '')", 3.0);
    // amounts count final rows only, like the quantities (the temporary quick
    // entry of 4 x 30 stays out)
    row("giris tutar final only", "dbo.GetStokToplamGirisTutar({Aspirin}, '2024-01-01', '2024-03-31', '')", 220.0);
    row("giris tutar temporary type", "dbo.GetStokToplamGirisTutar({Aspirin}, '2024-01-01', '2024-03-31', ',11,')", 0.0);
    // 3 x 20 sold and 2 x 20 owed make 100; the temporary sale would add another 20.
    row("cikis tutar", "dbo.GetStokToplamCikisTutar({Aspirin}, '2024-01-01', '2024-03-31', '')", 100.0);
    row("cikis tutar retail", "dbo.GetStokToplamCikisTutar({Aspirin}, '2024-01-01', '2024-03-31', ',2,')", 60.0);
    // Rows 1001, 1002, 1004 and 1005 count; the two temporary ones do not.
    row("hareket count", "dbo.GetStokHareketCount({Aspirin}, '2024-01-01', '2024-03-31')", 4);
    row("hareket count one day", "dbo.GetStokHareketCount({Aspirin}, '2024-02-05', '2024-02-05')", 1);
    // The one movement of Hizli is a final quick entry of type 11. The second argument decides
    // whether such rows count, hence 0 here and 1 in the next row.
    row("hareketi var quick entry ignored", "dbo.GetStokHareketiVarMi({Hizli}, 0, '2024-01-01', '2024-12-31')", 0);
    row("hareketi var quick entry counted", "dbo.GetStokHareketiVarMi({Hizli}, 1, '2024-01-01', '2024-12-31')", 1);
    row("hareketi var sale", "dbo.GetStokHareketiVarMi({Aspirin}, 0, '2024-02-05', '2024-02-05')", 1);
    // From 20 March on Aspirin has only the temporary quick entry, which does not count even with
    // the switch for quick entries on.
    row("hareketi var only temporary", "dbo.GetStokHareketiVarMi({Aspirin}, 1, '2024-03-20', '2024-12-31')", 0);
    row("eldeki seri", "dbo.GetStokEldekiSeriSayisi({Aspirin})", 2.0);
    row("eldeki seri none in stock", "dbo.GetStokEldekiSeriSayisi({Beta})", 0.0);
    row("stok adi", "dbo.GetStokAdi({Aspirin})", QStringLiteral("Aspirin"));
    row("stok adi unknown", "dbo.GetStokAdi(999999)", QStringLiteral(""));

    // prices
    row("fiyat before first row", "dbo.GetStokFiyat({Beta}, 2, '2023-12-31')", 0.0);
    row("fiyat first row", "dbo.GetStokFiyat({Beta}, 2, '2024-01-15')", 10.0);
    // The price holds from its own moment on, 1 February at 00:00, and 12.345 is rounded up to two
    // decimals.
    row("fiyat from its own moment, rounded", "dbo.GetStokFiyat({Beta}, 2, '2024-02-01')", 12.35);
    row("fiyat same-date tie", "dbo.GetStokFiyat({Beta}, 2, '2024-03-01 12:00')", 14.0);
    row("fiyat now", "dbo.GetStokFiyat({Beta}, 2)", 14.0);
    row("fiyat purchase", "dbo.GetStokFiyat({Beta}, 1, NULL)", 8.0);
    row("fiyat none", "dbo.GetStokFiyat({Fiyatsiz}, 2)", 0.0);
    // Purchase price 8.00 less the 11 percent public discount: 8 x 0.89 = 7.12. For Aspirin 20 x
    // 0.89 = 17.80, and before the first purchase price the answer is 0.
    row("kurum fiyat", "dbo.GetKurumFiyat({Beta}, '2024-06-01')", 7.12);
    row("kurum fiyat aspirin", "dbo.GetKurumFiyat({Aspirin}, '2024-06-01')", 17.80);
    row("kurum fiyat before purchase price", "dbo.GetKurumFiyat({Aspirin}, '2023-06-01')", 0.0);
    row("zam tarihi rose", "dbo.GetStokZamTarihi({Beta})", at(2024, 3, 1));
    // A single price row counts as a rise from nothing, so its own date is returned.
    row("zam tarihi first price", "dbo.GetStokZamTarihi({SatisFiyatli})", at(2024, 1, 1));
    // The latest change is a fall, and the function answers NULL instead of going back to the date
    // of the first price.
    row("zam tarihi fell", "dbo.GetStokZamTarihi({Dusen})", null);
    row("zam tarihi no prices", "dbo.GetStokZamTarihi({Fiyatsiz})", null);
    // The answers are codes: 1 rose on that day, 2 fell, 3 no change on that day, 4 the day is
    // still to come, 0 no prices at all. The last one wins over 4, as the row for Fiyatsiz in 2099
    // shows.
    row("zam alan rose", "dbo.isStokZamAlan({Beta}, '2024-03-01')", 1);
    row("zam alan fell", "dbo.isStokZamAlan({Dusen}, '2024-02-01')", 2);
    row("zam alan unchanged", "dbo.isStokZamAlan({Beta}, '2024-01-20')", 3);
    row("zam alan no prices", "dbo.isStokZamAlan({Fiyatsiz}, '2024-01-20')", 0);
    row("zam alan will change", "dbo.isStokZamAlan({Beta}, '2099-01-01')", 4);
    row("zam alan later, no prices", "dbo.isStokZamAlan({Fiyatsiz}, '2099-01-01')", 0);

    // cost by the last purchase: 22 / 1.10 and 11 / 1.10
    row("son alis maliyet", "dbo.GetStokSonAlisFiyatinaGoreMaliyet({Aspirin}, '2024-03-31')", 20.0);
    row("son alis maliyet earlier", "dbo.GetStokSonAlisFiyatinaGoreMaliyet({Aspirin}, '2024-02-01')", 10.0);
    // The given date stands for 00:00 and the purchase was made at 08:00 that day, yet it counts:
    // the day is taken whole.
    row("son alis maliyet same day", "dbo.GetStokSonAlisFiyatinaGoreMaliyet({Aspirin}, '2024-03-15')", 20.0);
    // the older program's latest delivery note: 6.60 x 12 / 12 / 1.10
    row("son alis maliyet old program", "dbo.GetStokSonAlisFiyatinaGoreMaliyet({EskiUrun}, '2024-06-01')", 6.0);
    // quick entry at 33 less 20 % profit, without 10 % VAT
    row("son alis maliyet quick entry", "dbo.GetStokSonAlisFiyatinaGoreMaliyet({Hizli}, '2024-06-01')", 24.0);
    // no purchase at all: today's sale price 55 less profit and VAT
    row("son alis maliyet sale price", "dbo.GetStokSonAlisFiyatinaGoreMaliyet({SatisFiyatli}, '2024-06-01')", 40.0);
    // No purchase lies before this date, so today's sale price is used although its row starts a
    // day later: 33 x 0.80 / 1.10 = 24.
    row("son alis maliyet before purchases", "dbo.GetStokSonAlisFiyatinaGoreMaliyet({Aspirin}, '2023-12-31')", 24.0);
    // 14 x 0.80 / 1.10 = 10.18, from the row that wins the tie of 1 March.
    row("satis fiyatina gore maliyet", "dbo.GetStokSatisFiyatinaGoreMaliyet({Beta}, '2024-03-02')", 10.18);
    // (10 x 11 + 5 x 22) / 1.10 over 12 + 5 packs
    row("ortalama maliyet", "dbo.GetStokOrtalamaMaliyet({Aspirin}, '2024-03-31')", 11.76);
    // old purchases only: (55 + 79.20) / 1.10 over 10 + 12 packs
    row("ortalama maliyet old program", "dbo.GetStokOrtalamaMaliyet({EskiUrun}, '2024-06-01')", 5.55);
    row("ortalama maliyet quick entry", "dbo.GetStokOrtalamaMaliyet({Hizli}, '2024-06-01')", 24.0);
    // half a pack at 11 and one at 22: 25 over 1.5 packs, not over 1
    row("ortalama maliyet fractional packs", "dbo.GetStokOrtalamaMaliyet({Kesirli}, '2024-06-01')", 16.67);
    // The average has no way round by the sale price, unlike the last-purchase cost, which gives
    // 40 for the same product.
    row("ortalama maliyet no purchases", "dbo.GetStokOrtalamaMaliyet({SatisFiyatli}, '2024-06-01')", 0.0);
    // sale 33 / 1.10 = 30 against the costs
    row("son alis kar", "dbo.GetStokSonAlisFiyatinaGoreKar({Aspirin}, '2024-03-31')", 33.33);
    // Profit is a share of the net sale price, (30 - 20) / 30 = 33.33 percent for Aspirin. Kesirli
    // has no sale price to divide by, so the answer is NULL.
    row("son alis kar without sale price", "dbo.GetStokSonAlisFiyatinaGoreKar({Kesirli}, '2024-06-01')", null);
    // The average cost 11.76 takes the place of the last one: (30 - 11.76) / 30 = 60.80 percent.
    row("ortalama kar", "dbo.GetStokOrtalamaKar({Aspirin}, '2024-03-31')", 60.80);
    row("ortalama kar without sale price", "dbo.GetStokOrtalamaKar({Kesirli}, '2024-06-01')", null);
    // institution price 17.80 less the average gross purchase price 16
    row("standart ortalama kar", "dbo.GetStandartOrtalamaKar({Aspirin}, '2024-03-31')", 1.80);
    row("standart ortalama kar no purchases", "dbo.GetStandartOrtalamaKar({Hizli}, '2024-06-01')", 0.0);
}

void TestDbFunctionsStock::scalar()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    // The full name is needed because the member function scalar() hides the helper of the same
    // name inside this class.
    const QVariant actual = kalmora::test::scalar(m_db, QStringLiteral("SELECT ") + withIds(expression));
    QString why;
    QVERIFY2(sameValue(actual, expected, why), qPrintable(why));
}

void TestDbFunctionsStock::stokDetay_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariantList>("expected");  // BAKIYE, FIYAT, TUTAR, ELDEKI_SERI_SAYISI
    // The three switches ask for quantity, price and serial count; the last argument is the price
    // type. The amount is 12 x 33 = 396.
    QTest::newRow("all parts") << "dbo.GetStokDetay({Aspirin}, 1, 1, 1, 2)"
                               << QVariantList{12.0, 33.0, 396.0, 2};
    // A part that is not asked for comes back as 0, and the row itself is still returned.
    QTest::newRow("no parts") << "dbo.GetStokDetay({Aspirin}, 0, 0, 0, 2)"
                              << QVariantList{0.0, 0.0, 0.0, 0};
    // The first date belongs to the price and the second to the quantity. In June 2023 there was
    // no price, so the amount is 0 too, while the serial count follows neither date.
    QTest::newRow("dated") << "dbo.GetStokDetay({Aspirin}, 1, 1, 1, 1, '2023-06-01', '2024-02-10')"
                           << QVariantList{9.0, 0.0, 0.0, 2};
    QTest::newRow("purchase price") << "dbo.GetStokDetay({Beta}, 1, 1, 0, 1)"
                                    << QVariantList{0.0, 8.0, 0.0, 0};
}

void TestDbFunctionsStock::stokDetay()
{
    QFETCH(QString, call);
    QFETCH(QVariantList, expected);
    const QList<QVariantList> result = rows(
        m_db, QStringLiteral("SELECT BAKIYE, FIYAT, TUTAR, ELDEKI_SERI_SAYISI FROM ") + withIds(call));
    // Checked first because the loop reads result[0].
    QCOMPARE(result.size(), 1);
    for (int i = 0; i < expected.size(); ++i) {
        QString why;
        QVERIFY2(sameValue(result[0][i], expected[i], why), qPrintable(QString::number(i) + ": " + why));
    }
}

void TestDbFunctionsStock::fbStokSonAlisHareket_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QList<int>>("ids");
    // Arguments are the product, start day, month and year, end day, month and year, document kind
    // and account, -1 being any account. Row 9002 is from 10:00 on 1 June 2021 and the end is
    // 00:00 of that day, so it is outside; an end on 2 June takes it in.
    QTest::newRow("end day from midnight only")
        << "dbo.GetFbStokSonAlisHareket({EskiUrunFb}, 1, 1, 2020, 1, 6, 2021, 11, -1)" << QList<int>{9001};
    QTest::newRow("both purchases")
        << "dbo.GetFbStokSonAlisHareket({EskiUrunFb}, 1, 1, 2020, 2, 6, 2021, 11, -1)" << QList<int>{9001, 9002};
    QTest::newRow("one account")
        << "dbo.GetFbStokSonAlisHareket({EskiUrunFb}, 1, 1, 2020, 2, 6, 2021, 11, 71)" << QList<int>{9002};
    QTest::newRow("document kind")
        << "dbo.GetFbStokSonAlisHareket({EskiUrunFb}, 1, 1, 2020, 31, 12, 2022, 21, -1)" << QList<int>{9003};
    // A start on 2 May 2020 leaves out row 9001 of the day before.
    QTest::newRow("start after")
        << "dbo.GetFbStokSonAlisHareket({EskiUrunFb}, 2, 5, 2020, 31, 12, 2022, 11, -1)" << QList<int>{9002};
    QTest::newRow("product without old rows")
        << "dbo.GetFbStokSonAlisHareket({Aspirin}, 1, 1, 2000, 31, 12, 2030, 11, -1)" << QList<int>{};
}

void TestDbFunctionsStock::fbStokSonAlisHareket()
{
    QFETCH(QString, call);
    QFETCH(QList<int>, ids);
    QList<int> actual;
    for (const QVariantList &r : rows(m_db, QStringLiteral("SELECT ID FROM ") + withIds(call)))
        actual << r[0].toInt();
    // Compares the lists as they come, so the order of the rows, oldest first, is tested along
    // with the filter.
    QCOMPARE(actual, ids);
}

void TestDbFunctionsStock::fbStokSonAlisHareketColumns()
{
    const QList<QVariantList> result = rows(
        m_db, withIds(QStringLiteral(
                  "SELECT ID, STOK_ID, IRS_NO, CARI_HESUNVANI, ISLEM_TARIHI, BARKOD, URUN_ADI, MIKTAR, "
                  "MAL_FAZLASI, IRSFIYAT_KRMFIYAT, FIYAT, TUTAR, KDV_ORANI, IRS_ECZACIKARI_RYADET, "
                  "IRSISKONTO_RHESAPTIPI, ISKONTO_3, ISKONTO_4, ISKONTO_5, ISKONTO_6 "
                  "FROM dbo.GetFbStokSonAlisHareket({EskiUrunFb}, 1, 1, 2020, 2, 6, 2021, 11, -1)")));
    QCOMPARE(result.size(), 2);
    // Values stand in the order of the SELECT list above; adding a column there means adding its
    // value at the same place here.
    const QVariantList first{9001, id::EskiUrunFb, "IRS-801", "Eski Depo A", at(2020, 5, 1, 10),
                             "8690000000501", "ESKI URUN", 10, 0, 5.0, 5.5, 55.0, 10.0, 1.5, 2.0,
                             3.0, 4.0, 5.0, 6.0};
    for (int i = 0; i < first.size(); ++i) {
        QString why;
        QVERIFY2(sameValue(result[0][i], first[i], why), qPrintable(QString::number(i) + ": " + why));
    }
    // the shelf quantity holds the free goods: 12 packs are 10 bought and 2 free
    QCOMPARE(result[1][7].toInt(), 10);
    QCOMPARE(result[1][8].toInt(), 2);
    // The amount covers all 12 packs on the shelf, 12 x 6.60 = 79.20, not the 10 bought. The small
    // tolerance allows for binary rounding.
    QVERIFY(qAbs(result[1][11].toDouble() - 79.2) < 1e-9);
}

QTEST_GUILESS_MAIN(TestDbFunctionsStock)
#include "tst_dbfunctions_stock.moc"
