/*
 * Fills a test database with a fixed set of linked rows and offers small helpers for checking
 * query answers against them. RowWriter builds each INSERT from a column map and asks the database
 * catalogue which further columns must have a value. fillListsFixture sends its rows through one
 * such writer, mostly by way of lambdas that hold the usual values of a table and let a single row
 * override them. The ids in fx tie the rows together and give tests names for what they expect. On
 * the checking side, column, toInts and ints turn a result column and a list of expected numbers
 * into lists of the same form.
 */
#pragma once

// Fixture of the list functions' tests: a small pharmacy with products,
// final, temporary and owed-drug movements, prices with a same-date tie,
// serials in and out, prescriptions, patients, doctors and rows of the older
// program. Rows are inserted with plain SQL; columns a row does not name get
// a neutral value ('' / 0 / 'F' / 1 January 1900) so that each insert names
// only what the test is about.

#include "tests/db/ObjectsDatabase.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <stdexcept>

namespace kalmora::test {

// Keeps a reference to the caller's database, which must outlive the writer, and remembers the
// required columns of each table it has written to.
class RowWriter {
public:
    explicit RowWriter(QSqlDatabase &db) : m_db(db) {}

    // Inserts one row; NOT NULL columns without a default that the row does
    // not name get a neutral value of their type.
    void insert(const QString &table, const QVariantMap &values)
    {
        // The catalogue stores unquoted names in lower case, so the lookup uses a lower-case key,
        // and "STOK" and "stok" share one cache entry. The INSERT below still uses the name as
        // passed.
        const QString key = table.toLower();
        // The catalogue is read at the first insert into a table only; a column added to that
        // table later is not seen by the same writer.
        if (!m_required.contains(key))
            loadColumns(key);
        QVariantMap row = values;
        const QList<QPair<QString, QString>> &required = m_required[key];
        for (const auto &[column, type] : required) {
            bool named = false;
            // Rows name columns in upper case while the catalogue gives lower case, and the map's
            // own lookup is case-sensitive. Without this comparison "id" would be added beside
            // "ID" and the INSERT would name one column twice.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                    named = true;
            // A column named with a null QVariant counts as named, so a row can ask for NULL on
            // purpose, as the documents without a card do.
            if (!named)
                row.insert(column, neutral(type));
        }
        QStringList names;
        QStringList marks;
        QVariantList params;
        // One pass fills all three lists, so the nth mark, name and value belong together. ID 501
        // and KOD "F1" give "ID,KOD", "?,?" and the two values in that order.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        // Values are bound, whereas table and column names go into the text as written, so a name
        // that needs quotes must arrive with them.
        exec(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             params);
    }

private:
    // Expects the lower-case key made by insert. A name without a dot is looked up in public;
    // kalmora_fb."group" splits into schema kalmora_fb and table group, with the quotes dropped
    // because the catalogue stores names without them.
    void loadColumns(const QString &table)
    {
        const QStringList parts = table.split(QLatin1Char('.'));
        const QString schema = parts.size() == 2 ? parts[0] : QStringLiteral("public");
        QString name = parts.last();
        name.remove(QLatin1Char('"'));
        QList<QPair<QString, QString>> required;
        // Columns that are nullable, have a default or are identity columns are left out: an
        // INSERT may omit those and the database fills them in.
        for (const QVariantList &r : rows(m_db,
                 QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                "WHERE table_schema = ? AND table_name = ? AND is_nullable = 'NO' "
                                "AND column_default IS NULL AND is_identity = 'NO'"),
                 {schema, name}))
            required.append({r[0].toString(), r[1].toString()});
        // A misspelled table and a table without required columns both give an empty list above.
        // This second query tells them apart and throws before anything is cached.
        if (rows(m_db, QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = ? AND table_name = ?"),
                 {schema, name}).isEmpty())
            throw std::runtime_error("no table " + table.toStdString());
        // Stored even when the list is empty, so that the contains check in insert finds the table
        // next time.
        m_required.insert(table, required);
    }

    // Chooses by the type name the catalogue reports, and the order of the tests matters.
    static QVariant neutral(const QString &type)
    {
        // The exact name "character" is the fixed-length type, used here for T/F flags. It must be
        // tested before the prefix below, which would also match it.
        if (type == QLatin1String("character"))
            return QStringLiteral("F");
        if (type.startsWith(QLatin1String("character")) || type == QLatin1String("text"))
            return QString(QLatin1String(""));
        // The same date that the fixture's lambdas write for "no date", so a filled-in column and
        // an explicit one look alike.
        if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("date"))
            return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        if (type == QLatin1String("bytea"))
            return QByteArray("");
        // Every other type gets the integer 0. A required column of a type that does not accept a
        // number has to be named by the row itself.
        return 0;
    }

    QSqlDatabase &m_db;
    // Lower-case table name to its required columns, each a pair of column name and data type.
    QMap<QString, QList<QPair<QString, QString>>> m_required;
};

// Column i of every row.
inline QVariantList column(const QList<QVariantList> &rows, int i)
{
    // QList::value gives an invalid QVariant when a row has no column i, so the result keeps one
    // entry per row and positions still line up.
    QVariantList c;
    for (const QVariantList &row : rows)
        c << row.value(i);
    return c;
}

// Brings values to int, since the driver may deliver numbers in other types and these would not
// have the form that ints builds. NULL and text that is not a number become 0, so this cannot tell
// them from a real 0.
inline QVariantList toInts(const QVariantList &v)
{
    QVariantList l;
    for (const QVariant &x : v)
        l << x.toInt();
    return l;
}

// The expected side of a comparison, as in toInts(column(result, 0)) against ints({1, 2}).
inline QVariantList ints(std::initializer_list<int> v)
{
    QVariantList l;
    for (int x : v)
        l << x;
    return l;
}

// Midnight unless an hour is given, so at(2024, 2, 5) lies at the very start of that day.
inline QDateTime at(int y, int m, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi));
}

// Ids of the fixture.
namespace fx {
// products (names chosen so that Turkish order differs from byte order)
constexpr int Aspirin = 1, Bepantol = 2, Cipro = 3, Corek = 4, Deksa = 5;
// The Aspirin row points to OldAspirin through FB_ID, whereas no current product points to
// OldTracked. Together they cover a linked and an unlinked older product.
constexpr int OldAspirin = 9001, OldTracked = 9100;
// lookup rows
constexpr int FirmaA = 501, FirmaB = 502, Raf1 = 503, EtkenMadde = 504, SaglikKurulus = 505;
constexpr int UrunGrubu = 1;
// cards
constexpr int Ayse = 101, Mehmet = 102, Sgk = 103, DrAli = 104, DrZeynep = 105, OldPatientCard = 106;
// documents
constexpr int Alis = 201, Perakende = 202, PerakendeGecici = 203, Recete1 = 204, Zayiat = 205,
              BorcIlac = 206, Recete2 = 207, HizliGiris = 208, HizliGecici = 209, DevirFis = 210,
              Recete3 = 211;
}

// Ids are fixed, so the tables should not hold them yet. In the current tables a row follows the
// rows it refers to: products and documents come before movement lines, and those before the
// serial movements. Keep that order when adding rows.
inline void fillListsFixture(QSqlDatabase &db)
{
    using namespace fx;
    // Shared by all inserts below, so the columns of each table are read from the catalogue once.
    RowWriter w(db);

    // lookup rows
    w.insert("GRUP", {{"ID", FirmaA}, {"GRUP_TYPE", "S_FIRMA"}, {"KOD", "F1"}, {"ACIKLAMA", "Firma A"}});
    w.insert("GRUP", {{"ID", FirmaB}, {"GRUP_TYPE", "S_FIRMA"}, {"KOD", "F2"}, {"ACIKLAMA", "Firma B"}});
    // GRUP holds several kinds of lookup row, told apart by GRUP_TYPE. Products use this one
    // through RAFI_ID and the two before it through FIRMA_ID.
    w.insert("GRUP", {{"ID", Raf1}, {"GRUP_TYPE", "S_RAF"}, {"KOD", "R1"}, {"ACIKLAMA", "Raf 1"}});
    w.insert("GRUP", {{"ID", EtkenMadde}, {"GRUP_TYPE", "S_ETKENM"}, {"KOD", "E1"}, {"ACIKLAMA", "Asetilsalisilik asit"}});
    w.insert("GRUP", {{"ID", SaglikKurulus}, {"GRUP_TYPE", "D_SKURULUS"}, {"KOD", "K1"}, {"ACIKLAMA", "Devlet Hastanesi"}});
    w.insert("STOK_URUN_GRUBU", {{"ID", UrunGrubu}, {"ADI", "Beşeri İlaç"}});

    // products
    auto product = [&](int id, const char *name, QVariantMap extra) {
        // Usual values of a product. The id is padded to two digits to complete the barcode: id 1
        // gives 8690000000001.
        QVariantMap row{{"ID", id}, {"URUN_ADI", QString::fromUtf8(name)}, {"BARKOD_1", QStringLiteral("86900000000%1").arg(id, 2, 10, QLatin1Char('0'))},
                        {"DURUM", "T"}, {"URUN_GRUBU_ID", UrunGrubu}, {"KDV_ORANI", 8.0}, {"RENKLI_RECETE_GIRIS_UYARISI", "F"},
                        {"UTS", "F"}, {"ENJEKTOR", "F"}, {"RECETE_TIPI", 1}, {"RECETE_HESAP_TIPI", 1}};
        // Insert replaces the value of an existing key, which is how Cipro gets DURUM "F". The key
        // must match in case, or the column would be named twice.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        w.insert("STOK", row);
    };
    QVariantMap aspirin{{"FIRMA_ID", FirmaA}, {"RAFI_ID", Raf1}, {"KAMU_INDIRIMI", 10.0}, {"KAR_ORANI", 20.0},
                        {"FB_ID", OldAspirin}, {"BARKOD_6", "7770006"}};
    // Fills MINIMUM_01 to MINIMUM_12 with the same value, so the minimum is 5 whichever of the
    // twelve a query reads.
    for (int m = 1; m <= 12; ++m)
        aspirin.insert(QStringLiteral("MINIMUM_%1").arg(m, 2, 10, QLatin1Char('0')), 5.0);
    product(Aspirin, "ASPİRİN 100 MG", aspirin);
    // RECETE_TIPI 2 here and 3 for Cipro fall in the 2 to 6 range that the tracked-medicine list
    // selects; the other products stay at 1, outside it. Only Cipro has
    // RENKLI_RECETE_GIRIS_UYARISI "T".
    QVariantMap bepantol{{"FIRMA_ID", FirmaB}, {"KDV_ORANI", 18.0}, {"UTS", "T"}, {"RECETE_TIPI", 2}};
    for (int m = 1; m <= 12; ++m)
        bepantol.insert(QStringLiteral("MINIMUM_%1").arg(m, 2, 10, QLatin1Char('0')), 10.0);
    product(Bepantol, "BEPANTOL KREM", bepantol);
    product(Cipro, "CİPRO 500", {{"DURUM", "F"}, {"RECETE_TIPI", 3}, {"RENKLI_RECETE_GIRIS_UYARISI", "T"}});
    // Has no price and no movement, for answers about a product without data. In Turkish order it
    // stands between CİPRO and DEKSA, but its first letter sorts after DEKSA by bytes.
    product(Corek, "ÇÖREK OTU YAĞI", {});
    product(Deksa, "DEKSA", {});
    w.insert("STOK_ETKEN", {{"ID", 1}, {"STOK_ID", Aspirin}, {"STOK_ETKEN_MADDE_ID", EtkenMadde}});

    // sale prices of Aspirin: two rows on the same date (the higher id wins)
    // and one in the future
    w.insert("STOK_FIYAT", {{"ID", 10}, {"STOK_ID", Aspirin}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", at(2024, 1, 1)}, {"FIYAT", 70.0}});
    w.insert("STOK_FIYAT", {{"ID", 11}, {"STOK_ID", Aspirin}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", at(2024, 2, 1)}, {"FIYAT", 80.0}});
    w.insert("STOK_FIYAT", {{"ID", 12}, {"STOK_ID", Aspirin}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", at(2024, 2, 1)}, {"FIYAT", 82.5}});
    // Must not show as today's price; a query that takes the latest date without comparing it with
    // now would return 90 instead of 82.5.
    w.insert("STOK_FIYAT", {{"ID", 13}, {"STOK_ID", Aspirin}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", at(2099, 1, 1)}, {"FIYAT", 90.0}});
    // Another price type with a later date than the 82.5 row, so a query that forgets FIYAT_TIPI
    // would answer 99.
    w.insert("STOK_FIYAT", {{"ID", 14}, {"STOK_ID", Aspirin}, {"FIYAT_TIPI", 1}, {"ISLEM_TARIHI", at(2024, 3, 1)}, {"FIYAT", 99.0}});
    w.insert("STOK_FIYAT", {{"ID", 15}, {"STOK_ID", Bepantol}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", at(2024, 1, 1)}, {"FIYAT", 20.0}});

    // cards: patients, an institution, doctors
    auto card = [&](int id, const char *durum, int fbId) {
        // The base row shared by patients, institutions and doctors; the tables below add the
        // details under the same id. FB_ID is the number in the older program, and 0 stands for no
        // counterpart.
        w.insert("CARIBASE", {{"ID", id}, {"KOD", QString::number(id)}, {"DURUM", durum}, {"FB_ID", fbId}});
    };
    card(Ayse, "T", 800);
    card(Mehmet, "F", 0);
    card(Sgk, "T", 850);
    card(DrAli, "T", 860);
    card(DrZeynep, "T", 0);
    w.insert("KURUM", {{"CARI_ID", Sgk}, {"ADI", "SGK"}});
    w.insert("HASTA", {{"CARI_ID", Ayse}, {"ADI", "AYŞE"}, {"SOYADI", "YILMAZ"}, {"TC_KIMLIK_NO", "11111111110"},
                       {"GSM", "5321112233"}, {"GSM_2", "5329998877"}, {"TELEFON_1", "2121112233"}, {"KURUM_CARI_ID", Sgk},
                       {"OZEL_GRUP_1_ID", FirmaA}});
    w.insert("HASTA", {{"CARI_ID", Mehmet}, {"ADI", "MEHMET"}, {"SOYADI", "ÖZ"}, {"TC_KIMLIK_NO", "22222222220"},
                       {"GSM", "5330000000"}, {"KURUM_CARI_ID", Sgk}});
    w.insert("DOKTOR", {{"CARI_ID", DrAli}, {"ADI", "ALİ"}, {"SOYADI", "VELİ"}, {"DIPLOMA_NO", "555"},
                        {"SAGLIK_KURULUS_ID", SaglikKurulus}});
    w.insert("DOKTOR", {{"CARI_ID", DrZeynep}, {"ADI", "ZEYNEP"}, {"SOYADI", "KAYA"}, {"DIPLOMA_NO", "777"}});

    // documents
    auto fis = [&](int id, int tip, const QDateTime &tarih, QVariant cari, const char *no) {
        // The card is a QVariant so that a document can be written without one. Prescriptions do
        // so here, since their patient stands in RECETE.
        w.insert("STOK_FIS", {{"ID", id}, {"FIS_TIPI", tip}, {"TARIH", tarih}, {"CARI_ID", cari}, {"NO", no}});
    };
    // Type and day of each document are repeated in its movement lines below, so change both
    // together.
    fis(Alis, 1, at(2024, 1, 10), QVariant(), "A-1");
    fis(Perakende, 2, at(2024, 2, 5), Ayse, "P-1");
    fis(PerakendeGecici, 2, at(2024, 2, 6), Ayse, "P-2");
    fis(Recete1, 3, at(2024, 2, 20), QVariant(), "R-1");
    fis(Zayiat, 8, at(2024, 2, 25), QVariant(), "Z-1");
    fis(BorcIlac, 9, at(2024, 3, 1), Ayse, "B-1");
    fis(Recete2, 3, at(2024, 3, 5), QVariant(), "R-2");
    fis(HizliGiris, 11, at(2024, 1, 20), QVariant(), "H-1");
    fis(HizliGecici, 11, at(2024, 1, 21), QVariant(), "H-2");
    fis(DevirFis, 12, at(2023, 12, 31), QVariant(), "D-1");
    // Documents 208 to 211 are all dated before document 207 of 5 March, so sorting by id and
    // sorting by date give different orders.
    fis(Recete3, 3, at(2024, 2, 22), QVariant(), "R-3");

    auto recete = [&](int fisId, QVariantMap extra) {
        // Usual values of a prescription; the 1900 date marks one without a report, and Recete1
        // overrides it.
        QVariantMap row{{"STOK_FIS_ID", fisId}, {"RAPORLU", "F"}, {"SGK_RECETESI", "T"}, {"RECETE_TURU", 1},
                        {"ERAPOR_TARIHI", at(1900, 1, 1)}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        w.insert("RECETE", row);
    };
    // Written on 19 February and taken on the 20th, so a filter on RECETE_TARIHI and one on
    // ALIS_TARIHI can give different answers.
    recete(Recete1, {{"HASTA_CARI_ID", Ayse}, {"DOKTOR_CARI_ID", DrAli}, {"KURUM_CARI_ID", Sgk}, {"ISLEM_NO", "IS1"},
                     {"DEFTER_NO", 7}, {"RECETE_TARIHI", at(2024, 2, 19)}, {"ALIS_TARIHI", at(2024, 2, 20)},
                     {"RECETE_TURU", 2}, {"REC_KATILIM_ELDEN", 5.0}, {"MUAYENE_KATILIM_ELDEN", 3.0}, {"RAPORLU", "T"},
                     {"SERI_NO", "SR1"}, {"ERAPOR_NO", "ER1"}, {"ERAPOR_TARIHI", at(2024, 1, 15)}, {"ERECETE_NO", "E1"}});
    recete(Recete2, {{"HASTA_CARI_ID", Mehmet}, {"DOKTOR_CARI_ID", DrAli}, {"KURUM_CARI_ID", Sgk}, {"ISLEM_NO", "IS2"},
                     {"DEFTER_NO", 8}, {"RECETE_TARIHI", at(2024, 3, 5)}, {"ALIS_TARIHI", at(2024, 3, 5)},
                     {"REC_KATILIM_ELDEN", 2.0}});
    // Has the same institution as the others but SGK_RECETESI "F" and the second doctor, so
    // filters on these fields can be told apart.
    recete(Recete3, {{"HASTA_CARI_ID", Ayse}, {"DOKTOR_CARI_ID", DrZeynep}, {"KURUM_CARI_ID", Sgk}, {"ISLEM_NO", "IS3"},
                     {"DEFTER_NO", 9}, {"RECETE_TARIHI", at(2024, 2, 22)}, {"ALIS_TARIHI", at(2024, 2, 22)},
                     {"SGK_RECETESI", "F"}, {"REC_KATILIM_ELDEN", 4.0}});

    // movement lines
    auto line = [&](int id, int fisId, int tip, int yon, int stok, const QDateTime &tarih, double miktar, double fiyat,
                    QVariantMap extra) {
        const double giren = yon == 1 ? miktar + extra.value("MAL_FAZLASI").toDouble() : 0;
        const double cikan = yon == 2 ? miktar + extra.value("MAL_FAZLASI").toDouble() : 0;
        QVariantMap row{{"ID", id}, {"STOK_FIS_ID", fisId}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon}, {"STOK_ID", stok},
                        {"ISLEM_TARIHI", tarih}, {"MIKTAR", miktar}, {"FIYAT", fiyat}, {"TUTAR", miktar * fiyat},
                        {"GIREN", giren}, {"CIKAN", cikan}, {"FARK", giren - cikan}, {"GECICI", "F"},
                        {"RAPORLU_ILAC", "F"}, {"KDV_ORANI", 8.0}, {"ILAC_BITIM_TARIHI", at(1900, 1, 1)}};
        // Overrides are applied after the sums, so a MIKTAR or FIYAT given here would leave GIREN,
        // CIKAN and TUTAR as computed from the arguments.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        w.insert("STOK_HAREKET", row);
    };
    line(1, Alis, 1, 1, Aspirin, at(2024, 1, 10), 10, 50, {{"MAL_FAZLASI", 2.0}});
    line(2, Perakende, 2, 2, Aspirin, at(2024, 2, 5, 10), 3, 80, {{"ILAC_BITIM_TARIHI", at(2024, 4, 12)}});
    line(3, PerakendeGecici, 2, 2, Aspirin, at(2024, 2, 6), 1, 80, {{"GECICI", "T"}});
    line(4, Recete1, 3, 2, Aspirin, at(2024, 2, 20), 2, 82.5,
         {{"RAPORLU_ILAC", "T"}, {"ILAC_BITIM_TARIHI", at(2024, 4, 10)}, {"REC_YAZILAN_MIKTAR", 2.0}});
    line(5, Recete1, 3, 2, Cipro, at(2024, 2, 20), 1, 40, {{"REC_YAZILAN_MIKTAR", 1.0}});
    line(6, Zayiat, 8, 2, Aspirin, at(2024, 2, 25), 1, 50, {});
    line(7, BorcIlac, 9, 2, Aspirin, at(2024, 3, 1), 1, 82.5, {});
    line(8, Recete2, 3, 2, Aspirin, at(2024, 3, 5), 1, 82.5, {{"RAPORLU_ILAC", "T"}, {"ILAC_BITIM_TARIHI", at(2024, 4, 11)}});
    line(9, HizliGiris, 11, 1, Bepantol, at(2024, 1, 20), 4, 5, {});
    // Figures that count final rows leave this line out: for January 2024 the tracked-medicine
    // list in schema earlier gives Bepantol GIREN 4 and an amount of 20, not 6 and 30.
    line(10, HizliGecici, 11, 1, Bepantol, at(2024, 1, 21), 2, 5, {{"GECICI", "T"}});
    line(11, DevirFis, 12, 1, Deksa, at(2023, 12, 31), 1, 0, {{"ACIKLAMA", "Devir"}});
    line(12, Recete3, 3, 2, Deksa, at(2024, 2, 22), 1, 0, {});
    // Aspirin on hand (final rows): 12 - 3 - 2 - 1 - 1 - 1 = 4; with the temporary sale 3

    // serials of Aspirin: three with serial and lot, one without lot; one sold
    auto seri = [&](int id, int stok, const char *sn, const char *lot, int durum) {
        // Barcode and expiry date are the same for all serials, so SERI_NO, PARTI_NO and status
        // are what tells them apart.
        w.insert("SERI_MIAD", {{"ID", id}, {"STOK_ID", stok}, {"BARKOD", "8690000000011"}, {"SERI_NO", sn},
                               {"PARTI_NO", lot}, {"MIAD_TARIHI", at(2026, 1, 5)}, {"SON_DURUMU", durum}});
    };
    seri(1, Aspirin, "SN1", "L1", 1);
    seri(2, Aspirin, "SN2", "L1", 1);
    seri(3, Aspirin, "SN3", "L2", 2);
    seri(4, Aspirin, "SN4", "", 1);
    seri(5, Deksa, "SN5", "L5", 1);
    auto seriHareket = [&](int id, int seriId, int hareketId, int fisTipi, int yon) {
        w.insert("SERI_MIAD_HAREKET", {{"ID", id}, {"SERI_MIAD_ID", seriId}, {"STOK_HAREKET_ID", hareketId},
                                       {"HAREKET_FIS_TIPI", fisTipi}, {"HAREKET_TIPI", yon}});
    };
    for (int s = 1; s <= 4; ++s)
        seriHareket(s, s, 1, 1, 1);
    seriHareket(5, 3, 2, 2, 2);
    seriHareket(6, 5, 11, 12, 1); // a carry-over row only

    // the older program
    w.insert("kalmora_fb.STOK", {{"ID", OldAspirin}, {"BARKOD1", "8690000000011"}, {"URUNADI", "ASPIRIN ESKI"},
                                 {"DURUM", 1}, {"FIRMAID", 1}, {"URUNRECETETIPI", 0}, {"RENKLIRECETE", 0}, {"RAFMEVCUDU", 2.0}});
    // URUNRECETETIPI 2 lies in the 1 to 5 range read by the older part of the tracked-medicine
    // list, while OldAspirin with 0 does not, so only this product can appear there.
    w.insert("kalmora_fb.STOK", {{"ID", OldTracked}, {"BARKOD1", "8690000000099"}, {"URUNADI", "ANTEPSİN ESKİ"},
                                 {"DURUM", 1}, {"FIRMAID", 1}, {"URUNRECETETIPI", 2}, {"RENKLIRECETE", 1}, {"RAFMEVCUDU", 7.0}});
    // The name is a reserved word and needs its quotes in the INSERT. This is the firm that
    // FIRMAID 1 of both older products refers to.
    w.insert("kalmora_fb.\"group\"", {{"ID", 1}, {"GROUPNAME", "Eski Firma"}});
    // Shares identity number and GSM with Ayse's current card but has another surname and a
    // different second number, so an answer shows which source it came from.
    w.insert("kalmora_fb.HASTA", {{"ID", 800}, {"ADI", "AYŞE"}, {"SADI", "ESKİ"}, {"TCKIMNO", "11111111110"},
                                  {"TELEFON1", ""}, {"TELEFON2", "2122223344"}, {"GSM", "5321112233"}, {"GSM2", "5320000001"},
                                  {"DURUM", 1}, {"KURUMKARTID", 850}});
    w.insert("kalmora_fb.DOKTOR", {{"ID", 860}, {"ADI", "ALİ"}, {"SADI", "ESKİ"}, {"DIPLOMANO", "555"}});
    // Patients and prescriptions refer to this institution by 850, its LINKID, not by its ID 870.
    w.insert("kalmora_fb.CARI", {{"ID", 870}, {"HESUNVANI", "ESKİ SGK"}, {"LINKID", 850}});
    // Here the ID itself is the reference: the delivery note and the movements name 871 as
    // CARIKARTID.
    w.insert("kalmora_fb.CARI", {{"ID", 871}, {"HESUNVANI", "ECZA DEPOSU"}, {"LINKID", 0}});
    w.insert("kalmora_fb.IRSKART", {{"ID", 400}, {"NO", "IRS-9"}, {"CARIKARTID", 871}});
    w.insert("kalmora_fb.RECKART", {{"ID", 300}, {"RECTARIHI", at(2024, 5, 30)}, {"ISLEMTARIHI", at(2024, 6, 1)},
                                    {"HASTAKARTID", 800}, {"DOKTORKARTID", 860}, {"KURUMKARTID", 850}, {"RECDEFTERNO", 3},
                                    {"SGKISLEMNO", "ESKI1"}, {"RECSERINO", "RS1"}, {"RECSERINO2", "RS2"}, {"RECETETIPI", 1},
                                    {"HASTAADI", "AYŞE"}, {"HASTASADI", "ESKİ"}, {"MUAYENEUCRETI", 6.0},
                                    {"ERECETENO", "EE1"}, {"SICILTAHSISNO", "S9"}});
    // What cari and no point to depends on yer: with 11 they are CARI 871 and delivery note 400,
    // with 22 patient 800 and prescription 300.
    auto old = [&](int id, int urun, int cari, int no, int yer, const char *tip, const QDateTime &t, double raf,
                   double fiyat, QVariantMap extra) {
        // Quantities are positive either way and ISLEMTIPI gives the direction, G for in and C for
        // out. The quantity of a row is its shelf part plus its store part.
        QVariantMap row{{"ID", id}, {"URUNKARTID", urun}, {"CARIKARTID", cari}, {"ISLEMNO", no}, {"ISLEMYERI", yer},
                        {"ISLEMTIPI", tip}, {"ISLEMTARIHI", t}, {"RAFAGIRENCIKAN", raf}, {"DEPOYAGIRENCIKAN", 0.0},
                        {"FIYAT", fiyat}, {"IRSFIYAT_KRMFIYAT", 1.5}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        w.insert("kalmora_fb.STOKHAR", row);
    };
    old(40, OldAspirin, 0, 0, 21, "C", at(2024, 2, 10), 5, 7, {});
    old(41, OldAspirin, 871, 400, 11, "G", at(2024, 2, 11), 7, 6, {});
    old(42, OldAspirin, 800, 300, 22, "C", at(2024, 6, 1), 1, 9,
        {{"IRSMALFAZLASI_RHASTATIPI", 2.0}, {"DOVIZID", 45460}, {"RYURUNKARTID", OldAspirin}, {"IRSECZACIKARI_RYADET", 1.0}});
    // Shelf 3 plus store 1 makes 4 pieces at 10. For February 2024 the older part of the list thus
    // gives GIREN 4 and an amount of 40 for this product.
    old(43, OldTracked, 871, 400, 11, "G", at(2024, 2, 1), 3, 10, {{"DEPOYAGIRENCIKAN", 1.0}});
    // Dated noon on purpose: the older part of the list compares with 00:00 of the end day, so a
    // period ending on 31 March leaves this row out and one ending on 1 April can count it.
    old(44, OldTracked, 0, 0, 22, "C", at(2024, 3, 31, 12), 2, 15, {});
    // swaps with pharmacy 700: a settlement mark (no product) at 51
    old(50, OldAspirin, 700, 0, 52, "G", at(2024, 1, 1), 2, 10, {});
    // Product -1 matches no product row, so an inner join to the products would drop the mark.
    // Before it stand 2 * 10 = 20 in; after it 1 * 10 = 10 out and 3 * 5 = 15 in.
    old(51, -1, 700, 0, 52, "G", at(2024, 1, 2), 0, 0, {});
    old(52, OldAspirin, 700, 0, 52, "C", at(2024, 1, 3), 1, 10, {});
    old(53, OldTracked, 700, 0, 52, "G", at(2024, 1, 4), 3, 5, {});
    // Belongs to pharmacy 701 and must stay out of the figures of 700.
    old(54, OldTracked, 701, 0, 52, "G", at(2024, 1, 5), 1, 5, {});
    w.insert("kalmora_fb.STOKCARI", {{"KARTID", OldTracked}, {"ISLEMYERI", 1}, {"ISLEMTARIHI", at(2023, 1, 1)}, {"GIRENBORCFIYATMIKTAR", 9.0}});
    // The later of two rows for the same product: the list orders by date descending and takes
    // one, so its FIYAT is 12, not 9.
    w.insert("kalmora_fb.STOKCARI", {{"KARTID", OldTracked}, {"ISLEMYERI", 1}, {"ISLEMTARIHI", at(2024, 1, 1)}, {"GIRENBORCFIYATMIKTAR", 12.0}});
    // old serials: one sold in the older program's retail sale, one on hand
    w.insert("kalmora_fb.STK_SERI", {{"ID", 60}, {"STOKKARTID", OldAspirin}, {"BARKOD", "8690000000011"}, {"SERINO", "OS1"},
                                     {"PARTINO", "OL1"}, {"MIADTARIHI", at(2027, 3, 9)}});
    w.insert("kalmora_fb.STK_SERI", {{"ID", 61}, {"STOKKARTID", OldAspirin}, {"BARKOD", "8690000000011"}, {"SERINO", "OS2"},
                                     {"PARTINO", "OL1"}, {"MIADTARIHI", at(2027, 3, 9)}});
    w.insert("kalmora_fb.STK_SERIHAR", {{"SERIID", 60}, {"FISHARID", 41}, {"FISID", 400}, {"ISLEMYERI", 11}});
    // FISHARID and ISLEMYERI repeat the id and place of the movement above. Serial 60 thus has an
    // entry through 41 and an exit through 40, while 61 has the entry alone and is the one on
    // hand.
    w.insert("kalmora_fb.STK_SERIHAR", {{"SERIID", 60}, {"FISHARID", 40}, {"FISID", 0}, {"ISLEMYERI", 21}});
    w.insert("kalmora_fb.STK_SERIHAR", {{"SERIID", 61}, {"FISHARID", 41}, {"FISID", 400}, {"ISLEMYERI", 11}});
    // an old patient-card entry (end of use as an old day number)
    w.insert("kalmora_fb.EXTINFO", {{"ISLEMYERI", 35}, {"ISLEMTIPI", 0}, {"KARTID", 800}, {"TIPID", OldTracked},
                                    {"KODU_ADET", 2.0}, {"DOVIZID", 45395}, {"ERECETENO", "EX1"}});
}

} // namespace kalmora::test
