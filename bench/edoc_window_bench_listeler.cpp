// The issued-invoice lists' windows on the generated pharmacy (20,000
// issued invoices), offscreen, from the click to the result shown: the
// selection over all invoices to persons and to institutions, one
// institution's invoices over five years, and an institution invoice of
// 1,500 prescriptions printed to the preview's first page. Each figure is
// the median of 7 runs with the slowest beside it, next to its goal;
// nothing is asserted.
//
//   edoc_window_bench [--scale f]   (the scale of the rest of the pharmacy)

#include "bench/PharmacyDataGenerator.h"
#include "common/ApplicationConsts.h"
#include "data/AppManager.h"
#include "data/Kurum.h"
#include "db/RaporTasarimService.h"
#include "db/connection/DBConnection.h"
#include "edoc/ResmiFaturaService.h"
#include "edoc/forms/EBelgePencereleri.h"
#include "edoc/forms/FKesilenFaturalar.h"
#include "edoc/forms/FResmiFaturaSec.h"
#include "platform/orm/Connection.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/forms/RaporPencereleri.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// calistir repeats each job this many times, so every vector that reaches rapor in this file has
// seven entries and is never empty.
constexpr int kRuns = 7;

// Takes durations in milliseconds, in any order. The goal counts as met only when the median lies
// strictly below it: against a goal of 300, a median of 299.9 meets it and one of exactly 300 does
// not. The slowest run is printed but does not decide.
void rapor(const QString &aAd, const std::vector<double> &aSureler, double aHedefMs)
{
    const double medyan = kalmora::bench::MedianOf(aSureler);
    // max_element gives end() for an empty vector, which must not be dereferenced, so callers have
    // to pass at least one duration.
    const double enYavas = *std::max_element(aSureler.begin(), aSureler.end());
    kalmora::bench::ReportFigure(aAd, medyan, QStringLiteral("< %1 ms").arg(aHedefMs), medyan < aHedefMs,
                                 QStringLiteral("slowest %1 ms").arg(enYavas, 0, 'f', 1));
}

// The job reads its own clock and returns the milliseconds, so it can prepare or clean up outside
// the measured span. No warm-up run is set aside: the first, coldest run counts like the others.
std::vector<double> calistir(const std::function<double()> &aIs)
{
    std::vector<double> r;
    for (int i = 0; i < kRuns; ++i)
        r.push_back(aIs());
    return r;
}

// Finds a visible T that is either a top-level window itself or sits somewhere inside one, and
// gives nullptr when there is none. The printout's poll below relies on that nullptr to know that
// it must wait longer.
template <class T>
T *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<T *>(w); form && form->isVisible())
            return form;
        // findChild yields one T per top-level window; when that one is hidden, the search moves
        // on to the next window.
        if (auto *form = w->findChild<T *>(); form && form->isVisible())
            return form;
    }
    return nullptr;
}

} // namespace

// Needs a living QApplication, since it opens widgets. Returns 0 when all figures were printed and
// 1 when an exception ended the run, so a main can pass the result on as its exit code.
int EdocListeBenchmarklari(int argc, char **argv)
{
    try {
        // Declared first in the block so that it is destroyed last: the directory with the
        // configuration file stays until everything declared after it is gone.
        QTemporaryDir dir;
        kalmora::bench::UseTemporaryDeployment(dir.path());
        InitApplicationPaths(dir.path());
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(96, &name);
        const kalmora::bench::PharmacyVolume v =
            kalmora::bench::PharmacyVolume{}.scaled(kalmora::bench::OptionValue(argc, argv, "--scale", 1.0));
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        // The file name is set before the save and the save comes before the first Connection()
        // call, so that the windows work on the generated database, whose name objectsDatabase
        // wrote into name.
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TDBConnection::GetInstance().Connection();
        // Held in a local of the try block, so the registrations of both window groups last until
        // the final figure is taken.
        THookRegistrations pencereler = TEBelgePencereleri::Register();
        pencereler << RaporPencereleri::Register();

        // --- the selection ------------------------------------------------------------------------
        for (const int kurumTipi : {0, 1}) {
            // Overwritten by each run through the reference capture, so the last run's count is
            // printed. It shows whether the figure was taken on a filled list.
            int satir = 0;
            rapor(kurumTipi ? QStringLiteral("TFResmiFaturaSec: all institution invoices")
                            : QStringLiteral("TFResmiFaturaSec: all invoices to persons"),
                  calistir([&] {
                      QElapsedTimer t;
                      t.start();
                      // A new window is built in each run, inside the clock, so the figure
                      // includes its construction and setup as well as the query.
                      auto f = TFRepoForm::CreateAndSetupForm<TFResmiFaturaSec>(
                          nullptr, {QStringLiteral("SelectionMode"), true, QStringLiteral("InitialKurumTipi"), kurumTipi});
                      f->show();
                      // show() leaves work in the event queue; handling it here keeps that work
                      // inside the measured time and before the row count is read.
                      QCoreApplication::processEvents();
                      satir = f->BrowseGridModel()->rowCount();
                      return t.nsecsElapsed() / 1e6;
                  }),
                  300);
            std::printf("  (rows: %d)\n", satir);
        }

        {
            // The persons' list query alone, for the part the window adds.
            TResmiFaturaService s;
            std::size_t satir = 0;
            rapor(QStringLiteral("  of which the persons' list query"), calistir([&] {
                      QElapsedTimer t;
                      t.start();
                      satir = s.GetSahisFaturaList().size();
                      return t.nsecsElapsed() / 1e6;
                  }),
                  300);
        }

        // --- one institution over five years ---------------------------------------------------
        QSqlQuery kq(db);
        // Picks the CARI_ID with the most rows of FIS_TIPI 2, so the five-year list and the
        // printout run on the institution with the longest list.
        kq.exec(QStringLiteral("SELECT CARI_ID, count(*) FROM RESMI_FATURA WHERE FIS_TIPI = 2 GROUP BY 1 ORDER BY 2 DESC LIMIT 1"));
        kq.next();
        const int kurumId = kq.value(0).toInt();
        {
            // One window serves all runs here, unlike the selection above, so the figure covers a
            // refresh and not the opening. The printout further down uses the same window.
            auto f = TFRepoForm::CreateAndSetupForm<TFKesilenFaturalar>(nullptr, {QStringLiteral("SelectionMode"), false});
            f->show();
            QCoreApplication::processEvents();
            f->sbeKurumKartID->ShowItemId(kurumId);
            // The generated years end where the data ends: the last five of them.
            QSqlQuery son(db);
            son.exec(QStringLiteral("SELECT max(TARIH) FROM RESMI_FATURA WHERE CARI_ID = %1 AND FIS_TIPI = 2").arg(kurumId));
            son.next();
            const QDate sonTarih = son.value(0).toDateTime().date();
            // A last date of 10.03.2025 gives a start of 10.03.2020. When the day does not exist
            // five years earlier, addYears takes the last valid one: 29.02.2024 becomes
            // 28.02.2019.
            f->dtBaslangicTarihi->SetDate(sonTarih.addYears(-5));
            f->dtBitisTarihi->SetDate(sonTarih);
            int satir = 0;
            rapor(QStringLiteral("TFKesilenFaturalar: one institution over 5 years"), calistir([&] {
                      QElapsedTimer t;
                      t.start();
                      // Triggers the action as a click would. The filters were set before the
                      // clock started, so only the refresh and the events it queues are timed.
                      f->btnYenile->trigger();
                      QCoreApplication::processEvents();
                      satir = f->BrowseGridModel()->rowCount();
                      return t.nsecsElapsed() / 1e6;
                  }),
                  200);
            std::printf("  (rows: %d)\n", satir);

            // --- an institution invoice of 1,500 prescriptions to the preview's first page ---------
            QFile tasarim(QStringLiteral(":/db/stored/mxsDokumler/TRecete.HesapliReceteDokumu.HesapliReceteDokumu"));
            tasarim.open(QIODevice::ReadOnly);
            // Stores the design from the embedded resource under the report's name before the
            // print action is triggered for the first time.
            TRaporTasarimService().SetRaporTasarim(QStringLiteral("TRecete.HesapliReceteDokumu"),
                                                   QStringLiteral("HesapliReceteDokumu"), tasarim.readAll());
            QSqlQuery fq(db);
            // The newest invoice of the institution: its date is the end date set above, so it
            // belongs to the period the window lists.
            fq.exec(QStringLiteral("SELECT ID FROM RESMI_FATURA WHERE CARI_ID = %1 AND FIS_TIPI = 2 ORDER BY TARIH DESC LIMIT 1")
                        .arg(kurumId));
            fq.next();
            const int faturaId = fq.value(0).toInt();
            QSqlQuery uq(db);
            // Moves the 1,500 prescriptions with the lowest STOK_FIS_ID to this invoice, whatever
            // invoice they pointed to before. It changes the generated data, so it has to come
            // after the list figures.
            uq.exec(QStringLiteral("UPDATE RECETE SET RESMI_FATURA_ID = %1 WHERE STOK_FIS_ID IN "
                                   "(SELECT STOK_FIS_ID FROM RECETE ORDER BY STOK_FIS_ID LIMIT 1500)")
                        .arg(faturaId));
            f->btnYenile->trigger();
            for (int r = 0; r < f->BrowseGridModel()->rowCount(); ++r)
                if (f->BrowseGridModel()->Value(r, 13).toInt() == faturaId)
                    f->BrowseGrid()->setCurrentIndex(f->BrowseGridModel()->index(r, 0));
            int sayfa = 0;
            rapor(QStringLiteral("institution printout of 1,500 prescriptions to the first page"), calistir([&] {
                      QElapsedTimer t;
                      // Filled by the poll while trigger() below is still running, from an event
                      // loop inside that call. It would stay 0 if trigger() came back before the
                      // preview had a page.
                      double sure = 0;
                      // The function has to name itself to set its next timer, so it is held by a
                      // shared pointer captured by value. Everything else is captured by reference
                      // and belongs to the current run.
                      auto bekle = std::make_shared<std::function<void()>>();
                      *bekle = [&, bekle] {
                          TFRaporOnizleme *o = acikPencere<TFRaporOnizleme>();
                          // The window can be there before its first page is, so both are checked.
                          // Otherwise the poll looks again after 1 ms, which also limits how
                          // finely the figure is resolved.
                          if (!o || o->Report().Pages.empty()) {
                              QTimer::singleShot(1, *bekle);
                              return;
                          }
                          // Read before the preview is closed, so closing it is not part of the
                          // figure. The page count is the number ready at this moment.
                          sure = t.nsecsElapsed() / 1e6;
                          sayfa = int(o->Report().Pages.size());
                          // Closing the preview lets trigger() return, and keeps the next run's
                          // poll from finding this run's window still visible.
                          if (QAction *k = o->findChild<QAction *>(QStringLiteral("btnKapat")))
                              k->trigger();
                      };
                      // Set before the click, because the code after trigger() is not reached
                      // while the preview is open. The timer can fire only once an event loop
                      // runs, and by then the clock has started.
                      QTimer::singleShot(0, *bekle);
                      t.start();
                      f->btnHesapliReceteDokumu->trigger();
                      return sure;
                  }),
                  3000);
            std::printf("  (pages: %d)\n", sayfa);
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "edoc_window_bench: %s\n", e.what());
        return 1;
    }
}

#ifndef EDOC_WINDOW_BENCH_JOINED
// Left out when EDOC_WINDOW_BENCH_JOINED is defined, so that a program with its own main can call
// EdocListeBenchmarklari.
int main(int argc, char **argv)
{
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return EdocListeBenchmarklari(argc, argv);
}
#endif
