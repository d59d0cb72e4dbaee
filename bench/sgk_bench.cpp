// The channels' page reading and the coloured-prescription ledger, next to
// their goals. Printed, never asserted; median of the runs and the slowest.
//
//   sgk_bench [--runs n]
//
// - A Medula prescription page of ten drugs (about 1,200 elements, 150 KB) in
//   an offscreen browser: the snapshot script's call to the parsed snapshot
//   (goal < 50 ms), the snapshot to the prescription record (< 5 ms), columns
//   added to a 20-row list (< 50 ms).
// - The ledger: 300 products with 900 serial-detail answers from a local
//   stand-in, loaded on a worker as the ledger window does; the time until
//   every list is read (goal < 10 s) and the longest gap of the GUI thread's
//   event loop meanwhile (never frozen > 200 ms).

#include "common/web/PageDriver.h"
#include "common/web/WebBrowserTools.h"
#include "sgk/RrsDefter.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaOkuyucu.h"
#include "tests/harness/CannedServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

// Takes the samples by value, so sorting leaves the caller's order alone. The list must not be
// empty; the callers push one sample per run and the run count is at least 1. With 7 samples the
// median is index 3; with an even count, say 4, index 2 is printed, the upper of the two middle
// ones.
void yaz(const char *aAd, std::vector<double> aSureler, const char *aHedef)
{
    std::sort(aSureler.begin(), aSureler.end());
    std::printf("%-58s median %9.2f ms   slowest %9.2f ms   goal %s\n", aAd, aSureler[aSureler.size() / 2],
                aSureler.back(), aHedef);
    // Flushed so that each figure appears at once, also when the output goes to a pipe and the
    // next part takes long.
    std::fflush(stdout);
}

// Spins the event loop until aBitti holds (at most 60 s).
template <class F>
bool bekle(F aBitti)
{
    // The condition is tested once more after the loop, so one that comes true in the last turn
    // still counts. A condition that already holds returns without processing an event. The 5 ms
    // cap bounds a turn, so the condition is looked at again soon even while events keep coming.
    QElapsedTimer t;
    t.start();
    while (!aBitti() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return aBitti();
}

// A Medula prescription page: the header fields, ten drugs with their
// inputs, the layout tables and labels around them, and a 20-row list.
QString MedulaSayfasi()
{
    QString s = QStringLiteral("<form id='f' name='f'><table id='ust'>");
    const char *etiketler[] = {"f:t13", "f:text21", "f:text29", "f:t15", "f:t16", "f:text40", "f:text39", "f:text45", "f:text32",
                               "f:text831", "f:text27", "f:text83", "f:text82", "f:text62", "f:text98", "f:text63", "f:text64",
                               "f:text65", "f:text16", "f:text60", "f:text61"};
    // arg() replaces every %1 at once, so the visible label and the element's id are the same
    // text.
    for (const char *e : etiketler)
        s += QStringLiteral("<tr><td class='lbl'>%1</td><td><span id='%1' class='outputText'>12,50</span></td></tr>").arg(QLatin1String(e));
    const char *girdiler[] = {"f:t29", "f:t31", "f:t24", "f:t18", "f:text37", "f:t43", "f:t41", "f:t42", "f:t33"};
    for (const char *g : girdiler)
        s += QStringLiteral("<tr><td>%1</td><td><input type='text' id='%1' name='%1' value='14.03.2025'></td></tr>").arg(QLatin1String(g));
    s += QStringLiteral("<tr><td><select id='f:menu4' name='f:menu4'><option value='K' selected>K</option></select>"
                        "<select id='f:m4' name='f:m4'><option value='1'>1</option></select>"
                        "<select id='f:m8' name='f:m8'><option value='1'>1</option></select>"
                        "<input type='checkbox' id='f:checkbox2' name='f:checkbox2'></td></tr></table>");
    // Ten drugs, each a row of many cells with inputs, as the drug list shows them.
    s += QStringLiteral("<table id='f:tblIlac'><tr><th></th><th>Barkod</th><th>Adet / Periyot / Doz</th></tr>");
    // The first arg() fills the lowest marker, %1, with the row and the second fills %2 with the
    // cell: row 3, cell 7 gives the ids f:tblIlac:3:c7 and f:tblIlac:3:h7. Ten rows of 30 cells
    // with two elements each make 600 elements with an id.
    for (int i = 0; i < 10; ++i) {
        s += QStringLiteral("<tr class='rowClass1'>");
        for (int c = 0; c < 30; ++c)
            s += QStringLiteral("<td><span id='f:tblIlac:%1:c%2' class='outputText'>Hücre %1-%2 açıklama metni</span>"
                                "<input type='hidden' id='f:tblIlac:%1:h%2' name='f:tblIlac:%1:h%2' value='%2'></td>")
                     .arg(i)
                     .arg(c);
        s += QStringLiteral("</tr>");
    }
    s += QStringLiteral("</table>");
    // The 20-row list that gets the added columns.
    s += QStringLiteral("<input type='hidden' id='form1:tableEx1:web1__pagerWeb' value='0'><table id='form1:tableEx1'>"
                        "<thead><tr><th>#</th><th>Barkod</th><th>Ad</th></tr></thead><tbody>");
    for (int r = 0; r < 20; ++r)
        s += QStringLiteral("<tr><td><input type='checkbox' id='form1:tableEx1:%1:secim'></td><td>86900000000%1</td><td>İlaç %1</td></tr>").arg(r);
    // The filler below grows the text until it holds 150,000 UTF-16 units, so changes to the
    // tables above hardly alter the page's length. The document's head and closing tags come on
    // top of that.
    s += QStringLiteral("</tbody></table>");
    // The page's layout around them, as long as the real pages are.
    for (int i = 0; s.size() < 150000; ++i)
        s += QStringLiteral("<div class='kutu'><p>Açıklama satırı %1 — reçete bilgileri ve kurum notları burada durur.</p></div>").arg(i);
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>") + s + QStringLiteral("</form></body></html>");
}

// Loads the page once, then measures in turn the snapshot, its two parts, the record and the added
// column. The snapshot part leaves its last result in son, which the record part reads, so their
// order matters.
void SayfaOlcumleri(int aRuns)
{
    // A web profile must outlive the pages that use it. It is declared before the view, which owns
    // the page, and the view is reset at the end while the profile still exists.
    QWebEngineProfile profil;
    auto view = std::make_unique<QWebEngineView>();
    view->setPage(new QWebEnginePage(&profil, view.get()));
    view->resize(1000, 800);
    view->show();
    auto *surucu = new TPageDriver(view.get());
    const QString html = MedulaSayfasi();
    const auto yukle = [&] {
        // The signal is connected before setHtml so that the end of the load cannot be missed. It
        // is disconnected afterwards because the handler holds a reference to this local flag, and
        // the next load would write to it after it is gone.
        bool bitti = false;
        const auto baglanti = QObject::connect(view.get(), &QWebEngineView::loadFinished, [&bitti](bool) { bitti = true; });
        view->setHtml(html, QUrl(QStringLiteral("http://medula.test/")));
        bekle([&] { return bitti; });
        QObject::disconnect(baglanti);
    };
    yukle();
    // Runs one chain to its end. A failure prints its message and sets the flag as well, so the
    // wait ends in either case and the next run can start.
    const auto surdur = [&](TPageChain aChain) {
        bool bitti = false;
        aChain.OnDone([&bitti] { bitti = true; }).OnFailed([&bitti](const TPageFailure &f) {
            std::printf("  failed: %s\n", qPrintable(f.Message));
            bitti = true;
        });
        surucu->Start(std::move(aChain));
        bekle([&] { return bitti; });
    };

    std::vector<double> goruntu, recete, kolon;
    TSayfaGoruntusu son;
    // One run more than asked: with 7 runs the page is read 8 times and the first reading is
    // dropped.
    for (int r = 0; r < aRuns + 1; ++r) {
        QElapsedTimer t;
        double sure = 0;
        TPageChain c;
        // The driver starts its chain from the event loop: the clock starts with the script's step.
        c.Do([&t](TPageChain &) { t.start(); });
        SayfaOkuyucu::Oku(c, [&](const TSayfaGoruntusu &s) {
            // The clock is read before the snapshot is copied to son, so the copy is not part of
            // the figure.
            sure = t.nsecsElapsed() / 1e6;
            son = s;
        });
        surdur(std::move(c));
        if (r > 0) // the first run warms the page's script engine up
            goruntu.push_back(sure);
    }
    {
        // Where the time goes: the script in the page alone, and the parse alone.
        std::vector<double> js, parse;
        for (int r = 0; r < aRuns; ++r) {
            QString cevap;
            TPageChain c;
            // The script is placed as an expression inside a function that returns its own run
            // time in ms, a bar and its answer, such as 12.5|{...}. Timed inside the page, the
            // figure leaves out the way to the browser process and back.
            c.Run(QStringLiteral("(function(){var t=performance.now();var r=") + SayfaGoruntusuBetigi()
                      + QStringLiteral(";return (performance.now()-t)+'|'+r;})()"),
                  [&cevap](const QString &a) { cevap = a; });
            surdur(std::move(c));
            js.push_back(cevap.section(u'|', 0, 0).toDouble());
            // Section 1 without an end runs to the end of the text, so bars inside the JSON are
            // kept. The conversion to UTF-8 happens before the clock starts and is not counted as
            // parsing.
            const QByteArray json = cevap.section(u'|', 1).toUtf8();
            QElapsedTimer t;
            t.start();
            const TSayfaGoruntusu g = TSayfaGoruntusu::FromJson(json);
            parse.push_back(t.nsecsElapsed() / 1e6);
            if (r == 0)
                std::printf("  answer of %lld bytes\n", qint64(json.size()));
            Q_UNUSED(g);
        }
        yaz("  of which the script in the page", js, "");
        yaz("  of which the parse of its answer", parse, "");
    }
    // The casts to qint64 match %lld whatever integer type the containers use for their size.
    std::printf("  page: %lld characters of source, %lld elements with an id, %lld tables\n", qint64(son.Kaynak.size()),
                qint64(son.IdliOgeler.size()), qint64(son.Tablolar.size()));
    // Each run converts the same stored snapshot, so the figure holds no page access or parsing.
    for (int r = 0; r < aRuns; ++r) {
        QElapsedTimer t;
        t.start();
        const TReceteDto d = SGKTools::ReceteBilgileriniAl(son);
        recete.push_back(t.nsecsElapsed() / 1e6);
        Q_UNUSED(d);
    }
    for (int r = 0; r < aRuns; ++r) {
        // A fresh page for every run, loaded before the clock starts; otherwise the table would
        // still hold the column of the run before.
        yukle();
        QElapsedTimer t;
        double sure = 0;
        TPageChain c;
        // This step and the last one bracket the column's own steps within one chain, so the wait
        // until the driver starts the chain is not counted.
        c.Do([&t](TPageChain &) { t.start(); });
        WebBrowserTools::ListeyeKolonEkle(c, QStringLiteral("form1:tableEx1"), QStringLiteral("Barkod"),
                                          QStringLiteral("Stok"), QStringLiteral(":norvikStok"), QStringLiteral("secim"));
        c.Do([&](TPageChain &) { sure = t.nsecsElapsed() / 1e6; });
        surdur(std::move(c));
        kolon.push_back(sure);
    }
    yaz("10-drug page: script call -> parsed snapshot", goruntu, "< 50 ms");
    yaz("10-drug page: snapshot -> prescription record", recete, "< 5 ms");
    yaz("20-row list: a column added", kolon, "< 50 ms");
    view->hide();
    bekle([] { return true; });
    view.reset();
}

// Sets up the answers once, then loads the whole ledger anew in each run. The worker does the
// loading while this thread turns its event loop and times the gaps.
void DefterOlcumu(int aRuns)
{
    ServerThread sunucu;
    CannedServer &s = sunucu.server();
    const QString kok = s.url(QString());
    // Six pages of 50 rows, each stating the total of 300. The start offset is part of the
    // address, so every page has its own answer. The product code is padded to ten digits: i = 7
    // gives 08690000000007.
    for (int bas = 0; bas < 300; bas += 50) {
        QJsonArray satirlar;
        for (int i = bas; i < bas + 50; ++i)
            satirlar.append(QJsonArray{QStringLiteral("0869%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("Ürün %1").arg(i),
                                       QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1")});
        CannedServer::Answer a;
        a.body = QJsonDocument(QJsonObject{{QStringLiteral("iTotalRecords"), 300}, {QStringLiteral("aaData"), satirlar}})
                     .toJson(QJsonDocument::Compact);
        s.setAnswer(QStringLiteral("/EBS/Stock/GetJsonPharmacyStockList?type=2&iDisplayStart=%1&iDisplayLength=50").arg(bas), a);
    }
    // One answer with three serials serves the detail requests of all products: 900 answers of
    // three serials make the 2,700 checked after each run.
    QByteArray detay = "<table><tr><th></th><th>Seri</th><th>Parti</th><th>Miad</th></tr>\n";
    for (int i = 0; i < 3; ++i)
        detay += "<tr><td>" + QByteArray::number(i) + "</td>\n<td>SERI" + QByteArray::number(i) + "</td>\n<td>P1</td>\n<td>31.12.2027</td></tr>\n";
    detay += "</table>";
    CannedServer::Answer d;
    d.body = detay;
    d.contentType = "text/html; charset=utf-8";
    s.setAnswer(QStringLiteral("/EBS/Stock/GetDetailPrintList"), d);

    std::vector<double> sureler, donmalar;
    for (int r = 0; r < aRuns; ++r) {
        // Atomic because the worker sets it while this thread polls it. The plain seri is written
        // before the flag is set and read only after the wait, so it needs no lock.
        std::atomic<bool> bitti{false};
        int seri = 0;
        QElapsedTimer t;
        t.start();
        std::unique_ptr<QThread> is(QThread::create([&] {
            // An exception that left the thread function would end the program. Here it is
            // printed, the flag is still set, and seri stays 0, which the count check below then
            // reports.
            try {
                seri = int(TRrsDefter::TipiYukle(kok, 2, TRrsDefter::HttpCek(kok, QStringLiteral("ASP.NET_SessionId=x"))).Seriler.size());
            } catch (const std::exception &e) {
                std::printf("  failed: %s\n", e.what());
            }
            bitti = true;
        }));
        // The GUI thread's loop, as the window's: the longest gap between two turns.
        double enUzun = 0;
        // The timer ticks every 10 ms, so an idle loop already shows a gap of about 10 ms, not 0.
        // If something held this thread for 150 ms, the next tick would come late and record at
        // least that.
        QElapsedTimer tur;
        tur.start();
        QTimer nabiz;
        nabiz.setInterval(10);
        QObject::connect(&nabiz, &QTimer::timeout, [&] {
            enUzun = std::max(enUzun, tur.nsecsElapsed() / 1e6);
            tur.restart();
        });
        nabiz.start();
        is->start();
        // This wait is also what turns the event loop, so the timer ticks only in here. The flag
        // is set shortly before the thread ends; isFinished covers the rest, as destroying a
        // QThread that still runs aborts the program.
        bekle([&] { return bitti.load() && is->isFinished(); });
        nabiz.stop();
        sureler.push_back(t.nsecsElapsed() / 1e6);
        donmalar.push_back(enUzun);
        if (seri != 2700)
            std::printf("  run %d read %d serials, not 2,700\n", r, seri);
    }
    // The server lives through all runs, so this count is their sum, not that of one run.
    std::printf("  %d detail requests in all\n", s.requestCount(QStringLiteral("/EBS/Stock/GetDetailPrintList")));
    yaz("ledger: 300 products, 900 detail answers -> lists read", sureler, "< 10000 ms");
    yaz("ledger: longest GUI-thread gap meanwhile", donmalar, "< 200 ms");
}

} // namespace

// Can be called from a program that already has an application object; it then uses that one and
// leaves the environment and attributes as they are.
int SgkSayfaBenchmarklari(int argc, char **argv)
{
    int runs = 7;
    // The loop stops one short of the end so that a value always follows the option; a trailing
    // --runs is ignored. Text that is no number reads as 0 and becomes 1, which keeps the sample
    // lists from being empty.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        // Chromium refuses to start as root with its sandbox on. This and the platform below are
        // set only where the caller has not chosen, and before the application is made, since they
        // are read at start-up.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Web Engine needs shared OpenGL contexts, and the attribute takes effect only if set
        // before the application object exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        app = std::make_unique<QApplication>(argc, argv);
    }
    std::printf("channels' pages and the coloured-prescription ledger (%d runs)\n", runs);
    // Widgets need a QApplication; under a plain QCoreApplication only the ledger is measured,
    // which needs no more than an event loop.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        SayfaOlcumleri(runs);
    else
        std::printf("  page figures left out: the program has no QApplication\n");
    DefterOlcumu(runs);
    return 0;
}

#ifndef SGK_BENCH_JOINED
// Left out when SGK_BENCH_JOINED is defined, so that a program with its own main can link this and
// call the function above.
int main(int argc, char **argv)
{
    return SgkSayfaBenchmarklari(argc, argv);
}
#endif
