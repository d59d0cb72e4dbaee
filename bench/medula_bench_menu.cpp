// The Medula screen from the main menu of the running program (the real
// program block, main window and menu), as the pharmacist opens it: the
// setting that opens it in this copy, no Medula address (no page to load).
// From the menu item until the screen is shown and painted; closed between
// runs. The first open of the run (goal < 1 s) apart, then the median of
// seven further opens (goal < 300 ms) with the slowest beside it.
// Printed, never asserted. Run as "medula_bench --menu [--runs n]" (the
// plain run starts it as a process of its own after its other figures).

#include "app/KalmoraProgram.h"
#include "bench/PharmacyDataGenerator.h"
#include "bench/ProgramBaslat.h"
#include "bench/ProgramDatabase.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/connection/DBConnection.h"
#include "main/forms/FMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

// Counts the paint events a widget of the screen's class gets.
class TBoyamaSayaci : public QObject {
public:
    int Boyanan = 0;
    QPointer<QWidget> Ekran;

protected:
    bool eventFilter(QObject *aNesne, QEvent *aOlay) override
    {
        if (aOlay->type() == QEvent::Paint && aNesne == Ekran)
            ++Boyanan;
        return QObject::eventFilter(aNesne, aOlay);
    }
};

QWidget *acikEkran()
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits("TFSGKAktarim") && w->isVisible())
            return w;
    return nullptr;
}

// The menu item until the screen has painted once; -1 when it did not within ten seconds.
double menudenEkrana(TFMain &aMain, TBoyamaSayaci &aSayac)
{
    aSayac.Boyanan = 0;
    aSayac.Ekran = nullptr;
    QElapsedTimer t;
    t.start();
    aMain.MenuItem(QStringLiteral("miMedulaReceteGirisi"))->trigger();
    while (t.elapsed() < 10000) {
        if (!aSayac.Ekran)
            aSayac.Ekran = acikEkran();
        if (aSayac.Ekran && aSayac.Boyanan > 0)
            return t.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return -1;
}

void kapat(TFMain &aMain)
{
    aMain.MdiArea()->closeAllSubWindows();
    QElapsedTimer t;
    t.start();
    while (acikEkran() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(50);
}

} // namespace

int MedulaMenuBench(int argc, char **argv)
{
    int runs = 7;
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        runs = n;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    TKalmoraProgram::PrepareProcess();
    QApplication app(argc, argv);
    kalmora::bench::PharmacyVolume hacim;
    hacim.productsOnly = true;
    hacim.products = 5000;
    kalmora::bench::CreateProgramDatabase(dir, QStringLiteral("medula_menu"), &hacim);
    TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    kalmora::bench::TProgramSurucusu surucu;
    TKalmoraProgram program;
    TFMain *main = surucu.Baslat(program);
    if (!main)
        return 1;
    QTest::qWait(200); // the jobs at login
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p) {
        std::fprintf(stderr, "no pharmacy parameters\n");
        return 1;
    }
    // The screen in this copy, with no Medula address: nothing to load.
    p->MedulaIceridenAcilsin = true;
    p->MedulaWeb1.clear();
    TBoyamaSayaci sayac;
    app.installEventFilter(&sayac);

    const double ilk = menudenEkrana(*main, sayac);
    kapat(*main);
    std::vector<double> sonraki;
    for (int tur = 0; tur < runs; ++tur) {
        sonraki.push_back(menudenEkrana(*main, sayac));
        kapat(*main);
    }
    app.removeEventFilter(&sayac);
    std::printf("\n  Menu \"Medula Reçete Girişi\" to the Medula screen painted, in the running program\n");
    kalmora::bench::ReportFigure(QStringLiteral("first open of the run"), ilk, QStringLiteral("< 1000 ms"), ilk >= 0 && ilk < 1000);
    kalmora::bench::ReportRuns(QStringLiteral("the next opens (median of %1)").arg(runs), sonraki, QStringLiteral("< 300 ms"), 300);
    std::fflush(stdout);
    surucu.Kapat(main);
    TDBConnection::FreeInstance();
    TAppManager::FreeInstance();
    return 0;
}
