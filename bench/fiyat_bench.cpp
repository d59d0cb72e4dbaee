// The price check and the quick price change on the generated pharmacy (see
// PharmacyDataGenerator: 50,000 products with their dated prices), next to
// the goals:
//   price check: a scan shows its row within 100 ms;
//   quick price change: 50,000 rows loaded within 3 s.
// Last, without a goal, "Fiyat Arttır" over 4,000 of the listed products.
// "scan" is a barcode typed as scanner keys into the shown price check plus
// Enter, until its line is there (product, sale price in force, amount,
// total); beside it a hand-written statement gives the same product and
// price (checked). "load" is the quick price change's list from the database
// (F5) until the grid shows its first rows with the footer sums; beside it
// the plain statement of every product with its price in force, read whole,
// gives the same products and prices (checked). The two of each pair run
// interleaved, seven times; the median is printed. Figures are printed,
// never asserted.
//
// Runs headless on a private PostgreSQL cluster of the test harness:
// build-*/bench/fiyat_bench.

#include "bench/BenchMain.h"
#include "bench/PharmacyDataGenerator.h"
#include "common/ToolsDates.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "stock/forms/FFiyatDegistir.h"
#include "stock/forms/FFiyatGor.h"
#include "stock/FiyatDegistirService.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int kRuns = 7; // --runs n

void GiveRights()
{
    fixture::SetSectionRights(TFFiyatDegistir::Bolum(), true, true, true);
}

// The product of a barcode (any of the ten slots) with its sale price in force now.
const char *const kUrunFiyati = R"SQL(
SELECT s.URUN_ADI,
       coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2
                 AND f.ISLEM_TARIHI < current_date + 1 ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0)
FROM STOK s
WHERE ? IN (s.BARKOD_1, s.BARKOD_2, s.BARKOD_3, s.BARKOD_4, s.BARKOD_5, s.BARKOD_6, s.BARKOD_7, s.BARKOD_8,
            s.BARKOD_9, s.BARKOD_10)
ORDER BY s.ID LIMIT 1)SQL";

// Every product with its sale price in force today.
const char *const kTumFiyatlar = R"SQL(
SELECT s.ID,
       coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2
                 AND f.ISLEM_TARIHI < current_date + 1 ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0)
FROM STOK s)SQL";

void scan(QWidget *aTarget, const QString &aText)
{
    for (const QChar c : aText) {
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(aTarget, &press);
        QApplication::sendEvent(aTarget, &release);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(aTarget, &enter);
}

void measureScan(QSqlDatabase &aDb, TFFiyatGor &aForm, const QStringList &aBarkodlar, const char *aWhat,
                 const std::function<QString(const QString &)> &aKod)
{
    std::vector<double> inWindow, plain;
    bool same = true;
    for (int r = 0; r < kRuns; ++r) {
        const QString barkod = aBarkodlar.at(r % aBarkodlar.size());
        aForm.Temizle();
        QElapsedTimer t;
        t.start();
        scan(aForm.edtBarkod(), aKod(barkod));
        inWindow.push_back(t.nsecsElapsed() / 1e6);
        const kalmora::ui::TGridModel *m = aForm.Satirlar();

        t.start();
        QSqlQuery q = kalmora::bench::RunQuery(aDb, QString::fromUtf8(kUrunFiyati), {barkod});
        const bool found = q.next();
        plain.push_back(t.nsecsElapsed() / 1e6);
        if (qEnvironmentVariableIsSet("FIYAT_BENCH_DEBUG"))
            std::printf("%s rows %d '%s' %f / '%s' %f\n", qPrintable(barkod), m->rowCount(),
                        qPrintable(m->FieldValue(0, QStringLiteral("UrunAdi")).toString()),
                        m->FieldValue(0, QStringLiteral("Fiyat")).toDouble(), qPrintable(q.value(0).toString()),
                        q.value(1).toDouble());
        same = same && found && m->rowCount() == 1 &&
               m->FieldValue(0, QStringLiteral("UrunAdi")).toString() == q.value(0).toString() &&
               std::abs(m->FieldValue(0, QStringLiteral("Fiyat")).toDouble() - q.value(1).toDouble()) < 1e-9;
    }
    std::printf("  %-24s %5s %10.1f ms %10.1f ms %8d ms\n", aWhat, same ? "yes" : "NO",
                kalmora::bench::MedianOf(inWindow), kalmora::bench::MedianOf(plain), 100);
}

} // namespace

static int benchMain(int argc, char **argv)
{
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        kRuns = n;
    // As the program's process: local times without a look at the zone file each time.
    Tools::SaatDiliminiSabitle();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fixture::SharedDatabase shared;
    shared.Open();
    QSqlDatabase db = shared.db;
    TScriptRunner::Execute(db, DatabaseObjectsScript());
    kalmora::bench::PharmacyVolume volume;
    volume.productsOnly = true;
    std::printf("Generating %d products …\n", volume.products);
    kalmora::bench::GeneratePharmacyData(db, volume, kalmora::bench::PrintedProgress());
    QSqlQuery(QStringLiteral("ANALYZE"), db);
    GiveRights();

    // Seven products spread over the table.
    QStringList barkodlar;
    for (int i = 0; i < kRuns; ++i) {
        QSqlQuery q = kalmora::bench::RunQuery(db, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE BARKOD_1 <> '' ORDER BY ID OFFSET ? LIMIT 1"),
                          {1000 + i * 6000});
        if (q.next())
            barkodlar << q.value(0).toString();
    }

    {
        TFFiyatGor form;
        form.show();
        form.activateWindow();
        // Scanned once the window is on screen, as at the counter.
        if (!QTest::qWaitForWindowActive(&form))
            std::printf("the price check did not become active\n");
        std::printf("\nPrice check: a scan until its line is shown (median of %d)\n", kRuns);
        std::printf("  %-24s %5s %13s %13s %11s\n", "", "same", "in window", "statement", "goal");
        measureScan(db, form, barkodlar, "plain barcode", [](const QString &b) { return b; });
        measureScan(db, form, barkodlar, "data-matrix code", [](const QString &b) {
            return QStringLiteral("010") + b + QStringLiteral("21SERI0001") + QChar(0x1D) +
                   QStringLiteral("17301231") + QStringLiteral("10LOT1");
        });
    }

    {
        std::vector<double> load, all, plain;
        bool same = true;
        int rows = 0;
        for (int r = 0; r < kRuns; ++r) {
            TFFiyatDegistir form;
            form.show();
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            form.LoadBrowseList(true);
            const QString toplam = form.BrowseGridModel()->SummaryText(4);
            load.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            form.BrowseGridModel()->LoadAll();
            all.push_back(t.nsecsElapsed() / 1e6);
            Q_UNUSED(toplam);

            t.start();
            QHash<int, double> fiyatlar;
            for (QSqlQuery q = kalmora::bench::RunQuery(db, QString::fromUtf8(kTumFiyatlar)); q.next();)
                fiyatlar.insert(q.value(0).toInt(), q.value(1).toDouble());
            plain.push_back(t.nsecsElapsed() / 1e6);

            rows = int(form.Liste().size());
            same = same && rows == fiyatlar.size() && form.BrowseGridModel()->rowCount() == rows;
            for (const TFiyatListItem &s : form.Liste())
                same = same && fiyatlar.contains(s.Id()) && std::abs(fiyatlar.value(s.Id()) - s.Fiyat()) < 1e-9;
        }
        std::printf("\nQuick price change: the list from the database, %d rows, same answer: %s\n", rows, same ? "yes" : "NO");
        const double duz = kalmora::bench::MedianOf(plain);
        kalmora::bench::ReportRuns(QStringLiteral("loaded, first rows and sums shown"), load, QStringLiteral("< 3000 ms"), 3000);
        kalmora::bench::ReportRuns(QStringLiteral("loaded, against the plain statement"), load,
                                   QStringLiteral("<= 2x plain (%1 ms)").arg(2 * duz, 0, 'f', 0), 2 * duz + 1e-9);
        kalmora::bench::ReportRuns(QStringLiteral("then every row into the grid"), all, QStringLiteral("-"), 0);
        kalmora::bench::ReportRuns(QStringLiteral("plain statement read whole"), plain, QStringLiteral("-"), 0);
    }
    // The raise of the engine's writing (a row a transaction, a fresh object
    // manager every few rows) over 4,000 listed products; no goal, printed
    // so that a return of the slowdown of one growing manager shows.
    {
        // The generated cards carry no kind, which a card's save refuses.
        QSqlQuery(QStringLiteral("UPDATE STOK SET STOK_TIPI = 1 WHERE coalesce(STOK_TIPI, 0) = 0"), db);
        TStokService stoklar;
        TFiyatDegistirService servis(stoklar);
        QList<TFiyatListItem> liste = servis.VeritabanindanGetir(nullptr, nullptr, dtipHepsi, mevtHepsi).mid(0, 4000);
        QElapsedTimer t;
        t.start();
        const QStringList atlanan = servis.FiyatArttir(liste, 5, QDate::currentDate());
        if (!atlanan.isEmpty())
            std::printf("  not written, e.g.: %s\n", qPrintable(atlanan.first()));
        int yazilan = 0;
        for (const TFiyatListItem &s : std::as_const(liste))
            yazilan += s.Aktarildi() ? 1 : 0;
        std::printf("\nQuick price change: \"Fiyat Arttır\" over %d listed products (%d written)  %9.1f s\n",
                    int(liste.size()), yazilan, t.nsecsElapsed() / 1e9);
    }
    shared.Close();
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
