// The retail sale window on 100,000 generated products, headless, with the
// stand-in cash-register service program (tests/harness/OkcStandin.cpp):
//   - scan to line shown: a barcode through the window's scan field until
//     its line is in the grid, on a sale of 29 lines (the line's save included);
//   - save done: the sale of 30 lines saved again with one line changed;
//   - F2 to request written: from the key to the request file in the
//     exchange folder (the service program already running);
//   - answer noticed: from the moment the service program wrote ".done"
//     (it writes the time into the file) to the end of the print;
//   - a posted line to "Ürün Öneri" blinking: the drug-information client's
//     suggestions of the line's product (its HTTPS stand-in on 127.0.0.1),
//     asked on a worker, until the button's blink starts; and what the
//     request adds to posting the line.
// The products are plain over-the-counter goods (no coloured-prescription
// class, no tracked device). Each figure is the median of its runs, printed next to its goal; nothing
// is asserted.
//
//   retail_bench [--scale f]   (f scales the 100,000 products)

#include "bench/PharmacyDataGenerator.h"
#include "data/ParametreService.h"
#include "druginfo/VademecumIsleri.h"
#include "druginfo/VademecumService.h"
#include "druginfo/forms/VademecumPencereleri.h"
#include "prescription/UrunOneri.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "common/Interaction.h"
#include "common/ToolsSettings.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/ProgramParametreleri.h"
#include "data/StokDepartman.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "retail/OkcTools.h"
#include "retail/forms/FPerakendeSatis.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/OkcStandin.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void report(const char *aName, double aMs, double aGoal, const QString &aNote = {})
{
    std::printf("  %-48s %9.1f ms  < %5.0f ms  %-6s %s\n", aName, aMs, aGoal, aMs < aGoal ? "met" : "MISSED",
                qPrintable(aNote));
    std::fflush(stdout);
}

// The program's long jobs (the cash-register exchange on a worker behind
// its progress window, the window's loop running meanwhile); every message
// and question answered unattended, so that nothing waits for a user.
class TBenchInteraction : public TUnattendedInteraction {
public:
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override
    {
        FPencereler.RunJob(aCaption, aInfo, aMax, aAbortable, aWork);
    }

private:
    TWidgetInteraction FPencereler;
};

void tara(TFPerakendeSatis &aForm, const QString &aBarkod)
{
    QLineEdit *e = aForm.findChild<QLineEdit *>(QStringLiteral("edtBarkod"));
    e->setFocus();
    QTest::keyClicks(e, aBarkod);
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

int main(int argc, char **argv)
{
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
    QApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    try {
        QString ad;
        QSqlDatabase db = kalmora::test::objectsDatabase(99, &ad);
        kalmora::bench::PharmacyVolume v;
        v.productsOnly = true;
        v.products = int(100000 * scale);
        std::printf("Generating %d products …\n", v.products);
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        kalmora::bench::AddNumberSeries(db, QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PS"), 10);
        TDBConnection::SetConfigurationFileName(ayarlar.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(ad));

        kalmora::orm::Connection baglanti(db);
        kalmora::orm::ObjectManager sabit(baglanti);
        auto c = std::make_unique<TCari>();
        c->SetHesapUnvani(QStringLiteral("PERAKENDE MÜŞTERİ"));
        c->SetKod(QStringLiteral("Perakende"));
        sabit.Save(std::move(c));
        auto dep = std::make_unique<TStokDepartman>();
        dep->SetAdi(QStringLiteral("GENEL"));
        dep->SetKdvOrani(10);
        dep->SetNo(1);
        const int departman = sabit.Save(std::move(dep)).Id();
        kalmora::test::run(db, QStringLiteral("UPDATE STOK SET KDV_ORANI = 10, DEPARTMAN_ID = ?, STOK_TIPI = 1, UTS = 'F', RECETE_TIPI = 1, RENKLI_RECETE_GIRIS_UYARISI = 'F'"),
                           {departman});
        kalmora::test::run(db, QStringLiteral("VACUUM ANALYZE"));
        std::vector<QString> barkodlar;
        QSqlQuery q = kalmora::test::run(
            db, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE coalesce(BARKOD_1, '') <> '' ORDER BY ID LIMIT 400"));
        while (q.next())
            barkodlar.push_back(q.value(0).toString());

        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        p->UseOKCPerakende = true;
        p->OkcMaxFisTutari = 1e9;
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        THookRegistration klasor = OkcTools::OkcXmlPathProvider.Install([] { return OkcTools::DegisimKlasoru(); });
        QDir().mkpath(Tools::GetProgramConfigPath());
        Tools::WriteIni(Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"), QStringLiteral("Settings"),
                        QStringLiteral("IsConnectedThisComputer"), QStringLiteral("True"));
        kalmora::test::TOkcStandin standin(QStringLiteral("okc-standin-bench"), OkcTools::GetOkcPath(),
                                           OkcTools::GetOkcXmlPath());
        standin.Ayarla(QStringLiteral("Gecikme"), QStringLiteral("200"));
        Tools::TInteractionScope etkilesim(std::make_unique<TBenchInteraction>());

        std::printf("\n  %-48s %12s  %-9s\n", "figure", "median", "goal");
        std::vector<double> taramaMs, kayitMs, istekMs, cevapMs;
        // The line updates of F2 up to the sale made final (30 lines): one
        // statement for all lines is the goal.
        int satirGuncelleme = 0;
        size_t sonraki = 0;
        for (int tur = 0; tur < 6; ++tur) {
            TFPerakendeSatis form;
            form.NewEntity();
            form.show();
            for (int i = 0; i < 29; ++i)
                tara(form, barkodlar[sonraki++ % barkodlar.size()]);
            QElapsedTimer t;
            t.start();
            tara(form, barkodlar[sonraki++ % barkodlar.size()]);
            QCoreApplication::processEvents();
            const bool gorundu = form.Satirlar()->rowCount() == 30;
            if (tur > 0 && gorundu)
                taramaMs.push_back(t.nsecsElapsed() / 1e6);

            // One changed line, saved.
            TStokHareketiDto h = *form.Service().GetStokHareketleri()[5];
            h.Miktar += 1;
            form.Service().AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
            t.restart();
            form.SatisiKaydet(false);
            if (tur > 0)
                kayitMs.push_back(t.nsecsElapsed() / 1e6);

            // F2: the request file appears while the window waits for the answer.
            const QString istek = OkcTools::GetOkcXmlPath()
                + OkcTools::IstekDosyasiAdi(form.Service().Entity()->No(), form.Service().Entity()->Tarih());
            double yazildi = -1;
            QTimer bak;
            bak.setInterval(1);
            t.restart();
            QObject::connect(&bak, &QTimer::timeout, [&] {
                if (yazildi < 0 && QFile::exists(istek))
                    yazildi = t.nsecsElapsed() / 1e6;
            });
            bak.start();
            int guncelleme = 0;
            const int kanca = kalmora::orm::Connection::AddProgramStatementHook([&](const QString &sql, const QVariantList &) {
                if (sql.startsWith(QLatin1String("UPDATE STOK_HAREKET ")))
                    ++guncelleme;
            });
            QTest::keyClick(form.findChild<QLineEdit *>(QStringLiteral("edtBarkod")), Qt::Key_F2);
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            satirGuncelleme = guncelleme;
            bak.stop();
            const qint64 bitti = QDateTime::currentMSecsSinceEpoch();
            QFile done(QFileInfo(istek).path() + QLatin1Char('/') + QFileInfo(istek).completeBaseName()
                       + QStringLiteral(".done"));
            if (tur > 0 && yazildi >= 0 && done.open(QIODevice::ReadOnly)) {
                istekMs.push_back(yazildi);
                cevapMs.push_back(double(bitti - done.readAll().toLongLong()));
            }
        }
        report("scan to line shown (30th line, saved)", kalmora::bench::MedianOf(taramaMs), 50,
               QStringLiteral("%1 runs").arg(taramaMs.size()));
        report("save done, 30 lines, one changed", kalmora::bench::MedianOf(kayitMs), 150);
        report("F2 to request written", kalmora::bench::MedianOf(istekMs), 100);
        report("answer noticed after .done", kalmora::bench::MedianOf(cevapMs), 300,
               QStringLiteral("the print and the next sale included"));
        std::printf("  made final after the print, 30 lines: %d UPDATE STOK_HAREKET (goal 1, whatever the lines)\n",
                    satirGuncelleme);

        // "Ürün Öneri": the client and the window as the wiring installs them
        // once the service's address is set; the suggestion window is not
        // opened by itself ("VademecumOneriManuel"), the blink is measured.
        kalmora::test::ServerThread sunucu(kalmora::test::TestCertificate::processWide().serverTls);
        kalmora::test::CannedServer &vs = sunucu.server();
        const auto cevap = [&vs](const QString &aYol, const QByteArray &aGovde) {
            kalmora::test::CannedServer::Answer a;
            a.body = aGovde;
            a.contentType = "application/json";
            vs.setAnswer(QStringLiteral("/v1/") + aYol, a);
        };
        TVademecumAyarlari va;
        va.ApiAdresi = vs.url(QStringLiteral("/v1/"));
        va.UrunSayfasiAdresi = vs.url(QString());
        va.ApplicationId = QStringLiteral("0123456789abcdef0123456789abcdef");
        va.ProgramAyarlarinaYaz();
        {
            auto m = TDBConnection::GetInstance().CreateObjectManager();
            TEczaneParametreleriService(*m).UpdateParametre([](TEczaneParametreleri &p) {
                p.VademecumKullaniciAdi = QStringLiteral("eczane");
                p.VademecumKullaniciSifresi = QStringLiteral("gizli");
                p.VademecumToken = QStringLiteral("tok");
                p.VademecumIframeToken = QStringLiteral("ifr");
                p.VademecumOneriManuel = true;
            });
        }
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        for (size_t i = 0; i < barkodlar.size(); ++i) {
            const int id = 500000 + int(i);
            cevap(QStringLiteral("products/search?barcodes=") + barkodlar[i],
                  QStringLiteral(R"({"success":true,"data":[{"id":%1,"name":"ANA","barcode":"%2"}]})").arg(id).arg(barkodlar[i]).toUtf8());
            cevap(QStringLiteral("product-otc-recommendation/%1").arg(id),
                  QStringLiteral(R"({"success":true,"data":{"product":{"id":%1,"name":"ANA","barcode":"%2"},"otcRecommendation":[{"product":{"id":%3,"name":"Öneri","barcode":"8690000999999"},"info":"yanında","weight":"1","textColor":"x","backgroundColor":"y"}]}})")
                      .arg(id).arg(barkodlar[i]).arg(id + 100000).toUtf8());
        }
        // One fresh sale per run: its first line, with and without the request.
        const auto ilkSatir = [&](bool aIstek, std::vector<double> &aYazma, std::vector<double> *aYanip) {
            for (int tur = 0; tur < 8; ++tur) {
                TFPerakendeSatis form;
                form.NewEntity();
                form.show();
                QList<QTimer *> once;
                for (QTimer *z : form.findChildren<QTimer *>())
                    if (z->isActive())
                        once << z;
                QElapsedTimer t;
                t.start();
                tara(form, barkodlar[sonraki++ % barkodlar.size()]);
                const double yazma = t.nsecsElapsed() / 1e6;
                double yanip = -1;
                if (aIstek) {
                    const auto yaniyor = [&] {
                        for (QTimer *z : form.findChildren<QTimer *>())
                            if (z->isActive() && z->interval() == 1000 && !once.contains(z))
                                return true;
                        return false;
                    };
                    while (!yaniyor() && t.elapsed() < 10000)
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                    if (yaniyor())
                        yanip = t.nsecsElapsed() / 1e6;
                }
                if (tur == 0)
                    continue;
                aYazma.push_back(yazma);
                if (aYanip && yanip >= 0)
                    aYanip->push_back(yanip);
            }
        };
        std::vector<double> yalinMs, istekliMs, yanipMs;
        ilkSatir(false, yalinMs, nullptr);
        {
            const THookRegistrations pencereler = TVademecumPencereleri::Register();
            const THookRegistration istek = UrunOneri::Istek.Install(&VademecumIsleri::UrunOneriIste);
            ilkSatir(true, istekliMs, &yanipMs);
        }
        report("posted line to \"Ürün Öneri\" blinking", kalmora::bench::MedianOf(yanipMs), 300,
               QStringLiteral("%1 runs, slowest %2 ms").arg(yanipMs.size()).arg(yanipMs.empty() ? 0 : *std::max_element(yanipMs.begin(), yanipMs.end()), 0, 'f', 1));
        report("the request's part of posting the line", kalmora::bench::MedianOf(istekliMs) - kalmora::bench::MedianOf(yalinMs), 5,
               QStringLiteral("posting %1 ms with, %2 ms without").arg(kalmora::bench::MedianOf(istekliMs), 0, 'f', 1)
                   .arg(kalmora::bench::MedianOf(yalinMs), 0, 'f', 1));

        standin.Kapat();
        TAppManager::FreeInstance();
        TDBConnection::FreeInstance();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "retail_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
