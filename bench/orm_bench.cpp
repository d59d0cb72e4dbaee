// The ORM against plain prepared QSqlQuery statements doing the same work,
// on the same PostgreSQL (a private cluster of the test harness):
//   - inserting 10,000 entities in one transaction,
//   - loading 10,000 rows through a criteria into entities,
//   - 100,000 identity-map look-ups by id.
// Prints the figures and the ORM / plain ratios.

#include "bench/BenchMain.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/ObjectManager.h"
#include "tests/harness/TestCluster.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace kalmora::orm;

namespace {

// Shared by the insert, load and look-up runs. The registered names and the printed labels spell
// 10,000 out as text, so a new number has to be changed there as well.
constexpr int kRows = 10000;
constexpr int kLookups = 100000;

class TBenchUrun : public Entity {
public:
    int FId = 0;
    int FRowVersion = 0;
    QString FKod;
    QString FAdi;
    double FFiyat = 0;
    int FMiktar = 0;
    QDateTime FTarih;
    bool FAktif = false;
    // The criteria names a property without the leading F (Prop("Miktar") for FMiktar), and the
    // plain statements write the columns by hand in capitals. A field renamed or added here has to
    // be carried into those statements and into PlainUrun, or the two sides no longer do the same
    // work.
    static void Map(ClassMap<TBenchUrun> &m)
    {
        ORM_ID(m, FId);
        ORM_VERSION(m, FRowVersion);
        ORM_FIELD(m, FKod);
        ORM_FIELD(m, FAdi);
        ORM_FIELD(m, FFiyat);
        ORM_FIELD(m, FMiktar);
        ORM_FIELD(m, FTarih);
        ORM_FIELD(m, FAktif);
    }
};

// What plain code fills from a row.
struct PlainUrun {
    int id = 0;
    int rowVersion = 0;
    QString kod, adi;
    double fiyat = 0;
    int miktar = 0;
    QDateTime tarih;
    bool aktif = false;
};

// Both sides go through one database connection: the plain code uses g_db directly and g_conn
// wraps it. benchMain sets g_db first, then g_conn, before a benchmark runs.
QSqlDatabase g_db;
std::unique_ptr<Connection> g_conn;
const QDateTime kWhen(QDate(2024, 3, 1), QTime(10, 30));

void clearTable() { g_conn->Execute(QStringLiteral("TRUNCATE BENCH_URUN RESTART IDENTITY")); }

// Fills with plain statements, so the loads of both sides read the same rows. MIKTAR runs from 0
// to 9,999, which lets the load condition MIKTAR >= 0 match the whole table.
void fillTable()
{
    clearTable();
    // The transaction is begun on g_conn but also covers q, which works on the same connection.
    // Without it PostgreSQL would commit after each of the 10,000 inserts.
    auto tx = g_conn->BeginTransaction();
    QSqlQuery q(g_db);
    q.prepare(QStringLiteral("INSERT INTO BENCH_URUN (ROW_VERSION, KOD, ADI, FIYAT, MIKTAR, TARIH, AKTIF) VALUES (1, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        q.bindValue(0, QStringLiteral("K%1").arg(i));
        q.bindValue(1, QStringLiteral("Ürün adı %1").arg(i));
        q.bindValue(2, i * 1.25);
        q.bindValue(3, i);
        q.bindValue(4, kWhen.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.bindValue(5, (i % 2) ? QStringLiteral("T") : QStringLiteral("F"));
        q.exec();
    }
    tx->Commit();
}

void BM_Insert_Plain(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearTable();
        state.ResumeTiming();
        g_db.transaction();
        QSqlQuery q(g_db);
        q.prepare(QStringLiteral("INSERT INTO BENCH_URUN (ROW_VERSION, KOD, ADI, FIYAT, MIKTAR, TARIH, AKTIF) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ID"));
        for (int i = 0; i < kRows; ++i) {
            PlainUrun u;
            u.rowVersion = 1;
            u.kod = QStringLiteral("K%1").arg(i);
            u.adi = QStringLiteral("Ürün adı %1").arg(i);
            u.fiyat = i * 1.25;
            u.miktar = i;
            u.tarih = kWhen;
            u.aktif = i % 2;
            q.bindValue(0, u.rowVersion);
            q.bindValue(1, u.kod);
            q.bindValue(2, u.adi);
            q.bindValue(3, u.fiyat);
            q.bindValue(4, u.miktar);
            q.bindValue(5, u.tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
            q.bindValue(6, u.aktif ? QStringLiteral("T") : QStringLiteral("F"));
            q.exec();
            // RETURNING ID gives one result row per insert, and the query has to be moved onto it
            // before value(0) can be read.
            q.next();
            u.id = q.value(0).toInt();
            benchmark::DoNotOptimize(u.id);
        }
        g_db.commit();
    }
}

void BM_Insert_Orm(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearTable();
        // A new manager for each iteration, so that it holds no entities from the one before.
        auto om = std::make_unique<ObjectManager>(*g_conn);
        state.ResumeTiming();
        auto tx = g_conn->BeginTransaction();
        for (int i = 0; i < kRows; ++i) {
            auto u = std::make_unique<TBenchUrun>();
            u->FKod = QStringLiteral("K%1").arg(i);
            u->FAdi = QStringLiteral("Ürün adı %1").arg(i);
            u->FFiyat = i * 1.25;
            u->FMiktar = i;
            u->FTarih = kWhen;
            u->FAktif = i % 2;
            om->Save(std::move(u));
        }
        tx->Commit();
        state.PauseTiming();
        // Taking down the manager and what it holds happens with the timer stopped, as
        // BM_Load_Plain does for its rows.
        om.reset();
        state.ResumeTiming();
    }
}

void BM_Load_Plain(benchmark::State &state)
{
    fillTable();
    for (auto _ : state) {
        std::vector<std::unique_ptr<PlainUrun>> rows;
        rows.reserve(kRows);
        QSqlQuery q(g_db);
        q.prepare(QStringLiteral("SELECT ID, ROW_VERSION, KOD, ADI, FIYAT, MIKTAR, TARIH, AKTIF FROM BENCH_URUN WHERE MIKTAR >= ?"));
        q.bindValue(0, 0);
        q.exec();
        while (q.next()) {
            auto u = std::make_unique<PlainUrun>();
            u->id = q.value(0).toInt();
            u->rowVersion = q.value(1).toInt();
            u->kod = q.value(2).toString();
            u->adi = q.value(3).toString();
            u->fiyat = q.value(4).toDouble();
            u->miktar = q.value(5).toInt();
            u->tarih = q.value(6).toDateTime();
            u->aktif = q.value(7).toString() == QLatin1String("T");
            rows.push_back(std::move(u));
        }
        // An error set by SkipWithError makes RatioReporter drop the run, so no ratio is printed
        // from a load that returned the wrong number of rows.
        if (rows.size() != size_t(kRows))
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
}

void BM_Load_Orm(benchmark::State &state)
{
    fillTable();
    for (auto _ : state) {
        auto om = std::make_unique<ObjectManager>(*g_conn);
        const QList<TBenchUrun *> list = om->Find<TBenchUrun>().Where(Prop("Miktar") >= 0).List();
        if (list.size() != kRows)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        om.reset();
        state.ResumeTiming();
    }
}

// Plain counterpart of the identity map: a hash of id -> object.
void BM_Lookup_PlainHash(benchmark::State &state)
{
    QHash<int, PlainUrun *> map;
    std::vector<std::unique_ptr<PlainUrun>> owned;
    for (int i = 1; i <= kRows; ++i) {
        owned.push_back(std::make_unique<PlainUrun>());
        map.insert(i, owned.back().get());
    }
    for (auto _ : state) {
        // Ids repeat after 10,000: i = 0 gives 1, i = 9,999 gives 10,000 and i = 10,000 gives 1
        // again.
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(map.value(1 + i % kRows));
    }
}

void BM_Lookup_Orm(benchmark::State &state)
{
    fillTable();
    ObjectManager om(*g_conn);
    // Loads the entities into the manager before the timed loop, so that FindAttached is asked for
    // ids already held.
    const QList<TBenchUrun *> list = om.Find<TBenchUrun>().List();
    const int first = list.first()->FId;
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(om.FindAttached<TBenchUrun>(first + i % kRows));
    }
}

// Keeps the measured times to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times; // ms per iteration
    // Prints the usual table through the base class, then keeps the plain iteration runs that
    // ended without an error; aggregates such as a mean are left out. The full benchmark name is
    // the key, and the time is in the unit given at registration, here milliseconds.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

} // namespace

static int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_db = kalmora::test::freshDatabase();
    g_conn = std::make_unique<Connection>(g_db);
    // BENCH_URUN is built from the registered mapping, so registering comes before BuildDatabase,
    // and both before the first plain statement on that table.
    Model::Register<TBenchUrun>();
    DatabaseManager(*g_conn).BuildDatabase();

    // A fixed iteration count and UseRealTime become part of the reported name: insert_10000/plain
    // turns into insert_10000/plain/iterations:5/real_time. The ratio calls below look up exactly
    // that text, so a changed count must be changed there too.
    benchmark::RegisterBenchmark("insert_10000/plain", BM_Insert_Plain)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
    benchmark::RegisterBenchmark("insert_10000/orm", BM_Insert_Orm)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
    benchmark::RegisterBenchmark("load_10000/plain", BM_Load_Plain)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
    benchmark::RegisterBenchmark("load_10000/orm", BM_Load_Orm)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
    benchmark::RegisterBenchmark("lookup_100000/plain_hash", BM_Lookup_PlainHash)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("lookup_100000/orm", BM_Lookup_Orm)->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Prints nothing if one of the two names has no time, as after a name filter or a failed run.
    // 300 ms against 200 ms would print ratio 1.50.
    auto ratio = [&](const char *what, const std::string &orm, const std::string &plain) {
        if (!reporter.times.count(orm) || !reporter.times.count(plain))
            return;
        std::printf("%-28s ORM %9.2f ms, plain %9.2f ms, ratio %.2f\n", what, reporter.times[orm], reporter.times[plain], reporter.times[orm] / reporter.times[plain]);
    };
    std::printf("\n");
    ratio("insert 10,000 (1 tx)", "insert_10000/orm/iterations:5/real_time", "insert_10000/plain/iterations:5/real_time");
    ratio("load 10,000 (criteria)", "load_10000/orm/iterations:10/real_time", "load_10000/plain/iterations:10/real_time");
    // Milliseconds per iteration times 1e6 gives nanoseconds, divided by the 100,000 look-ups: 5
    // ms becomes 50.0 ns each.
    if (reporter.times.count("lookup_100000/orm/real_time"))
        std::printf("%-28s %.1f ns per look-up (plain QHash %.1f ns)\n", "identity map by id", reporter.times["lookup_100000/orm/real_time"] * 1e6 / kLookups,
                    reporter.times["lookup_100000/plain_hash/real_time"] * 1e6 / kLookups);
    g_conn.reset();
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
