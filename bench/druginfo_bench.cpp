// The drug-information client against its HTTPS stand-in on 127.0.0.1,
// next to the goals. Printed, never asserted; median of the runs and the
// slowest beside it.
//
//   druginfo_bench [--runs n]
//
// - the interaction result page of a 300-item answer built (goal < 20 ms);
// - an interaction check of 10 products answered with 300 items: request,
//   reading, page and the page loaded in an offscreen browser (goal < 500 ms;
//   the window adds only its product rows, which carry the service's ids);
// - 50,000 product cards in 101 requests (100 pages of 500) fetched and read,
//   the client's CPU time (goal < 5 s).

#include "common/ToolsDates.h"
#include "druginfo/EtkilesimSayfasi.h"
#include "druginfo/VademecumService.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <vector>

using namespace kalmora::test;

namespace {

// This account store lives in memory and is handed by reference to both clients in main. Oku
// returns a copy of the same fixed account on every call and TokenYaz drops what it is given, so
// no run changes what a later run reads.
class Bellek : public IVademecumParametreleri {
public:
    TVademecumHesabi H{QStringLiteral("eczane"), QStringLiteral("gizli"), QStringLiteral("tok"), {}, QStringLiteral("veri"), {}};
    TVademecumHesabi Oku() override { return H; }
    void TokenYaz(TVademecumHesapTuru, const QString &, const QString &) override {}
};

// Both %1 marks take the plain number, while the barcode pads it to ten digits after the 869
// prefix. So 7 gives the name "ÜRÜN 7" and the 13-digit barcode 8690000000007.
QByteArray urun(int i)
{
    return QStringLiteral(R"({"id":%1,"name":"ÜRÜN %1","barcode":"869%2"})").arg(i).arg(i, 10, 10, QLatin1Char('0')).toUtf8();
}

// Even items go to the warnings and odd ones to the interactions, so 300 items make two lists of
// 150. Each list keeps its own comma state, because an item is preceded by a comma only when its
// own list already holds something.
QByteArray etkilesimCevabi(int aOge)
{
    QByteArray uyari, etkilesim;
    for (int i = 0; i < aOge; ++i) {
        const QByteArray renk = "{\"id\":" + QByteArray::number(i % 3 + 1) + ",\"name\":\"r\",\"htmlCode\":\"#aa0000\",\"priority\":1}";
        // Products come from a pool of ten and the partner wraps round: item 9 pairs product 9
        // with product 0. The description holds <, > and &, which have a meaning in HTML, so the
        // text put into the page is not plain letters only.
        const QByteArray oge = "{\"product\":" + urun(i % 10) + ",\"affectingProduct\":" + urun((i + 1) % 10) + ",\"color\":" + renk
                               + ",\"description\":\"Birlikte kullanımda dikkat <" + QByteArray::number(i) + "> & izlem gerekir.\"}";
        (i % 2 ? etkilesim : uyari) += (i % 2 ? (etkilesim.isEmpty() ? "" : ",") : (uyari.isEmpty() ? "" : ",")) + oge;
    }
    return "{\"success\":true,\"data\":{\"productWarning\":[" + uyari + "],\"productInteraction\":[" + etkilesim
           + "],\"productNutritionInteraction\":[],\"productICDInteraction\":[],"
             "\"productPatientCharacteristicInteraction\":[],\"productSymptomInteraction\":[]}}";
}

// The page number counts from 0 and ids run on from page to page: page 2 of 500 holds 1000 to
// 1499. No id repeats as long as every page is asked for with the same size.
QByteArray kartSayfasi(int aSayfa, int aAdet)
{
    QByteArray d;
    for (int i = 0; i < aAdet; ++i) {
        const int id = aSayfa * aAdet + i;
        if (i)
            d += ',';
        // The groups repeat after 900, so card 900 shares E0 with card 0. The barcode list also
        // carries the text "null", and the code " A1 " has blanks at both ends.
        d += "{\"product\":" + urun(id) + ",\"card\":{\"barcodes\":[\"869" + QByteArray::number(id) + "\",\"null\"],"
             "\"images\":[{\"url\":\"https://x/" + QByteArray::number(id) + ".jpg\"}],"
             "\"atcIndex\":[{\"code\":\"N02BE01\",\"description\":\"parasetamol\"}],"
             "\"equivalentGroups\":[\"E" + QByteArray::number(id % 900) + "\"],\"sgkEquivalentCodes\":[\" A1 \"]}}";
    }
    return "{\"success\":true,\"data\":[" + d + "]}";
}

// User and system time are added for the whole process, so work done by its other threads between
// two readings counts as well. Only the difference of two readings is of use.
double cpuSaniye()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The list arrives by value, so sorting leaves the caller's order alone. It must not be empty.
// Seven runs give element 3 as the median; an even count gives the upper of the two middle values,
// element 2 of four.
void yaz(const char *aAd, std::vector<double> aSureler, const char *aHedef)
{
    std::sort(aSureler.begin(), aSureler.end());
    std::printf("%-58s median %9.1f ms   slowest %9.1f ms   goal %s\n", aAd, aSureler[aSureler.size() / 2], aSureler.back(), aHedef);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does at start-up: the figures are the program's (without
    // it every local date and time made reads the time-zone file again).
    Tools::SaatDiliminiSabitle();
    // Chromium refuses to start as root with its sandbox on. The variable has to be set before the
    // web engine starts, and a value already in the environment is kept.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt picks its platform plugin while QApplication is constructed, so this must come earlier. A
    // platform chosen by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt WebEngine needs shared OpenGL contexts, and the attribute takes effect only if set before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    int runs = 7;
    // The bound leaves room for the value, so a trailing --runs without a number is ignored. A
    // zero, a negative or a word that atoi reads as 0 becomes 1, which keeps the sample lists from
    // being empty.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));

    ServerThread sunucu(TestCertificate::processWide().serverTls);
    CannedServer &s = sunucu.server();
    // The /v1/ put in front here matches the end of ApiAdresi below. The query string is part of
    // the registered path, which lets each card page have its own answer.
    auto cevap = [&s](const QString &aYol, const QByteArray &aGovde) {
        CannedServer::Answer a;
        a.body = aGovde;
        a.contentType = "application/json";
        s.setAnswer(QStringLiteral("/v1/") + aYol, a);
    };
    TVademecumAyarlari ayar;
    ayar.ApiAdresi = s.url(QStringLiteral("/v1/"));
    ayar.UrunSayfasiAdresi = QStringLiteral("https://urun.example.com");
    ayar.ApplicationId = QStringLiteral("0123456789abcdef0123456789abcdef");
    ayar.VeriKullaniciAdi = QStringLiteral("veri");
    ayar.VeriSifresi = QStringLiteral("v");
    Bellek bellek;

    // The page alone.
    const QByteArray etkilesim = etkilesimCevabi(300);
    cevap(QStringLiteral("interaction"), etkilesim);
    TVademecumService istemci(ayar, bellek);
    const QString urunler = QStringLiteral("[{\"id\":1},{\"id\":2},{\"id\":3},{\"id\":4},{\"id\":5},{\"id\":6},{\"id\":7},{\"id\":8},{\"id\":9},{\"id\":10}]");
    // The answer is fetched once, outside the timing, and every run below builds its page from
    // this same object, so that figure holds neither network nor parsing.
    const TEtkilesimJsonDto e = std::async(std::launch::async, [&] {
                                    return istemci.GetEtkilesimListesi(urunler, {}, {}, {}, {}, {});
                                }).get();
    std::vector<double> sayfa;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const QString html = EtkilesimSayfasi::GetEtkilesimHtml(e, {});
        sayfa.push_back(t.nsecsElapsed() / 1e6);
        Q_UNUSED(html);
    }
    yaz("interaction page of 300 items built", sayfa, "< 20 ms");

    // The check to the page loaded offscreen.
    QWebEngineView view;
    // One view serves all the runs, so whatever the first load costs beyond later ones shows up in
    // the slowest figure rather than in the median.
    view.resize(900, 700);
    view.show();
    std::vector<double> sorgu;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        auto is = std::async(std::launch::async, [&] { return istemci.GetEtkilesimListesi(urunler, {}, {}, {}, {}, {}); });
        // The request runs in a worker while this thread wakes about every millisecond to handle
        // its events, as a window waiting for an answer would.
        while (is.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        const QString html = EtkilesimSayfasi::GetEtkilesimHtml(is.get(), {});
        // The spy is connected before setHtml, so a load that finishes early is still recorded.
        // Its wait runs an event loop for up to 30 seconds.
        QSignalSpy yuklendi(&view, &QWebEngineView::loadFinished);
        view.setHtml(html, QUrl(QStringLiteral("about:blank")));
        if (!yuklendi.wait(30000)) {
            std::printf("the page never loaded\n");
            return 1;
        }
        sorgu.push_back(t.nsecsElapsed() / 1e6);
    }
    yaz("\"Sorgula\" (10 products, 300 items) to the page loaded", sorgu, "< 500 ms");

    // 50,000 cards in 101 requests.
    const int sayfaSayisi = 100, adet = 500;
    // The answer without a page number has no cards, only the counts: 100 pages and 50,000 in
    // total. With the 100 numbered pages that makes the 101 requests.
    cevap(QStringLiteral("all-product-cards"),
          QStringLiteral(R"({"success":true,"_meta":{"pageCount":%1,"perPage":"%2","totalCount":%3},"data":[]})")
              .arg(sayfaSayisi).arg(adet).arg(sayfaSayisi * adet).toUtf8());
    // The service's pages count from 1 and the generator's from 0, so page=1 holds ids 0 to 499
    // and page=100 ends at 49,999.
    for (int p = 1; p <= sayfaSayisi; ++p)
        cevap(QStringLiteral("all-product-cards?page=%1&per-page=%2").arg(p).arg(adet), kartSayfasi(p - 1, adet));
    std::vector<double> kartCpu, kartDuvar;
    TVademecumService veri(ayar, bellek);
    veri.VeriHesabiKullan();
    // This part is capped at seven runs, even when --runs asks for more.
    for (int r = 0; r < std::min(runs, 7); ++r) {
        const double c0 = cpuSaniye();
        QElapsedTimer t;
        t.start();
        const auto kartlar = std::async(std::launch::async, [&] { return veri.GetUrunKartlari({}); }).get();
        kartDuvar.push_back(t.nsecsElapsed() / 1e6);
        // The processor clock is read right after the wall clock and before the result is checked,
        // so both samples cover the same fetch. Seconds become milliseconds here.
        kartCpu.push_back((cpuSaniye() - c0) * 1000);
        // A null result or a wrong count ends the program before any card figure is printed, so a
        // partial fetch cannot pass for a fast one.
        if (!kartlar || kartlar->size() != size_t(sayfaSayisi * adet)) {
            std::printf("the cards did not all arrive\n");
            return 1;
        }
    }
    yaz("50,000 product cards, 101 requests: process CPU", kartCpu, "< 5000 ms");
    yaz("50,000 product cards, 101 requests: wall clock", kartDuvar, "(none)");
    return 0;
}
