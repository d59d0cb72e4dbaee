// Time to build the whole schema of the entity model (every table, key and
// index, in one transaction) on an empty database of the private test
// cluster. Goal: well under 10 s. Printed, never asserted.

#include "bench/BenchMain.h"
#include "data/EntityModel.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "tests/harness/TestCluster.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

double g_medianMs = -1;
int g_tables = 0;

void BM_BuildDatabase(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase db = kalmora::test::freshDatabase();
        auto connection = std::make_unique<kalmora::orm::Connection>(db);
        state.ResumeTiming();
        kalmora::orm::DatabaseManager(*connection).BuildDatabase();
        state.PauseTiming();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'")) && q.next())
            g_tables = q.value(0).toInt();
        state.ResumeTiming();
    }
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" && !r.error_occurred)
                g_medianMs = r.GetAdjustedRealTime();
    }
};

} // namespace

static int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegisterEntityModel();
    // The cluster starts on first use, outside the timed part.
    kalmora::test::cluster();

    benchmark::RegisterBenchmark("build_whole_schema", BM_BuildDatabase)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (g_medianMs >= 0)
        std::printf("\nbuilding the whole schema (%d tables): median %.0f ms; goal well under 10 s: %s\n", g_tables,
                    g_medianMs, g_medianMs < 10000 ? "met" : "MISSED");
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
