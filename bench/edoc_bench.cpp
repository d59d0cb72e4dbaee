// The issued-invoice engine on the generated pharmacy (20,000 issued
// invoices with 60,000 lines, 50,000 received e-documents): a 30-line
// person invoice saved with its recompute, one line added and saved, the
// next e-document number (reserved) and the next paper number, the to-send
// and sent lists of three months, one institution's invoices over five
// years, the received list of ten days and 1,000 received records stored by
// UUID; the UBL documents from the service call to the files written (a
// 100-line person invoice with a 200 KB template of the user's and with the
// built-in template and a logo, a 150-line purchase return, the pre-send
// check). Each figure is the median of 7 runs with the slowest beside it,
// printed next to its goal; nothing is asserted.
//
//   edoc_bench [--scale f]   (the scale of the rest of the pharmacy; 0.05 is quick)

#include "bench/PharmacyDataGenerator.h"
#include "data/EBelgeDtos.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "data/AppManager.h"
#include "data/EArsivParametreleri.h"
#include "data/EFaturaLogoParametreleri.h"
#include "data/Fatura.h"
#include "data/ParametreService.h"
#include "invoice/CariService.h"
#include "stock/StokHareketiDto.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "edoc/EBelgeService.h"
#include "edoc/EBelgeTools.h"
#include "edoc/ResmiFaturaService.h"
#include "invoice/FaturaService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Set at most once, at the start of main, before anything is measured. It stays at 1 or more,
// which rapor relies on.
int kRuns = 7; // --runs n

// Times one call in milliseconds, with fractions. An exception from the work passes straight
// through and ends the benchmark in main's handler, so a failed run leaves no sample.
double olc(const std::function<void()> &aIs)
{
    QElapsedTimer t;
    t.start();
    aIs();
    return t.nsecsElapsed() / 1e6;
}

// Only the median is held against the goal, and it must be strictly below it; the slowest run is
// shown but decides nothing. The list must have at least one element, because the result of
// max_element is dereferenced at once.
void rapor(const QString &aAd, const std::vector<double> &aSureler, double aHedefMs)
{
    const double medyan = kalmora::bench::MedianOf(aSureler);
    const double enYavas = *std::max_element(aSureler.begin(), aSureler.end());
    kalmora::bench::ReportFigure(aAd, medyan, QStringLiteral("< %1 ms").arg(aHedefMs), medyan < aHedefMs,
                                 QStringLiteral("slowest %1 ms").arg(enYavas, 0, 'f', 1));
}

// Hands each run its index, from 0 to kRuns - 1, so that the work can choose a different record
// every time or build names that do not repeat. The samples stay in run order.
std::vector<double> calistir(const std::function<void(int)> &aIs)
{
    std::vector<double> r;
    for (int i = 0; i < kRuns; ++i)
        r.push_back(olc([&] { aIs(i); }));
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    // A missing option yields 0 and, like a negative number, leaves the default of seven in place.
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        kRuns = n;
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir dir;
        // Deployment and application paths are pointed at the temporary folder before any service
        // is used. The folder object is declared first in the block, so it outlives everything
        // below and is removed last.
        kalmora::bench::UseTemporaryDeployment(dir.path());
        InitApplicationPaths(dir.path());
        QElapsedTimer timer;
        timer.start();
        QString name;
        // The database name comes back through the second argument. It is needed again below, so
        // that the program's own connection opens the very database that is filled through db.
        QSqlDatabase db = kalmora::test::objectsDatabase(97, &name);
        const kalmora::bench::PharmacyVolume v =
            kalmora::bench::PharmacyVolume{}.scaled(kalmora::bench::OptionValue(argc, argv, "--scale", 1.0));
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        // The order matters: first the name of the configuration file, then the settings saved
        // under it, then the connection that uses them. Asking for the connection here keeps the
        // cost of connecting out of the first timed run.
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TDBConnection::GetInstance().Connection();
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);

        // Both parameter sets are shared by the services made below. The pharmacy's fields stay at
        // their defaults until the UBL part fills them in, before it creates its own services.
        auto program = std::make_shared<TProgramParametreleri>();
        program->EFaturaKullanimTipi = efktDigitalPlanet;
        program->EArsivBasSeri = QStringLiteral("BEN");
        program->SgkBasSeri = QStringLiteral("SGK");
        program->GkkBasSeri = QStringLiteral("GKK");
        auto eczane = std::make_shared<TEczaneParametreleri>();
        kalmora::orm::Connection connection(db);
        // The lowest ids serve as starting points. The lines below use the stock ids that follow
        // the lowest one without a gap, up to 150 of them for the purchase return, so the
        // generated cards must be numbered consecutively from there.
        QSqlQuery hq = kalmora::test::run(
            db, QStringLiteral("SELECT (SELECT min(CARI_ID) FROM HASTA), (SELECT min(ID) FROM STOK)"));
        hq.next();
        const int hastaId = hq.value(0).toInt();
        const int stokId = hq.value(1).toInt();

        // Builds an invoice service on the given manager with both parameter sets in place.
        // Callers declare the manager before the service, so that the service is destroyed first.
        auto servis = [&](kalmora::orm::ObjectManager &m) {
            auto s = std::make_unique<TResmiFaturaService>(m);
            s->SetProgramParametreleri(program);
            s->SetEczaneParametreleri(eczane);
            return s;
        };
        auto satirlar = [&](TResmiFaturaService &s, int adet) {
            for (int i = 0; i < adet; ++i) {
                TResmiFaturaHareketDto h;
                h.StokId = stokId + i;
                h.Aciklama = QStringLiteral("ÜRÜN %1").arg(i);
                h.Miktar = 1 + i % 3;
                h.Fiyat = 12.5 + i;
                h.KdvOrani = i % 2 ? 10 : 20;
                s.AddUpdateFaturaHareketi(h);
            }
        };

        std::printf("\n  %-60s %13s  %-10s\n", "figure", "median", "goal");

        // --- saving -----------------------------------------------------------------------------
        std::vector<int> kayitlar;
        // Every run makes its own manager and service, so the figure covers building the invoice
        // from nothing, finding the patient, adding the lines and saving, with no objects left
        // over from an earlier run.
        rapor(QStringLiteral("30-line person invoice saved with recompute"), calistir([&](int) {
                  kalmora::orm::ObjectManager m(connection);
                  auto s = servis(m);
                  s->New(rftipSahis, rfktipHepsi);
                  s->Entity()->SetCari(s->FindCariBaseByID(hastaId));
                  s->Entity()->SetTarih(QDateTime::currentDateTime());
                  s->Entity()->SetEBelgeTipi(ebtEArsiv);
                  s->Entity()->SetIskontoOrani1(5);
                  satirlar(*s, 30);
                  s->Save();
                  // The id is read after the save and kept, one for each run. The next two figures
                  // that work on existing invoices pick theirs from this list by run index, so
                  // this measurement has to come first.
                  kayitlar.push_back(s->Entity()->Id());
              }),
              50);
        rapor(QStringLiteral("one line added and saved (of a 30-line invoice)"), calistir([&](int i) {
                  kalmora::orm::ObjectManager m(connection);
                  auto s = servis(m);
                  // Run i loads the invoice that run i above saved, so each one still has 30 lines
                  // when it is loaded. The loading is part of the measured time. An index beyond
                  // the list would throw and end the benchmark.
                  s->Load(kayitlar.at(i));
                  satirlar(*s, 1);
                  s->Save();
              }),
              30);

        // --- numbers --------------------------------------------------------------------------------
        {
            // Here one manager and one pair of services serve all the runs, so making them is not
            // part of the number figures.
            kalmora::orm::ObjectManager m(connection);
            auto s = servis(m);
            TFaturaService satis(m);
            satis.SetProgramParametreleri(program);
            rapor(QStringLiteral("next e-document number (reserved for an invoice)"), calistir([&](int i) {
                      // A different invoice is taken each time, so no run meets one that already
                      // got its number from an earlier run. Fetching it is timed along with the
                      // numbering.
                      TResmiFatura *f = s->GetById(kayitlar.at(i));
                      EBelgeTools::FaturaNumarasiAyir(*s, satis, *program, QDate::currentDate(), *f, ebftSahis);
                  }),
                  20);
            rapor(QStringLiteral("next paper number"), calistir([&](int) {
                      // The series is a fresh variable in each run, so every call starts from the
                      // same text even if it changes its argument.
                      QString seri = QStringLiteral("KGT");
                      s->GetFaturaNo(seri, false);
                  }),
                  20);
        }

        // --- lists ----------------------------------------------------------------------------------
        {
            // The period is fixed once, so every run and both kinds of list ask for the same three
            // months.
            const QDateTime bitis = QDateTime::currentDateTime();
            const QDateTime baslangic = bitis.addMonths(-3);
            std::size_t satir = 0;
            for (bool gonderildi : {false, true})
                rapor(QStringLiteral("%1 list of 3 months, to the last row").arg(gonderildi ? "sent" : "to-send"),
                      calistir([&](int) {
                          // A new manager for each run means the rows are read again instead of
                          // being found among objects loaded before.
                          kalmora::orm::ObjectManager m(connection);
                          auto s = servis(m);
                          TFaturaService satis(m);
                          satis.SetProgramParametreleri(program);
                          // The sizes of the two lists are added into a variable outside the
                          // lambda. After the loop it holds the last run of the sent list, which
                          // is the count printed below.
                          satir = EBelgeTools::GetEArsivList(*s, satis, gonderildi, baslangic, bitis).size()
                                  + EBelgeTools::GetEFaturaList(*s, satis, gonderildi, baslangic, bitis).size();
                      }),
                      300);
            std::printf("  (rows of the last list: %zu)\n", satir);
            rapor(QStringLiteral("one institution's invoices over 5 years"), calistir([&](int) {
                      kalmora::orm::ObjectManager m(connection);
                      auto s = servis(m);
                      // The end of the period is the one fixed above, and the start lies five
                      // calendar years before it.
                      satir = s->GetKurumFaturalari(1, bitis.addYears(-5), bitis).size();
                  }),
                  200);
            std::printf("  (rows: %zu)\n", satir);
        }

        // --- received documents -------------------------------------------------------------------
        {
            const QDateTime bitis = QDateTime::currentDateTime();
            std::size_t satir = 0;
            rapor(QStringLiteral("received list of 10 days (of 50,000)"), calistir([&](int) {
                      kalmora::orm::ObjectManager m(connection);
                      TEBelgeService s(m);
                      // Going back nine days gives ten calendar days with both ends counted: for
                      // the 20th, the 11th to the 20th.
                      satir = s.GetFaturaListByDate(bitis.addDays(-9), bitis).size();
                  }),
                  100);
            std::printf("  (rows: %zu)\n", satir);
            rapor(QStringLiteral("1,000 received records stored by UUID"), calistir([&](int run) {
                      // One sample covers all thousand records, stored through a single manager
                      // and service.
                      kalmora::orm::ObjectManager m(connection);
                      TEBelgeService s(m);
                      for (int i = 0; i < 1000; ++i) {
                          // The UUID decides between insert and update. Odd records carry the run
                          // number, so run 2 stores bench-2-1 as new; even ones, such as
                          // bench-ortak-0, are the same in all runs. The very first run therefore
                          // inserts the even ones too, and the mix of halves begins with the
                          // second.
                          TInvoiceInfoDto d;
                          // Half already stored (updates), half new.
                          d.UUID = i % 2 ? QStringLiteral("bench-%1-%2").arg(run).arg(i)
                                         : QStringLiteral("bench-ortak-%1").arg(i);
                          // The counter is padded to nine digits, so record 42 becomes
                          // DPT2026000000042, 16 characters long. These numbers repeat from run to
                          // run; it is the UUID that tells the records apart.
                          d.FaturaNo = QStringLiteral("DPT2026%1").arg(i, 9, 10, QLatin1Char('0'));
                          d.FaturaTarih = bitis;
                          d.ToplamTutar = QStringLiteral("1234.56");
                          d.Senaryo = QStringLiteral("TEMELFATURA");
                          d.Firma = QStringLiteral("DEPO");
                          s.AddUpdateFatura(d);
                      }
                  }),
                  3000);
        }

        // --- UBL documents, from the service call to the files written ---------------------------
        {
            // The files go to a folder of their own, which lasts until the end of this block and
            // is then deleted with its contents.
            QTemporaryDir cikti;
            const QString klasor = cikti.path() + QLatin1Char('/');
            // The services created from here on get a pharmacy with a name, tax number and address
            // for the documents.
            eczane->EczaneAdi = QStringLiteral("ÖRNEK ECZANESİ");
            eczane->VerNosu = QStringLiteral("1234567890");
            eczane->Il = QStringLiteral("ANKARA");
            eczane->Ilce = QStringLiteral("ÇANKAYA");
            eczane->EID = QStringLiteral("06123456");
            int kisiId = 0;
            {
                // The invoice is made in a scope of its own. Only its id leaves the scope, so the
                // service that is measured loads the invoice through another manager and does not
                // share these objects.
                kalmora::orm::ObjectManager m(connection);
                auto s = servis(m);
                s->New(rftipSahis, rfktipHepsi);
                s->Entity()->SetCari(s->FindCariBaseByID(hastaId));
                s->Entity()->SetTarih(QDateTime::currentDateTime());
                s->Entity()->SetEBelgeTipi(ebtEArsiv);
                s->Entity()->SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
                satirlar(*s, 100);
                s->Save();
                kisiId = s->Entity()->Id();
            }
            QByteArray buyuk = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--";
            // All the padding sits inside one XML comment, followed by an empty stylesheet, so the
            // template is large in bytes but has no rules. The loop stops at the first line that
            // reaches 204,800 bytes. The filler must not contain two hyphens in a row, which XML
            // forbids inside a comment.
            while (buyuk.size() < 200 * 1024)
                buyuk += "şablon satırı doldurma metni 0123456789\r\n";
            buyuk += "-->\r\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>\r\n";
            // Writes template and logo together, so each call also replaces what the previous one
            // set; an empty argument clears that part. Each record is loaded first and saved back
            // whole, which keeps its other fields.
            auto sablonYaz = [](const QByteArray &aXslt, const QByteArray &aLogo) {
                TEArsivParametreleriService xs;
                auto x = xs.LoadParametre();
                x->Xslt = aXslt;
                xs.SaveParametre(*x);
                TEFaturaLogoParametreleriService ls;
                auto l = ls.LoadParametre();
                l->Logo = aLogo;
                ls.SaveParametre(*l);
                // The logo settings held by the application manager are loaded again after the
                // save; otherwise it could go on using those it read earlier.
                TAppManager::GetInstance().EFaturaLogoParametreleriniYukle();
            };
            // The caller has loaded the invoice; the call is timed.
            kalmora::orm::ObjectManager yukleyen(connection);
            // This one loaded service is used for both template variants and for the check, so
            // reading the 100 lines is not in those figures.
            auto yuklu = servis(yukleyen);
            yuklu->Load(kisiId);
            // Every run passes the same folder and document number, so the runs differ in nothing
            // they are given.
            auto olustur = [&](int) { yuklu->UblCreate(klasor, QStringLiteral("BEN2026000000001")); };
            sablonYaz(buyuk, {});
            rapor(QStringLiteral("UblCreate, 100-line person invoice, 200 KB template"), calistir(olustur), 150);
            // The logo is 40 KB of one repeated letter, not a real picture, so only the handling
            // of that many bytes is measured.
            sablonYaz({}, QByteArray(40 * 1024, 'L'));
            rapor(QStringLiteral("UblCreate, 100-line person invoice, built-in template + logo"), calistir(olustur), 150);
            rapor(QStringLiteral("ValidateUbl of the 100-line invoice"), calistir([&](int) { yuklu->ValidateUbl(); }), 20);

            // A 150-line purchase return to a wholesaler.
            QSqlQuery dq = kalmora::test::run(db, QStringLiteral("SELECT min(CARI_ID) FROM CARI"));
            dq.next();
            const int depoId = dq.value(0).toInt();
            // The tax number is written by SQL before the managers below exist, so the wholesaler
            // they load already carries it.
            kalmora::test::run(db, QStringLiteral("UPDATE CARI SET VERGI_NOSU = '9876543210' WHERE CARI_ID = %1").arg(depoId));
            int iadeId = 0;
            {
                kalmora::orm::ObjectManager m(connection);
                TFaturaService f(m);
                f.SetProgramParametreleri(program);
                f.New(sftAlisIadeFaturasi, false);
                f.Entity()->SetCari(f.CariService().FindCariByID(depoId));
                f.Entity()->SetNo(QStringLiteral("BENIADE1"));
                f.Entity()->SetTarih(QDateTime::currentDateTime());
                f.Entity()->SetEBelgeTipi(ebtEFatura);
                f.Entity()->SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567891"));
                for (int i = 0; i < 150; ++i) {
                    TStokHareketiDto h;
                    h.FisTipi = sftAlisIadeFaturasi;
                    h.HareketTipi = shrtCikis;
                    h.StokId = stokId + i;
                    h.StokTipi = stIlac;
                    h.Miktar = 1 + i % 3;
                    h.BrutFiyat = 20 + i;
                    h.EczaciKari = 25;
                    h.KdvOrani = i % 2 ? 10 : 20;
                    h.Iskonto(1) = 5;
                    f.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
                }
                f.Save();
                iadeId = f.Entity()->Id();
            }
            kalmora::orm::ObjectManager im(connection);
            // The saved return is loaded anew through its own manager, outside the timing, and
            // serves both the document and the check. Unlike the service that saved it, this one
            // also gets the pharmacy's details.
            TFaturaService iade(im);
            iade.SetProgramParametreleri(program);
            iade.SetEczaneParametreleri(eczane);
            iade.Load(iadeId);
            rapor(QStringLiteral("UblCreate, 150-line purchase return"),
                  calistir([&](int) { iade.UblCreate(klasor, QStringLiteral("IAD2026000000001")); }), 300);
            rapor(QStringLiteral("ValidateUbl of the purchase return"), calistir([&](int) { iade.ValidateUbl(); }), 20);
        }
    } catch (const std::exception &e) {
        // Any standard exception from set-up or measurement ends up here and gives exit code 1. A
        // missed goal does not: it is only reported, and the program still returns 0.
        std::fprintf(stderr, "edoc_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
