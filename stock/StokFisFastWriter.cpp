/*
 * Writes document lines and their serial movements in bulk with hand-built PostgreSQL statements.
 * One column list drives both the insert's text and its parameters: each column's values travel as
 * one array, and unnest turns the arrays back into rows. Lines go first, because the serial
 * movements need the ids that the line insert returns. Large batches are cut into parts inside one
 * transaction. The single-row methods use the same tables and count their statements in the same
 * counter.
 */
#include "stock/StokFisFastWriter.h"

#include "platform/orm/Connection.h"
#include "platform/orm/Mapping.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>

namespace {

using TDeger = std::function<QString(const TStokHareketiDto &)>;

// One written column of a line whose value comes from the record, with the
// PostgreSQL type of its array.
struct TSutun {
    // Column name in STOK_HAREKET; its lower-case form names the same value in the unnest alias.
    QString Ad;
    // Element type of the array. It also decides the handling: text and timestamp values are
    // written as a text array, others are joined unquoted, and a timestamp gets the clock as its
    // fallback.
    QString Tip;
    // Gives the value as the text that goes into the array, so a number must come out in a form
    // PostgreSQL can parse without quotes.
    TDeger Deger;
};

// Text columns hold '' for nothing, never NULL.
QString bos(const QString &aText) { return aText.isNull() ? QString(QLatin1String("")) : aText; }

// 17 significant digits are enough to read the same double back: 0.1 is sent as
// 0.10000000000000001. Fewer digits could change the amount in the database.
QString kesinSayi(double aValue) { return QString::number(aValue, 'g', 17); }

// Free goods move stock too: an incoming line brings Miktar + MalFazlasi.
double adet(const TStokHareketiDto &d) { return d.Miktar + d.MalFazlasi; }

// The written columns in their binding order: the entry at index i is parameter $(i+1). satirSql
// and YazParca both walk this list, so a new column is added here once and its text and parameter
// stay in step.
const QList<TSutun> &sutunlar()
{
    static const QList<TSutun> list = [] {
        QList<TSutun> s;
        // The stored functions copy f, because they outlive this helper and its arguments; s is
        // captured by reference only for the building itself.
        auto tam = [&s](const char *ad, std::function<int(const TStokHareketiDto &)> f) {
            s.append({QString::fromLatin1(ad), QStringLiteral("int"),
                      [f](const TStokHareketiDto &d) { return QString::number(f(d)); }});
        };
        auto ondalik = [&s](const QString &ad, std::function<double(const TStokHareketiDto &)> f) {
            s.append({ad, QStringLiteral("double precision"), [f](const TStokHareketiDto &d) { return kesinSayi(f(d)); }});
        };
        // Shortcut for a column that is a plain double member of the record, named by a pointer to
        // that member.
        auto od = [&ondalik](const char *ad, double TStokHareketiDto::*m) {
            ondalik(QString::fromLatin1(ad), [m](const TStokHareketiDto &d) { return d.*m; });
        };
        tam("FIS_TIPI", [](const TStokHareketiDto &d) { return int(d.FisTipi); });
        tam("HAREKET_TIPI", [](const TStokHareketiDto &d) { return int(d.HareketTipi); });
        tam("STOK_ID", [](const TStokHareketiDto &d) { return d.StokId; });
        od("MIKTAR", &TStokHareketiDto::Miktar);
        od("FIYAT", &TStokHareketiDto::Fiyat);
        od("BRUT_FIYAT", &TStokHareketiDto::BrutFiyat);
        od("DEPOCU_FIYAT", &TStokHareketiDto::DepocuFiyat);
        od("KURUM_FIYAT", &TStokHareketiDto::KurumFiyat);
        od("INDIRIMLI_FIYAT", &TStokHareketiDto::IndirimliFiyat);
        od("MAL_FAZLASI", &TStokHareketiDto::MalFazlasi);
        od("KDV_ORANI", &TStokHareketiDto::KdvOrani);
        od("KDV_MATRAHI", &TStokHareketiDto::KdvMatrahi);
        od("KDV_TUTARI", &TStokHareketiDto::KdvTutari);
        od("ECZACI_KARI", &TStokHareketiDto::EczaciKari);
        // Discount numbers run from 1 to 15, in the column names and in the accessors alike. n is
        // captured by value, since the functions run long after the loop has ended.
        for (int n = 1; n <= 15; ++n) {
            ondalik(QStringLiteral("ISKONTO_%1").arg(n), [n](const TStokHareketiDto &d) { return d.Iskonto(n); });
            ondalik(QStringLiteral("ISKONTO_TUTAR_%1").arg(n),
                    [n](const TStokHareketiDto &d) { return d.IskontoTutar(n); });
        }
        od("FIS_ISKONTO_TUTAR_1", &TStokHareketiDto::FisIskontoTutar1);
        od("FIS_ISKONTO_TUTAR_2", &TStokHareketiDto::FisIskontoTutar2);
        od("TUTAR", &TStokHareketiDto::Tutar);
        // Any direction other than shrtCikis counts as incoming. With Miktar 10 and MalFazlasi 2,
        // an incoming line gets GIREN 12, CIKAN 0 and FARK 12; an outgoing one gets 0, 12 and -12.
        // The three columns must use the same test, so that FARK stays GIREN minus CIKAN.
        ondalik(QStringLiteral("GIREN"),
                [](const TStokHareketiDto &d) { return d.HareketTipi == shrtCikis ? 0.0 : adet(d); });
        ondalik(QStringLiteral("CIKAN"),
                [](const TStokHareketiDto &d) { return d.HareketTipi == shrtCikis ? adet(d) : 0.0; });
        ondalik(QStringLiteral("FARK"),
                [](const TStokHareketiDto &d) { return d.HareketTipi == shrtCikis ? -adet(d) : adet(d); });
        od("KULLANIM_MIKTAR", &TStokHareketiDto::KullanimMiktar);
        od("KULLANIM_DOZU", &TStokHareketiDto::KullanimDozu);
        od("PERIYOT_SAYISI", &TStokHareketiDto::PeriyotSayisi);
        tam("PERIYOT", [](const TStokHareketiDto &d) { return int(d.Periyot); });
        s.append({QStringLiteral("MAJ_KULLANIM_DOZU"), QStringLiteral("text"),
                  [](const TStokHareketiDto &d) { return bos(d.MajKullanimDozu); }});
        s.append({QStringLiteral("ACIKLAMA"), QStringLiteral("text"),
                  [](const TStokHareketiDto &d) { return bos(d.Aciklama); }});
        od("REC_YAZILAN_MIKTAR", &TStokHareketiDto::RecYazilanMiktar);
        od("FIYAT_FARKI", &TStokHareketiDto::FiyatFarki);
        // The flag is stored as the text 'T' or 'F', not as a database boolean.
        s.append({QStringLiteral("RAPORLU_ILAC"), QStringLiteral("text"),
                  [](const TStokHareketiDto &d) { return d.RaporluIlac ? QStringLiteral("T") : QStringLiteral("F"); }});
        od("ECZ_ISKONTO_ORANI", &TStokHareketiDto::EczIskontoOrani);
        od("ILAC_KAT_PAYI_ORANI", &TStokHareketiDto::IlacKatPayiOrani);
        od("ECZ_ISKONTO_TOPLAM", &TStokHareketiDto::EczIskontoTutari);
        od("ILAC_KAT_PAYI_TOPLAM", &TStokHareketiDto::IlacKatPayiTutari);
        // The line's own date (the server's clock when it has none).
        s.append({QStringLiteral("ISLEM_TARIHI"), QStringLiteral("timestamp"), [](const TStokHareketiDto &d) {
                      return d.IslemTarihi.isValid() ? d.IslemTarihi.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                                     : QString();
                  }});
        return s;
    }();
    return list;
}

// The lines' insert: the records' columns come as one array each, the rest
// is fixed. It returns the new ids in the order of the arrays. Parameters:
// the arrays, then the user id, then the document id.
const QString &satirSql()
{
    // Built once and then reused, which works because the column list is fixed and the number of
    // lines shows only in the length of the arrays, not in the text.
    static const QString sql = [] {
        const QList<TSutun> &s = sutunlar();
        QStringList diziler, adlar, kolonlar, degerler;
        for (int i = 0; i < s.size(); ++i) {
            diziler << QStringLiteral("$%1::%2[]").arg(i + 1).arg(s[i].Tip);
            adlar << s[i].Ad.toLower();
            kolonlar << s[i].Ad;
            // Only the date has a fallback: a NULL element becomes the server's clock. Other
            // columns are inserted just as the array holds them.
            degerler << (s[i].Tip == QLatin1String("timestamp")
                             ? QStringLiteral("coalesce(u.%1, LOCALTIMESTAMP)").arg(s[i].Ad.toLower())
                             : QStringLiteral("u.") + s[i].Ad.toLower());
        }
        // The two single values follow the arrays. With the present 64 columns the user id is $65
        // and the document id $66, the order in which YazParca appends them.
        const QString kullanici = QStringLiteral("$%1::int").arg(s.size() + 1);
        const QString fis = QStringLiteral("$%1::int").arg(s.size() + 2);
        // The ids are drawn in u, beside the position sira, so each id is tied to its array
        // element before anything is inserted. PostgreSQL evaluates u once although it is read
        // twice, so the inserted and the returned ids agree. The insert in i runs even though the
        // final SELECT does not read it.
        return QStringLiteral("WITH u AS (SELECT u.*, nextval(pg_get_serial_sequence('STOK_HAREKET', 'id')) AS yeni_id "
                              "FROM unnest(%1) WITH ORDINALITY AS u(%2, sira)), "
                              "i AS (INSERT INTO STOK_HAREKET (ID, CREATOR_USER_ID, CREATION_TIME, "
                              "LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, ROW_VERSION, "
                              "REC_YAZILAN_STOK_ID, STOK_FIS_ID, STOK_SERI_NO, RAPOR_KODU, "
                              "ILAC_BITIM_TARIHI, STOK_RAFI_ID, %3) "
                              "SELECT u.yeni_id, %4, LOCALTIMESTAMP, %4, LOCALTIMESTAMP, 1, NULL, %5, "
                              "'', '', LOCALTIMESTAMP, NULL, %6 FROM u ORDER BY u.sira) "
                              "SELECT yeni_id FROM u ORDER BY sira")
            .arg(diziler.join(QStringLiteral(", ")), adlar.join(QStringLiteral(", ")),
                 kolonlar.join(QStringLiteral(", ")), kullanici, fis, degerler.join(QStringLiteral(", ")));
    }();
    return sql;
}

// A serial row is found again by its product and serial number; a row
// without a serial number (an expiry or lot batch) by its product, lot and
// expiry, so that two batches of one product never become one.
// The serials of a batch: each such key found or made once, its movements
// written in order, and its last state set from its last movement (a new
// row is made with it, a found one updated). Parameters: product, barcode,
// serial, lot, expiry, line id, direction, document type (arrays), then the
// user id.
const QString kSeriSql = QStringLiteral(
    "WITH g AS (SELECT * FROM unnest($1::int[], $2::text[], $3::text[], $4::text[], $5::timestamp[], $6::int[], "
    "$7::int[], $8::int[]) WITH ORDINALITY AS s(stok_id, barkod, seri_no, parti_no, miad, sh_id, hareket_tipi, "
    "fis_tipi, sira)), "
    "s AS (SELECT g.*, CASE WHEN g.seri_no = '' THEN g.parti_no ELSE '' END AS k_parti, "
    "CASE WHEN g.seri_no = '' THEN g.miad::date ELSE DATE '1899-12-30' END AS k_miad FROM g), "
    "ilk AS (SELECT DISTINCT ON (stok_id, seri_no, k_parti, k_miad) * FROM s "
    "ORDER BY stok_id, seri_no, k_parti, k_miad, sira), "
    "son AS (SELECT DISTINCT ON (stok_id, seri_no, k_parti, k_miad) * FROM s "
    "ORDER BY stok_id, seri_no, k_parti, k_miad, sira DESC), "
    "var AS (SELECT DISTINCT ON (ilk.sira) SM.ID, ilk.stok_id, ilk.seri_no, ilk.k_parti, ilk.k_miad FROM SERI_MIAD SM "
    "JOIN ilk ON SM.STOK_ID = ilk.stok_id AND SM.SERI_NO = ilk.seri_no "
    "AND (ilk.seri_no <> '' OR (SM.PARTI_NO = ilk.parti_no AND SM.MIAD_TARIHI::date = ilk.k_miad)) "
    "ORDER BY ilk.sira, SM.ID), "
    "yeni AS (INSERT INTO SERI_MIAD (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
    "ROW_VERSION, FB_ID, STOK_ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, SON_DURUMU, SON_HAREKET_BOLUMU, IS_MIAD, "
    "IS_GECICI, ITSBILDIRIM) "
    "SELECT $9::int, LOCALTIMESTAMP, $9::int, LOCALTIMESTAMP, 1, 0, ilk.stok_id, ilk.barkod, ilk.seri_no, "
    "ilk.parti_no, ilk.miad, son.hareket_tipi, son.fis_tipi, 'F', 'F', 'F' FROM ilk "
    "JOIN son ON son.stok_id = ilk.stok_id AND son.seri_no = ilk.seri_no AND son.k_parti = ilk.k_parti "
    "AND son.k_miad = ilk.k_miad "
    "WHERE NOT EXISTS (SELECT 1 FROM var WHERE var.stok_id = ilk.stok_id AND var.seri_no = ilk.seri_no "
    "AND var.k_parti = ilk.k_parti AND var.k_miad = ilk.k_miad) "
    "ORDER BY ilk.sira RETURNING ID, STOK_ID, SERI_NO, CASE WHEN SERI_NO = '' THEN PARTI_NO ELSE '' END AS k_parti, "
    "CASE WHEN SERI_NO = '' THEN MIAD_TARIHI::date ELSE DATE '1899-12-30' END AS k_miad), "
    "hepsi AS (SELECT ID, stok_id, seri_no, k_parti, k_miad FROM var "
    "UNION ALL SELECT ID, STOK_ID, SERI_NO, k_parti, k_miad FROM yeni), "
    "har AS (INSERT INTO SERI_MIAD_HAREKET (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
    "LAST_MODIFICATION_TIME, ROW_VERSION, SERI_MIAD_ID, ITSBILDIRIM, HAREKET_TIPI, HAREKET_FIS_TIPI, GLNNO, "
    "STOK_HAREKET_ID, UTSBILDIRIM, UTSBILDIRIM_ID) "
    "SELECT $9::int, LOCALTIMESTAMP, $9::int, LOCALTIMESTAMP, 1, h.ID, 'F', s.hareket_tipi, s.fis_tipi, '', "
    "s.sh_id, 'F', '' FROM s JOIN hepsi h ON h.stok_id = s.stok_id AND h.seri_no = s.seri_no "
    "AND h.k_parti = s.k_parti AND h.k_miad = s.k_miad ORDER BY s.sira) "
    "UPDATE SERI_MIAD SM SET SON_DURUMU = son.hareket_tipi, SON_HAREKET_BOLUMU = son.fis_tipi FROM son "
    "JOIN var ON var.stok_id = son.stok_id AND var.seri_no = son.seri_no AND var.k_parti = son.k_parti "
    "AND var.k_miad = son.k_miad WHERE SM.ID = var.ID");

// Finds a serial row or makes it, and gives its id either way. With a serial number, lot and
// expiry are not compared; without one, both must match. The lowest id wins among several matches,
// and a found row is left unchanged. A new row starts with state 1 and section 11, which the next
// movement overwrites. Parameters: product, serial, barcode, lot, expiry, user id.
const QString kSeriBulYapSql = QStringLiteral(
    "WITH var AS (SELECT ID FROM SERI_MIAD WHERE STOK_ID = $1::int AND SERI_NO = $2::text "
    "AND ($2::text <> '' OR (PARTI_NO = $4::text AND MIAD_TARIHI::date = $5::timestamp::date)) ORDER BY ID LIMIT 1), "
    "yeni AS (INSERT INTO SERI_MIAD (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
    "ROW_VERSION, FB_ID, STOK_ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, SON_DURUMU, SON_HAREKET_BOLUMU, IS_MIAD, "
    "IS_GECICI, ITSBILDIRIM) "
    "SELECT $6::int, LOCALTIMESTAMP, $6::int, LOCALTIMESTAMP, 1, 0, $1::int, $3::text, $2::text, $4::text, "
    "$5::timestamp, 1, 11, 'F', 'F', 'F' WHERE NOT EXISTS (SELECT 1 FROM var) RETURNING ID) "
    "SELECT ID FROM var UNION ALL SELECT ID FROM yeni");

// Inserts the movement and sets the serial row's last state in one statement, so neither is
// written without the other. Parameters: line id, serial row id, direction, document type, user
// id.
const QString kSeriHareketSql = QStringLiteral(
    "WITH h AS (INSERT INTO SERI_MIAD_HAREKET (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
    "LAST_MODIFICATION_TIME, ROW_VERSION, SERI_MIAD_ID, ITSBILDIRIM, HAREKET_TIPI, HAREKET_FIS_TIPI, GLNNO, "
    "STOK_HAREKET_ID, UTSBILDIRIM, UTSBILDIRIM_ID) "
    "VALUES ($5::int, LOCALTIMESTAMP, $5::int, LOCALTIMESTAMP, 1, $2::int, 'F', $3::int, $4::int, '', $1::int, 'F', '')) "
    "UPDATE SERI_MIAD SET SON_DURUMU = $3::int, SON_HAREKET_BOLUMU = $4::int WHERE ID = $2::int");

// Parameters: line id, serial row ids (array), direction, document type, user id.
const QString kSeriHareketleriSql = QStringLiteral(
    "WITH h AS (INSERT INTO SERI_MIAD_HAREKET (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
    "LAST_MODIFICATION_TIME, ROW_VERSION, SERI_MIAD_ID, ITSBILDIRIM, HAREKET_TIPI, HAREKET_FIS_TIPI, GLNNO, "
    "STOK_HAREKET_ID, UTSBILDIRIM, UTSBILDIRIM_ID) "
    "SELECT $5::int, LOCALTIMESTAMP, $5::int, LOCALTIMESTAMP, 1, u.id, 'F', $3::int, $4::int, '', $1::int, 'F', '' "
    "FROM unnest($2::int[]) WITH ORDINALITY AS u(id, sira) ORDER BY u.sira) "
    "UPDATE SERI_MIAD SET SON_DURUMU = $3::int, SON_HAREKET_BOLUMU = $4::int WHERE ID = ANY($2::int[])");

// The document type is compared with that of the line, not with the one kept on the serial
// movement. Parameters: document type, product, serial.
const QString kSeriHareketiVarMiSql = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM STOK_HAREKET SH JOIN SERI_MIAD_HAREKET SMH ON SMH.STOK_HAREKET_ID = SH.ID "
    "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID WHERE SH.FIS_TIPI = $1::int AND SH.STOK_ID = $2::int "
    "AND SM.SERI_NO = $3::text)");

// New serial rows with their movements. Parameters: product, barcode,
// serial, lot, expiry, is-expiry, is-temporary, line id (arrays), then the
// direction, the document type and the user id.
const QString kYeniSeriSql = QStringLiteral(
    "WITH y AS (SELECT u.*, nextval(pg_get_serial_sequence('SERI_MIAD', 'id')) AS yeni_id FROM unnest($1::int[], "
    "$2::text[], $3::text[], $4::text[], $5::timestamp[], $6::text[], $7::text[], $8::int[]) WITH ORDINALITY "
    "AS u(stok_id, barkod, seri_no, parti_no, miad, is_miad, is_gecici, sh_id, sira)), "
    "i AS (INSERT INTO SERI_MIAD (ID, CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
    "ROW_VERSION, FB_ID, STOK_ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, SON_DURUMU, SON_HAREKET_BOLUMU, IS_MIAD, "
    "IS_GECICI, ITSBILDIRIM) "
    "SELECT y.yeni_id, $11::int, LOCALTIMESTAMP, $11::int, LOCALTIMESTAMP, 1, 0, y.stok_id, y.barkod, y.seri_no, "
    "y.parti_no, y.miad, $9::int, $10::int, y.is_miad, y.is_gecici, 'F' FROM y ORDER BY y.sira) "
    "INSERT INTO SERI_MIAD_HAREKET (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
    "ROW_VERSION, SERI_MIAD_ID, ITSBILDIRIM, HAREKET_TIPI, HAREKET_FIS_TIPI, GLNNO, STOK_HAREKET_ID, UTSBILDIRIM, "
    "UTSBILDIRIM_ID) "
    "SELECT $11::int, LOCALTIMESTAMP, $11::int, LOCALTIMESTAMP, 1, y.yeni_id, 'F', $9::int, $10::int, '', y.sh_id, "
    "'F', '' FROM y ORDER BY y.sira");

// The model's empty date stands for a serial without expiry.
QString tarihMetni(const QDate &aTarih)
{
    // An invalid QDate would print as an empty string, which PostgreSQL cannot read as a
    // timestamp. The fixed substitute also lets two batches without expiry match each other by
    // date.
    const QDate d = aTarih.isValid() ? aTarih : kalmora::orm::EmptyDateTime().date();
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Lines per pair of statements: keeps one statement's text to about a megabyte.
constexpr size_t kParca = 1000;

} // namespace

TStokFisFastWriter::TStokFisFastWriter(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}

TStokFisFastWriter::~TStokFisFastWriter() = default;

// Lets a caller hold several of these calls in one transaction, such as lines and the movements
// added to them afterwards. The batch methods then work inside it, and the caller has to commit
// it.
std::unique_ptr<kalmora::orm::Transaction> TStokFisFastWriter::BeginTransaction()
{
    return FConnection.BeginTransaction();
}

// Sends the line as a batch of one without serials, so a single line gets the same columns and
// defaults as a bulk one. Returns the new line's id, or 0 when no id came back.
int TStokFisFastWriter::AddStokHareketFast(int aStokFisId, const TStokHareketiDto &aStokHareketiDto)
{
    std::vector<TSatir> satir(1);
    satir[0].Hareket = aStokHareketiDto;
    return AddStokHareketleriFast(aStokFisId, satir).value(0);
}

// Records one movement of an existing serial row. The line id comes before the serial id; both are
// plain ints, so the compiler does not notice when they are swapped.
void TStokFisFastWriter::AddSeriMiadHareketFast(int aStokHareketId, int aSeriMiadId, TStokHareketTipi aHareketTipi,
                                                TStokFisTipi aFisTipi)
{
    // Counts statements as they are sent, before the result is known, so a failing one is counted
    // too. Beginning and committing a transaction are not counted.
    ++FStatementCount;
    FConnection.Execute(kSeriHareketSql, {aStokHareketId, aSeriMiadId, int(aHareketTipi), int(aFisTipi),
                                          StokSorgu::AktifKullaniciId()});
}

// Records the same movement for many serial rows of one line: 50 serials take one statement
// instead of 50. Movements are inserted in list order, and an id given twice gets two movements.
// The list is not cut into parts here.
void TStokFisFastWriter::AddSeriMiadHareketleriFast(int aStokHareketId, const QList<int> &aSeriMiadIdList,
                                                    TStokHareketTipi aHareketTipi, TStokFisTipi aFisTipi)
{
    if (aSeriMiadIdList.isEmpty())
        return;
    ++FStatementCount;
    FConnection.Execute(kSeriHareketleriSql, {aStokHareketId, StokSorgu::IdDizisi(aSeriMiadIdList), int(aHareketTipi),
                                              int(aFisTipi), StokSorgu::AktifKullaniciId()});
}

// Gives the id of the serial row, found or newly made, but writes no movement;
// AddSeriMiadHareketFast does that with the returned id. A missing text is sent as '' so that it
// compares equal to the stored empty value, which NULL would not.
int TStokFisFastWriter::AddSeriMiadFast(int aStokId, const QString &aBarkod, const QString &aSeriNo,
                                        const QString &aPartiNo, const QDate &aMiadTarihi)
{
    ++FStatementCount;
    // The statement takes the serial before the barcode, the reverse of this method's own
    // arguments.
    QSqlQuery q = FConnection.Execute(kSeriBulYapSql, {aStokId, bos(aSeriNo),
                                                       bos(aBarkod),
                                                       bos(aPartiNo),
                                                       tarihMetni(aMiadTarihi), StokSorgu::AktifKullaniciId()});
    return q.next() ? q.value(0).toInt() : 0;
}

// Tells whether the serial already has a movement on a line of this product with the given
// document type. It reads only.
bool TStokFisFastWriter::SeriHareketiVarMiFast(int aStokId, const QString &aSeriNo, TStokFisTipi aStokFisTipi)
{
    ++FStatementCount;
    QSqlQuery q = FConnection.Select(kSeriHareketiVarMiSql, {int(aStokFisTipi), aStokId, aSeriNo});
    // next() has to step onto the row before its value can be read; without a row the answer is
    // false.
    return q.next() && q.value(0).toBool();
}

// Inserts every serial as a new row without looking for an existing one, so the caller must know
// that they are new; AddSeriMiadFast is the way for those that may exist. Each entry carries the
// id of its own line, while direction and document type hold for the whole call.
void TStokFisFastWriter::AddYeniSeriMiadlarFast(const std::vector<TYeniSeri> &aSeriler, TStokHareketTipi aHareketTipi,
                                                TStokFisTipi aFisTipi)
{
    // Begun outside the loop so that all parts are committed together.
    auto islem = FConnection.BeginTransaction();
    const auto bayrak = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); };
    // 2500 serials go out as 0 to 999, 1000 to 1999 and 2000 to 2499; an empty list sends no
    // statement.
    for (size_t bas = 0; bas < aSeriler.size(); bas += kParca) {
        const size_t son = std::min(aSeriler.size(), bas + kParca);
        // Parallel lists: the same index in each belongs to one serial. Every list must grow by
        // exactly one per serial, since unnest fills a shorter array up with NULL instead of
        // failing.
        QList<int> stoklar, satirlar;
        QStringList barkodlar, seriler, partiler, miadlar, miadMi, geciciMi;
        for (size_t i = bas; i < son; ++i) {
            const TYeniSeri &s = aSeriler[i];
            stoklar << s.StokId;
            satirlar << s.StokHareketId;
            barkodlar << bos(s.Barkod);
            seriler << bos(s.SeriNo);
            partiler << bos(s.PartiNo);
            miadlar << tarihMetni(s.MiadTarihi);
            miadMi << bayrak(s.IsMiad);
            geciciMi << bayrak(s.IsGecici);
        }
        ++FStatementCount;
        // The order follows $1 to $11 of the statement, with the line ids as the eighth array,
        // after the two flags.
        FConnection.Execute(kYeniSeriSql, {StokSorgu::IdDizisi(stoklar), StokSorgu::MetinDizisi(barkodlar),
                                           StokSorgu::MetinDizisi(seriler), StokSorgu::MetinDizisi(partiler),
                                           StokSorgu::MetinDizisi(miadlar), StokSorgu::MetinDizisi(miadMi),
                                           StokSorgu::MetinDizisi(geciciMi), StokSorgu::IdDizisi(satirlar),
                                           int(aHareketTipi), int(aFisTipi), StokSorgu::AktifKullaniciId()});
    }
    islem->Commit();
}

// Writes the lines with their serials and returns the new line ids in the order of aSatirlar,
// across all parts; an empty input gives an empty list.
QList<int> TStokFisFastWriter::AddStokHareketleriFast(int aStokFisId, const std::vector<TSatir> &aSatirlar)
{
    // One transaction for the whole batch: the caller's, or one of its own.
    auto islem = FConnection.BeginTransaction();
    QList<int> ids;
    ids.reserve(int(aSatirlar.size()));
    // Parts run one after another, so a serial that appears again in a later part is found as the
    // row an earlier part made, not inserted twice.
    for (size_t bas = 0; bas < aSatirlar.size(); bas += kParca)
        ids += YazParca(aStokFisId, aSatirlar, bas, std::min(aSatirlar.size(), bas + kParca));
    islem->Commit();
    return ids;
}

// Writes the lines from aBas up to but not including aSon: one statement for the lines, and a
// second one if any of them has serials. It begins no transaction itself and relies on the one its
// caller holds.
QList<int> TStokFisFastWriter::YazParca(int aStokFisId, const std::vector<TSatir> &aSatirlar, size_t aBas,
                                        size_t aSon)
{
    const int kullanici = StokSorgu::AktifKullaniciId();
    const QList<TSutun> &s = sutunlar();
    QVariantList params;
    params.reserve(s.size() + 2);
    // Turns the records from rows into columns: three lines with Miktar 10, 5 and 2 give the
    // single parameter {10,5,2}. The line order is the same in every column, which is what lets
    // unnest put the rows together again.
    for (const TSutun &sutun : s) {
        QStringList degerler;
        degerler.reserve(int(aSon - aBas));
        for (size_t i = aBas; i < aSon; ++i)
            degerler << sutun.Deger(aSatirlar[i].Hareket);
        // Text can hold commas, quotes or braces that would break a plain array literal, so it
        // goes through MetinDizisi. Numbers hold none of these and are simply joined.
        params << (sutun.Tip == QLatin1String("text") || sutun.Tip == QLatin1String("timestamp")
                       ? StokSorgu::MetinDizisi(degerler)
                                                      : QLatin1Char('{') + degerler.join(QLatin1Char(',')) + QLatin1Char('}'));
    }
    // These must stay last and in this order, as the insert numbers them after the columns.
    params << kullanici << aStokFisId;
    ++FStatementCount;
    QSqlQuery q = FConnection.Execute(satirSql(), params);
    // The ids arrive in array order, so ids[k] belongs to the line at aBas + k.
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();

    QList<int> stoklar, satirIdleri, yonler, tipler;
    QStringList barkodlar, seriler, partiler, miadlar;
    // The order of appending becomes the order of the movements. For a serial that occurs more
    // than once, the first entry supplies the barcode, lot and expiry of a new row, and the last
    // one decides its state.
    for (size_t i = aBas; i < aSon; ++i) {
        const TStokHareketiDto &h = aSatirlar[i].Hareket;
        for (const TSeri &seri : aSatirlar[i].Seriler) {
            stoklar << h.StokId;
            barkodlar << bos(seri.Barkod);
            seriler << bos(seri.SeriNo);
            partiler << bos(seri.PartiNo);
            miadlar << tarihMetni(seri.MiadTarihi);
            satirIdleri << ids.value(int(i - aBas));
            yonler << int(h.HareketTipi);
            tipler << int(h.FisTipi);
        }
    }
    // A part whose lines carry no serials ends with the line insert alone.
    if (!stoklar.isEmpty()) {
        ++FStatementCount;
        // The user id is passed as $9, after the eight arrays; direction and document type are
        // arrays here because they come from each line.
        FConnection.Execute(kSeriSql, {StokSorgu::IdDizisi(stoklar), StokSorgu::MetinDizisi(barkodlar),
                                       StokSorgu::MetinDizisi(seriler), StokSorgu::MetinDizisi(partiler),
                                       StokSorgu::MetinDizisi(miadlar), StokSorgu::IdDizisi(satirIdleri),
                                       StokSorgu::IdDizisi(yonler), StokSorgu::IdDizisi(tipler), kullanici});
    }
    return ids;
}
