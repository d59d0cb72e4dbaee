// The main database functions on ten years of a pharmacy (see
// PharmacyDataGenerator): for each, the median time of the function and of a
// hand-written query that gives the same value (or the same rows), and their
// ratio, next to the goals:
//   GetStokBakiye for one product < 1 ms, the product list over all active
//   products < 1.5 s, one account's statement < 100 ms, and no function
//   slower than 3 times its hand-written query.
// Figures are printed, never asserted. The old program's tables stay empty.
//
// Runs on a private PostgreSQL cluster of the test harness; generation takes
// a minute or two.

#include "bench/PharmacyDataGenerator.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using kalmora::test::rows;
using kalmora::test::scalar;

namespace {

QSqlDatabase g_db;

struct Case {
    std::string name;        // function and what it is asked
    QString functionSql;
    QString handSql;
    QVariantList params;
    QVariantList handParams; // empty: the same as params
    bool table = false;      // compare row counts instead of the first row
    double goalMs = 0;       // absolute goal, 0 for none
    int iterations = 20;
};

std::vector<Case> g_cases;
std::vector<QString> g_checks; // per case: the comparison made before timing

// Runs a prepared statement and reads every row, as a list screen would.
int execAll(QSqlQuery &q)
{
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

QSqlQuery prepared(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(g_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error(("cannot prepare: " + sql).toStdString());
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    return q;
}

void BM_Query(benchmark::State &state, const Case *c, bool hand)
{
    QSqlQuery q = hand ? prepared(c->handSql, c->handParams.isEmpty() ? c->params : c->handParams)
                       : prepared(c->functionSql, c->params);
    for (auto _ : state)
        benchmark::DoNotOptimize(execAll(q));
}

// Both queries once before timing: the same first row, or the same number of rows.
QString compare(const Case &c)
{
    const QList<QVariantList> f = rows(g_db, c.functionSql, c.params);
    const QList<QVariantList> h = rows(g_db, c.handSql, c.handParams.isEmpty() ? c.params : c.handParams);
    if (c.table)
        return f.size() == h.size() ? QStringLiteral("same %1 rows").arg(f.size())
                                    : QStringLiteral("ROWS DIFFER %1/%2").arg(f.size()).arg(h.size());
    if (f.isEmpty() || h.isEmpty())
        return QStringLiteral("NO ROW");
    const QVariant a = f.first().value(0);
    const QVariant b = h.first().value(0);
    bool numbers = false;
    bool other = false;
    const double x = a.toDouble(&numbers);
    const double y = b.toDouble(&other);
    const bool same = (numbers && other) ? std::fabs(x - y) < 0.005 : a.toString() == b.toString();
    return same ? QStringLiteral("same value %1").arg(a.toString())
                : QStringLiteral("VALUES DIFFER %1/%2").arg(a.toString(), b.toString());
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians; // ms
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" && !r.error_occurred)
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
};

int intValue(const QString &sql, const QVariantList &params = {})
{
    return scalar(g_db, sql, params).toInt();
}

// Six-integer date range (day, month, year twice).
QVariantList range(const QDate &from, const QDate &to)
{
    return {from.day(), from.month(), from.year(), to.day(), to.month(), to.year()};
}

void addCases()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const QDateTime yearAgo = now.addYears(-1);
    const QDate monthStart = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);

    // Samples: the active product with the median number of movements, the
    // busiest product, the account with most movements, a recent prescription
    // with three lines and serials, a sold serial, a recent retail sale.
    const QList<QVariantList> products = rows(g_db, QStringLiteral(
        "SELECT h.STOK_ID, count(*) FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID AND s.DURUM = 'T' "
        "GROUP BY h.STOK_ID ORDER BY count(*), h.STOK_ID"));
    const int typical = products[products.size() / 2][0].toInt();
    const int busy = products.last()[0].toInt();
    const int account = intValue(QStringLiteral(
        "SELECT CARI_ID FROM CKBHAREKET WHERE CARI_ID IS NOT NULL GROUP BY CARI_ID ORDER BY count(*) DESC LIMIT 1"));
    const int prescription = intValue(QStringLiteral(
        "SELECT r.STOK_FIS_ID FROM RECETE r JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID "
        "WHERE r.ALIS_TARIHI >= localtimestamp - interval '60 days' "
        "AND EXISTS (SELECT 1 FROM SERI_MIAD_HAREKET m WHERE m.STOK_HAREKET_ID = h.ID) "
        "GROUP BY r.STOK_FIS_ID HAVING count(*) >= 2 ORDER BY r.STOK_FIS_ID DESC LIMIT 1"));
    const int serial = intValue(QStringLiteral(
        "SELECT SERI_MIAD_ID FROM SERI_MIAD_HAREKET WHERE HAREKET_TIPI = 2 ORDER BY ID DESC LIMIT 1"));
    const int retail = intValue(QStringLiteral("SELECT max(ID) FROM STOK_FIS WHERE FIS_TIPI = 2"));
    std::printf("samples: typical product %d (%s movements), busiest product %d (%s movements), account %d "
                "(%d movements, %d in the last year), prescription %d, serial %d, retail sale %d\n",
                typical, qPrintable(products[products.size() / 2][1].toString()), busy,
                qPrintable(products.last()[1].toString()), account,
                intValue(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {account}),
                intValue(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ? AND ISLEM_TARIHI >= ?"),
                         {account, yearAgo}),
                prescription, serial, retail);

    const QString bakiyeHand = QStringLiteral(
        "SELECT coalesce(sum(GIREN), 0) - coalesce(sum(CIKAN), 0) FROM STOK_HAREKET WHERE STOK_ID = ? AND GECICI = 'F'");

    // --- stock quantity, price and cost ---------------------------------
    g_cases.push_back({"GetStokBakiye typical", QStringLiteral("SELECT dbo.GetStokBakiye(?)"), bakiyeHand, {typical}, {}, false, 1, 200});
    g_cases.push_back({"GetStokBakiye busiest", QStringLiteral("SELECT dbo.GetStokBakiye(?)"), bakiyeHand, {busy}, {}, false, 0, 20});
    g_cases.push_back({"GetStokToplamGiris year", QStringLiteral("SELECT dbo.GetStokToplamGiris(?, ?, ?, '')"),
                       QStringLiteral("SELECT coalesce(sum(GIREN), 0) FROM STOK_HAREKET WHERE STOK_ID = ? AND GECICI = 'F' "
                                      "AND ISLEM_TARIHI >= date_trunc('day', ?::timestamp) "
                                      "AND ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day'"),
                       {busy, yearAgo, now}, {}, false, 0, 50});
    g_cases.push_back({"GetStokToplamCikisTutar year", QStringLiteral("SELECT dbo.GetStokToplamCikisTutar(?, ?, ?, ',2,3,')"),
                       QStringLiteral("SELECT round(coalesce(sum(FIYAT * MIKTAR), 0)::numeric, 2)::float8 FROM STOK_HAREKET "
                                      "WHERE STOK_ID = ? AND GECICI = 'F' AND CIKAN <> 0 AND FIS_TIPI IN (2, 3) "
                                      "AND ISLEM_TARIHI >= date_trunc('day', ?::timestamp) "
                                      "AND ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day'"),
                       {busy, yearAgo, now}, {}, false, 0, 50});
    g_cases.push_back({"GetStokHareketCount year", QStringLiteral("SELECT dbo.GetStokHareketCount(?, ?, ?)"),
                       QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ? AND GECICI = 'F' "
                                      "AND ISLEM_TARIHI >= date_trunc('day', ?::timestamp) "
                                      "AND ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day'"),
                       {busy, yearAgo, now}, {}, false, 0, 50});
    g_cases.push_back({"GetStokEldekiSeriSayisi", QStringLiteral("SELECT dbo.GetStokEldekiSeriSayisi(?)"),
                       QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = ? AND SON_DURUMU = 1"),
                       {busy}, {}, false, 0, 200});
    g_cases.push_back({"GetStokFiyat", QStringLiteral("SELECT dbo.GetStokFiyat(?, 2, ?)"),
                       QStringLiteral("SELECT round(FIYAT::numeric, 2)::float8 FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                      "AND ISLEM_TARIHI <= ? ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                       {typical, now}, {}, false, 0, 200});
    g_cases.push_back({"GetKurumFiyat", QStringLiteral("SELECT dbo.GetKurumFiyat(?, ?)"),
                       QStringLiteral("SELECT round((f.FIYAT - f.FIYAT * s.KAMU_INDIRIMI / 100)::numeric, 2)::float8 "
                                      "FROM STOK s, LATERAL (SELECT round(p.FIYAT::numeric, 2)::float8 AS FIYAT FROM STOK_FIYAT p "
                                      "WHERE p.STOK_ID = s.ID AND p.FIYAT_TIPI = 1 AND p.ISLEM_TARIHI <= ? "
                                      "ORDER BY p.ISLEM_TARIHI DESC, p.ID DESC LIMIT 1) f WHERE s.ID = ?"),
                       {typical, now}, {now, typical}, false, 0, 200});
    g_cases.push_back({"GetStokSonAlisFiyatinaGoreMaliyet", QStringLiteral("SELECT dbo.GetStokSonAlisFiyatinaGoreMaliyet(?, ?)"),
                       QStringLiteral("SELECT round((FIYAT / (1 + KDV_ORANI / 100))::numeric, 2)::float8 FROM STOK_HAREKET "
                                      "WHERE STOK_ID = ? AND HAREKET_TIPI = 1 AND FIS_TIPI = 1 "
                                      "AND ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day' "
                                      "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                       {busy, now}, {}, false, 0, 100});
    g_cases.push_back({"GetStokOrtalamaMaliyet", QStringLiteral("SELECT dbo.GetStokOrtalamaMaliyet(?, ?)"),
                       QStringLiteral("SELECT round((sum(h.MIKTAR * h.FIYAT) / (1 + s.KDV_ORANI / 100) "
                                      "/ sum(h.MIKTAR + h.MAL_FAZLASI))::numeric, 2)::float8 "
                                      "FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID WHERE h.STOK_ID = ? "
                                      "AND h.HAREKET_TIPI = 1 AND h.FIS_TIPI = 1 "
                                      "AND h.ISLEM_TARIHI < date_trunc('day', ?::timestamp) + interval '1 day' GROUP BY s.KDV_ORANI"),
                       {busy, now}, {}, false, 0, 20});

    // --- product lists ---------------------------------------------------
    QVariantList listeArgs = {QStringLiteral("F"), 0, 1, 0, 0, 0, -1, -1, 0.0, 0.0, QStringLiteral("T"), QStringLiteral("-1")};
    for (int i = 0; i < 12; ++i)
        listeArgs << QString(QLatin1String(""));
    listeArgs << QString(QLatin1String("")) << 0 << 0;
    QStringList marks;
    for (int i = 0; i < listeArgs.size(); ++i)
        marks << QStringLiteral("?");
    g_cases.push_back({"GetStokListesi active products",
                       QStringLiteral("SELECT * FROM dbo.GetStokListesi(%1)").arg(marks.join(QLatin1Char(','))),
                       QStringLiteral(
                           "SELECT s.ID, s.BARKOD_1, s.URUN_ADI, s.KAR_ORANI, coalesce(h.B, 0), coalesce(f.F, 0), s.KAMU_INDIRIMI, "
                           "coalesce(f.F, 0) * (1 - s.KAMU_INDIRIMI / 100), coalesce(h.B, 0) * coalesce(f.F, 0) * (1 - s.KAMU_INDIRIMI / 100), "
                           "coalesce(h.B, 0) * coalesce(f.F, 0), coalesce(sr.N, 0), ug.ADI, g1.ACIKLAMA, g2.ACIKLAMA, g3.ACIKLAMA, "
                           "g4.ACIKLAMA, g5.ACIKLAMA, g6.ACIKLAMA "
                           "FROM STOK s "
                           "LEFT JOIN (SELECT STOK_ID, sum(GIREN) - sum(CIKAN) AS B FROM STOK_HAREKET WHERE GECICI = 'F' GROUP BY STOK_ID) h ON h.STOK_ID = s.ID "
                           "LEFT JOIN (SELECT DISTINCT ON (STOK_ID) STOK_ID, round(FIYAT::numeric, 2)::float8 AS F FROM STOK_FIYAT "
                           "           WHERE FIYAT_TIPI = 2 AND ISLEM_TARIHI <= localtimestamp ORDER BY STOK_ID, ISLEM_TARIHI DESC, ID DESC) f ON f.STOK_ID = s.ID "
                           "LEFT JOIN (SELECT STOK_ID, count(*) AS N FROM SERI_MIAD WHERE SON_DURUMU = 1 GROUP BY STOK_ID) sr ON sr.STOK_ID = s.ID "
                           "LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID LEFT JOIN GRUP g1 ON g1.ID = s.FARMASOTIK_FORM_ID "
                           "LEFT JOIN GRUP g2 ON g2.ID = s.FARMASOTIK_SEKIL_ID LEFT JOIN GRUP g3 ON g3.ID = s.FARMAKOLOJIK_GRUP_ID "
                           "LEFT JOIN GRUP g4 ON g4.ID = s.KULLANIM_SEKLI_ID LEFT JOIN GRUP g5 ON g5.ID = s.FIRMA_ID "
                           "LEFT JOIN GRUP g6 ON g6.ID = s.RAFI_ID "
                           "WHERE s.DURUM = ? ORDER BY s.URUN_ADI, s.ID"),
                       listeArgs, {QStringLiteral("T")}, true, 1500, 1});
    g_cases.push_back({"GetStokSecimListesi 'PARO%'",
                       QStringLiteral("SELECT * FROM dbo.GetStokSecimListesi('PARO', 1, 0, -1, -1, -1, -1, -1, 'T')"),
                       QStringLiteral("SELECT s.ID, s.BARKOD_1, s.URUN_ADI, coalesce(b.B, 0) FROM STOK s "
                                      "LEFT JOIN LATERAL (SELECT sum(FARK) AS B FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID) b ON true "
                                      "WHERE s.DURUM = 'T' AND (upper(s.URUN_ADI) LIKE 'PARO%' OR upper(s.BARKOD_1) LIKE 'PARO%' "
                                      "OR upper(s.BARKOD_2) LIKE 'PARO%' OR upper(s.BARKOD_3) LIKE 'PARO%' OR upper(s.BARKOD_4) LIKE 'PARO%' "
                                      "OR upper(s.BARKOD_5) LIKE 'PARO%' OR upper(s.BARKOD_6) LIKE 'PARO%' OR upper(s.BARKOD_7) LIKE 'PARO%' "
                                      "OR upper(s.BARKOD_8) LIKE 'PARO%' OR upper(s.BARKOD_9) LIKE 'PARO%' OR upper(s.BARKOD_10) LIKE 'PARO%') "
                                      "ORDER BY s.URUN_ADI, s.ID"),
                       {}, {}, true, 0, 3});
    g_cases.push_back({"GetUrunEkstresi busiest product", QStringLiteral("SELECT * FROM dbo.GetUrunEkstresi(?, 0)"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY h.ISLEM_TARIHI DESC, h.ID DESC)::int, h.ID, 0, h.ISLEM_TARIHI, f.NO, "
                           "coalesce(ha.ADI || ' ' || ha.SOYADI, c.HESAP_UNVANI, d.ADI || ' ' || d.SOYADI, k.ADI, ''), "
                           "dbo.GetStokFisTipiName(h.FIS_TIPI), dbo.GetStokHareketTipiName(h.HAREKET_TIPI), '', "
                           "h.MIKTAR, h.FIYAT, h.TUTAR, h.KURUM_FIYAT, coalesce(sr.N, 0) "
                           "FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                           "LEFT JOIN HASTA ha ON ha.CARI_ID = f.CARI_ID LEFT JOIN CARI c ON c.CARI_ID = f.CARI_ID "
                           "LEFT JOIN DOKTOR d ON d.CARI_ID = f.CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = f.CARI_ID "
                           "LEFT JOIN (SELECT m.STOK_HAREKET_ID, count(*) AS N FROM SERI_MIAD_HAREKET m "
                           "           JOIN STOK_HAREKET x ON x.ID = m.STOK_HAREKET_ID WHERE x.STOK_ID = ? GROUP BY 1) sr "
                           "       ON sr.STOK_HAREKET_ID = h.ID "
                           "WHERE h.STOK_ID = ? ORDER BY 1"),
                       {busy}, {busy, busy}, true, 0, 3});

    // --- accounts --------------------------------------------------------
    g_cases.push_back({"GetCariEkstresi busiest account", QStringLiteral("SELECT * FROM dbo.GetCariEkstresi(?, 0, 'C')"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY m.ISLEM_TARIHI DESC, m.ID DESC)::int, m.ID, 0, m.ISLEM_TARIHI, m.ACIKLAMA, "
                           "dbo.GetCariFisTipiName(m.FIS_TIPI), dbo.GetCariHareketTipiName(m.HAREKET_TIPI), "
                           "CASE WHEN m.KAPALI = 'T' THEN 1 ELSE 0 END, m.BANKA_POS_NO, m.VADE_TARIHI, m.BORC, m.ALACAK, m.FARK "
                           "FROM CKBHAREKET m WHERE m.CARI_ID = ? ORDER BY m.ISLEM_TARIHI DESC, m.ID DESC"),
                       {account}, {}, true, 100, 10});
    g_cases.push_back({"GetCariBakiye busiest account", QStringLiteral("SELECT dbo.GetCariBakiye(?)"),
                       QStringLiteral("SELECT round((coalesce(sum(BORC), 0) - coalesce(sum(ALACAK), 0))::numeric, 2)::float8 "
                                      "FROM CKBHAREKET WHERE CARI_ID = ?"),
                       {account}, {}, false, 0, 50});
    g_cases.push_back({"GetCariSonDurumListesi all parties",
                       QStringLiteral("SELECT * FROM dbo.GetCariSonDurumListesi(0, 0, 0, '', '', '', '', 'H', 'H', '', '', 0)"),
                       QStringLiteral(
                           "SELECT cb.ID, COALESCE(h.ADI || ' ' || h.SOYADI, k.ADI, d.ADI || ' ' || d.SOYADI, c.HESAP_UNVANI) AS UNVAN, "
                           "round(coalesce(t.B, 0)::numeric, 2)::float8, round(coalesce(t.A, 0)::numeric, 2)::float8, "
                           "round((coalesce(t.B, 0) - coalesce(t.A, 0))::numeric, 2)::float8 "
                           "FROM CARIBASE cb LEFT JOIN HASTA h ON h.CARI_ID = cb.ID LEFT JOIN CARI c ON c.CARI_ID = cb.ID "
                           "LEFT JOIN DOKTOR d ON d.CARI_ID = cb.ID LEFT JOIN KURUM k ON k.CARI_ID = cb.ID "
                           "LEFT JOIN (SELECT CARI_ID, sum(BORC) AS B, sum(ALACAK) AS A FROM CKBHAREKET GROUP BY CARI_ID) t ON t.CARI_ID = cb.ID "
                           "ORDER BY UNVAN, cb.ID"),
                       {}, {}, true, 0, 3});

    // --- documents, serials and prescriptions ----------------------------
    g_cases.push_back({"GetFaturaOdemeTip retail sale", QStringLiteral("SELECT dbo.GetFaturaOdemeTip(?)"),
                       QStringLiteral("SELECT CASE WHEN bool_or(FIS_TIPI = 3) AND bool_or(FIS_TIPI = 9) THEN 'Nakit + Kredi Kartı' "
                                      "WHEN bool_or(FIS_TIPI = 3) THEN 'Nakit' WHEN bool_or(FIS_TIPI = 9) THEN 'Kredi Kartı' ELSE '' END "
                                      "FROM CKBHAREKET WHERE STOK_FIS_ID = ?"),
                       {retail}, {}, false, 0, 200});
    g_cases.push_back({"GetSeriHareketDurum prescription", QStringLiteral("SELECT dbo.GetSeriHareketDurum(3, ?)"),
                       QStringLiteral("SELECT CASE WHEN count(*) = 0 THEN 'Hayır' "
                                      "WHEN count(*) FILTER (WHERE m.ITSBILDIRIM = 'T') = count(*) THEN 'Evet' "
                                      "WHEN count(*) FILTER (WHERE m.ITSBILDIRIM = 'T') > 0 THEN 'Kısmen' ELSE 'Hayır' END "
                                      "FROM STOK_HAREKET h JOIN SERI_MIAD_HAREKET m ON m.HAREKET_FIS_TIPI = 3 AND m.STOK_HAREKET_ID = h.ID "
                                      "WHERE h.STOK_FIS_ID = ?"),
                       {prescription}, {}, false, 0, 200});
    g_cases.push_back({"GetSeriMiadSonHareketMiktar", QStringLiteral("SELECT dbo.GetSeriMiadSonHareketMiktar(?)"),
                       QStringLiteral("SELECT coalesce((SELECT h.MIKTAR FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID "
                                      "WHERE m.SERI_MIAD_ID = ? ORDER BY h.ISLEM_TARIHI DESC, m.ID DESC LIMIT 1), 0)"),
                       {serial}, {}, false, 0, 20});
    g_cases.push_back({"GetToplamKarTutariFromRecete", QStringLiteral("SELECT dbo.GetToplamKarTutariFromRecete(?)"),
                       QStringLiteral(
                           "SELECT round((sum(round(h.FIYAT_FARKI::numeric, 2)::float8) "
                           "+ sum(h.MIKTAR * CASE WHEN k.CARI_ID IS NULL THEN 0 ELSE round((h.KURUM_FIYAT - h.KURUM_FIYAT "
                           "      * k.ILAC_KURUMA_INDIRIM / 100)::numeric, 2)::float8 END) "
                           "- sum(h.MIKTAR * c.M * (1 + h.KDV_ORANI / 100)))::numeric, 2)::float8 "
                           "FROM STOK_HAREKET h LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                           "LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID "
                           "CROSS JOIN LATERAL (SELECT round((p.FIYAT / (1 + p.KDV_ORANI / 100))::numeric, 2)::float8 AS M "
                           "    FROM STOK_HAREKET p WHERE p.STOK_ID = h.STOK_ID AND p.HAREKET_TIPI = 1 AND p.FIS_TIPI = 1 "
                           "    AND p.ISLEM_TARIHI < date_trunc('day', h.ISLEM_TARIHI) + interval '1 day' "
                           "    ORDER BY p.ISLEM_TARIHI DESC, p.ID DESC LIMIT 1) c "
                           "WHERE h.STOK_FIS_ID = ?"),
                       {prescription}, {}, false, 0, 50});

    // --- prescription and patient lists ----------------------------------
    const QDateTime from(monthStart, QTime(0, 0));
    const QDateTime to(monthEnd.addDays(1), QTime(0, 0));
    g_cases.push_back({"GetReceteKayitDefteri month",
                       QStringLiteral("SELECT * FROM dbo.GetReceteKayitDefteri(?, 1, 999999, ?, ?, 'H')"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY r.DEFTER_NO, r.STOK_FIS_ID, h.ID)::int, r.STOK_FIS_ID, r.DEFTER_NO, r.ISLEM_NO, "
                           "dk.ADI || ' ' || dk.SOYADI, to_char(r.RECETE_TARIHI, 'DD/MM'), s.URUN_ADI, h.STOK_ID, h.MIKTAR, h.ID, "
                           "ha.ADI || ' ' || ha.SOYADI, ha.TC_KIMLIK_NO, h.FIYAT "
                           "FROM RECETE r JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID LEFT JOIN STOK s ON s.ID = h.STOK_ID "
                           "LEFT JOIN DOKTOR dk ON dk.CARI_ID = r.DOKTOR_CARI_ID LEFT JOIN HASTA ha ON ha.CARI_ID = r.HASTA_CARI_ID "
                           "WHERE r.RECETE_TARIHI >= ? AND r.RECETE_TARIHI < ? AND r.DEFTER_NO BETWEEN 1 AND 999999 ORDER BY 1"),
                       {monthStart.year(), monthStart.month(), monthStart.month()}, {from, to}, true, 0, 3});
    g_cases.push_back({"GetKymtReceteListesi collection month",
                       QStringLiteral("SELECT * FROM dbo.GetKymtReceteListesi(?, ?, ?, ?, ?, ?, 6, -1, 'H')"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY r.STOK_FIS_ID, h.ID)::int, r.STOK_FIS_ID, r.ISLEM_NO, "
                           "ha.ADI || ' ' || ha.SOYADI, ha.TC_KIMLIK_NO, h.ID, k.ADI, r.SICIL_NO, "
                           "CASE WHEN row_number() OVER (PARTITION BY r.STOK_FIS_ID ORDER BY h.ID) = 1 "
                           "     THEN r.REC_KATILIM_ELDEN + r.MUAYENE_KATILIM_ELDEN ELSE 0 END "
                           "FROM RECETE r JOIN STOK_HAREKET h ON h.STOK_FIS_ID = r.STOK_FIS_ID "
                           "JOIN HASTA ha ON ha.CARI_ID = r.HASTA_CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = ha.KURUM_CARI_ID "
                           "WHERE r.SGK_RECETESI = 'T' AND r.ALIS_TARIHI >= ? AND r.ALIS_TARIHI < ? ORDER BY 1"),
                       range(monthStart, monthEnd), {from, to}, true, 0, 3});
    g_cases.push_back({"GetHastaIlaclari month",
                       QStringLiteral("SELECT * FROM dbo.GetHastaIlaclari(?, ?, ?, ?, ?, ?, -1, -1, -1, 'H', '', '', '', '')"),
                       QStringLiteral(
                           "SELECT row_number() OVER (ORDER BY f.TARIH, h.ID)::int, h.STOK_ID, 0, s.BARKOD_1, s.URUN_ADI, x.H, ha.ADI, "
                           "ha.SOYADI, ha.TC_KIMLIK_NO, CASE WHEN f.FIS_TIPI = 3 THEN r.KURUM_CARI_ID END, fi.ACIKLAMA, "
                           "trunc(h.MIKTAR)::int, h.FIYAT, trunc(h.MIKTAR) * h.FIYAT, "
                           "CASE WHEN f.FIS_TIPI = 3 THEN 'Reçeteli Satışlar' ELSE 'Perakende Satışlar' END, f.TARIH "
                           "FROM STOK_FIS f JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID JOIN STOK s ON s.ID = h.STOK_ID "
                           "LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID "
                           "CROSS JOIN LATERAL (SELECT CASE WHEN f.FIS_TIPI = 3 THEN coalesce(f.CARI_ID, r.HASTA_CARI_ID) "
                           "                   ELSE f.CARI_ID END AS H) x "
                           "JOIN HASTA ha ON ha.CARI_ID = x.H LEFT JOIN GRUP fi ON fi.ID = s.FIRMA_ID "
                           "WHERE f.FIS_TIPI IN (2, 3) AND f.TARIH >= ? AND f.TARIH < ? ORDER BY 1"),
                       range(monthStart, monthEnd), {from, to}, true, 0, 3});
    const QDate weekEnd = today.addDays(7);
    g_cases.push_back({"GetBitimSuresiDolacakListesi week",
                       QStringLiteral("SELECT * FROM dbo.GetBitimSuresiDolacakListesi(?, ?, ?, ?, ?, ?, 0, 0, -1, -1, -1, -1, "
                                      "'H', '', '', '0', -1, '', '', '')"),
                       QStringLiteral(
                           "WITH a AS ("
                           "  SELECT h.ID, h.STOK_ID, h.MIKTAR, h.FIS_TIPI, h.ILAC_BITIM_TARIHI, r.ALIS_TARIHI, r.ERECETE_NO, r.ISLEM_NO, "
                           "         r.STOK_FIS_ID AS RECETE_ID, r.RECETE_TARIHI, "
                           "         CASE WHEN h.FIS_TIPI = 3 THEN r.HASTA_CARI_ID WHEN h.FIS_TIPI IN (2, 9) THEN f.CARI_ID END AS HASTA "
                           "  FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                           "  LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                           "  WHERE h.ILAC_BITIM_TARIHI >= ? AND h.ILAC_BITIM_TARIHI < ? "
                           "    AND (r.STOK_FIS_ID IS NULL OR r.RAPORLU IS NULL OR h.RAPORLU_ILAC = 'T')) "
                           "SELECT row_number() OVER (ORDER BY s.URUN_ADI, a.ILAC_BITIM_TARIHI::date, a.ID)::int, a.STOK_ID, a.HASTA, 0, "
                           "s.BARKOD_1, s.URUN_ADI, a.ILAC_BITIM_TARIHI::date, "
                           "coalesce(nullif(ha.TELEFON_2, ''), ha.TELEFON_1), coalesce(nullif(ha.GSM, ''), ha.GSM_2), "
                           "coalesce(ha.ADI || ' ' || ha.SOYADI, c.HESAP_UNVANI, d.ADI || ' ' || d.SOYADI, k.ADI), ha.TC_KIMLIK_NO, "
                           "trunc(a.MIKTAR)::int, CASE a.FIS_TIPI WHEN 3 THEN 'Raporlu Reçete' WHEN 2 THEN 'Hasta Kartı Girişi' ELSE 'Bilinmiyor' END, "
                           "CASE WHEN g.N > 1 THEN 1 ELSE 0 END, a.ERECETE_NO, a.ISLEM_NO, a.RECETE_ID, a.RECETE_TARIHI "
                           "FROM a JOIN STOK s ON s.ID = a.STOK_ID JOIN CARIBASE cb ON cb.ID = a.HASTA AND cb.DURUM = 'T' "
                           "LEFT JOIN HASTA ha ON ha.CARI_ID = a.HASTA LEFT JOIN CARI c ON c.CARI_ID = a.HASTA "
                           "LEFT JOIN DOKTOR d ON d.CARI_ID = a.HASTA LEFT JOIN KURUM k ON k.CARI_ID = a.HASTA "
                           "CROSS JOIN LATERAL (SELECT count(*) AS N FROM STOK_HAREKET x JOIN RECETE rx ON rx.STOK_FIS_ID = x.STOK_FIS_ID "
                           "    WHERE x.STOK_ID = a.STOK_ID AND rx.HASTA_CARI_ID = a.HASTA "
                           "      AND rx.ALIS_TARIHI >= date_trunc('day', a.ALIS_TARIHI) "
                           "      AND rx.ALIS_TARIHI < date_trunc('day', localtimestamp) + interval '1 day') g "
                           "ORDER BY 1"),
                       range(today, weekEnd), {QDateTime(today, QTime(0, 0)), QDateTime(weekEnd.addDays(1), QTime(0, 0))},
                       true, 0, 1});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        QElapsedTimer timer;
        timer.start();
        g_db = kalmora::test::objectsDatabase();
        std::printf("schema and objects script: %.1f s\n", timer.nsecsElapsed() / 1e9);
        timer.restart();
        kalmora::bench::GeneratePharmacyData(g_db, {}, [](const QString &step, double seconds) {
            std::printf("  generated %-20s %6.1f s\n", qPrintable(step), seconds);
            std::fflush(stdout);
        });
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);
        for (const char *t : {"STOK", "STOK_FIYAT", "STOK_FIS", "STOK_HAREKET", "RECETE", "HASTA", "SERI_MIAD",
                              "SERI_MIAD_HAREKET", "CKBHAREKET"})
            std::printf("  %-18s %9d rows\n", t, intValue(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))));
        std::printf("  temporary movements %d, owed-drug movements %d, serials on hand %d\n",
                    intValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE GECICI = 'T'")),
                    intValue(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 9")),
                    intValue(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SON_DURUMU = 1")));
        addCases();
        for (const Case &c : g_cases)
            g_checks.push_back(compare(c));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    for (const Case &c : g_cases) {
        for (const bool hand : {false, true}) {
            const std::string name = (hand ? "hand/" : "func/") + c.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_Query, &c, hand)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(c.iterations)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-40s %11s %11s %7s  %-24s %s\n", "function (median of 5)", "function ms", "hand ms", "ratio", "goal", "check");
    for (size_t i = 0; i < g_cases.size(); ++i) {
        const Case &c = g_cases[i];
        const auto f = reporter.medians.find("func/" + c.name);
        const auto h = reporter.medians.find("hand/" + c.name);
        if (f == reporter.medians.end() || h == reporter.medians.end())
            continue;
        const double ratio = f->second / h->second;
        QString goal = QStringLiteral("ratio <= 3: %1").arg(ratio <= 3 ? QStringLiteral("met") : QStringLiteral("MISSED"));
        if (c.goalMs > 0)
            goal = QStringLiteral("< %1 ms: %2; ").arg(c.goalMs).arg(f->second < c.goalMs ? QStringLiteral("met") : QStringLiteral("MISSED"))
                + goal;
        std::printf("%-40s %11.3f %11.3f %7.2f  %-24s %s\n", c.name.c_str(), f->second, h->second, ratio,
                    qPrintable(goal), qPrintable(g_checks[i]));
    }
    return 0;
}
