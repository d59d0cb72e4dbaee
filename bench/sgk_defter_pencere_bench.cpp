// The coloured-prescription ledger window headless, from the ledger chosen
// to its lists filled, on a real database (the generated pharmacy's
// products) against a stand-in of the stock site on 127.0.0.1 that answers
// at once: 300 products in six pages, 900 detail answers of three serials
// each, the system's quantities and the serial comparison, then the ITS
// product check of the 2,700 serials against a local ITS stand-in.
//   ledger chosen -> lists filled                  < 10 s
//   the window's thread never held meanwhile       < 200 ms
// Each figure is the median of 7 runs (a new window each) with the slowest
// beside it, printed next to its goal; nothing is asserted.
//
//   sgk_defter_pencere_bench [--scale f] [--runs n]   (the scale of the product card list; 0.05 is quick)

#include "bench/PharmacyDataGenerator.h"
#include "common/ApplicationConsts.h"
#include "common/ToolsSettings.h"
#include "common/widgets/WidgetInteraction.h"
#include "db/connection/DBConnection.h"
#include "sgk/forms/FRenkliReceteEDefter.h"
#include "stock/TakipIstemcileri.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/CannedServer.h"
#include "tests/tracking/ItsStandin.h"
#include "tracking/StokAffi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using kalmora::test::CannedServer;

// The program's progress window and its event loop around the work;
// messages are printed, never waited for.
class TSessizEtkilesim : public TWidgetInteraction {
public:
    void Message(TMessageKind, const QString &aTitle, const QString &aText, int) override
    {
        if (++Mesajlar <= 3)
            std::fprintf(stderr, "  message: %s: %s\n", qPrintable(aTitle), qPrintable(aText));
    }
    int Ask(const QString &, const QString &, const TMsgDlgButtons &, const QStringList &, TMsgDlgBtn) override
    {
        return mrNo;
    }
    void Notify(const TNotification &) override {}
    int Mesajlar = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    const int runs = std::max(1, int(kalmora::bench::OptionValue(argc, argv, "--runs", 7)));
    try {
        InitApplicationPaths(dir.path());
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(96, &name);
        kalmora::bench::PharmacyVolume v =
            kalmora::bench::PharmacyVolume{}.scaled(kalmora::bench::OptionValue(argc, argv, "--scale", 0.1));
        v.productsOnly = true;
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TDBConnection::GetInstance().Connection();

        // The site: 300 of our products (so the system's look-ups find them), six pages.
        QStringList barkodlar;
        QSqlQuery q = kalmora::bench::RunQuery(
            db, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE length(BARKOD_1) = 13 ORDER BY ID LIMIT 300"));
        while (q.next())
            barkodlar << q.value(0).toString();
        if (barkodlar.size() < 300)
            throw std::runtime_error("fewer than 300 products with a 13-digit barcode; raise --scale");
        kalmora::test::ServerThread site;
        CannedServer &s = site.server();
        for (int bas = 0; bas < 300; bas += 50) {
            QJsonArray satirlar;
            for (int i = bas; i < bas + 50; ++i)
                satirlar.append(QJsonArray{QStringLiteral("0") + barkodlar.at(i), QStringLiteral("Ürün %1").arg(i),
                                           QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1")});
            CannedServer::Answer a;
            a.body = QJsonDocument(QJsonObject{{QStringLiteral("iTotalRecords"), 300}, {QStringLiteral("aaData"), satirlar}})
                         .toJson(QJsonDocument::Compact);
            a.contentType = "application/json";
            s.setAnswer(QStringLiteral("/EBS/Stock/GetJsonPharmacyStockList?type=2&iDisplayStart=%1&iDisplayLength=50").arg(bas), a);
        }
        s.setResponder(QStringLiteral("/EBS/Stock/GetDetailPrintList"), [](const QByteArray &aGovde) {
            // Serials of their own per product and kind: "gtin=0<barcode>&colorType=2&stockType=<k>".
            const QByteArray barkod = aGovde.mid(6, 13), tur = aGovde.right(1);
            QByteArray html = "<table><tr><th></th><th>Seri</th><th>Parti</th><th>Miad</th></tr>\n";
            for (int i = 0; i < 3; ++i)
                html += "<tr><td>" + QByteArray::number(i) + "</td>\n<td>S" + barkod + tur + QByteArray::number(i)
                        + "</td>\n<td>P1</td>\n<td>31.12.2027</td></tr>\n";
            html += "</table>";
            CannedServer::Answer a;
            a.body = html;
            a.contentType = "text/html; charset=utf-8";
            return a;
        });
        Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), s.url(QString()));

        // ITS answering every verification at once.
        kalmora::test::TItsStandin its;
        if (!its.Hazir())
            throw std::runtime_error("openssl could not make the test certificate");
        its.Baslat();
        its.server().setResponder(QStringLiteral("/islem"), [](const QByteArray &aGovde) {
            QJsonArray cevap;
            for (const QJsonValue &p : QJsonDocument::fromJson(aGovde).object().value(QLatin1String("productList")).toArray())
                cevap.append(QJsonObject{{"gtin", p.toObject().value(QLatin1String("gtin"))},
                                         {"sn", p.toObject().value(QLatin1String("sn"))}, {"uc", 10204}});
            return CannedServer::Answer{200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
        });
        THookRegistration istemci = StokAffi::ArkaPlanIstemcisi.Install(
            [&its]() -> std::unique_ptr<IItsIslemleriService> { return its.Istemci(); });

        auto *etkilesim = new TSessizEtkilesim;
        Tools::TInteractionScope kapsam{std::unique_ptr<IInteraction>(etkilesim)};
        std::vector<double> sureler, donmalar;
        size_t seri = 0, deaktif = 0;
        for (int r = 0; r < runs; ++r) {
            auto f = std::make_unique<TFRenkliReceteEDefter>();
            TFRepoForm::SetFormParameters(f.get(), TFormParameters{{QStringLiteral("Cookie"), QStringLiteral("ASP.NET_SessionId=x")}});
            f->show();
            QCoreApplication::processEvents();
            // The window's thread: the longest gap between two turns of its loop.
            double enUzun = 0;
            QElapsedTimer tur;
            QTimer nabiz;
            nabiz.setInterval(10);
            QObject::connect(&nabiz, &QTimer::timeout, [&] {
                enUzun = std::max(enUzun, tur.nsecsElapsed() / 1e6);
                tur.restart();
            });
            QElapsedTimer t;
            t.start();
            tur.start();
            nabiz.start();
            f->DefterSec(0); // "Uyuşturucu İlaçlar(Kırmızı)"
            const double sure = t.nsecsElapsed() / 1e6;
            // The last stretch (the grids filled) ends without another turn: it counts too.
            enUzun = std::max(enUzun, tur.nsecsElapsed() / 1e6);
            nabiz.stop();
            sureler.push_back(sure);
            donmalar.push_back(enUzun);
            seri = f->Seriler(TFRenkliReceteEDefter::lRRStok).size() + f->Seriler(TFRenkliReceteEDefter::lAradaki).size()
                   + f->Seriler(TFRenkliReceteEDefter::lMDolan).size();
            deaktif = f->Seriler(TFRenkliReceteEDefter::lDeaktif).size();
            if (f->Urunler().size() != 300 || seri != 2700)
                std::printf("  run %d: %lld products and %zu serials, not 300 and 2,700\n", r, qlonglong(f->Urunler().size()), seri);
            f->close();
        }
        std::printf("  %d detail requests, %lld ITS requests in all; %zu serials and %zu to deactivate a run\n",
                    s.requestCount(QStringLiteral("/EBS/Stock/GetDetailPrintList")), qlonglong(its.Yollar().size()), seri,
                    deaktif);
        kalmora::bench::ReportRuns(QStringLiteral("ledger window: 300 products, 900 details -> lists filled"), sureler,
                                   QStringLiteral("< 10 s"), 10000);
        kalmora::bench::ReportRuns(QStringLiteral("ledger window: longest hold of its thread"), donmalar,
                                   QStringLiteral("< 200 ms"), 200);
        its.Durdur();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sgk_defter_pencere_bench: %s\n", e.what());
        return 1;
    }
    TDBConnection::FreeInstance();
    return 0;
}
