// The drug-information windows and tools on 50,000 products, against the
// service's HTTPS stand-in on 127.0.0.1. Printed, never asserted:
//   "Vademecum Ürün Bilgisi" of a card (the record action's look-up in a
//     worker, then the page window) to the window navigating (goal < 300 ms);
// the service menu's tools, each run through the progress window's worker
// as the program runs it, a timer on the window's thread noting the longest
// pause of its event loop:
//   "3. Fiyat…" applying 50,000 prices (goal < 120 s),
//   "2. … Tüm Ürünleri" 50,000 cards (goal < 180 s),
//   the window's thread never blocked over 100 ms in either.
// druginfo_tools_bench [--runs n] [--tool fiyat|urun] [--products n] (7 runs
// by default, 50,000 cards; each run on the same database, so the later ones
// update what the first wrote; --tool: that tool alone).

#include "common/ToolsDates.h"
#include "bench/ProgramDatabase.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/ParametreService.h"
#include "druginfo/VademecumAraclari.h"
#include "druginfo/VademecumIsleri.h"
#include "druginfo/forms/FVademecumIlacBilgi.h"
#include "druginfo/forms/VademecumPencereleri.h"
#include "platform/orm/ObjectManager.h"
#include "stock/IlacBilgisi.h"
#include "druginfo/VademecumService.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace kalmora::test;

namespace {

// The worker behind the program's own progress window; every question
// answered unattended (Yes), so that nothing waits for a user.
class TBenchInteraction : public TUnattendedInteraction {
public:
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override
    {
        FPencereler.RunJob(aCaption, aInfo, aMax, aAbortable, aWork);
    }
    void Message(TMessageKind, const QString &aTitle, const QString &aText, int) override { Last = aTitle + u'|' + aText; }
    QString Last;

private:
    TWidgetInteraction FPencereler;
};

void yaz(const char *aAd, std::vector<double> aSureler, const char *aHedef)
{
    std::sort(aSureler.begin(), aSureler.end());
    std::printf("%-48s median %10.1f ms   slowest %10.1f ms   goal %s\n", aAd, aSureler[aSureler.size() / 2], aSureler.back(),
                aHedef);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does at start-up: the figures are the program's (without
    // it every local date and time made reads the time-zone file again).
    Tools::SaatDiliminiSabitle();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ayarlar;
    {
        QFile ini(ayarlar.filePath(QStringLiteral("deployment.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(ayarlar.filePath(QStringLiteral("db"))).toUtf8());
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ayarlar.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(ayarlar.filePath(QStringLiteral("data"))));
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The progress window is the only one: its closing must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    int runs = 7;
    QByteArray arac; // --tool fiyat|urun: that tool alone
    int urunler = 50000; // --products n: the cards the answers cover
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));
        if (QByteArray(argv[i]) == "--tool")
            arac = argv[i + 1];
        if (QByteArray(argv[i]) == "--products")
            urunler = std::max(1, atoi(argv[i + 1]));
    }

    auto *etkilesim = new TBenchInteraction;
    Tools::TInteractionScope kapsam{std::unique_ptr<IInteraction>(etkilesim)};
    kalmora::bench::CreateProgramDatabase(ayarlar, QStringLiteral("druginfo_tools_bench"));
    std::vector<QString> barkodlar;
    {
        QSqlDatabase db = kalmora::test::connect(QStringLiteral("druginfo_tools_bench_%1").arg(QCoreApplication::applicationPid()),
                                                 QStringLiteral("barkodlar"));
        QSqlQuery q(db);
        // The generated cards leave the stock type open; a saved card needs one.
        q.exec(QStringLiteral("UPDATE STOK SET STOK_TIPI = 1 WHERE coalesce(STOK_TIPI, 0) = 0"));
        q.exec(QStringLiteral("VACUUM ANALYZE STOK"));
        q.exec(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE coalesce(BARKOD_1, '') <> '' ORDER BY ID LIMIT %1").arg(urunler));
        while (q.next())
            barkodlar.push_back(q.value(0).toString());
    }
    const int adet = 500;
    const int sayfaSayisi = int(barkodlar.size() + adet - 1) / adet;
    std::printf("  priced and carded products: %d in %d pages of %d\n", int(barkodlar.size()), sayfaSayisi, adet);

    ServerThread sunucu(TestCertificate::processWide().serverTls);
    CannedServer &s = sunucu.server();
    auto cevap = [&s](const QString &aYol, const QByteArray &aGovde) {
        CannedServer::Answer a;
        a.body = aGovde;
        a.contentType = "application/json";
        s.setAnswer(QStringLiteral("/v1/") + aYol, a);
    };
    cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"veri-tok"}})");
    const auto sayfali = [&](const QString &aKaynak, const std::function<QByteArray(int, const QString &)> &aOge) {
        cevap(aKaynak, QStringLiteral(R"({"success":true,"_meta":{"pageCount":%1,"perPage":"%2","totalCount":%3},"data":[]})")
                           .arg(sayfaSayisi).arg(adet).arg(barkodlar.size()).toUtf8());
        for (int p = 0; p < sayfaSayisi; ++p) {
            QByteArray d;
            for (int i = p * adet; i < std::min(int(barkodlar.size()), (p + 1) * adet); ++i)
                d += (d.isEmpty() ? "" : ",") + aOge(i, barkodlar[size_t(i)]);
            cevap(QStringLiteral("%1?page=%2&per-page=%3").arg(aKaynak).arg(p + 1).arg(adet), R"({"success":true,"data":[)" + d + "]}");
        }
    };
    sayfali(QStringLiteral("all-product-prices"), [](int i, const QString &b) {
        return QStringLiteral(R"({"id":%1,"barcode":"%2","publicPaidPrice":[{"groupCode":"E1"}],"passive":"false","effectiveDate":"2024-02-03","retail":"%3,5","discountRate":"0.1","taxPercent":"10"})")
            .arg(i + 1).arg(b).arg(10 + i % 90).toUtf8();
    });
    sayfali(QStringLiteral("all-product-cards"), [](int i, const QString &b) {
        return QStringLiteral(R"({"product":{"id":%1,"name":"kart %1","barcode":"%2"},"card":{"barcodes":["%2"],"images":null,"atcIndex":[{"code":"N02BE01","description":"parasetamol"}],"equivalentGroups":["EQ%3"],"sgkEquivalentCodes":[" S%1 "]}})")
            .arg(i + 1).arg(b).arg(i % 900).toUtf8();
    });
    TVademecumAyarlari a;
    a.ApiAdresi = s.url(QStringLiteral("/v1/"));
    a.UrunSayfasiAdresi = s.url(QString()); // the product pages from the stand-in too
    a.ApplicationId = QStringLiteral("0123456789abcdef0123456789abcdef");
    a.VeriKullaniciAdi = QStringLiteral("veri");
    a.VeriSifresi = QStringLiteral("vsifre");
    a.ProgramAyarlarinaYaz();

    // "Vademecum Ürün Bilgisi": the hook and the windows as the wiring
    // installs them once the service's address is set.
    {
        auto m = TDBConnection::GetInstance().CreateObjectManager();
        TEczaneParametreleriService(*m).UpdateParametre([](TEczaneParametreleri &p) {
            p.VademecumKullaniciAdi = QStringLiteral("eczane");
            p.VademecumKullaniciSifresi = QStringLiteral("gizli");
            p.VademecumToken = QStringLiteral("tok");
            p.VademecumIframeToken = QStringLiteral("ifr");
        });
    }
    std::vector<int> kartlar;
    {
        QSqlDatabase db = kalmora::test::connect(QStringLiteral("druginfo_tools_bench_%1").arg(QCoreApplication::applicationPid()),
                                                 QStringLiteral("kartlar"));
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT ID, BARKOD_1 FROM STOK WHERE coalesce(BARKOD_1, '') <> '' ORDER BY ID LIMIT 7"));
        while (q.next()) {
            kartlar.push_back(q.value(0).toInt());
            cevap(QStringLiteral("products/search?barcodes=") + q.value(1).toString(),
                  QStringLiteral(R"({"success":true,"data":[{"id":%1,"name":"B","barcode":"%2"}]})")
                      .arg(900000 + q.value(0).toInt()).arg(q.value(1).toString()).toUtf8());
        }
    }
    bool sayfaAcilmadi = false;
    {
        const THookRegistrations pencereler = TVademecumPencereleri::Register();
        const THookRegistration kanca = IlacBilgisi::Sorgu.Install(&VademecumIsleri::IlacBilgisiSorgula);
        std::vector<double> acilis;
        for (int r = 0; r < runs && r < int(kartlar.size()); ++r) {
            QElapsedTimer t;
            double gecen = -1;
            QTimer bak;
            QObject::connect(&bak, &QTimer::timeout, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *f = w->findChild<TFVademecumIlacBilgi *>(); f && f->isVisible() && f->EmbeddedWB()->url().isValid()) {
                        if (gecen < 0)
                            gecen = t.nsecsElapsed() / 1e6;
                        f->SetModalResult(2);
                    }
            });
            bak.start(1);
            t.start();
            TVademecumPencereleri::UrunBilgisiAc(kartlar[size_t(r)], nullptr);
            bak.stop();
            if (gecen < 0) {
                std::printf("the product page never navigated: %s\n", qPrintable(etkilesim->Last));
                sayfaAcilmadi = true;
                break;
            }
            acilis.push_back(gecen);
        }
        if (!acilis.empty())
            yaz("\"Vademecum Ürün Bilgisi\" to the page navigating", acilis, "< 300 ms");
    }

    // The longest pause of the window thread's event loop during a run.
    QElapsedTimer saat;
    qint64 onceki = 0, enUzun = 0;
    QTimer tik;
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        enUzun = std::max(enUzun, simdi - onceki);
        onceki = simdi;
    });
    bool basarisiz = sayfaAcilmadi; // a tool that failed or did not finish fails the run
    const auto olc = [&](const char *aAd, const char *aHedef, const QString &aBitti, void (*aArac)()) {
        std::vector<double> sure, duraklama;
        for (int r = 0; r < runs; ++r) {
            etkilesim->Last.clear();
            saat.start();
            onceki = 0;
            enUzun = 0;
            tik.start(10);
            try {
                aArac();
            } catch (const std::exception &e) {
                std::printf("%s failed: %s\n", aAd, e.what());
                basarisiz = true;
                return;
            }
            const double ms = saat.nsecsElapsed() / 1e6;
            tik.stop();
            if (!etkilesim->Last.endsWith(aBitti)) {
                std::printf("%s did not finish: %s\n", aAd, qPrintable(etkilesim->Last));
                basarisiz = true;
                return;
            }
            sure.push_back(ms);
            duraklama.push_back(double(enUzun));
        }
        yaz(aAd, sure, aHedef);
        yaz("  the window thread's longest pause", duraklama, "< 100 ms");
    };
    if (arac.isEmpty() || arac == "fiyat")
        olc("\"3. Fiyat\" applying 50,000 prices", "< 120000 ms", QStringLiteral("Vademecum Fiyat Güncelleme Tamamlandı!"),
            &TVademecumAraclari::FiyatGuncelle);
    if (arac.isEmpty() || arac == "urun")
        olc("\"2. Tüm Ürünleri\" 50,000 cards", "< 180000 ms", QStringLiteral("Vademecum Ürün Güncelleme Tamamlandı!"),
            &TVademecumAraclari::TumUrunleriGuncelle);
    return basarisiz ? 1 : 0;
}
