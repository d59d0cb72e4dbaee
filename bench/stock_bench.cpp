// The stock core's services on the generated pharmacy (PharmacyDataGenerator:
// 50,000 products, 2,000,000 movements, serials of three years): each figure
// next to its goal and beside a hand-written single query of the same answer,
// the two run interleaved (the median of the calls, the service's slowest
// call beside it), their whole results compared. Figures are
// printed, never asserted.
//
//   stock_bench [--scale f] [--twice]   (f < 1 generates a smaller pharmacy;
//   --twice: then all again on a pharmacy of 2f, each figure's growth beside
//   "<= 2.2x" and its ratio to the hand query at 2f beside "<= 2x")
//
// The generator writes with the triggers off, so the quantity summary is
// rebuilt first with the tool (its time is printed too).

#include "bench/PharmacyDataGenerator.h"
#include "common/ToolsDates.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokBakiyeOzeti.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Shared by query() and the measurements. measureAt puts a fresh database here, so query() must
// not be called before that.
QSqlDatabase g_db;

double ms(QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Parameters are bound by position, one for each question mark.
QSqlQuery query(const QString &sql, const QVariantList &params = {})
{
    return kalmora::test::run(g_db, sql, params);
}

// One printed figure. Service and hand are both in the given unit, so their quotient is a plain
// ratio. A negative hand shows as "-", and met stays true for a figure without a goal.
struct Row {
    QString name;
    QString unit;
    double service = 0;
    double hand = -1; // -1: no hand-written counterpart
    QString goal;
    bool met = true;
    QString check;
};
// The figures of the scale measured last, in the order reported. printGrowth pairs two such lists
// by position, so the order of the reports must not depend on the scale.
std::vector<Row> g_rows;
// The service side's slowest call of the last interleaved run, shown beside
// its median by the next report; -1 when that figure was not interleaved.
double g_slowest = -1;

void report(Row r)
{
    // Taking the value also sets it back to -1, so a later figure that was not interleaved shows
    // "-" and not its predecessor's slowest call. This relies on each interleaved run being
    // reported before the next begins.
    const double slowest = std::exchange(g_slowest, -1);
    // The qPrintable pointers belong to temporaries that live until the end of this statement;
    // kept in variables before the call they would dangle. The ratio is left out for a hand time
    // of 0 as well, which would divide by zero.
    std::printf("  %-52s %10.3f %10s %10s %7s  %-16s %-6s %s\n", qPrintable(r.name + QStringLiteral(" [") + r.unit + QLatin1Char(']')),
                r.service, slowest < 0 ? "-" : qPrintable(QString::number(slowest, 'f', 3)),
                r.hand < 0 ? "-" : qPrintable(QString::number(r.hand, 'f', 3)),
                r.hand <= 0 ? "-" : qPrintable(QString::number(r.service / r.hand, 'f', 2)), qPrintable(r.goal),
                r.met ? "met" : "MISSED", qPrintable(r.check));
    std::fflush(stdout);
    // Moved only after printing, since r is empty from here on.
    g_rows.push_back(std::move(r));
}

// Runs a and b alternately n times; medians in ms (a's slowest to g_slowest).
std::pair<double, double> interleaved(int n, const std::function<void(int)> &a, const std::function<void(int)> &b)
{
    std::vector<double> ta, tb;
    // Taking turns lets a change in the machine's load or the server's caches fall on both sides.
    // Both get the same i, so they must do the same work for it.
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        a(i);
        ta.push_back(ms(t));
        t.restart();
        b(i);
        tb.push_back(ms(t));
    }
    // The maximum of an empty range must not be read, hence the test for no calls.
    g_slowest = ta.empty() ? -1 : *std::max_element(ta.begin(), ta.end());
    return {kalmora::bench::MedianOf(ta), kalmora::bench::MedianOf(tb)};
}

// Every figure at one scale on a fresh pharmacy; throws when a statement fails.
void measureAt(double scale)
{
    // Otherwise the second scale's figures would follow the first's, and printGrowth would pair
    // the wrong rows.
    g_rows.clear();
    const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
    QElapsedTimer timer;
    timer.start();
    g_db = kalmora::test::objectsDatabase();
    kalmora::bench::GeneratePharmacyData(g_db, v, kalmora::bench::PrintedProgress());
    std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);

    // What the generator leaves out: barcodes in later slots, equivalence
    // groups of ten with pack counts and public discounts.
    query(QStringLiteral("UPDATE STOK SET BARKOD_7 = '868' || lpad(ID::text, 10, '0') WHERE ID % 10 = 3"));
    // Integer division gives the number of groups: 50,000 products make 5,000, so products 7,
    // 5007, 10007 and so on to 45007 share code M7 and group number 8. Fewer than ten products
    // would make the divisor 0 and the statement fail. Pack counts run from 10 to 29, and each
    // third product has the discount.
    query(QStringLiteral("UPDATE STOK SET MUADIL_KODU = 'M' || (ID % (SELECT count(*) / 10 FROM STOK)), "
                         "MUADIL_GRUP_NO = 1 + ID % (SELECT count(*) / 10 FROM STOK), ICADEDI = 10 + ID % 20, "
                         "KAMU_INDIRIMI = CASE WHEN ID % 3 = 0 THEN 10 ELSE 0 END"));
    // The update above rewrote all rows of STOK; this clears the dead versions and renews the
    // planner's statistics before anything is timed. PostgreSQL refuses VACUUM inside a
    // transaction, so none may be open here.
    query(QStringLiteral("VACUUM ANALYZE STOK"));

    kalmora::orm::Connection connection(g_db);
    timer.restart();
    // Has to come before the services are measured and before the final check, as both rest on the
    // summary. The time is kept and reported as the last figure.
    const int summed = TStokBakiyeOzeti::YenidenOlustur(connection);
    const double rebuildMs = ms(timer);
    // The summary has just been filled, so without this the planner would estimate from outdated
    // statistics or none.
    query(QStringLiteral("ANALYZE STOK_BAKIYE"));
    for (const char *t : {"STOK", "STOK_FIYAT", "STOK_HAREKET", "SERI_MIAD", "SERI_MIAD_HAREKET"})
        std::printf("  %-18s %9d rows\n", t,
                    kalmora::test::scalar(g_db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt());
    std::printf("  summary rebuilt for %d products in %.0f ms\n\n", summed, rebuildMs);

    // One manager and service for all the figures except the price in force, which makes its own
    // in each round.
    kalmora::orm::ObjectManager manager(connection);
    TStokService s(manager);
    const int urunSayisi = kalmora::test::scalar(g_db, QStringLiteral("SELECT count(*) FROM STOK")).toInt();
    // The fixed seed draws the same products again for the same number of products, so two runs
    // can be compared.
    QRandomGenerator rnd(17);
    std::vector<int> ids;
    // bounded(n) gives 0 to n - 1, so ids are 1 to n; this takes the product ids to run without
    // gaps. A product may be drawn twice.
    for (int i = 0; i < 1000; ++i)
        ids.push_back(1 + int(rnd.bounded(urunSayisi)));
    // One moment for both sides of the price comparisons, so a run past midnight does not make
    // them look at different days.
    const QDateTime bugun = QDateTime::currentDateTime();

    std::printf("  %-52s %10s %10s %10s %7s  %-16s %-6s %s\n", "figure", "service", "slowest", "hand", "ratio", "goal", "", "check");

    // --- quantity on hand ------------------------------------------------
    {
        // Sized in advance because the two functions write by index. The results are kept and
        // compared after the clock has stopped.
        std::vector<double> a(ids.size()), b(ids.size());
        auto [ts, th] = interleaved(int(ids.size()), [&](int i) { a[i] = s.GetBakiye(ids[i]); },
                                    [&](int i) {
                                        // Temporary movements are left out. The coalesce turns the
                                        // null sum of a product without movements into 0.
                                        QSqlQuery q = query(QStringLiteral(
                                            "SELECT coalesce(sum(GIREN), 0) - coalesce(sum(CIKAN), 0) FROM STOK_HAREKET "
                                            "WHERE STOK_ID = ? AND GECICI = 'F'"), {ids[i]});
                                        q.next();
                                        b[i] = q.value(0).toDouble();
                                    });
        int diff = 0;
        for (size_t i = 0; i < ids.size(); ++i)
            diff += std::fabs(a[i] - b[i]) > 1e-6;
        // Met judges the time alone; differing results show only in the text of the last column.
        // The other comparisons below work the same way.
        report({QStringLiteral("quantity on hand, one product"), QStringLiteral("ms/call"), ts, th,
                QStringLiteral("< 1 ms"), ts < 1, QStringLiteral("%1 of 1000 differ").arg(diff)});
    }
    // --- price in force ----------------------------------------------------
    // Seven rounds of the 1,000 products, each round on a new object
    // manager (no product held yet): the service, the hand-written query
    // and the primary-key floor (the same price row read by its id
    // through the same connection), each as ms per call.
    {
        // One sample per round: the mean of its calls in ms, for the service, the hand-written
        // query and the key look-up.
        std::vector<double> servis, el, taban;
        int diff = 0, komut = 0;
        for (int tur = 0; tur < 7; ++tur) {
            kalmora::orm::ObjectManager m(connection);
            TStokService rs(m);
            double ts = 0, th = 0, tk = 0;
            int n = 0;
            // Counts what passes through connection. The hand-written query runs on g_db directly
            // and is not counted, but the key look-up is, as the printed text says. The hook
            // refers to n, a local of this round, so it must be removed before the round ends.
            const int hook = connection.AddStatementHook([&](const QString &, const QVariantList &) { ++n; });
            for (size_t i = 0; i < ids.size(); ++i) {
                QElapsedTimer t;
                t.start();
                // No price in force gives null and counts as 0, the same as an empty result of the
                // hand-written query.
                TStokFiyat *f = rs.StokFiyatService().FiyatGetir(ids[i], sfytSatis, bugun);
                const double a = f ? f->Fiyat() : 0;
                ts += ms(t);
                t.restart();
                // The latest price up to that day, the higher id deciding on equal times: of id 5
                // and id 9 at the same moment, 9 is taken, and a later-dated id 10 is ignored. The
                // whole row is fetched, as in the key look-up, with the price put first for
                // value(0).
                QSqlQuery q = query(QStringLiteral("SELECT FIYAT, * FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                                   "AND ISLEM_TARIHI::date <= ?::date ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                                    {ids[i], bugun});
                const double b = q.next() ? q.value(0).toDouble() : 0;
                th += ms(t);
                // Compared in the first round only, so the count is out of 1,000 and not 7,000.
                if (tur == 0)
                    diff += std::fabs(a - b) > 1e-9;
                // The key look-up needs the id of the price just found, so it is skipped where
                // there is none.
                if (f) {
                    t.restart();
                    QSqlQuery k = connection.Select(QStringLiteral("SELECT * FROM STOK_FIYAT WHERE ID = $1"), {f->Id()});
                    k.next();
                    tk += ms(t);
                }
            }
            connection.RemoveStatementHook(hook);
            komut = n;
            servis.push_back(ts / double(ids.size()));
            el.push_back(th / double(ids.size()));
            taban.push_back(tk / double(ids.size()));
        }
        const double floor = kalmora::bench::MedianOf(taban);
        const double med = kalmora::bench::MedianOf(servis);
        const double slowest = *std::max_element(servis.begin(), servis.end());
        // The goal moves with the machine: a floor of 0.050 ms allows the service 0.150 ms. These
        // rounds do not go through interleaved(), so the column for the slowest call shows "-" and
        // the slowest round is given in the text.
        report({QStringLiteral("price in force, one product (median of 7 rounds)"), QStringLiteral("ms/call"), med,
                kalmora::bench::MedianOf(el), QStringLiteral("<= 3x key floor"), med <= 3 * floor,
                QStringLiteral("slowest round %1 ms; key floor %2 ms, %3x; %4 statements per 1000 calls "
                               "(with the floor's 1000); %5 of 1000 differ")
                    .arg(slowest, 0, 'f', 3)
                    .arg(floor, 0, 'f', 3)
                    .arg(floor > 0 ? med / floor : 0, 0, 'f', 2)
                    .arg(komut)
                    .arg(diff)});
    }
    // --- look-up by barcode (first and seventh slot, plain and data-matrix) -
    {
        std::vector<QString> scans;
        std::vector<int> want(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            // Only ids ending in 3 were given a seventh barcode, so each drawn id moves to that
            // one in its ten: 47 and 40 both become 43.
            const int id = ids[i] - ids[i] % 10 + 3 <= urunSayisi ? ids[i] - ids[i] % 10 + 3 : ids[i];
            want[i] = id;
            const QString b7 = QStringLiteral("868") + QString::number(id).rightJustified(10, QLatin1Char('0'));
            const QString b1 = QStringLiteral("869") + QString::number(id).rightJustified(10, QLatin1Char('0'));
            // Three kinds of scan in turn: the plain seventh barcode, the same inside a
            // data-matrix, and the first barcode. For product 43 the data-matrix holds 01 with
            // 08680000000043, then 21 with the serial. A serial has no fixed length, so the 0x1D
            // separator must end it before 17 with the expiry and 10 with the lot.
            scans.push_back(i % 3 == 0   ? b7
                            : i % 3 == 1 ? QStringLiteral("]d2010") + b7 + QStringLiteral("21SERI") + QChar(0x1D)
                                    + QStringLiteral("1727123110LOT")
                                         : b1);
        }
        std::vector<int> a(ids.size()), b(ids.size());
        auto [ts, th] = interleaved(
            int(ids.size()),
            [&](int i) {
                // A product not found becomes 0, which no drawn id can be.
                TStok *p = s.GetByBarkodWithFirst(scans[i]);
                a[i] = p ? p->Id() : 0;
            },
            [&](int i) {
                // The scan is taken apart by the service's own reader, inside the timed part. An
                // error in that reader would mislead both sides alike, which is why the results
                // are also compared with want.
                const QString code = TStokService::BarkodOku(scans[i]);
                // OFFSET 0 keeps PostgreSQL from merging the inner query into the min(); merged,
                // it might walk the primary key in order and test row after row instead of
                // searching by barcode. Where several products carry the barcode, the smallest id
                // wins.
                QSqlQuery q = query(QStringLiteral(
                                        "SELECT * FROM STOK WHERE ID = (SELECT min(ID) FROM (SELECT ID FROM STOK WHERE "
                                        "ARRAY[BARKOD_1, BARKOD_2, BARKOD_3, BARKOD_4, BARKOD_5, BARKOD_6, BARKOD_7, "
                                        "BARKOD_8, BARKOD_9, BARKOD_10]::text[] @> ARRAY[?::text] OFFSET 0) b)"),
                                    {code});
                b[i] = q.next() ? q.value(0).toInt() : 0;
            });
        int diff = 0;
        for (size_t i = 0; i < ids.size(); ++i)
            diff += a[i] != b[i] || a[i] != want[i];
        report({QStringLiteral("look-up of the product by any of ten barcodes / scan"), QStringLiteral("ms/call"), ts, th,
                QStringLiteral("< 1 ms"), ts < 1, QStringLiteral("%1 of 1000 differ").arg(diff)});
    }
    // --- product browse with balances over all products ----------------
    {
        QList<kalmora::orm::ResultRow> a;
        std::vector<std::pair<int, double>> b;
        // Each turn replaces a and refills b, so the rows compared are those of the last turn.
        auto [ts, th] = interleaved(
            5, [&](int) { a = s.GetBrowseListAsCursor(estNone, nullptr, nullptr, rtHepsi, nullptr, nullptr, QString()); },
            [&](int) {
                // Without this the five turns would pile up in b and the sizes would differ.
                b.clear();
                // The outer join keeps products without movements, with balance 0. The order by
                // name and id matters, because the rows are compared position by position.
                QSqlQuery q = query(QStringLiteral(
                    "SELECT s.ID, coalesce(h.BAKIYE, 0) FROM STOK s LEFT JOIN (SELECT STOK_ID, sum(GIREN) - sum(CIKAN) AS BAKIYE "
                    "FROM STOK_HAREKET WHERE GECICI = 'F' GROUP BY STOK_ID) h ON h.STOK_ID = s.ID ORDER BY s.URUN_ADI, s.ID"));
                while (q.next())
                    b.emplace_back(q.value(0).toInt(), q.value(1).toDouble());
            });
        int diff = a.size() == qsizetype(b.size()) ? 0 : 1;
        // Stops at the first difference, so diff is a yes or no and not a count; unequal sizes
        // skip the loop, which keeps the index into b in range. The id and the balance are read by
        // position, 0 and 3, so a change in the browse's columns must be followed here.
        for (qsizetype i = 0; !diff && i < a.size(); ++i)
            diff += a[i].Value(0).toInt() != b[i].first || std::fabs(a[i].Value(3).toDouble() - b[i].second) > 1e-6;
        report({QStringLiteral("product browse with balances (%1 rows)").arg(a.size()), QStringLiteral("ms"), ts, th,
                QStringLiteral("< 300 ms"), ts < 300, diff ? QStringLiteral("DIFFERENT") : QStringLiteral("same rows")});
    }
    // --- price browse list --------------------------------------------------
    {
        QList<kalmora::orm::ResultRow> a;
        std::vector<std::tuple<int, double, double>> b;
        auto [ts, th] = interleaved(
            5, [&](int) { a = s.GetFiyatBrowseList(bugun, nullptr, nullptr, dtipAktif, mevtHepsi); },
            [&](int) {
                b.clear();
                // Price type 2 and DURUM = 'T' stand opposite sfytSatis and dtipAktif in the
                // service's call; change them as pairs. A product without a price or without
                // movements stays in the list with 0.
                QSqlQuery q = query(QStringLiteral(
                    "SELECT s.ID, coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
                    "AND f.ISLEM_TARIHI::date <= ?::date ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0), "
                    "coalesce(h.BAKIYE, 0) FROM STOK s LEFT JOIN (SELECT STOK_ID, sum(GIREN) - sum(CIKAN) AS BAKIYE "
                    "FROM STOK_HAREKET WHERE GECICI = 'F' GROUP BY STOK_ID) h ON h.STOK_ID = s.ID "
                    "WHERE s.DURUM = 'T' ORDER BY s.ID"),
                    {bugun});
                while (q.next())
                    b.emplace_back(q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble());
            });
        std::vector<std::tuple<int, double, double>> sa;
        for (const auto &r : a)
            sa.emplace_back(r.Value(QStringLiteral("ID")).toInt(), r.Value(QStringLiteral("FIYAT")).toDouble(),
                            r.Value(QStringLiteral("BAKIYE")).toDouble());
        // The hand-written list comes by id, so the service's rows are put in the same order
        // first. Tuples compare by their first member, the id.
        std::sort(sa.begin(), sa.end());
        int diff = sa.size() == b.size() ? 0 : 1;
        for (size_t i = 0; !diff && i < sa.size(); ++i)
            diff += std::get<0>(sa[i]) != std::get<0>(b[i]) || std::fabs(std::get<1>(sa[i]) - std::get<1>(b[i])) > 1e-9
                || std::fabs(std::get<2>(sa[i]) - std::get<2>(b[i])) > 1e-6;
        report({QStringLiteral("GetFiyatBrowseList, active products (%1 rows)").arg(a.size()), QStringLiteral("ms"), ts, th,
                QStringLiteral("< 1000 ms"), ts < 1000, diff ? QStringLiteral("DIFFERENT") : QStringLiteral("same rows")});
    }
    // --- equivalents of a product ----------------------------------------
    {
        // Each i runs once and appends to its own empty list, so nothing needs clearing between
        // turns.
        std::vector<std::vector<std::tuple<int, double, double>>> a(200), b(200);
        auto [ts, th] = interleaved(
            200,
            [&](int i) {
                // Filled by the call and not looked at; only the lines are compared.
                TStokService::TMuadilOzeti o;
                for (const auto &r : s.GetStokMuadilList(ids[i], nullptr, mevtHepsi, 0, o))
                    a[i].emplace_back(r->StokId, r->SatisFiyat, r->Bakiye);
            },
            [&](int i) {
                // The earliest expiry is fetched but not compared. The rows come by id, and the
                // service's list is expected in that order, since the comparison goes by position.
                QSqlQuery q = query(QStringLiteral(
                    "SELECT s.ID, coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
                    "AND f.ISLEM_TARIHI::date <= ?::date ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0), "
                    "(SELECT coalesce(sum(GIREN) - sum(CIKAN), 0) FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID AND h.GECICI = 'F'), "
                    "(SELECT min(m.MIAD_TARIHI) FROM SERI_MIAD m WHERE m.STOK_ID = s.ID AND m.SON_DURUMU = 1) "
                    "FROM STOK s WHERE s.MUADIL_KODU = (SELECT MUADIL_KODU FROM STOK WHERE ID = ?) ORDER BY s.ID"),
                    {bugun, ids[i]});
                while (q.next())
                    b[i].emplace_back(q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble());
            });
        int diff = 0;
        for (int i = 0; i < 200; ++i) {
            bool same = a[i].size() == b[i].size();
            // The size test comes first: with lists of unequal length the loop does not start, so
            // b is not read past its end.
            for (size_t j = 0; same && j < a[i].size(); ++j)
                same = std::get<0>(a[i][j]) == std::get<0>(b[i][j])
                    && std::fabs(std::get<1>(a[i][j]) - std::get<1>(b[i][j])) < 1e-9
                    && std::fabs(std::get<2>(a[i][j]) - std::get<2>(b[i][j])) < 1e-6;
            diff += !same;
        }
        report({QStringLiteral("equivalents of a product (groups of ten)"), QStringLiteral("ms/call"), ts, th,
                QStringLiteral("< 5 ms"), ts < 5, QStringLiteral("%1 of 200 differ").arg(diff)});
    }
    // --- cheapest equivalent of each line of a 10-line prescription -----
    {
        std::vector<std::vector<double>> a(100, std::vector<double>(10)), b(100, std::vector<double>(10));
        // The lines' products are loaded with the prescription before it is priced.
        std::vector<TStok *> urunler;
        // Kept in the order of ids, so the same index gives the service its product and the
        // hand-written query its id.
        for (int id : ids)
            urunler.push_back(s.GetStokById(id));
        auto [ts, th] = interleaved(
            100,
            [&](int i) {
                // Prescription 7 takes the products at 70 to 79; the hundred prescriptions
                // together use each of the 1,000 once.
                for (int j = 0; j < 10; ++j)
                    a[i][j] = s.EnUcuzEsdegerGetir(urunler[(i * 10 + j) % ids.size()], bugun, 2.5);
            },
            [&](int i) {
                QStringList lines;
                for (int j = 0; j < 10; ++j)
                    lines << QString::number(ids[(i * 10 + j) % ids.size()]);
                // One statement answers all ten lines. The ids travel as an array literal such as
                // {12,7,30}, and WITH ORDINALITY numbers them from 1, so two lines with the same
                // product stay apart and n - 1 is the line's index.
                QSqlQuery q = query(QStringLiteral(
                    "SELECT l.n, s.ICADEDI, s.KAMU_INDIRIMI, coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID "
                    "AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI::date <= ?::date ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0) "
                    "FROM unnest(?::integer[]) WITH ORDINALITY l(id, n) JOIN STOK p ON p.ID = l.id "
                    "JOIN STOK s ON s.MUADIL_KODU = p.MUADIL_KODU"),
                    {bugun, QLatin1Char('{') + lines.join(QLatin1Char(',')) + QLatin1Char('}')});
                // The large number means "nothing found yet" and is turned into 0 below, the form
                // in which the results are compared.
                std::vector<double> best(10, 999999999);
                while (q.next()) {
                    // A bare product with just the pack count and discount set, so the amount
                    // comes from the service's own formula and the comparison tests the choice of
                    // the cheapest, not the arithmetic.
                    TStok hesap;
                    hesap.SetIcadedi(q.value(1).toDouble());
                    hesap.SetKamuIndirimi(q.value(2).toDouble());
                    const double e = TStokService::StokEsdegerHesapla(&hesap, q.value(3).toDouble(), 2.5);
                    const int n = q.value(0).toInt() - 1;
                    // An amount of 0 is passed over; otherwise an equivalent without a price would
                    // win as the cheapest.
                    if (e > 0 && e < best[n])
                        best[n] = e;
                }
                for (int j = 0; j < 10; ++j)
                    b[i][j] = best[j] == 999999999 ? 0 : best[j];
            });
        int diff = 0;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 10; ++j)
                diff += std::fabs(a[i][j] - b[i][j]) > 1e-9;
        report({QStringLiteral("cheapest equivalent of 10 prescription lines"), QStringLiteral("ms/10 lines"), ts, th,
                QStringLiteral("< 20 ms"), ts < 20, QStringLiteral("%1 of 1000 differ").arg(diff)});
    }
    // --- set-based bulk update of every product ---------------------------
    // Every row's writing costs what the table's triggers and indexes make
    // it cost: the goal is the hand-written UPDATE of the same change (the
    // flag, the row version, the modifier and the moment), each flipping
    // every product's flag in turn on the same rows, seven times each.
    {
        auto [ts, th] = interleaved(
            7, [&](int i) { s.SetAllStokIEGM(i % 2 == 0); },
            [&](int i) {
                query(QStringLiteral("UPDATE STOK SET IEGM = ?, ROW_VERSION = ROW_VERSION + 1, LAST_MODIFIER_USER_ID = ?, "
                                     "LAST_MODIFICATION_TIME = localtimestamp"),
                      {i % 2 == 0 ? QStringLiteral("F") : QStringLiteral("T"), StokSorgu::AktifKullaniciId()});
            });
        // The seventh turn has i = 6, so the hand-written UPDATE left the flags at 'F'. Without
        // this untimed call the count below would find none, whatever the service had done.
        s.SetAllStokIEGM(true);
        const int n = kalmora::test::scalar(g_db, QStringLiteral("SELECT count(*) FROM STOK WHERE IEGM = 'T'")).toInt();
        // The limit comes from the time just measured: 200 ms by hand allows the service 260 ms.
        report({QStringLiteral("bulk update of all %1 products").arg(urunSayisi), QStringLiteral("ms"), ts, th,
                QStringLiteral("<= 1.3x the hand-written UPDATE (%1 ms)").arg(1.3 * th, 0, 'f', 0), ts <= 1.3 * th,
                n == urunSayisi ? QStringLiteral("all changed") : QStringLiteral("%1 changed").arg(n)});
    }
    // --- monthly min/max -------------------------------------------------------
    {
        // Minima 0 to 11 and maxima 10 to 21, month by month. The hand-written UPDATE has the same
        // values as literals, so change both together.
        std::array<double, 12> mn{}, mx{};
        for (int m = 0; m < 12; ++m) {
            mn[m] = m;
            mx[m] = 10 + m;
        }
        int na = 0, nb = 0;
        // The empty date puts no day on the update here; the call further down passes one. The two
        // sides are compared by the number of rows changed, not by the values written.
        auto [ts, th] = interleaved(
            3, [&](int) { na = s.UpdateMinMaxDeger(nullptr, nullptr, QDateTime(), mn, mx); },
            [&](int) {
                QSqlQuery q = query(QStringLiteral(
                    "UPDATE STOK SET MINIMUM_01 = 0, MINIMUM_02 = 1, MINIMUM_03 = 2, MINIMUM_04 = 3, MINIMUM_05 = 4, "
                    "MINIMUM_06 = 5, MINIMUM_07 = 6, MINIMUM_08 = 7, MINIMUM_09 = 8, MINIMUM_10 = 9, MINIMUM_11 = 10, "
                    "MINIMUM_12 = 11, MAXIMUM_01 = 10, MAXIMUM_02 = 11, MAXIMUM_03 = 12, MAXIMUM_04 = 13, MAXIMUM_05 = 14, "
                    "MAXIMUM_06 = 15, MAXIMUM_07 = 16, MAXIMUM_08 = 17, MAXIMUM_09 = 18, MAXIMUM_10 = 19, MAXIMUM_11 = 20, "
                    "MAXIMUM_12 = 21"));
                nb = q.numRowsAffected();
            });
        report({QStringLiteral("monthly min/max of all products"), QStringLiteral("ms"), ts, th, QStringLiteral("< 10000 ms"),
                ts < 10000, na == nb ? QStringLiteral("%1 products each").arg(na) : QStringLiteral("DIFFERENT")});
        // Run once and without a hand-written counterpart, so its row shows "-" for the slowest
        // call, the hand time and the ratio. The number of products moved on that day is part of
        // the figure's name.
        const QDateTime gun = QDateTime::currentDateTime().addDays(-30);
        QElapsedTimer t;
        t.start();
        const int moved = s.UpdateMinMaxDeger(nullptr, nullptr, gun, mn, mx);
        const double withDate = ms(t);
        report({QStringLiteral("min/max of the products moved on one day (%1)").arg(moved), QStringLiteral("ms"), withDate, -1,
                QStringLiteral("< 10000 ms"), withDate < 10000, QString()});
    }
    // Measured at the start, before any service ran. It has no limit to miss, so met is set
    // outright.
    report({QStringLiteral("summary rebuild from all movements"), QStringLiteral("ms"), rebuildMs, -1, QStringLiteral("(tool)"),
            true, QStringLiteral("%1 products").arg(summed)});
    // Taken after the updates above, so it also shows whether they left the summary in step with
    // the movements. The answer is printed and does not change the exit code.
    const bool ozetDogru = TStokBakiyeOzeti::Farklar(connection).isEmpty();
    std::printf("\nsummary agrees with the movements after the run: %s\n", ozetDogru ? "yes" : "NO");
}

// Each figure at 1x and 2x the data: its growth (goal <= 2.2x) and its ratio
// to the hand-written query at 2x (goal <= 2x) where it has one.
void printGrowth(double scale, const std::vector<Row> &once, const std::vector<Row> &twice)
{
    std::printf("\nGrowth from scale %.2f to %.2f (service's median)\n", scale, 2 * scale);
    std::printf("  %-52s %10s %10s %7s %-14s %7s %s\n", "figure", "1x", "2x", "growth", "goal", "ratio", "goal");
    // Rows are paired by position and not by name, since some names contain row counts that differ
    // between the scales. The shorter list ends the loop.
    for (size_t i = 0; i < once.size() && i < twice.size(); ++i) {
        const Row &a = once[i];
        const Row &b = twice[i];
        // 100 ms growing to 210 ms gives 2.10 and meets the goal, 230 ms gives 2.30 and misses it.
        // A first time of 0 gives 0 instead of a division by zero.
        const double growth = a.service > 0 ? b.service / a.service : 0;
        // Taken from the larger scale only; a figure without a hand time gets "-" and an empty
        // goal.
        const QString ratio = b.hand > 0 ? QString::number(b.service / b.hand, 'f', 2) : QStringLiteral("-");
        const QString ratioGoal = b.hand > 0 ? (b.service / b.hand <= 2 ? QStringLiteral("<= 2x: met") : QStringLiteral("<= 2x: MISSED"))
                                             : QString();
        std::printf("  %-52s %10.3f %10.3f %7.2f %-14s %7s %s\n", qPrintable(b.name + QStringLiteral(" [") + b.unit + QLatin1Char(']')),
                    a.service, b.service, growth, growth <= 2.2 ? "<= 2.2x: met" : "<= 2.2x: MISSED", qPrintable(ratio),
                    qPrintable(ratioGoal));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's process: local times without a look at the zone file each time.
    Tools::SaatDiliminiSabitle();
    QCoreApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    const bool twice = app.arguments().contains(QStringLiteral("--twice"));
    try {
        measureAt(scale);
        if (twice) {
            // A copy, because the next call of measureAt empties g_rows.
            const std::vector<Row> once = g_rows;
            std::printf("\nThe same at scale %.2f\n", 2 * scale);
            measureAt(2 * scale);
            printGrowth(scale, once, g_rows);
        }
    } catch (const std::exception &e) {
        // Reached when a statement or the generation fails; figures printed before that remain.
        // Missed goals do not come here, so they leave the exit code at 0.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
