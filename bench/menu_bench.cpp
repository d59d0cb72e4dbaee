// From a main-menu command to its window on screen with its data, in the
// running program (the real program block, main window and menu) on 50,000
// generated products (PharmacyDataGenerator, products and prices only), next
// to the goal: 300 ms for a list or a card.
//   "Ürün Tanımları": the menu item until the product list shows its rows;
//   product card: Enter on the list's first row until the card shows the product;
//   "Kullanıcı Tanımları": the menu item until the user list shows its rows;
//   "Eczane Tanımları": the menu item until the pharmacy card is shown.
// Each window is closed with Esc between runs. One warm-up run, then the
// median of seven. Figures are printed, never asserted.
//
// Runs headless (offscreen) on a private PostgreSQL cluster of the test
// harness: build-*/bench/menu_bench; on an X server, the windows drawn:
// QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" build-*/bench/menu_bench

#include "bench/BenchMain.h"
#include "app/KalmoraProgram.h"
#include "bench/PharmacyDataGenerator.h"
#include "bench/ProgramBaslat.h"
#include "bench/ProgramDatabase.h"
#include "data/AppManager.h"
#include "db/DBConnectionChecks.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "main/GirisIsleri.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"
#include "tests/harness/TestCluster.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

int kRuns = 7; // --runs n
constexpr int kGoalMs = 300;

// Spins the event loop until aReady holds (at most ten seconds); the elapsed milliseconds.
double waitUntil(const QElapsedTimer &aClock, const std::function<bool()> &aReady)
{
    QElapsedTimer limit;
    limit.start();
    while (!aReady()) {
        if (limit.elapsed() > 10000) {
            std::fprintf(stderr, "the window did not show in time\n");
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return aClock.nsecsElapsed() / 1e6;
}

TFRepoSecim *openList(TFMain &aMain)
{
    QMdiSubWindow *sub = aMain.MdiArea()->activeSubWindow();
    return sub ? qobject_cast<TFRepoSecim *>(sub->widget()) : nullptr;
}

bool listShowsRows(TFMain &aMain)
{
    TFRepoSecim *list = openList(aMain);
    return list && list->isVisible() && list->BrowseGridModel() && list->BrowseGridModel()->rowCount() > 0;
}

// The menu item until aReady; the window is closed afterwards.
double menuToWindow(TFMain &aMain, const QString &aItem, const std::function<bool()> &aReady)
{
    QElapsedTimer clock;
    clock.start();
    aMain.MenuItem(aItem)->trigger();
    const double ms = waitUntil(clock, aReady);
    aMain.MdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    return ms;
}

// A modal window of the given class: shown with aReady, measured, closed with Esc.
struct TModalMeasure : QObject {
    QElapsedTimer Clock;
    const char *ClassName = nullptr;
    std::function<bool(QWidget *)> Ready;
    double Ms = -1;
    QTimer Poll;
    TModalMeasure()
    {
        connect(&Poll, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            TFRepoForm *form = modal->findChild<TFRepoForm *>();
            if (!form || !form->inherits(ClassName)) {
                if (auto *dialog = qobject_cast<QDialog *>(modal)) // anything else: out of the way
                    dialog->reject();
                return;
            }
            if (Ms < 0 && (!form->isVisible() || !Ready(form)))
                return;
            if (Ms < 0)
                Ms = Clock.nsecsElapsed() / 1e6;
            form->SetModalResult(FormResultCode::Cancel);
        });
        Poll.start(0);
    }
};

void report(const char *aName, const std::vector<double> &aTimes)
{
    kalmora::bench::ReportRuns(QString::fromUtf8(aName), aTimes, QStringLiteral("<= %1 ms").arg(kGoalMs), kGoalMs + 1e-9);
}

} // namespace

static int benchMain(int argc, char **argv)
{
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        kRuns = n;
    // Headless unless a display is given (QT_QPA_PLATFORM=xcb under xvfb-run: the windows really drawn).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    TKalmoraProgram::PrepareProcess();
    QApplication app(argc, argv);

    kalmora::bench::CreateProgramDatabase(dir, QStringLiteral("menu_bench"));
    TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    kalmora::bench::TProgramSurucusu surucu;
    TKalmoraProgram program;
    TFMain *main = surucu.Baslat(program);
    if (!main)
        return 1;
    QTest::qWait(200); // the jobs at login

    std::vector<double> stokList, stokCard, users, eczane;
    for (int run = 0; run <= kRuns; ++run) {
        const double list = menuToWindow(*main, QStringLiteral("miUrunTanimlari"), [main] { return listShowsRows(*main); });
        // The card from the list, as the pharmacist opens it: Enter on the first row.
        main->MenuItem(QStringLiteral("miUrunTanimlari"))->trigger();
        QElapsedTimer idle;
        idle.start();
        waitUntil(idle, [main] { return listShowsRows(*main); });
        TFRepoSecim *products = openList(*main);
        products->BrowseGrid()->setFocus();
        products->BrowseGrid()->setCurrentIndex(products->BrowseGrid()->model()->index(0, 0));
        TModalMeasure card;
        card.ClassName = "TFStok";
        card.Ready = [](QWidget *aForm) {
            auto *name = aForm->findChild<QLineEdit *>(QStringLiteral("edtUrunAdi"));
            return !name || !name->text().isEmpty();
        };
        card.Clock.start();
        QTest::keyClick(products->BrowseGrid(), Qt::Key_Return);
        waitUntil(idle, [&card] { return card.Ms >= 0 && !QApplication::activeModalWidget(); });
        main->MdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        const double user = menuToWindow(*main, QStringLiteral("miKullaniciTanimlari"), [main] { return listShowsRows(*main); });
        const double pharmacy = menuToWindow(*main, QStringLiteral("miEczaneTanimlari"), [main] {
            QMdiSubWindow *sub = main->MdiArea()->activeSubWindow();
            return sub && sub->widget() && sub->widget()->inherits("TFEczane") && sub->widget()->isVisible();
        });
        if (run == 0)
            continue; // warm-up
        stokList.push_back(list);
        stokCard.push_back(card.Ms);
        users.push_back(user);
        eczane.push_back(pharmacy);
    }
    std::printf("\nMenu command to the window shown with its data, 50,000 products (median of %d)\n", kRuns);
    report("\"Ürün Tanımları\" to the product list's rows", stokList);
    report("Enter on the list to the product card", stokCard);
    report("\"Kullanıcı Tanımları\" to the user list's rows", users);
    report("\"Eczane Tanımları\" to the pharmacy card", eczane);
    std::fflush(stdout);
    surucu.Kapat(main);
    TDBConnection::FreeInstance();
    TAppManager::FreeInstance();
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
