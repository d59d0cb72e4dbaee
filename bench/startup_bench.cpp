// Start-up of the program block on an up-to-date database with 50,000
// generated products (PharmacyDataGenerator, products and prices only), next
// to the goals:
//   from the program's start to the main window shown: under 2 s,
//   of which the database checks (driver, connection, schema, version): under 500 ms.
// Each run makes the whole program block anew (main data module, wiring,
// checks, login window, main window) in this process; the login window is
// answered as soon as it shows (the initial user). One warm-up run, then the
// median of five. Figures are printed, never asserted.
//
// Runs headless (offscreen) on a private PostgreSQL cluster of the test
// harness: build-*/bench/startup_bench

#include "bench/BenchMain.h"
#include "app/KalmoraProgram.h"
#include "bench/PharmacyDataGenerator.h"
#include "bench/ProgramDatabase.h"
#include "data/AppManager.h"
#include "db/DBConnectionChecks.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "main/GirisIsleri.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"
#include "tests/harness/TestCluster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TRun {
    double totalMs = 0;
    double checksMs = 0;
    double loginMs = 0; // from the login window answered to the main window shown
};

TRun startOnce()
{
    TRun run;
    QElapsedTimer login;
    // Answers the login window as soon as it is up: the initial user, empty password.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // A start-up that asks anything is not the start measured here.
            std::fprintf(stderr, "unexpected dialog \"%s\": %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
            std::exit(1);
        }
        auto *g = qobject_cast<TFGiris *>(modal);
        if (!g || g->property("driven").toBool())
            return;
        g->setProperty("driven", true);
        login.start();
        g->btnGiris->click();
    });
    driver.start(0);
    QElapsedTimer total;
    total.start();
    TKalmoraProgram program;
    TFMain *main = program.Start();
    if (!main || !QTest::qWaitForWindowExposed(main)) {
        std::fprintf(stderr, "the main window did not show\n");
        std::exit(1);
    }
    run.totalMs = total.nsecsElapsed() / 1e6;
    run.checksMs = double(program.DatabaseCheckMs());
    run.loginMs = login.isValid() ? login.nsecsElapsed() / 1e6 : 0;
    return run;
}

} // namespace

static int benchMain(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;

    TKalmoraProgram::PrepareProcess();
    QApplication app(argc, argv);

    // An up-to-date database the way set-up makes it, then the products.
    kalmora::bench::CreateProgramDatabase(dir, QStringLiteral("startup_bench"));
    TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);

    // The login's jobs that would reach hosts outside this machine (the
    // central bank's rates, the maker's file server) stay empty here.
    const THookRegistration kurlar = TGirisIsleri::RegisterArkaPlan(QStringLiteral("DovizKurlari"), {});
    const THookRegistration dosyalar = TGirisIsleri::RegisterArkaPlan(QStringLiteral("AdresListesi"), {});

    startOnce(); // warms the server's caches and the code
    std::vector<double> total, checks, login;
    for (int i = 0; i < 7; ++i) {
        const TRun r = startOnce();
        total.push_back(r.totalMs);
        checks.push_back(r.checksMs);
        login.push_back(r.loginMs);
    }
    std::printf("\nStart-up to the main window on 50,000 products\n");
    kalmora::bench::ReportRuns(QStringLiteral("program start to main window shown"), total, QStringLiteral("< 2000 ms"), 2000);
    kalmora::bench::ReportRuns(QStringLiteral("  of which the database checks"), checks, QStringLiteral("< 500 ms"), 500);
    kalmora::bench::ReportRuns(QStringLiteral("  of which login (password, lock) to window shown"), login, QStringLiteral("-"), 0);
    std::fflush(stdout);
    TDBConnection::FreeInstance();
    TAppManager::FreeInstance();
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
