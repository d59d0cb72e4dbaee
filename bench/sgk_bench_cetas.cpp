// The Cetas client against its HTTPS stand-in on 127.0.0.1 answering at
// once, next to the goals. Printed, never asserted; median of the runs and
// the slowest beside it.
//
//   sgk_bench [--runs n]
//
// - a 30-line prescription with 90 data-matrix codes sent (ReceteKaydet):
//   the client's CPU time of the call (the process's, less the stand-in's
//   thread: goal < 5 ms), the whole process's beside it, and of it the
//   body's building. The stand-in keeps its connections open as the
//   service's own server does, so the client's one channel is reused;
// - a prison's list of 2,000 prescriptions fetched, read and compared with
//   2,000 own prescriptions (goal < 100 ms).

#include "sgk/CetasReceteKarsilastirma.h"
#include "sgk/CetasService.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <vector>

using namespace kalmora::test;

namespace {

// Runs a real client and a canned HTTPS server in one process, so the server's share has to be
// taken out of the CPU figures. The fixtures are built first, then a worker thread makes one
// untimed call of each kind and repeats the timed runs, filling four vectors that are printed once
// it has ended. One flag, tamam, runs through it all: an unexpected answer clears it, which ends
// the loop and prints a message instead of figures. The ids in the canned list and in the own
// prescriptions are chosen together, so changing one side breaks the check.
class Oturum : public ICetasOturumu {
public:
    TCetasOturumBilgisi Oku() override { return {QStringLiteral("11111111110"), QStringLiteral("bench-token")}; }
    // A token handed over is dropped, so Oku gives the same one for the whole benchmark.
    void TokenYaz(const QString &) override {}
};

double ms(const timespec &t) { return t.tv_sec * 1000.0 + t.tv_nsec / 1e6; }

// The CPU time of the stand-in's own thread.
double sunucuCpuMs(CannedServer &aSunucu)
{
    timespec t{};
    // The thread clock counts only the thread that reads it, so the lambda has to run in the
    // server's own thread. The call blocks until it has, which keeps the reference to t valid;
    // called from the server's thread itself it would deadlock.
    QMetaObject::invokeMethod(
        &aSunucu, [&t] { clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t); }, Qt::BlockingQueuedConnection);
    return ms(t);
}

double cpuMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// Takes the vector by value, so sorting leaves the caller's order alone. It must not be empty. The
// median is the element at size / 2: the fourth of 7 runs, and the upper of the two middle ones
// when the count is even.
void yaz(const char *aAd, std::vector<double> aSureler, const char *aHedef)
{
    std::sort(aSureler.begin(), aSureler.end());
    std::printf("%-58s median %9.2f ms   slowest %9.2f ms   goal %s\n", aAd, aSureler[aSureler.size() / 2],
                aSureler.back(), aHedef);
}

TReqReceteDto otuzSatir()
{
    TReqReceteDto r;
    r.OtomasyonId = 4;
    r.ReceteNo = QStringLiteral("2QX4T7A");
    r.HekimAdSoyad = QStringLiteral("AHMET KAYA");
    r.Kurum = QStringLiteral("ANKARA CEZAEVİ");
    r.Tckn = QStringLiteral("22222222220");
    r.ReceteTarih = QDateTime::currentDateTime();
    for (int i = 0; i < 30; ++i) {
        TReqReceteIlacDto l;
        l.Barkod = l.ReceteBarkod = QStringLiteral("86990000%1").arg(i, 5, 10, QLatin1Char('0'));
        l.Adet = 3;
        l.Periyot = 1;
        l.PeriyotTipi = QStringLiteral("GUN");
        l.DozAdeti = 2;
        l.DozMiktari = 1;
        l.PeriyotTipId = 1;
        for (int k = 0; k < 3; ++k)
            l.ReceteKarekodDtoList.push_back({QStringLiteral("010%1211%2172612311012345").arg(l.Barkod).arg(i * 3 + k, 8, 10, QLatin1Char('0')),
                                              QStringLiteral("ITS-1"), QStringLiteral("ITS-1"), QStringLiteral("ITS-1"),
                                              QStringLiteral("S"), true});
        r.ReceteIlacDtoList.push_back(std::move(l));
    }
    return r;
}

// Row i has the id 500000 + i and the number "IS" + i; the own prescriptions are built from the
// same two formulas.
QByteArray listeCevabi(int aAdet)
{
    QJsonArray a;
    for (int i = 0; i < aAdet; ++i)
        a.append(QJsonObject{{"hukumlu_ad_soyad", QStringLiteral("HÜKÜMLÜ %1").arg(i)},
                             {"hukumlu_tckn", QStringLiteral("%1").arg(10000000000LL + i)},
                             {"recete_id", 500000 + i},
                             {"recete_no", QStringLiteral("IS%1").arg(i)},
                             {"recete_tarih", "2024-03-15"},
                             {"toplam_fiyat_farki", 1.25},
                             {"toplam_iskonto", 2.5},
                             {"toplam_iskonto_dusmus", 97.5},
                             {"toplam_iskonto_kdv_dusmus", 88.6},
                             {"toplam_kamu_odenen", 100},
                             {"toplam_kdv", 8.86}});
    return QJsonDocument(QJsonObject{{"status", 1}, {"aciklama", "Tamam"}, {"data", a}}).toJson(QJsonDocument::Compact);
}

} // namespace

int SgkCetasBenchmarklari(int argc, char **argv)
{
    int kosu = 7;
    // Stops one short of the end, so a trailing --runs without a value is ignored. Zero, a
    // negative number or text that is no number gives 1 run, which keeps the vectors from being
    // empty.
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--runs"))
            kosu = std::max(1, std::atoi(argv[i + 1]));

    const QString yol = QStringLiteral("/api/v1.0/");
    ServerThread sunucu(TestCertificate::processWide().serverTls);
    sunucu.server().keepAlive = true;
    CannedServer::Answer kayit;
    kayit.contentType = "application/json";
    kayit.body = R"({"status":1,"aciklama":"Kaydedildi","data":{"recete_id":9001,"recete_kayit":true,"recete_kontrol":true,)"
                 R"("recete_ilac_kayit":true,"recete_karekod_kayit":true,"recete_kayit_silme":false,"silme_aciklama":"",)"
                 R"("aciklama":"Reçete kaydedildi"}})";
    sunucu.server().setAnswer(yol + QStringLiteral("recete/ReceteKayit"), kayit);
    CannedServer::Answer liste;
    liste.contentType = "application/json";
    liste.body = listeCevabi(2000);
    sunucu.server().setAnswer(yol + QStringLiteral("recete/ReceteFaturaListesi"), liste);

    TCetasAyarlari a;
    a.Adres = sunucu.server().url(yol);
    a.Kullanici = QStringLiteral("bench@example.com");
    a.Sifre = QStringLiteral("bench");
    a.GuvenilenSertifikalar = {TestCertificate::processWide().certificate};
    Oturum oturum;
    TCetasService c(a, oturum);

    const TReqReceteDto recete = otuzSatir();
    std::vector<TCetasKendiReceteSatiri> kendi(2000);
    // Only odd rows carry the list's id: own row 1 has 500001, own row 0 has 0. The operation
    // number agrees in every row, so a match that shows up for odd rows alone comes from the id.
    for (int i = 0; i < 2000; ++i) {
        kendi[size_t(i)].Recete.ReceteId = i + 1;
        kendi[size_t(i)].Recete.CetasId = i % 2 ? 500000 + i : 0;
        kendi[size_t(i)].Recete.IslemNo = QStringLiteral("IS%1").arg(i);
    }

    std::vector<double> kayitCpu, istemciCpu, govdeCpu, listeSure;
    bool tamam = true;
    // The calls run in a thread of their own while this one waits in get(), so the captured
    // references stay valid and tamam needs no lock. An exception thrown inside comes out of
    // get().
    std::async(std::launch::async, [&] {
        // One untimed call of each first: the TLS session and the caches.
        tamam = c.ReceteKaydet(recete)->Status == 1 && c.ReceteFaturaListesi({}, {}, 1)->Status == 1;
        for (int i = 0; i < kosu && tamam; ++i) {
            const double c0 = cpuMs();
            // The server's clock is read inside the process's interval, after c0 and before c1, so
            // the time subtracted is part of the time it is subtracted from.
            const double s0 = sunucuCpuMs(sunucu.server());
            const auto r = c.ReceteKaydet(recete);
            const double s1 = sunucuCpuMs(sunucu.server());
            const double c1 = cpuMs();
            kayitCpu.push_back(c1 - c0);
            // With 6 ms for the process and 2 ms for the server's thread, 4 ms are left for the
            // client.
            istemciCpu.push_back((c1 - c0) - (s1 - s0));
            tamam = r->Status == 1;
            // The client's own part: the body built (the answer is a few members).
            const double g0 = cpuMs();
            // One build is short for this clock, so 100 are timed and the sum divided: 25 ms in
            // all is 0.25 ms each.
            for (int j = 0; j < 100; ++j)
                (void)TCetasService::ReceteGovdesi(recete);
            govdeCpu.push_back((cpuMs() - g0) / 100);

            // Elapsed time from here on, not CPU time, so waiting for the answer counts as well.
            QElapsedTimer t;
            t.start();
            auto l = c.ReceteFaturaListesi(QDate(2024, 3, 1), QDate(2024, 3, 31), 42);
            // A fresh copy for each run keeps kendi as it was built; the copying falls inside the
            // measured time.
            std::vector<TCetasKendiReceteSatiri> k = kendi;
            CetasReceteKarsilastirma::Karsilastir(l->ReceteList, k);
            listeSure.push_back(t.nsecsElapsed() / 1e6);
            // Row 1 must be found among the own prescriptions and row 0 must not, which shows that
            // the comparison really ran over all the data the figure stands for.
            tamam = tamam && l->ReceteList.size() == 2000 && l->ReceteList[1].IsExists && !l->ReceteList[0].IsExists;
        }
    }).get();
    // Leaving here also keeps yaz from getting empty vectors when the first untimed calls fail.
    if (!tamam) {
        std::printf("the stand-in's answers were not read as expected\n");
        return 1;
    }
    yaz("ReceteKaydet, 30 lines / 90 codes, the client (CPU)", istemciCpu, "< 5 ms");
    yaz("  the whole process, the stand-in's side included (CPU)", kayitCpu, "-");
    yaz("  of it the body of 30 lines / 90 codes built (CPU)", govdeCpu, "-");
    yaz("ReceteFaturaListesi 2,000 rows read + compared with 2,000", listeSure, "< 100 ms");
    return 0;
}

#ifndef SGK_BENCH_JOINED
// Left out when SGK_BENCH_JOINED is defined, since a joined program has its own main and
// application object.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return SgkCetasBenchmarklari(argc, argv);
}
#endif
