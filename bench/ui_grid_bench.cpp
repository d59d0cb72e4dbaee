// The product list in a grid, on 50,000 generated products (see
// PharmacyDataGenerator, products and prices only), next to the goals:
//   grid mode: the first rows shown within 150 ms of opening, under 100 MB
//   of extra memory; a full load of every row (multi-selection) within 1.5 s.
// Both ways open the same statement over the same data, interleaved, five
// times each; the median is printed. Figures are printed, never asserted.
// Most of the grid mode's time is the server's: the products have no index
// on their name, so the first page waits for all 50,000 names sorted in
// Turkish order (the current prices are looked up for the shown rows only).
//
// Runs headless (offscreen) on a private PostgreSQL cluster of the test
// harness: build-*/bench/ui_grid_bench

#include "bench/BenchMain.h"
#include "bench/PharmacyDataGenerator.h"
#include "platform/orm/Connection.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>
#include <vector>

using namespace kalmora::ui;

namespace {

// The product list of the selection screens: every product with its group
// and its current sale price.
const char *const kProductList = R"SQL(
SELECT s.ID, s.BARKOD_1, s.URUN_ADI, g.ADI AS URUN_GRUBU, s.KDV_ORANI, s.DURUM,
       (SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2
        ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) AS FIYAT
FROM STOK s
LEFT JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID
ORDER BY s.URUN_ADI, s.ID
)SQL";

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct TRun {
    double ms = 0;
    double openMs = 0; // of which the model's opening (the server's part)
    double extraMb = 0;
    int rows = 0;
};

// Opens the grid over the product list and waits until its rows are painted.
TRun openGrid(kalmora::orm::Connection &aConnection, bool aFullLoad)
{
    malloc_trim(0);
    const double before = residentMb();
    QElapsedTimer timer;
    timer.start();
    TRun run;
    {
        TGridModel model;
        model.SetGridMode(!aFullLoad);
        TNorvik_cxGrid grid;
        grid.resize(1024, 700);
        model.Open(std::make_unique<TSqlCursorRowSource>(aConnection, QString::fromUtf8(kProductList)));
        run.openMs = timer.nsecsElapsed() / 1e6;
        grid.SetDataSource(&model);
        TDevExpressGridProperties::Prepare(&grid, false, false, false, false, false, false, false, aFullLoad);
        grid.show();
        QCoreApplication::processEvents();
        grid.viewport()->repaint();
        run.ms = timer.nsecsElapsed() / 1e6;
        run.extraMb = residentMb() - before;
        run.rows = model.rowCount();
    }
    QCoreApplication::processEvents();
    return run;
}

} // namespace

static int benchMain(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSqlDatabase db = kalmora::test::freshDatabase();
    kalmora::test::buildModelSchema(db);
    kalmora::bench::PharmacyVolume volume;
    volume.productsOnly = true;
    std::printf("Generating %d products …\n", volume.products);
    kalmora::bench::GeneratePharmacyData(db, volume, kalmora::bench::PrintedProgress());
    kalmora::orm::Connection connection(db);

    openGrid(connection, false); // warms the server's caches and the code
    std::vector<double> gridMs, gridOpenMs, gridMb, fullMs, fullOpenMs, fullMb;
    int gridRows = 0, fullRows = 0;
    for (int i = 0; i < 5; ++i) {
        const TRun g = openGrid(connection, false);
        const TRun f = openGrid(connection, true);
        gridMs.push_back(g.ms);
        gridOpenMs.push_back(g.openMs);
        fullOpenMs.push_back(f.openMs);
        gridMb.push_back(g.extraMb);
        fullMs.push_back(f.ms);
        fullMb.push_back(f.extraMb);
        gridRows = g.rows;
        fullRows = f.rows;
    }
    std::printf("\nProduct list grid over %d products (median of 5)\n", volume.products);
    std::printf("  %-44s %9s %9s\n", "", "measured", "goal");
    std::printf("  %-44s %6.0f ms %6d ms\n", qPrintable(QStringLiteral("grid mode: first rows shown (%1 rows read)").arg(gridRows)),
                kalmora::bench::MedianOf(gridMs), 150);
    std::printf("  %-44s %6.0f ms\n", "  of which the model's opening", kalmora::bench::MedianOf(gridOpenMs));
    std::printf("  %-44s %6.1f MB %6d MB\n", "grid mode: extra memory", kalmora::bench::MedianOf(gridMb), 100);
    std::printf("  %-44s %6.0f ms %6d ms\n", qPrintable(QStringLiteral("full load, multi-selection (%1 rows)").arg(fullRows)),
                kalmora::bench::MedianOf(fullMs), 1500);
    std::printf("  %-44s %6.0f ms\n", "  of which the model's opening", kalmora::bench::MedianOf(fullOpenMs));
    std::printf("  %-44s %6.1f MB %9s\n", "full load: extra memory", kalmora::bench::MedianOf(fullMb), "-");
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
