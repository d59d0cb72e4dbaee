/*
 * Answers the till report: period totals, a summary, a day-by-day list and the detail lists behind
 * them. A total is described as data, as one or more parts that name a table source, a condition
 * and an expression, and ToplamlarSorgusu turns the wanted totals into one SQL statement.
 * SonucKolonlari then works out which result columns belong to which total, so both must keep the
 * same column order. The single getters, the summary and the day list share these definitions,
 * while the detail lists and the open-credit list carry their own SQL. Period limits and values
 * travel as parameters in the order their text appears.
 */
#include "report/data/KasaRaporService.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "report/RaporSorgusu.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <vector>

using namespace ApplicationConsts;

namespace {

// The tables a total reads, each with the date its period applies to.
enum TKaynak { kFis, kCkb, kReceteTarih, kReceteAlis, kKaynakSayisi };

// Both prescription sources read the same joined tables and differ only in their date column. The
// institution is left-joined so that a prescription without one still counts in the totals that do
// not ask for it.
QString KaynakTablosu(TKaynak k)
{
    switch (k) {
    case kFis: return QStringLiteral("STOK_FIS f");
    case kCkb: return QStringLiteral("CKBHAREKET c");
    default:
        return QStringLiteral("RECETE r JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID "
                              "LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID");
    }
}

// Retail and the kReceteTarih source go by the document's date, kReceteAlis by the prescription's
// ALIS_TARIHI. One prescription can therefore fall into different periods for different totals.
QString KaynakTarihi(TKaynak k)
{
    switch (k) {
    case kCkb: return QStringLiteral("c.ISLEM_TARIHI");
    case kReceteAlis: return QStringLiteral("r.ALIS_TARIHI");
    default: return QStringLiteral("f.TARIH");
    }
}

// One sum (or count, without an expression) of a total.
struct TParca {
    // Also the index into the array of per-table queries and the number in the column names, as in
    // p2_0.
    TKaynak Kaynak;
    // An SQL condition on the aliases of the source's tables. The text "true" is recognised by
    // KaynakSorgusu as wanting every row of the source.
    QString Kosul;
    // The SQL expression to sum; empty makes the part a row count.
    QString Ifade;
};

// The values index the table in Parcalar and the column maps, and tToplamSayisi must stay last
// because it sizes that table. A new total also needs its entry in Parcalar, or it has no parts to
// read.
enum TToplam {
    tPerakendeBrut, tPerakendeIskonto, tPerakendeNet, tPerakendeSayi, tPerakendeVeresiye, tPerakendeKredili,
    tPerakendeNakit, tReceteKredili, tReceteNakit, tReceteVeresiye, tReceteIskonto, tReceteSayi, tNakitReceteSayi,
    tNakitRecete, tKurumKarsiladigi, tReceteBrut, tMuayene, tNakitTahsilat, tNakitTahsilatCari, tNakitOdeme,
    tKKTahsilat, tKKTahsilatCari, tKKOdeme, tSatisIade, tHastadanAlinan, tVeresiye, tToplamSayisi
};

// Patients owe the pharmacy's share less the discount and what was collected.
const QString kReceteAcik = QStringLiteral("r.ECZ_ODENECEK_TUTAR > f.TAHSILAT_TOPLAM + f.ISKONTO_TOPLAM");
// With a share of 100, a discount of 10 and 60 collected, 30 is still owed. The condition above
// holds for the same row because 100 > 60 + 10.
const QString kReceteBorcu = QStringLiteral("r.ECZ_ODENECEK_TUTAR - f.ISKONTO_TOPLAM - f.TAHSILAT_TOPLAM");
// TOPLAM is already net of the discount, so the discount plays no part in what a retail sale still
// owes.
const QString kPerakendeAcik = QStringLiteral("f.FIS_TIPI = 2 AND f.TOPLAM > f.TAHSILAT_TOPLAM");

// Returns the parts of one total. The table is built on the first call and lives until the program
// ends, so the returned reference stays valid. The value of t must be below tToplamSayisi,
// otherwise at() throws.
const std::vector<TParca> &Parcalar(TToplam t)
{
    static const std::vector<std::vector<TParca>> tablo = [] {
        std::vector<std::vector<TParca>> p(tToplamSayisi);
        // Makes a part over account movements of one kind, summing TUTAR. For example ckb(9, " AND
        // c.STOK_FIS_ID IS NULL") gives the condition "c.FIS_TIPI = 9 AND c.STOK_FIS_ID IS NULL".
        const auto ckb = [](int tip, const QString &ek = {}) {
            return TParca{kCkb, QStringLiteral("c.FIS_TIPI = %1").arg(tip) + ek, QStringLiteral("c.TUTAR")};
        };
        // The stored total is net, so the gross adds the discount back: 90 net and 10 discount
        // give 100.
        p[tPerakendeBrut] = {{kFis, "f.FIS_TIPI = 2", "f.TOPLAM + f.ISKONTO_TOPLAM"}};
        p[tPerakendeIskonto] = {{kFis, "f.FIS_TIPI = 2", "f.ISKONTO_TOPLAM"}};
        p[tPerakendeNet] = {{kFis, "f.FIS_TIPI = 2", "f.TOPLAM"}};
        p[tPerakendeSayi] = {{kFis, "f.FIS_TIPI = 2", {}}};
        // Discounted sales are left out here, but not in tVeresiye below. A sale of 90 with a
        // discount of 10 and 50 collected adds 40 there and nothing here.
        p[tPerakendeVeresiye] = {{kFis, kPerakendeAcik + " AND f.ISKONTO_TOPLAM = 0", "f.TOPLAM - f.TAHSILAT_TOPLAM"}};
        p[tPerakendeKredili] = {ckb(9, " AND c.OWNER_STOK_FIS_TIPI = 2")};
        p[tPerakendeNakit] = {ckb(3, " AND c.OWNER_STOK_FIS_TIPI = 2")};
        p[tReceteKredili] = {ckb(9, " AND c.OWNER_STOK_FIS_TIPI = 3")};
        p[tReceteNakit] = {ckb(3, " AND c.OWNER_STOK_FIS_TIPI = 3")};
        p[tReceteVeresiye] = {{kReceteTarih, kReceteAcik, kReceteBorcu}};
        p[tReceteIskonto] = {{kReceteTarih, "f.ISKONTO_TOPLAM > 0", "f.ISKONTO_TOPLAM"}};
        p[tReceteSayi] = {{kReceteTarih, "true", {}}};
        p[tNakitReceteSayi] = {{kReceteTarih, "r.RECETE_TURU = 6", {}}};
        p[tNakitRecete] = {{kReceteTarih, "r.RECETE_TURU = 6", "r.REC_BRUT_TOPLAM"}};
        p[tKurumKarsiladigi] = {{kReceteTarih, "true", "r.ODENECEK_TUTAR"}};
        p[tReceteBrut] = {{kReceteTarih, "true", "r.REC_BRUT_TOPLAM + r.FIYAT_FARKI_TOPLAM"}};
        p[tMuayene] = {{kReceteAlis, "f.FIS_TIPI = 3", "r.MUAYENE_KATILIM_ELDEN + r.REC_KATILIM_ELDEN"}};
        p[tNakitTahsilat] = {ckb(3)};
        // A null STOK_FIS_ID selects the movements not tied to a stock document. They are a subset
        // of the total above, so the two must not be added together.
        p[tNakitTahsilatCari] = {ckb(3, " AND c.STOK_FIS_ID IS NULL")};
        p[tNakitOdeme] = {ckb(4)};
        p[tKKTahsilat] = {ckb(9)};
        p[tKKTahsilatCari] = {ckb(9, " AND c.STOK_FIS_ID IS NULL")};
        p[tKKOdeme] = {ckb(10)};
        p[tSatisIade] = {{kFis, "f.FIS_TIPI = 4", "f.TOPLAM"}};
        // Without an institution none of the three holds.
        p[tHastadanAlinan] = {
            {kReceteAlis, "r.HKP_HASTADAN = 'T' AND k.FFKURUMDAN_AL = 'T'", "r.ILAC_KAT_PAYI_TOPLAM"},
            {kReceteAlis, "r.HKP_HASTADAN = 'F' AND k.FFKURUMDAN_AL = 'F'", "r.FIYAT_FARKI_TOPLAM"},
            {kReceteAlis, "r.HKP_HASTADAN = 'T' AND k.FFKURUMDAN_AL = 'F'",
             "r.ILAC_KAT_PAYI_TOPLAM + r.FIYAT_FARKI_TOPLAM"}};
        // Joins three kinds of open credit: retail sales, prescriptions and movements of kind 1
        // entered on the account. IS DISTINCT FROM keeps movements with a null description; with
        // "<>" the comparison would be null and the row would be lost.
        p[tVeresiye] = {{kFis, kPerakendeAcik, "f.TOPLAM - f.TAHSILAT_TOPLAM"},
                        {kReceteTarih, kReceteAcik, kReceteBorcu},
                        ckb(1, " AND c.OWNER_STOK_FIS_TIPI = 0 AND c.ACIKLAMA IS DISTINCT FROM 'Devir İşlemi'")};
        return p;
    }();
    return tablo.at(t);
}

// Writes one aggregate column. For tPerakendeNet it gives round(coalesce(sum(f.TOPLAM) FILTER
// (WHERE f.FIS_TIPI = 2), 0)::numeric, 2)::double precision. The coalesce is needed because a sum
// over no rows is null, and the cast to numeric because PostgreSQL rounds to a number of decimals
// only for that type.
QString Toplanan(const TParca &p, bool aFiltreli)
{
    const QString filtre = aFiltreli ? QStringLiteral(" FILTER (WHERE %1)").arg(p.Kosul) : QString();
    if (p.Ifade.isEmpty())
        return QStringLiteral("count(*)") + filtre;
    return QStringLiteral("round(coalesce(sum(%1)%2, 0)::numeric, 2)::double precision").arg(p.Ifade, filtre);
}

// The parts of the given totals, grouped by table: one aggregate statement
// per table, each part a FILTERed sum; with aGunluk grouped by day.
struct TParcaSorgusu {
    // The finished statement for all tables together.
    QString Sql;
    // Positional values, in the order in which the tables' subqueries appear in Sql.
    QVariantList Params;
    // Column index of each part of each total (within its table's select).
    QMap<int, QList<QPair<int, int>>> Yerler; // total → (kaynak, column)
};

struct TKaynakSorgusu {
    // The aggregate columns; a part is found again by its position here, so columns are only
    // appended.
    QStringList Kolonlar;
    // The distinct conditions of those columns, later joined with OR to narrow the rows read.
    QStringList Kosullar;
};

// Sorts the parts of the wanted totals by table and notes where each one lands. For tPerakendeBrut
// and tVeresiye, the first goes to (0, 0) and the second to (0, 1), (2, 0) and (1, 0).
void KaynaklaraDagit(const QList<int> &aToplamlar, TKaynakSorgusu (&aKaynaklar)[kKaynakSayisi],
                     QMap<int, QList<QPair<int, int>>> &aYerler)
{
    for (int t : aToplamlar) {
        for (const TParca &p : Parcalar(TToplam(t))) {
            TKaynakSorgusu &ks = aKaynaklar[p.Kaynak];
            // The position is taken before the append, when the list's size is still the index of
            // the column about to be added.
            aYerler[t] << qMakePair(int(p.Kaynak), int(ks.Kolonlar.size()));
            ks.Kolonlar << Toplanan(p, true);
            // Several totals share a condition, such as plain retail sales, and repeating it would
            // only lengthen the OR.
            if (!ks.Kosullar.contains(p.Kosul))
                ks.Kosullar << p.Kosul;
        }
    }
}

QString KaynakSorgusu(TKaynak k, const TKaynakSorgusu &ks, const QDate &b, const QDate &e, bool aGunluk,
                      QVariantList &aParams)
{
    // The kind lists below must cover the kinds used in Parcalar. A part over a kind missing here
    // would find no rows and silently give 0. The kReceteAlis source gets no kind condition and is
    // limited by its date and the parts' own conditions.
    TSorguKosullari w;
    // The kinds the totals read lead the (kind, date) indexes: one range
    // per kind. Prescriptions are documents of kind 3.
    if (k == kReceteTarih)
        w.Ekle(QStringLiteral("f.FIS_TIPI = 3"));
    else if (k == kFis)
        w.Ekle(QStringLiteral("f.FIS_TIPI IN (2, 4)"));
    else if (k == kCkb)
        w.Ekle(QStringLiteral("c.FIS_TIPI IN (1, 3, 4, 9, 10)"));
    w.Donem(KaynakTarihi(k), b, e);
    // Drops rows that no part wants before they are aggregated; the FILTER of each column still
    // decides what it counts. One part with "true" needs all rows, so the narrowing is then left
    // out. The inner brackets keep each condition's ANDs together between the ORs.
    if (!ks.Kosullar.contains(QStringLiteral("true")))
        w.Ekle(QStringLiteral("((") + ks.Kosullar.join(QStringLiteral(") OR (")) + QStringLiteral("))"));
    aParams << w.Degerler();
    QStringList kolonlar;
    // Column 0 of source 2 is named p2_0. The outer statement refers to these names, so
    // ToplamlarSorgusu must build them in the same form.
    for (int i = 0; i < ks.Kolonlar.size(); ++i)
        kolonlar << ks.Kolonlar.at(i) + QStringLiteral(" AS p%1_%2").arg(int(k)).arg(i);
    // Grouped by day, a day without matching rows is absent. The ungrouped form gives exactly one
    // row even when nothing matches.
    if (aGunluk)
        return QStringLiteral("SELECT %1::date AS GUN, %2 FROM %3%4 GROUP BY 1")
            .arg(KaynakTarihi(k), kolonlar.join(QStringLiteral(", ")), KaynakTablosu(k), w.Where());
    return QStringLiteral("SELECT %1 FROM %2%3").arg(kolonlar.join(QStringLiteral(", ")), KaynakTablosu(k), w.Where());
}

// Builds the one statement for the given totals, in two shapes. Without aGunluk the tables'
// one-row results stand side by side in a single row; with it, their days are stacked and summed
// into one row per day with the day in front. In both shapes the value columns run in table order,
// then in order of addition.
TParcaSorgusu ToplamlarSorgusu(const QList<int> &aToplamlar, const QDate &b, const QDate &e, bool aGunluk)
{
    TKaynakSorgusu kaynaklar[kKaynakSayisi];
    TParcaSorgusu s;
    KaynaklaraDagit(aToplamlar, kaynaklar, s.Yerler);
    // Every part's column name, in table order.
    QStringList tumKolonlar;
    // The full column list across all tables is needed before any of them is written, since each
    // branch of the daily UNION has to supply every column.
    for (int k = 0; k < kKaynakSayisi; ++k)
        for (int i = 0; i < kaynaklar[k].Kolonlar.size(); ++i)
            tumKolonlar << QStringLiteral("p%1_%2").arg(k).arg(i);
    QStringList parcalar;
    for (int k = 0; k < kKaynakSayisi; ++k) {
        const TKaynakSorgusu &ks = kaynaklar[k];
        // A table none of the totals reads adds neither SQL nor parameters.
        if (ks.Kolonlar.isEmpty())
            continue;
        // The call appends this table's values to s.Params. Because the subqueries are joined in
        // the same loop order, the values match their placeholders.
        const QString sorgu = KaynakSorgusu(TKaynak(k), ks, b, e, aGunluk, s.Params);
        if (aGunluk) {
            // Each table grouped by day once; its rows carry the other tables'
            // columns empty, and the days are summed over the tables.
            QStringList kolonlar;
            // The underscore ends the table number, so the prefix matches only this table's own
            // columns.
            const QString onEk = QStringLiteral("p%1_").arg(k);
            for (const QString &kolon : tumKolonlar)
                kolonlar << (kolon.startsWith(onEk) ? QStringLiteral("x.%1::double precision AS %1").arg(kolon)
                                                    : QStringLiteral("NULL::double precision AS %1").arg(kolon));
            // UNION ALL needs the same columns with matching types in every branch. That is why
            // the counts are cast to double and the absent columns are typed nulls.
            parcalar << QStringLiteral("SELECT x.GUN, %1 FROM (%2) x").arg(kolonlar.join(QStringLiteral(", ")), sorgu);
        } else {
            // Each subquery returns one row, so listing them with commas, a cross join, gives one
            // row as well.
            parcalar << QStringLiteral("(%1) s%2").arg(sorgu).arg(k);
        }
    }
    if (aGunluk) {
        QStringList toplamlar;
        // On a day when a table had no rows its columns hold only nulls, and coalesce turns their
        // sum into 0.
        for (const QString &kolon : tumKolonlar)
            toplamlar << QStringLiteral("coalesce(sum(u.%1), 0)").arg(kolon);
        s.Sql = QStringLiteral("SELECT u.GUN, %1 FROM (%2) u GROUP BY u.GUN ORDER BY u.GUN")
                    .arg(toplamlar.join(QStringLiteral(", ")), parcalar.join(QStringLiteral(" UNION ALL ")));
    } else {
        QStringList secilen;
        // The order of these two loops is the layout SonucKolonlari assumes; change one and the
        // other must follow.
        for (int k = 0; k < kKaynakSayisi; ++k)
            for (int i = 0; i < kaynaklar[k].Kolonlar.size(); ++i)
                secilen << QStringLiteral("s%1.p%1_%2").arg(k).arg(i);
        s.Sql = QStringLiteral("SELECT %1 FROM %2").arg(secilen.join(QStringLiteral(", ")), parcalar.join(QStringLiteral(", ")));
    }
    return s;
}

// Column of a part in the result row: the tables' columns in table order.
QMap<int, QList<int>> SonucKolonlari(const TParcaSorgusu &s, int aIlkKolon)
{
    // Rebuilds the column layout from the noted positions: a table's width is its highest position
    // plus one, and its start is the sum of the widths before it.
    QMap<int, int> kaynakBasi;
    QMap<int, int> kaynakGenisligi;
    for (auto it = s.Yerler.cbegin(); it != s.Yerler.cend(); ++it)
        for (const auto &y : it.value())
            kaynakGenisligi[y.first] = qMax(kaynakGenisligi.value(y.first), y.second + 1);
    int bas = aIlkKolon;
    // QMap walks its keys in ascending order, which is the table order of the statement. With
    // widths 2, 1 and 1 and a first column of 0, the tables start at 0, 2 and 3.
    for (auto it = kaynakGenisligi.cbegin(); it != kaynakGenisligi.cend(); ++it) {
        kaynakBasi[it.key()] = bas;
        bas += it.value();
    }
    QMap<int, QList<int>> sonuc;
    // With those starts the positions (0, 1), (2, 0) and (1, 0) become columns 1, 3 and 2. A first
    // column of 1, for the day in front, moves each up by one.
    for (auto it = s.Yerler.cbegin(); it != s.Yerler.cend(); ++it)
        for (const auto &y : it.value())
            sonuc[it.key()] << kaynakBasi.value(y.first) + y.second;
    return sonuc;
}

// Adds the columns of one total. An empty column list, from a total that was not asked for, gives
// 0 instead of an error.
double ToplamDegeri(const QVariantList &aSatir, const QList<int> &aKolonlar)
{
    double d = 0;
    for (int i : aKolonlar)
        d += aSatir.at(i).toDouble();
    return d;
}

// A scalar subselect for the user's code: a row whose user is not found keeps its place with a
// null, where an inner join would drop it. The column name goes into the SQL text as it is.
QString Kullanici(const QString &aKolon)
{
    return QStringLiteral("(SELECT u.KOD FROM KULLANICI u WHERE u.ID = %1)").arg(aKolon);
}

} // namespace

// FManager refers to the object FOwnManager holds. Members are initialised in the order they are
// declared, so FOwnManager has to be declared first.
TKasaRaporService::TKasaRaporService()
    : FOwnManager(TDBConnection::GetInstance().CreateObjectManager()), FManager(*FOwnManager)
{
}

// Works on the caller's manager, which must outlive this service.
TKasaRaporService::TKasaRaporService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

TKasaRaporService::~TKasaRaporService() = default;

TRaporVeriSeti TKasaRaporService::Oku(const TRaporSorgu &aSorgu)
{
    QSqlQuery q = FManager.GetConnection().Select(aSorgu.Sql, aSorgu.Params);
    return RaporSorgusu::Oku(q);
}

// Computes one total on its own. The statement then holds only that total's parts, so adding up
// all columns of its single row gives the result without a column map. tVeresiye, for instance,
// arrives as three columns, each already rounded to two decimals.
double TKasaRaporService::Toplam(int aToplam, const QDate &b, const QDate &e)
{
    const TParcaSorgusu s = ToplamlarSorgusu({aToplam}, b, e, false);
    QSqlQuery q = FManager.GetConnection().Select(s.Sql, s.Params);
    double d = 0;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            d += q.value(i).toDouble();
    return d;
}

// Defines a getter that passes one fixed total to Toplam, so a getter and the summary field of the
// same total cannot drift apart in their SQL.
#define KASA_TOPLAMI(ad, toplam)                                                                                   \
    double TKasaRaporService::ad(const QDate &b, const QDate &e) { return Toplam(toplam, b, e); }
// The same for counts. They come back through Toplam as a double, which holds whole numbers of
// this size exactly, so the cast loses nothing.
#define KASA_SAYISI(ad, toplam)                                                                                    \
    int TKasaRaporService::ad(const QDate &b, const QDate &e) { return int(Toplam(toplam, b, e)); }

KASA_TOPLAMI(GetPerakendeBrutSatisToplam, tPerakendeBrut)
KASA_TOPLAMI(GetPerakendeIskontoToplam, tPerakendeIskonto)
KASA_TOPLAMI(GetPerakendeNetSatisToplam, tPerakendeNet)
KASA_SAYISI(GetPerakendeToplamSatisSayisi, tPerakendeSayi)
KASA_TOPLAMI(GetPerakendeVeresiyeToplam, tPerakendeVeresiye)
KASA_TOPLAMI(GetPerakendeKrediliSatisToplam, tPerakendeKredili)
KASA_TOPLAMI(GetPerakendeNakitTahsilatToplam, tPerakendeNakit)
KASA_TOPLAMI(GetReceteKrediliSatisToplam, tReceteKredili)
KASA_TOPLAMI(GetReceteNakitTahsilatToplam, tReceteNakit)
KASA_TOPLAMI(GetReceteVeresiyeToplam, tReceteVeresiye)
KASA_TOPLAMI(GetReceteIskontoToplam, tReceteIskonto)
KASA_SAYISI(GetToplamReceteSayisi, tReceteSayi)
KASA_SAYISI(GetToplamNakitReceteSayisi, tNakitReceteSayi)
KASA_TOPLAMI(GetNakitReceteToplam, tNakitRecete)
KASA_TOPLAMI(GetReceteKurumKarsiladigiToplam, tKurumKarsiladigi)
KASA_TOPLAMI(GetReceteBrutToplam, tReceteBrut)
KASA_TOPLAMI(GetMuayeneUcretiToplam, tMuayene)
KASA_TOPLAMI(GetNakitOdemeToplam, tNakitOdeme)
KASA_TOPLAMI(GetKrediKartiOdemeToplam, tKKOdeme)
KASA_TOPLAMI(GetSatisIadeToplam, tSatisIade)
KASA_TOPLAMI(GetHastadanAlinanToplam, tHastadanAlinan)
KASA_TOPLAMI(GetVeresiyeToplam, tVeresiye)

#undef KASA_TOPLAMI
#undef KASA_SAYISI

double TKasaRaporService::GetNakitTahsilatToplam(const QDate &b, const QDate &e, bool aIsFromCariHareket)
{
    // With aIsFromCariHareket only movements without a stock document are summed, otherwise all
    // movements of the kind.
    return Toplam(aIsFromCariHareket ? tNakitTahsilatCari : tNakitTahsilat, b, e);
}

double TKasaRaporService::GetKrediKartiTahsilatToplam(const QDate &b, const QDate &e, bool aIsFromCariHareket)
{
    return Toplam(aIsFromCariHareket ? tKKTahsilatCari : tKKTahsilat, b, e);
}

namespace {

// Lists every total by walking the enum, so a newly added one joins the summary statement by
// itself; its field must still be filled in GetOzetBilgi.
QList<int> OzetToplamlari()
{
    QList<int> l;
    for (int t = 0; t < tToplamSayisi; ++t)
        l << t;
    return l;
}

// The totals of the day list. GetDetayBilgiListesi must read only totals named here: one that is
// missing has no columns and would show as 0 without an error.
const QList<int> kGunToplamlari = {tPerakendeBrut, tReceteBrut,    tHastadanAlinan,   tMuayene,
                                   tNakitTahsilat, tNakitOdeme,    tKKTahsilat,       tVeresiye,
                                   tReceteIskonto, tPerakendeIskonto, tSatisIade};

} // namespace

// Gives the summary's statement without running it, built from the same arguments GetOzetBilgi
// uses.
TRaporSorgu TKasaRaporService::OzetBilgiSorgusu(const QDate &b, const QDate &e)
{
    const TParcaSorgusu s = ToplamlarSorgusu(OzetToplamlari(), b, e, false);
    return {s.Sql, s.Params};
}

// Reads the whole summary with one statement, so in PostgreSQL its figures come from one snapshot
// and agree with each other even while sales are being entered.
TOzetBilgiDto TKasaRaporService::GetOzetBilgi(const QDate &b, const QDate &e)
{
    const TParcaSorgusu s = ToplamlarSorgusu(OzetToplamlari(), b, e, false);
    const TRaporVeriSeti v = Oku({s.Sql, s.Params});
    const QMap<int, QList<int>> kolon = SonucKolonlari(s, 0);
    TOzetBilgiDto o;
    // Without a row the result keeps its default values.
    if (v.Satirlar.isEmpty())
        return o;
    const QVariantList &r = v.Satirlar.first();
    // Looks up a total's columns and adds them. It refers to r and kolon, so it is of use only
    // inside this method.
    const auto d = [&](int t) { return ToplamDegeri(r, kolon.value(t)); };
    o.PerakendeBrutToplam = d(tPerakendeBrut);
    o.PerakendeIskontoToplam = d(tPerakendeIskonto);
    o.PerakendeKrediliSatisToplam = d(tPerakendeKredili);
    o.PerakendeNakitTahsilatToplam = d(tPerakendeNakit);
    o.PerakendeVeresiyeToplam = d(tPerakendeVeresiye);
    o.ReceteBrutToplam = d(tReceteBrut);
    o.ReceteNakitTahsilatToplam = d(tReceteNakit);
    o.ReceteVeresiyeToplam = d(tReceteVeresiye);
    o.ReceteIskontoToplam = d(tReceteIskonto);
    o.ReceteKrediliTahsilatToplam = d(tReceteKredili);
    o.KurumKarsiladigiToplam = d(tKurumKarsiladigi);
    o.NakitReceteToplam = d(tNakitRecete);
    // The three parts exclude one another, so a prescription counts at most once. With a drug
    // share of 20 and a price difference of 5, HKP_HASTADAN and FFKURUMDAN_AL of T and T give 20,
    // F and F give 5, T and F give 25, and F and T give nothing.
    o.HastadanAlinanToplam = d(tHastadanAlinan);
    o.MuayeneUcretiToplam = d(tMuayene);
    o.SatisIadeToplam = d(tSatisIade);
    o.KrediKartiOdemeToplam = d(tKKOdeme);
    o.KrediKartiTahsilatToplam = d(tKKTahsilat);
    o.NakitTahsilatToplam = d(tNakitTahsilat);
    o.NakitOdemeToplam = d(tNakitOdeme);
    o.CariHareketKrediKartiTahsilatToplam = d(tKKTahsilatCari);
    o.CariHareketNakitTahsilatToplam = d(tNakitTahsilatCari);
    o.VeresiyeToplam = d(tVeresiye);
    o.PerakendeNetSatisToplam = d(tPerakendeNet);
    o.PerakendeToplamSatisSayisi = int(d(tPerakendeSayi));
    o.ToplamReceteSayisi = int(d(tReceteSayi));
    o.ToplamNakitReceteSayisi = int(d(tNakitReceteSayi));
    // Cash movements of the period alone: 500 collected and 120 paid give 380. Card amounts and
    // any balance from before the period are not in it.
    o.KasaMevcut = o.NakitTahsilatToplam - o.NakitOdemeToplam;
    o.IskontoToplam = o.ReceteIskontoToplam + o.PerakendeIskontoToplam;
    return o;
}

TRaporSorgu TKasaRaporService::DetayBilgiSorgusu(const QDate &b, const QDate &e)
{
    const TParcaSorgusu s = ToplamlarSorgusu(kGunToplamlari, b, e, true);
    return {s.Sql, s.Params};
}

// Builds the day list from one grouped statement and keeps a running cash figure beside it. Days
// come in ascending order, and a day without any rows is simply absent.
TDetayBilgiListesi TKasaRaporService::GetDetayBilgiListesi(const QDate &b, const QDate &e)
{
    TDetayBilgiListesi l;
    // An empty range has no day.
    if (b.isValid() && e.isValid() && b > e)
        return l;
    const TParcaSorgusu s = ToplamlarSorgusu(kGunToplamlari, b, e, true);
    const TRaporVeriSeti v = Oku({s.Sql, s.Params});
    // Column 0 holds the day, so the totals start at 1; the summary, which has no day, starts at
    // 0.
    const QMap<int, QList<int>> kolon = SonucKolonlari(s, 1);
    for (const QVariantList &r : v.Satirlar) {
        const auto d = [&](int t) { return ToplamDegeri(r, kolon.value(t)); };
        TDetayBilgiDto g;
        g.IslemTarihi = r.at(0).toDate();
        g.PerakendeToplam = d(tPerakendeBrut);
        g.RecBrutToplam = d(tReceteBrut);
        g.HastadanAlinan = d(tHastadanAlinan);
        g.MuayeneUcreti = d(tMuayene);
        g.NakitTahsilat = d(tNakitTahsilat);
        g.NakitOdeme = d(tNakitOdeme);
        // All card collections, including those entered on an account without a sale.
        g.KrediliSatis = d(tKKTahsilat);
        g.VeresiyeSatis = d(tVeresiye);
        // The two discounts are separate totals, one from prescriptions and one from retail sales,
        // and are added only here.
        g.IskontoToplam = d(tReceteIskonto) + d(tPerakendeIskonto);
        g.SatisIade = d(tSatisIade);
        // A day whose rows give only zeros shows nothing.
        if (g.PerakendeToplam == 0 && g.RecBrutToplam == 0 && g.HastadanAlinan == 0 && g.MuayeneUcreti == 0
            && g.NakitTahsilat == 0 && g.NakitOdeme == 0 && g.KrediliSatis == 0 && g.VeresiyeSatis == 0
            && g.IskontoToplam == 0 && g.SatisIade == 0)
            continue;
        // The skipped days cannot distort this sum, since both their cash amounts are 0. A day
        // with 100 collected and 100 paid is not skipped, although it adds nothing.
        l.KasaMevcudu += g.NakitTahsilat - g.NakitOdeme;
        l.Gunler << g;
    }
    return l;
}

// Builds one detail list; aDokumTipi picks its columns, its conditions and its date field. The
// user list narrows the retail, prescription, discount and return lists, and the OKC list only the
// first two. aVeresiyeNakitTahsilati matters for the cash collection list alone. Except for
// prescriptions, which return early, the branches leave sql, sira and w for the common ending to
// join.
TRaporSorgu TKasaRaporService::GetKasaRaporSorgusu(const QDate &b, const QDate &e, const QList<int> &aKullaniciId,
                                                   const QList<int> &aOkcDurumu, int aDokumTipi,
                                                   bool aVeresiyeNakitTahsilati)
{
    TSorguKosullari w;
    QString sql;
    QString sira;
    // Shared by the four lists over account movements, which differ in the movement kind and in
    // whether the POS column is shown. It writes straight into w, sql and sira.
    const auto cariHareketi = [&](int tip, bool pos) {
        w.Ekle(QStringLiteral("c.FIS_TIPI = %1").arg(tip));
        w.Donem(QStringLiteral("c.ISLEM_TARIHI"), b, e);
        sql = QStringLiteral("SELECT c.ISLEM_TARIHI AS \"IslemTarihi\", c.CARI_ID AS \"HiddenCariId\", %1 AS \"Kullanici\", "
                             "dbo.GetStokFisTipiName(c.OWNER_STOK_FIS_TIPI) AS \"FisTipi\", "
                             "dbo.GetCariGrubu(c.CARI_ID) AS \"HiddenCariGrubuId\", "
                             "dbo.GetCariHesapUnvani(c.CARI_ID) AS \"Aciklama\", ")
                  .arg(Kullanici(QStringLiteral("c.CREATOR_USER_ID")))
              + (pos ? QStringLiteral("c.BANKA_POS_NO AS \"BankaPosNo\", ") : QString())
              + QStringLiteral("round(c.TUTAR::numeric, 2)::double precision AS \"Tutar\" FROM CKBHAREKET c");
        // The id settles the order of movements with the same time, so repeated runs list them
        // alike.
        sira = QStringLiteral(" ORDER BY c.ISLEM_TARIHI, c.ID");
    };
    switch (aDokumTipi) {
    case krltPerakendeSatis:
        w.Ekle(QStringLiteral("h.FIS_TIPI = 2"));
        w.Donem(QStringLiteral("h.ISLEM_TARIHI"), b, e);
        w.Icinde(QStringLiteral("h.CREATOR_USER_ID"), aKullaniciId);
        w.Icinde(QStringLiteral("sfi.OKC_STATE"), aOkcDurumu);
        // The profit by the cost of the line's day: the last purchase up to
        // that day, the cost function only where no purchase gives one.
        sql = QStringLiteral(
                  "SELECT h.ID AS \"hiddenstokhareketid\", h.ISLEM_TARIHI AS \"IslemTarihi\", %1 AS \"Kullanici\", "
                  "ug.ADI AS \"UrunGrubu\", s.URUN_ADI AS \"UrunAdi\", s.ID AS \"StokId\", s.BARKOD_1 AS \"HiddenBarkod\", "
                  "h.KDV_ORANI AS \"KdvOrani\", h.MIKTAR * h.BRUT_FIYAT AS \"Tutar\", s.KAR_ORANI AS \"KarOrani\", "
                  "round(((h.MIKTAR * h.BRUT_FIYAT - coalesce(nullif(m.M, 0), "
                  "dbo.GetStokSonAlisFiyatinaGoreMaliyet(s.ID, h.ISLEM_TARIHI)) * h.MIKTAR) "
                  "/ (1 + h.KDV_ORANI / 100))::numeric, 2)::double precision AS \"KarTutariKdvsiz\", "
                  "dbo.GetOkcStateName(sfi.OKC_STATE) AS \"OkcState\" "
                  "FROM STOK_HAREKET h LEFT JOIN STOK s ON s.ID = h.STOK_ID LEFT JOIN STOK_FIS sfi ON sfi.ID = h.STOK_FIS_ID "
                  "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID "
                  "LEFT JOIN LATERAL (SELECT p.FIYAT / (1 + p.KDV_ORANI / 100) AS M FROM STOK_HAREKET p "
                  "WHERE p.STOK_ID = h.STOK_ID AND p.HAREKET_TIPI = 1 AND p.FIS_TIPI = 1 "
                  "AND p.ISLEM_TARIHI < date_trunc('day', h.ISLEM_TARIHI) + interval '1 day' "
                  "ORDER BY p.ISLEM_TARIHI DESC, p.ID DESC LIMIT 1) m ON true")
                  .arg(Kullanici(QStringLiteral("h.CREATOR_USER_ID")));
        sira = QStringLiteral(" ORDER BY h.ISLEM_TARIHI, h.ID");
        break;
    case krltReceteliSatis:
        // The period here goes by ALIS_TARIHI, as in the totals of the kReceteAlis source, and not
        // by the document's date.
        w.Donem(QStringLiteral("r.ALIS_TARIHI"), b, e);
        w.Icinde(QStringLiteral("f.CREATOR_USER_ID"), aKullaniciId);
        w.Icinde(QStringLiteral("f.OKC_STATE"), aOkcDurumu);
        // A prescription fills either the SGK amount columns or the plain ones, and the other set
        // shows 0, so the columns can be summed apart. A gross of 200 with SGK_RECETESI 'T' gives
        // SgkToplamTutar 200 and ToplamTutar 0. KarTutariKdvsiz is a null placeholder here; the
        // outer statement puts the real profit in its place.
        sql = QStringLiteral(
                  "SELECT %1 AS \"Kullanici\", r.STOK_FIS_ID AS \"StokFisId\", r.ALIS_TARIHI AS \"IslemTarihi\", "
                  "r.ISLEM_NO AS \"HiddenIslemNo\", "
                  "CASE WHEN r.RECETE_TURU = 6 OR k.GLNNO = '8680001001774' THEN 'Nakit' ELSE '' END AS \"ReceteTipi\", "
                  "h.ADI || ' ' || h.SOYADI AS \"Aciklama\", "
                  "CASE WHEN r.SGK_RECETESI = 'T' THEN r.REC_BRUT_TOPLAM ELSE r.REC_BRUT_TOPLAM * 0 END AS \"SgkToplamTutar\", "
                  "CASE WHEN r.SGK_RECETESI = 'T' THEN r.ODENECEK_TUTAR ELSE r.ODENECEK_TUTAR * 0 END AS \"SgkOdenecekTutar\", "
                  "CASE WHEN r.SGK_RECETESI = 'T' THEN r.ECZ_ODENECEK_TUTAR * 0 ELSE r.ECZ_ODENECEK_TUTAR END AS \"EczOdenecekTutar\", "
                  "CASE WHEN r.SGK_RECETESI = 'T' THEN r.REC_BRUT_TOPLAM * 0 ELSE r.REC_BRUT_TOPLAM END AS \"ToplamTutar\", "
                  "CASE WHEN r.SGK_RECETESI = 'T' THEN r.ODENECEK_TUTAR * 0 "
                  "ELSE round(r.ODENECEK_TUTAR::numeric, 2)::double precision END AS \"OdenecekTutar\", "
                  "r.REC_BRUT_TOPLAM + r.FIYAT_FARKI_TOPLAM AS \"RecBrutToplam\", r.ECZ_ISKONTO_TOPLAM AS \"EczIskontoToplam\", "
                  "CASE WHEN r.HKP_HASTADAN = 'T' THEN r.ILAC_KAT_PAYI_TOPLAM ELSE 0 END AS \"Hkp\", "
                  "CASE WHEN r.HKP_HASTADAN = 'T' THEN 0 ELSE r.ILAC_KAT_PAYI_TOPLAM END AS \"HkpMaastan\", "
                  "r.FIYAT_FARKI_TOPLAM AS \"FiyatFarkiToplam\", "
                  "CASE WHEN k.FFKURUMDAN_AL = 'F' THEN "
                  "CASE WHEN r.HKP_HASTADAN = 'T' THEN r.ILAC_KAT_PAYI_TOPLAM + r.FIYAT_FARKI_TOPLAM ELSE r.FIYAT_FARKI_TOPLAM END "
                  "ELSE CASE WHEN r.HKP_HASTADAN = 'T' THEN r.ILAC_KAT_PAYI_TOPLAM ELSE 0 END END AS \"HastadanAlinan\", "
                  "NULL::double precision AS \"KarTutariKdvsiz\", "
                  "r.MUAYENE_KATILIM_ELDEN AS \"MuayeneKatilim\", k.ADI AS \"KurumAdi\", r.REC_KATILIM_ELDEN AS \"ReceteKatilim\", "
                  "r.MUAYENE_KATILIM_ELDEN + r.REC_KATILIM_ELDEN AS \"MuayeneUcreti\", "
                  "dbo.GetOkcStateName(f.OKC_STATE) AS \"OkcState\" "
                  "FROM RECETE r JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID "
                  "LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID")
                  .arg(Kullanici(QStringLiteral("f.CREATOR_USER_ID")));
        {
            // The profit of the listed prescriptions in one pass over their
            // lines, not a call per prescription.
            const QString liste = sql + w.Where();
            // The conditions sit inside the WITH part, so w's values still fit the statement
            // unchanged. The ids of the list go to the profit function as one array. The left join
            // keeps a prescription for which the function returns no row, with an empty profit.
            return {QStringLiteral("WITH liste AS (") + liste
                        + QStringLiteral("), kar AS (SELECT t.STOK_FIS_ID, t.KAR FROM dbo.GetReceteKarTutarlari("
                                         "ARRAY(SELECT l.\"StokFisId\" FROM liste l)) t) "
                                         "SELECT l.\"Kullanici\", l.\"StokFisId\", l.\"KurumAdi\", l.\"IslemTarihi\", l.\"HiddenIslemNo\", "
                                         "l.\"ReceteTipi\", l.\"Aciklama\", l.\"SgkToplamTutar\", l.\"SgkOdenecekTutar\", "
                                         "l.\"EczOdenecekTutar\", l.\"ToplamTutar\", l.\"OdenecekTutar\", l.\"RecBrutToplam\", "
                                         "l.\"EczIskontoToplam\", l.\"Hkp\", l.\"HkpMaastan\", l.\"FiyatFarkiToplam\", "
                                         "l.\"HastadanAlinan\", round(k.KAR::numeric, 2)::double precision AS \"KarTutariKdvsiz\", "
                                         "l.\"MuayeneKatilim\", l.\"ReceteKatilim\", l.\"MuayeneUcreti\", "
                                         "l.\"OkcState\" FROM liste l LEFT JOIN kar k ON k.STOK_FIS_ID = l.\"StokFisId\" "
                                         "ORDER BY l.\"IslemTarihi\", l.\"StokFisId\""),
                    w.Degerler()};
        }
    case krltNakitTahsilat:
        cariHareketi(3, false);
        // Collections entered on the account itself: neither an invoice's nor a document's.
        if (aVeresiyeNakitTahsilati)
            w.Ekle(QStringLiteral("c.RESMI_FATURA_ID IS NULL AND c.STOK_FIS_ID IS NULL"));
        break;
    // Cash payments, then card collections and card payments; the two card lists also show the POS
    // number.
    case krltNakitOdeme: cariHareketi(4, false); break;
    case krltKrediliTahsilat: cariHareketi(9, true); break;
    case krltKrediliOdeme: cariHareketi(10, true); break;
    case krltIskontoGiris:
        // Retail sales and prescriptions share this list. The LATERAL part picks the account once
        // per row, the patient's for a prescription and the document's own otherwise, and the
        // other columns reuse it.
        w.Ekle(QStringLiteral("f.FIS_TIPI IN (2, 3) AND f.ISKONTO_TOPLAM > 0"));
        w.Donem(QStringLiteral("f.TARIH"), b, e);
        w.Icinde(QStringLiteral("f.CREATOR_USER_ID"), aKullaniciId);
        // ToplamTutar is the collected amount plus the discount, given as text with two decimals:
        // 90 and 10 give "100.00".
        sql = QStringLiteral(
                  "SELECT f.TARIH AS \"IslemTarihi\", a.ID AS \"HiddenCariId\", dbo.GetCariGrubu(a.ID) AS \"HiddenCariGrubuId\", "
                  "dbo.GetCariHesapUnvani(a.ID) AS \"Aciklama\", "
                  "round((f.TAHSILAT_TOPLAM + f.ISKONTO_TOPLAM)::numeric, 2)::text AS \"ToplamTutar\", "
                  "f.TAHSILAT_TOPLAM AS \"AlinanTutar\", f.ISKONTO_TOPLAM AS \"IskontoTutar\", %1 AS \"Kullanici\" "
                  "FROM STOK_FIS f LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID "
                  "CROSS JOIN LATERAL (SELECT CASE WHEN f.FIS_TIPI = 3 THEN r.HASTA_CARI_ID ELSE f.CARI_ID END AS ID) a")
                  .arg(Kullanici(QStringLiteral("f.CREATOR_USER_ID")));
        sira = QStringLiteral(" ORDER BY f.TARIH, f.ID");
        break;
    case krltSatisIade:
        // The rows are the lines of the return documents, while the period goes by the document's
        // date.
        w.Ekle(QStringLiteral("h.FIS_TIPI = 4"));
        w.Donem(QStringLiteral("sf.TARIH"), b, e);
        w.Icinde(QStringLiteral("h.CREATOR_USER_ID"), aKullaniciId);
        sql = QStringLiteral(
                  "SELECT %1 AS \"Kullanici\", sf.TARIH AS \"IslemTarihi\", s.URUN_ADI AS \"Aciklama\", "
                  "s.BARKOD_1 AS \"HiddenBarkod\", s.ID AS \"StokId\", round(h.TUTAR::numeric, 2)::double precision AS \"Tutar\" "
                  "FROM STOK_HAREKET h LEFT JOIN STOK_FIS sf ON sf.ID = h.STOK_FIS_ID LEFT JOIN STOK s ON s.ID = h.STOK_ID")
                  .arg(Kullanici(QStringLiteral("sf.CREATOR_USER_ID")));
        sira = QStringLiteral(" ORDER BY sf.TARIH, h.ID");
        break;
    default:
        // A list kind without a branch stops here, before any SQL is run.
        throw Exception(QStringLiteral("Bu Liste Türü Kasa Raporunda Listelenemez."));
    }
    return {sql + w.Where() + sira, w.Degerler()};
}

TRaporVeriSeti TKasaRaporService::GetKasaRapor(const QDate &b, const QDate &e, const QList<int> &aKullaniciId,
                                               const QList<int> &aOkcDurumu, int aDokumTipi,
                                               bool aVeresiyeNakitTahsilati)
{
    return Oku(GetKasaRaporSorgusu(b, e, aKullaniciId, aOkcDurumu, aDokumTipi, aVeresiyeNakitTahsilati));
}

// Lists the open credits one by one: account movements, retail sales and prescriptions, each in
// its own SELECT with its own conditions. The shared row template gives the three the same
// columns, as UNION ALL requires.
TRaporSorgu TKasaRaporService::GetKasaVeresiyeRaporSorgusu(const QDate &b, const QDate &e)
{
    TSorguKosullari c, f, r;
    c.Ekle(QStringLiteral("c.FIS_TIPI = 1 AND c.OWNER_STOK_FIS_TIPI = 0"));
    c.Donem(QStringLiteral("c.ISLEM_TARIHI"), b, e);
    // A retail sale is open while less than its total was collected: 30 collected of 80 lists 50.
    f.Ekle(QStringLiteral("f.FIS_TIPI = 2 AND f.TAHSILAT_TOPLAM < f.TOPLAM"));
    f.Donem(QStringLiteral("f.TARIH"), b, e);
    // The same test as kReceteAcik, so the prescriptions listed are those the prescription credit
    // total counts.
    r.Ekle(QStringLiteral("r.ECZ_ODENECEK_TUTAR > f.TAHSILAT_TOPLAM + f.ISKONTO_TOPLAM"));
    r.Donem(QStringLiteral("f.TARIH"), b, e);
    // A retail sale without an account is listed with card 0 and no title.
    const QString satir = QStringLiteral(
        "SELECT %1 AS \"Tarih\", coalesce(dbo.GetCariHesapUnvani(%2), '') AS \"Aciklama\", %3 AS \"Tutar\", "
        "coalesce(%2, 0) AS \"CariId\", coalesce(dbo.GetCariGrubu(%2), 0) AS \"CariGrubuId\", "
        "coalesce(%4, '') AS \"Kullanici\", %5 AS SIRA, %6 AS ANAHTAR FROM %7");
    TRaporSorgu s;
    // The order keys stay inside: the list shows only its six fields.
    s.Sql = QStringLiteral("SELECT v.\"Tarih\", v.\"Aciklama\", v.\"Tutar\", v.\"CariId\", v.\"CariGrubuId\", "
                           "v.\"Kullanici\" FROM (")
            + satir.arg("c.ISLEM_TARIHI", "c.CARI_ID", "round(c.TUTAR::numeric, 2)::double precision",
                      Kullanici("c.CREATOR_USER_ID"), "1", "c.ID", "CKBHAREKET c")
            + c.Where() + QStringLiteral(" UNION ALL ")
            + satir.arg("f.TARIH", "f.CARI_ID", "round((f.TOPLAM - f.TAHSILAT_TOPLAM)::numeric, 2)::double precision",
                        Kullanici("f.CREATOR_USER_ID"), "2", "f.ID", "STOK_FIS f")
            + f.Where() + QStringLiteral(" UNION ALL ")
            + satir.arg("f.TARIH", "r.HASTA_CARI_ID",
                        "round((r.ECZ_ODENECEK_TUTAR - f.ISKONTO_TOPLAM - f.TAHSILAT_TOPLAM)::numeric, 2)::double precision",
                        Kullanici("f.CREATOR_USER_ID"), "3", "f.ID", "RECETE r JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID")
            + r.Where() + QStringLiteral(") v ORDER BY v.SIRA, v.\"Tarih\", v.ANAHTAR");
    // The values must follow the order of the three SELECTs in the UNION, since the placeholders
    // are matched by position.
    s.Params = c.Degerler() + f.Degerler() + r.Degerler();
    return s;
}

QList<TKasaVeresiyeRapor> TKasaRaporService::GetKasaVeresiyeRapor(const QDate &b, const QDate &e)
{
    const TRaporSorgu s = GetKasaVeresiyeRaporSorgusu(b, e);
    QSqlQuery q = FManager.GetConnection().Select(s.Sql, s.Params);
    QList<TKasaVeresiyeRapor> l;
    // The fields are read by position, so this order must match the outer SELECT of
    // GetKasaVeresiyeRaporSorgusu. The coalesce calls there make a missing account arrive as 0 and
    // an empty title.
    while (q.next())
        l << TKasaVeresiyeRapor{q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toDouble(),
                                q.value(3).toInt(),      q.value(4).toInt(),    q.value(5).toString()};
    return l;
}
