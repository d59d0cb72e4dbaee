// The product selection list on the generated pharmacy (see
// PharmacyDataGenerator: 50,000 products with up to ten barcodes), next to
// the goals:
//   a name prefix or a barcode answers within 50 ms of the query;
//   a barcode plus Enter picks the product within 100 ms;
//   the list shows its first rows within 300 ms of opening.
// "statement" is the list's query read whole; beside it the database
// function dbo.GetStokSecimListesi with the same filters gives the same
// whole answer (the same ids in the same order, checked). The two run
// interleaved, seven times each; the median is printed. "query in list" is
// the load the list runs when the typing pause ends (query, first page, the
// focused product's panel); "Enter" is a scanned barcode and Enter in a
// shown selector until the id is chosen; "open" is making and showing the
// list until its first rows are there; "keystroke" is the last letter of a
// name prefix typed into the shown list (after the user had moved a row
// down, so the focused product changes) until its rows and the focused
// product's panel are shown, against the goal of the typing pause (300 ms)
// plus 50 ms.
// The patient list (TFHastaSec) on the generated 30,000 patients, against
// the goal that a part of a name answers within 50 ms: "in dialog" is the
// load the shown dialog runs when the typing pause ends (the service's
// statement, the first page in the grid, the focused patient's panel);
// beside it the plain statement of the same rule, limited to the same
// first page, gives the same ids in the same order (checked).
// Figures are printed, never asserted.
//
// Runs headless on a private PostgreSQL cluster of the test harness:
// build-*/bench/select_bench.

#include "bench/BenchMain.h"
#include "bench/PharmacyDataGenerator.h"
#include "select/FHastaSec.h"
#include "select/FStokSec.h"
#include "stock/StokSecimListesiService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int kRuns = 7; // --runs n

QList<int> functionIds(QSqlDatabase &aDb, const QString &aText, int aType)
{
    QSqlQuery q(aDb);
    q.prepare(QStringLiteral("SELECT ID FROM dbo.GetStokSecimListesi(?, ?, 0, -1, -1, -1, -1, -1, 'T')"));
    q.addBindValue(aText);
    q.addBindValue(aType);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// The user of the run may do everything in the product and patient lists.
void GiveRights()
{
    fixture::SetRights(
        fixture::SectionRights({QStringLiteral("tanımlar.ürüntanımları"), QStringLiteral("tanımlar.hastatanımları")}));
}

// The patient list's rule written plainly, its first page: active patients
// whose first name or surname (both words: first name and surname) or
// identity number contains the text, with the list's columns.
QList<int> patientFirstPage(QSqlDatabase &aDb, const QString &aText, int aPage)
{
    const QStringList words = aText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto contains = [](const QString &aWord) { return QLatin1Char('%') + aWord + QLatin1Char('%'); };
    QSqlQuery q(aDb);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
                  "SELECT h.CARI_ID, h.ADI, h.SOYADI, h.UNVANI, h.TC_KIMLIK_NO, h.DOGUM_TARIHI, h.NOTLAR, k.CARI_ID, "
                  "k.ADI, (SELECT coalesce(SUM(CH.FARK), 0) FROM CKBHAREKET CH WHERE CH.CARI_ID = h.CARI_ID), "
                  "(SELECT coalesce(SUM(f.TOPLAM), 0) FROM STOK_FIS f WHERE f.CARI_ID = h.CARI_ID AND f.FIS_TIPI = 9) "
                  "FROM HASTA h JOIN CARIBASE cb ON cb.ID = h.CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = h.KURUM_CARI_ID "
                  "WHERE cb.DURUM = 'T' AND %1 ORDER BY h.ADI, h.SOYADI, h.CARI_ID LIMIT %2")
                  .arg(words.size() > 1 ? QStringLiteral("upper(h.ADI) LIKE upper(?) AND upper(h.SOYADI) LIKE upper(?)")
                                        : QStringLiteral("(upper(h.ADI) LIKE upper(?) OR upper(h.SOYADI) LIKE upper(?) "
                                                         "OR h.TC_KIMLIK_NO LIKE ?)"))
                  .arg(aPage));
    if (words.size() > 1) {
        q.addBindValue(contains(words.first()));
        q.addBindValue(contains(words.last()));
    } else {
        for (int i = 0; i < 3; ++i)
            q.addBindValue(contains(aText));
    }
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

void measurePatientDialog(QSqlDatabase &aDb, TFHastaSec &aList, const QString &aText)
{
    std::vector<double> inDialog, plain;
    bool same = true;
    int rows = 0;
    QElapsedTimer t;
    for (int run = 0; run < kRuns; ++run) {
        aList.edtSearchText()->setText(QStringLiteral("-"));
        aList.LoadTimerTimer();
        aList.edtSearchText()->setText(aText);
        t.start();
        aList.LoadTimerTimer();
        inDialog.push_back(t.nsecsElapsed() / 1e6);
        QList<int> shown;
        for (int r = 0; r < aList.BrowseGridModel()->rowCount(); ++r)
            shown << aList.BrowseGridModel()->FieldValue(r, QStringLiteral("Id")).toInt();

        t.start();
        const QList<int> ids = patientFirstPage(aDb, aText, aList.BrowseGridModel()->GridModeBufferCount());
        plain.push_back(t.nsecsElapsed() / 1e6);
        same = same && shown == ids;
        rows = int(ids.size());
    }
    std::printf("  %-16s %6d %5s %9.1f ms %9.1f ms %6d ms\n", qPrintable(QLatin1Char('"') + aText + QLatin1Char('"')),
                rows, same ? "yes" : "NO", kalmora::bench::MedianOf(inDialog), kalmora::bench::MedianOf(plain), 50);
}

QString scalar(QSqlDatabase &aDb, const QString &aSql)
{
    QSqlQuery q(aDb);
    q.exec(aSql);
    return q.next() ? q.value(0).toString() : QString();
}

void measure(QSqlDatabase &aDb, TGetStokSecimListesiService &aService, const char *aWhat, const QString &aText)
{
    TStokSecimListesiFiltresi filtre;
    filtre.SearchText = aText;
    filtre.Durum = QStringLiteral("T");
    TFStokSec list;
    list.show();
    QCoreApplication::processEvents();
    std::vector<double> statement, function, inList;
    bool same = true;
    int rows = 0;
    QElapsedTimer t;
    for (int run = 0; run < kRuns; ++run) {
        t.start();
        const QList<int> f = functionIds(aDb, aText, 1);
        function.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        const QList<int> s = aService.GetStokSecimListesiIds(filtre);
        statement.push_back(t.nsecsElapsed() / 1e6);
        same = same && f == s;
        rows = int(s.size());

        list.edtSearchText()->setText(QString());
        list.LoadTimerTimer();
        list.edtSearchText()->setText(aText);
        t.start();
        list.LoadTimerTimer();
        inList.push_back(t.nsecsElapsed() / 1e6);
        if (list.BrowseGridModel()->rowCount() == 0 && rows > 0)
            same = false;
    }
    std::printf("  %-12s %-16s %6d %5s %9.1f ms %9.1f ms %9.1f ms %6d ms\n", aWhat, qPrintable(aText.left(16)), rows,
                same ? "yes" : "NO", kalmora::bench::MedianOf(statement), kalmora::bench::MedianOf(inList), kalmora::bench::MedianOf(function), 50);
}

// Notes when the grid paints once its list has loaded again.
class TPaintWatch : public QObject {
public:
    TPaintWatch(TFStokSec &aList, QElapsedTimer &aClock) : FList(aList), FClock(aClock) {}
    int Before = 0;
    double PaintedAt = -1;

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Paint && PaintedAt < 0 && FList.LoadCount() != Before)
            PaintedAt = FClock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    TFStokSec &FList;
    QElapsedTimer &FClock;
};

// A key typed into the shown list's search box until the grid has painted
// the new rows ("rows shown"), and until every event they caused has run,
// the focused product's panel filled ("panel").
void measureKeystroke(const QString &aText)
{
    TFStokSec list;
    list.show();
    QCoreApplication::processEvents();
    std::vector<double> keystroke, panel;
    QElapsedTimer t;
    TPaintWatch watch(list, t);
    list.BrowseGrid()->viewport()->installEventFilter(&watch);
    int rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        list.edtSearchText()->setText(aText.chopped(1));
        list.LoadTimerTimer();
        // The user had moved down a row: the new rows focus another product,
        // whose panel is filled as well.
        list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(1, 1));
        QCoreApplication::processEvents();
        const int before = list.LoadCount();
        watch.Before = before;
        watch.PaintedAt = -1;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, aText.right(1));
        QApplication::sendEvent(list.edtSearchText(), &press);
        while ((list.LoadCount() == before || watch.PaintedAt < 0) && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        keystroke.push_back(watch.PaintedAt);
        panel.push_back(t.nsecsElapsed() / 1e6);
        rows = list.BrowseGridModel()->rowCount();
    }
    const double median = kalmora::bench::MedianOf(keystroke);
    const int pause = list.LoadTimer()->interval();
    std::printf("  %-30s %9.1f ms  (%d ms pause + %.1f ms) rows: %-5d goal %d ms + %d ms\n", "keystroke to rows shown",
                median, pause, median - pause, rows, pause, 50);
    std::printf("  %-30s %9.1f ms  (%d ms pause + %.1f ms)\n", "  … and the product's panel",
                kalmora::bench::MedianOf(panel), pause, kalmora::bench::MedianOf(panel) - pause);
}

} // namespace

static int benchMain(int argc, char **argv)
{
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        kRuns = n;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fixture::SharedDatabase shared;
    shared.Open();
    QSqlDatabase db = shared.db;
    TScriptRunner::Execute(db, DatabaseObjectsScript());
    kalmora::bench::PharmacyVolume volume;
    volume.productsOnly = true;
    volume.withParties = true;
    std::printf("Generating %d products and %d patients …\n", volume.products, volume.patients);
    kalmora::bench::GeneratePharmacyData(db, volume, kalmora::bench::PrintedProgress());
    QSqlQuery(QStringLiteral("ANALYZE"), db);
    GiveRights();

    kalmora::orm::Connection connection(db);
    kalmora::orm::ObjectManager manager(connection);
    TGetStokSecimListesiService service(manager);

    const QString name = scalar(db, QStringLiteral("SELECT URUN_ADI FROM STOK WHERE DURUM = 'T' ORDER BY ID OFFSET 1234 LIMIT 1"));
    const QString prefix = name.left(4);
    QString barcode = scalar(db, QStringLiteral("SELECT BARKOD_5 FROM STOK WHERE DURUM = 'T' AND BARKOD_5 <> '' ORDER BY ID LIMIT 1"));
    const char *slot = "barcode 5";
    if (barcode.isEmpty()) {
        barcode = scalar(db, QStringLiteral("SELECT BARKOD_2 FROM STOK WHERE DURUM = 'T' AND BARKOD_2 <> '' ORDER BY ID LIMIT 1"));
        slot = "barcode 2";
    }
    if (barcode.isEmpty())
        barcode = scalar(db, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE DURUM = 'T' ORDER BY ID OFFSET 777 LIMIT 1")), slot = "barcode 1";

    if (qEnvironmentVariableIsSet("SELECT_BENCH_EXPLAIN")) {
        TStokSecimListesiFiltresi f;
        f.SearchText = prefix;
        f.Durum = QStringLiteral("T");
        const TStokSecimListesiSorgusu q = TGetStokSecimListesiService::GetStokSecimListesiSorgusu(f);
        // The bench's own values, written in for the plan.
        QString sql = q.Sql;
        for (const QVariant &p : q.Params)
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + p.toString() + QLatin1Char('\''));
        QSqlQuery e(db);
        if (!e.exec(QStringLiteral("EXPLAIN ANALYZE ") + sql))
            std::printf("%s\n", qPrintable(e.lastError().text()));
        while (e.next())
            std::printf("%s\n", qPrintable(e.value(0).toString()));
    }
    std::printf("\nProduct selection: one search (median of %d)\n", kRuns);
    std::printf("  %-12s %-16s %6s %5s %12s %12s %12s %9s\n", "", "text", "rows", "same", "statement", "query in list",
                "db function", "goal");
    measure(db, service, "name prefix", prefix);
    measure(db, service, slot, barcode);
    // An additional barcode slot: one product learns a code in its seventh slot.
    QSqlQuery(QStringLiteral("UPDATE STOK SET BARKOD_7 = '8699999000077' "
                             "WHERE ID = (SELECT ID FROM STOK WHERE DURUM = 'T' ORDER BY ID OFFSET 4321 LIMIT 1)"),
              db);
    measure(db, service, "barcode 7", QStringLiteral("8699999000077"));

    // A barcode and Enter in a shown selector, until the id is chosen.
    std::vector<double> enter;
    bool picked = true;
    for (int run = 0; run < kRuns; ++run) {
        TFStokSec list;
        list.setProperty("SelectionMode", true);
        list.show();
        QCoreApplication::processEvents();
        list.edtSearchText()->setText(barcode);
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(list.edtSearchText(), &press);
        enter.push_back(t.nsecsElapsed() / 1e6);
        picked = picked && list.SelectionResult()->SelectedItems().size() == 1;
    }
    std::printf("\n  %-30s %9.1f ms  picked: %-3s goal %d ms\n", "barcode + Enter", kalmora::bench::MedianOf(enter), picked ? "yes" : "NO",
                100);

    // Opening: made, shown, first rows there.
    std::vector<double> open;
    int firstRows = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        auto list = std::make_unique<TFStokSec>();
        list->show();
        while (list->BrowseGridModel()->rowCount() == 0 && t.elapsed() < 5000)
            QCoreApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        firstRows = list->BrowseGridModel()->rowCount();
    }
    std::printf("  %-30s %9.1f ms  rows shown: %-5d goal %d ms\n", "open to first rows", kalmora::bench::MedianOf(open), firstRows, 300);
    measureKeystroke(prefix);

    // The patient dialog: a part of a name typed, the load after the pause.
    {
        TFHastaSec list;
        list.show();
        QCoreApplication::processEvents();
        std::printf("\nPatient dialog: a part of a name, first page shown (median of %d)\n", kRuns);
        std::printf("  %-16s %6s %5s %12s %12s %9s\n", "text", "rows", "same", "in dialog", "plain query", "goal");
        const QString tc = scalar(db, QStringLiteral("SELECT TC_KIMLIK_NO FROM HASTA ORDER BY CARI_ID OFFSET 15000 LIMIT 1"));
        for (const QString &text : {QStringLiteral("ÖZT"), QStringLiteral("ŞİMŞ"), QStringLiteral("ali"),
                                    QStringLiteral("ÇAĞRI ÖZK"), QStringLiteral("MUSTAFA KOÇ"), tc.mid(3, 7),
                                    QStringLiteral("XQZ")})
            measurePatientDialog(db, list, text);
    }
    shared.Close();
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
