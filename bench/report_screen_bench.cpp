// The report screen base on a large result, next to the goals:
//   a grid of 200,000 rows: loaded (columns built, rows in the model, the
//   view laid out) < 2 s; its footer sums < 200 ms (over every row, and
//   over the rows a filter left); a filter typed into the filter row < 1 s;
//   Excel export ("Excel Aktar") of 100,000 rows × 15 columns < 10 s.
// The rows come from the screen's own worker query over generate_series
// (its time is printed apart, it is not part of the goals). Each step runs
// five times on a shown screen (offscreen); the median is printed. Figures
// are printed, never asserted.
//
// Then the report windows on the generated pharmacy
// (report_screen_bench_ekranlar.cpp), unless --no-windows; --scale f sizes
// the pharmacy.
//
// Runs on a private PostgreSQL cluster of the test harness:
// build-*/bench/report_screen_bench [--scale f] [--no-windows]

#include "bench/PharmacyDataGenerator.h"
#include "common/Interaction.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "db/connection/DBConnection.h"
#include "report/forms/FRepoRaporFiltre.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// 200,000 rows of a stock list: 8 columns, 3 of them summed.
const char *const kListe = R"SQL(
SELECT g AS "StokId", 'Ürün ' || lpad(g::text, 6, '0') AS "UrunAdi", '869' || lpad(g::text, 10, '0') AS "Barkod",
       (g % 50)::double precision AS "Miktar", (g % 1000 * 1.25)::double precision AS "Tutar",
       (g % 977 * 0.5)::double precision AS "Maliyet", (g % 13 + 0.99)::double precision AS "Fiyat",
       TIMESTAMP '2026-01-01' + (g % 365) * interval '1 day' AS "Tarih"
FROM generate_series(1, ?) g
)SQL";

// 100,000 rows × 15 columns for the export.
const char *const kGenis = R"SQL(
SELECT 'Ürün ' || lpad(g::text, 6, '0') AS "UrunAdi", '869' || lpad(g::text, 10, '0') AS "Barkod",
       'Firma ' || (g % 300) AS "Firma", 'Grup ' || (g % 40) AS "UrunGrubu", 'Raf ' || (g % 90) AS "Raf",
       (g % 50)::double precision AS "Miktar", (g % 1000 * 1.25)::double precision AS "Tutar",
       (g % 977 * 0.5)::double precision AS "Maliyet", (g % 13 + 0.99)::double precision AS "Fiyat",
       (g % 17 * 2.5)::double precision AS "IskontoTutar", (g % 8)::double precision AS "Kdv8",
       (g % 100 * 0.75)::double precision AS "KdvToplam", g % 7 AS "Adet",
       TIMESTAMP '2026-01-01' + (g % 365) * interval '1 day' AS "Tarih",
       TIMESTAMP '2027-01-01' + (g % 700) * interval '1 day' AS "MiadTarihi"
FROM generate_series(1, ?) g
)SQL";

class TBenchEkrani : public TFRepoRaporFiltre {
public:
    using TFRepoRaporFiltre::TFRepoRaporFiltre;
};

// Every file question answered with one file, everything else unattended.
class TDosyaCevabi : public TUnattendedInteraction {
public:
    QString Dosya;
    bool ChooseSaveFile(const QString &, const QString &, const QString &, const QString &, QString &aFile) override
    {
        aFile = Dosya;
        return true;
    }
};

double ms(const QElapsedTimer &aTimer)
{
    return double(aTimer.nsecsElapsed()) / 1e6;
}

} // namespace

namespace kalmora::bench {
int RaporEkranlari(const QDate &aBugun);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool pencereler = true;
    for (int i = 1; i < argc; ++i)
        pencereler = pencereler && qstrcmp(argv[i], "--no-windows") != 0;
    QString name;
    QSqlDatabase db;
    QDate sonGun;
    if (pencereler) {
        // The windows' figures need the generated pharmacy; the base's
        // figures run on the same database (their rows are generated).
        RegisterEntityModel();
        db = kalmora::test::objectsDatabase(99, &name);
        QElapsedTimer uretim;
        uretim.start();
        kalmora::bench::GeneratePharmacyData(
            db, kalmora::bench::PharmacyVolume().scaled(kalmora::bench::OptionValue(argc, argv, "--scale", 1.0)),
            kalmora::bench::PrintedProgress());
        QSqlQuery son(db);
        son.exec(QStringLiteral("SELECT max(ISLEM_TARIHI) FROM STOK_HAREKET"));
        sonGun = son.next() ? son.value(0).toDate() : QDate::currentDate();
        std::printf("generation: %.1f s\n", uretim.nsecsElapsed() / 1e9);
    } else {
        db = kalmora::test::freshDatabase(QString(), &name);
        kalmora::test::buildModelSchema(db);
    }
    TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
    TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
    auto answers = std::make_unique<TDosyaCevabi>();
    answers->Dosya = dir.filePath(QStringLiteral("rapor.xlsx"));
    TDosyaCevabi *cevap = answers.get();
    Tools::TInteractionScope scope(std::move(answers));

    // The program's singletons go before the application and the connection's driver.
    const auto freeSingletons = qScopeGuard([] {
        TAppManager::FreeInstance();
        TDBConnection::FreeInstance();
    });
    TBenchEkrani screen;
    screen.resize(1280, 900);
    screen.show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    const TRaporVeriSeti liste = screen.SorguCalistir(QString::fromUtf8(kListe), {200000});
    const double queryMs = ms(t);
    t.restart();
    const TRaporVeriSeti genis = screen.SorguCalistir(QString::fromUtf8(kGenis), {100000});
    const double wideQueryMs = ms(t);

    kalmora::ui::TGridModel *model = screen.dsMain;
    kalmora::ui::TNorvik_cxGrid *grid = screen.MasterGrid;
    std::vector<double> loadMs, sumMs, filterMs, filteredSumMs, clearMs, excelMs;
    int shown = 0;
    qint64 bytes = 0;
    for (int i = 0; i < 5; ++i) {
        screen.SetDataSourceList(liste);
        t.restart();
        screen.LoadDataSourceListToGrid(true);
        QApplication::processEvents();
        grid->viewport()->repaint();
        loadMs.push_back(ms(t));

        // What the footer paints: every footer column's figure.
        t.restart();
        QStringList figures;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->Column(c).Summary != kalmora::ui::TSummaryKind::skNone)
                figures << grid->FooterText(c);
        sumMs.push_back(ms(t));

        t.restart();
        grid->SetColumnFilter(model->FindColumn(QStringLiteral("UrunAdi")), QStringLiteral("77"));
        QApplication::processEvents();
        grid->viewport()->repaint();
        filterMs.push_back(ms(t));
        shown = grid->VisibleRowCount();
        t.restart();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->Column(c).Summary != kalmora::ui::TSummaryKind::skNone)
                figures << grid->FooterText(c);
        filteredSumMs.push_back(ms(t));
        t.restart();
        grid->ClearFilters();
        QApplication::processEvents();
        clearMs.push_back(ms(t));

        screen.SetDataSourceList(genis);
        screen.LoadDataSourceListToGrid(true);
        QApplication::processEvents();
        QFile::remove(cevap->Dosya);
        t.restart();
        screen.ExcelAktar();
        excelMs.push_back(ms(t));
        bytes = QFileInfo(cevap->Dosya).size();
    }

    using kalmora::bench::MedianOf;
    std::printf("\nReport screen base (median of 5)\n");
    std::printf("  %-52s %9s %9s\n", "", "measured", "goal");
    std::printf("  %-52s %6.0f ms %9s\n", "query of 200,000 rows in the worker (not a goal)", queryMs, "-");
    std::printf("  %-52s %6.0f ms %6d ms\n", "grid of 200,000 rows: load", MedianOf(loadMs), 2000);
    std::printf("  %-52s %6.1f ms %6d ms\n", "grid of 200,000 rows: footer sums (3 sums, 1 count)", MedianOf(sumMs), 200);
    std::printf("  %-52s %6.0f ms %6d ms\n",
                qPrintable(QStringLiteral("grid of 200,000 rows: filter \"77\" (%1 rows left)").arg(shown)), MedianOf(filterMs), 1000);
    std::printf("  %-52s %6.1f ms %6d ms\n", "  footer sums of the rows the filter left", MedianOf(filteredSumMs), 200);
    std::printf("  %-52s %6.0f ms %9s\n", "  filter cleared", MedianOf(clearMs), "-");
    std::printf("  %-52s %6.0f ms %9s\n", "query of 100,000 rows × 15 columns (not a goal)", wideQueryMs, "-");
    std::printf("  %-52s %6.0f ms %6d ms\n",
                qPrintable(QStringLiteral("Excel export, 100,000 rows × 15 columns (%1 MB)").arg(double(bytes) / 1e6, 0, 'f', 1)),
                MedianOf(excelMs), 10000);
    std::fflush(stdout);
    if (!pencereler)
        return 0;
    screen.close();
    try {
        return kalmora::bench::RaporEkranlari(sonGun);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "report windows: %s\n", e.what());
        return 1;
    }
}
