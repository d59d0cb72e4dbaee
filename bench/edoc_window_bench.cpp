// The e-document windows headless on the generated pharmacy (20,000 issued
// invoices), from the user's action to the result shown:
//   a line posted on a 30-line person invoice, saved, totals shown  < 100 ms;
//   the to-send and sent e-archive and e-invoice lists of 3 months   < 300 ms;
//   "Ön İzleme" of a document with the built-in template to the page
//   loaded                                                            < 1 s.
// Each figure is the median of 7 runs with the slowest beside it, printed
// next to its goal; nothing is asserted.
//
//   edoc_window_bench [--scale f]   (the scale of the rest of the pharmacy; 0.05 is quick)

#include "bench/PharmacyDataGenerator.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "data/YetkiManager.h"
#include "db/StoredFiles.h"
#include "db/connection/DBConnection.h"
#include "edoc/ResmiFaturaService.h"
#include "edoc/UblGoruntu.h"
#include "edoc/forms/FEBelgeYonetimi.h"
#include "edoc/forms/FResmiFatura.h"
#include "edoc/forms/FUblShow.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 7;

double olc(const std::function<void()> &aIs)
{
    QElapsedTimer t;
    t.start();
    aIs();
    return t.nsecsElapsed() / 1e6;
}

void rapor(const QString &aAd, const std::vector<double> &aSureler, double aHedefMs)
{
    const double medyan = kalmora::bench::MedianOf(aSureler);
    const double enYavas = *std::max_element(aSureler.begin(), aSureler.end());
    kalmora::bench::ReportFigure(aAd, medyan, QStringLiteral("< %1 ms").arg(aHedefMs), medyan < aHedefMs,
                                 QStringLiteral("slowest %1 ms").arg(enYavas, 0, 'f', 1));
}

} // namespace

// The issued-invoice lists' figures (edoc_window_bench_listeler.cpp).
int EdocListeBenchmarklari(int argc, char **argv);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    try {
        InitApplicationPaths(dir.path());
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(96, &name);
        const kalmora::bench::PharmacyVolume v =
            kalmora::bench::PharmacyVolume{}.scaled(kalmora::bench::OptionValue(argc, argv, "--scale", 1.0));
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        kalmora::test::run(db, QStringLiteral("VACUUM ANALYZE"));
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TDBConnection::GetInstance().Connection();
        {
            TProgramParametreleriService ps;
            std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
            p->EFaturaKullanimTipi = efktDigitalPlanet;
            p->EArsivBasSeri = QStringLiteral("BEN");
            p->SgkBasSeri = QStringLiteral("SGK");
            p->GkkBasSeri = QStringLiteral("GKK");
            ps.SaveParametre(*p);
            TEczaneParametreleriService es;
            std::unique_ptr<TEczaneParametreleri> e = es.LoadParametre();
            e->EMail = QStringLiteral("eczane@ornek.com.tr");
            es.SaveParametre(*e);
        }
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        TAppManager::GetInstance().ParametreleriYukle();
        QSqlQuery hq = kalmora::test::run(
            db, QStringLiteral("SELECT (SELECT min(CARI_ID) FROM HASTA), (SELECT min(ID) FROM STOK)"));
        hq.next();
        const int hastaId = hq.value(0).toInt();
        const int stokId = hq.value(1).toInt();

        std::printf("\n  %-60s %13s  %-10s\n", "figure", "median", "goal");

        // --- a line on a 30-line invoice --------------------------------------------------------
        {
            std::vector<double> sureler;
            for (int tur = 0; tur < kRuns + 1; ++tur) {
                TResmiFaturaService s;
                s.New(rftipSahis, rfktipHepsi);
                s.Entity()->SetCari(s.FindCariBaseByID(hastaId));
                s.Entity()->SetTarih(QDateTime::currentDateTime());
                for (int i = 0; i < 30; ++i) {
                    TResmiFaturaHareketDto h;
                    h.StokId = stokId + i;
                    h.Aciklama = QStringLiteral("ÜRÜN %1").arg(i);
                    h.Miktar = 1 + i % 3;
                    h.Fiyat = 12.5 + i;
                    h.KdvOrani = i % 2 ? 10 : 20;
                    s.AddUpdateFaturaHareketi(h);
                }
                s.Save();
                auto f = std::make_unique<TFResmiFatura>();
                f->LoadEntity(s.Entity()->Id());
                f->show();
                QApplication::processEvents();
                kalmora::ui::TGridModel *m = f->Satirlar();
                const QString once = f->cedToplam->text();
                const double sure = olc([&] {
                    m->Append();
                    m->SetValue(0, QStringLiteral("SERBEST SATIR"));
                    m->SetValue(1, 2.0);
                    m->SetValue(2, 20.0);
                    m->SetValue(3, 15.0);
                    m->Post();
                    QApplication::processEvents();
                });
                if (f->cedToplam->text() == once || m->rowCount() != 31)
                    throw std::runtime_error("the line was not posted");
                if (tur > 0)
                    sureler.push_back(sure);
            }
            rapor(QStringLiteral("line posted on a 30-line invoice, saved, totals shown"), sureler, 100);
        }

        // --- lists of 3 months -------------------------------------------------------------------------
        {
            auto f = std::make_unique<TFEBelgeYonetimi>();
            using L = TFEBelgeYonetimi::TListe;
            for (L l : {TFEBelgeYonetimi::lEFaturaGonderilen, TFEBelgeYonetimi::lEArsivGonderilen})
                f->BaslangicTarihi(l)->SetDate(QDate::currentDate().addMonths(-3));
            for (L l : {TFEBelgeYonetimi::lEArsivGonderilecek, TFEBelgeYonetimi::lEArsivGonderilen,
                        TFEBelgeYonetimi::lEFaturaGonderilecek, TFEBelgeYonetimi::lEFaturaGonderilen}) {
                std::vector<double> sureler;
                f->ListeyiYukle(l);
                for (int i = 0; i < kRuns; ++i)
                    sureler.push_back(olc([&] {
                        f->ListeyiYukle(l);
                        QApplication::processEvents();
                    }));
                static const char *const adlar[] = {"e-invoice to-send", "e-invoice sent", "", "e-archive to-send",
                                                    "e-archive sent"};
                rapor(QStringLiteral("%1 list of 3 months (%2 rows)").arg(QLatin1String(adlar[l])).arg(f->Liste(l)->rowCount()),
                      sureler, 300);
            }
        }

        // --- preview ----------------------------------------------------------------------------------------
        {
            QFile g(QStringLiteral(KALMORA_UBL_GOLDEN "/kisi_kdvharic_iskontolu.xml"));
            if (!g.open(QIODevice::ReadOnly))
                throw std::runtime_error("golden document missing");
            const QByteArray xml = g.readAll();
            const QByteArray xslt = TStoredFiles(QStringLiteral("mxsGenel")).Content(QStringLiteral("eArsiv.xslt")).value_or(QByteArray());
            std::vector<double> sureler;
            for (int tur = 0; tur < kRuns + 1; ++tur) {
                const QString yol = UblGoruntu::GeciciKlasor() + QStringLiteral("onizleme.xml");
                QFile x(yol);
                x.open(QIODevice::WriteOnly);
                x.write(xml);
                x.close();
                QFile s(UblGoruntu::SablonDosyasi(yol));
                s.open(QIODevice::WriteOnly);
                s.write(xslt);
                s.close();
                auto f = std::make_unique<TFUblShow>();
                TFRepoForm::SetFormParameters(f.get(), TFormParameters{{QStringLiteral("FileName"), yol},
                                                                      {QStringLiteral("BelgeTipi"), int(ebtEArsiv)},
                                                                      {QStringLiteral("IsTest"), true}});
                QSignalSpy yuklendi(f.get(), &TFUblShow::SayfaYuklendi);
                const double sure = olc([&] {
                    f->Hazirla();
                    f->show();
                    if (!yuklendi.count() && !yuklendi.wait(10000))
                        throw std::runtime_error("the page did not load");
                });
                if (tur > 0)
                    sureler.push_back(sure);
            }
            rapor(QStringLiteral("\"Ön İzleme\" to the page loaded (built-in template)"), sureler, 1000);
        }
        std::printf("  (not measured here: the send of 50 documents to a stand-in)\n");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "edoc_window_bench: %s\n", e.what());
        return 1;
    }
    TDBConnection::FreeInstance();
    return EdocListeBenchmarklari(argc, argv);
}
