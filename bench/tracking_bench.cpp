// The drug-tracking client's own work on a large notification, against the
// local HTTPS stand-in, next to its goal. Printed, never asserted.
//
//   tracking_bench [--runs n]
//
// 10,000 packs go out in 50 requests of 200; the stand-in answers every pack
// (half of them without the GTIN's leading zero).
// The figure is the CPU time of the calling thread: building the bodies,
// reading the replies and matching them to the packs. The requests run on a
// thread of their own and the stand-in on another, so the network is not in it.
//
// Storing: 300 stored purchase documents with 5,000 packs in all, each
// notified through its stock bridge by a client that answers every pack at
// once (no network); the figure is the wall time of the 300 calls, in which
// the bridge finds each answered pack's movement and stores the results of
// the request in one statement on its own connection (one transaction each).

#include "bench/BenchMain.h"
#include "data/SeriMiadHareket.h"
#include "data/StokFis.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokFisKoprusu.h"
#include "tests/harness/CannedServer.h"
#include "tests/stock/StockFixture.h"
#include "tests/harness/TestCertificate.h"
#include "tests/tracking/ItsCevaplayici.h"
#include "tracking/ItsIslemleriService.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

namespace {

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Answers every pack of a receipt as notified, at once.
class TAninda : public IItsIslemleriService {
public:
    bool ITSKontrol() override { return true; }
    void Alis_ITSOnay(TITSIslemleriDto &d) override
    {
        for (auto &p : d.SeriItems) {
            p->Cevaplandi = true;
            p->ItsBildirim = true;
        }
    }
    void AlisIade_ITSOnay(TITSIslemleriDto &) override {}
    void Satis_ITSOnay(TITSIslemleriDto &) override {}
    void SatisIptal_ITSOnay(TITSIslemleriDto &) override {}
    void DevirSatis_ITSOnay(TITSIslemleriDto &) override {}
    void DevirIptal_ITSOnay(TITSIslemleriDto &) override {}
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &, const QString &) override {}
    void UrunDogrulama(TITSIslemleriDto &) override {}
    void DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &, const QString &) override {}
    void Login(TITSIslemleriDto &) override {}
};

// Seconds to store the results of 5,000 packs over 300 documents; -1 when
// the stored flags do not show every pack notified.
double storing(int &aDocuments, int &aPacks)
{
    stockfx::StockDb d;
    d.Open();
    const int grup = d.Grup(QStringLiteral("İlaç"));
    const QDateTime t(QDate(2026, 6, 1), QTime(10, 0));
    QList<int> belgeler;
    d.db.transaction();
    int paket = 0;
    for (int b = 0; b < 300; ++b) {
        const int adet = b < 200 ? 17 : 16; // 200 × 17 + 100 × 16 = 5,000
        const QString barkod = QStringLiteral("8699%1").arg(b, 9, 10, QLatin1Char('0'));
        const int stok = d.Urun(barkod, QStringLiteral("ÜRÜN %1").arg(b), grup);
        const int fis = d.Fis(sftAlisFaturasi, t);
        const int h = d.Hareket(fis, stok, sftAlisFaturasi, shrtGiris, adet, t);
        for (int i = 0; i < adet; ++i, ++paket) {
            const int seri = d.Seri(stok, QStringLiteral("B%1").arg(paket), smdtStokta, sftAlisFaturasi,
                                    QDateTime(QDate(2028, 1, 31), QTime()), QStringLiteral("L1"), {{"BARKOD", barkod}});
            d.SeriHareket(seri, h, sftAlisFaturasi, shrtGiris);
        }
        belgeler << fis;
    }
    d.db.commit();
    static int calisma = 0;
    kalmora::orm::Connection kendi(
        kalmora::test::connect(d.db.databaseName(), QStringLiteral("kendi%1").arg(++calisma)));

    // The documents and their requests, read before the clock runs.
    struct TIs {
        TStokFis *Fis;
        std::unique_ptr<TITSIslemleriDto> Dto;
    };
    std::vector<TIs> isler;
    for (int id : belgeler) {
        TStokFis *f = d.manager->Find<TStokFis>(id);
        auto dto = std::make_unique<TITSIslemleriDto>(sftAlisFaturasi, QStringLiteral("8680000000001"), QString(), true);
        for (TSeriMiadHareket *h : f->GetSeriMiadHareketleri())
            dto->Add(std::make_unique<TSeriNoItemDto>(h->Id(), h->TransientId(), QString(), QString(), QString(),
                                                      QDateTime(), false, QString(), shrtGiris));
        isler.push_back({f, std::move(dto)});
    }
    QElapsedTimer timer;
    timer.start();
    for (TIs &is : isler) {
        TStokFisKoprusu kopru(
            *d.manager, [&kendi]() -> kalmora::orm::Connection & { return kendi; },
            TStokFisKoprusu::TBaglam{[f = is.Fis] { return f; }, [] {}}, std::make_unique<TAninda>(), nullptr);
        kopru.ItsOnayBildir(*is.Fis, *is.Dto, QString());
    }
    const double saniye = timer.nsecsElapsed() / 1e9;
    aDocuments = int(isler.size());
    aPacks = d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE ITSBILDIRIM = 'T'")).toInt();
    isler.clear();
    d.Close();
    return aPacks == 5000 ? saniye : -1;
}

} // namespace

static int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());

    QTemporaryDir dir;
    const auto cert = kalmora::test::TestCertificate::make(dir.path());
    if (cert.certificate.isNull()) {
        std::fprintf(stderr, "openssl could not make the test certificate\n");
        return 1;
    }
    kalmora::test::ServerThread server(cert.serverTls);
    server.server().setResponder(QStringLiteral("/alis"), kalmora::test::ItsPaketKurali);

    TItsAyarlari settings;
    settings.UserName = QStringLiteral("u");
    settings.Password = QStringLiteral("p");
    settings.GLN = QStringLiteral("8680000000099");
    settings.ItsBaseUrl = server.server().url(QStringLiteral("/"));
    settings.ItsToken = QStringLiteral("t");
    settings.Alis = QStringLiteral("alis");
    TItsOrtami env;
    env.AyarlariYukle = [&] { return settings; };
    env.TokenKaydet = [](const QString &) {};
    env.GuvenilenSertifikalar = {cert.certificate};

    std::printf("tracking_bench: 10,000 packs in 50 requests, %d runs\n", runs);
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        TITSIslemleriDto dto(sftAlisFaturasi, QStringLiteral("8680000000001"), QString(), true);
        for (int i = 0; i < 10000; ++i)
            dto.Add(std::make_unique<TSeriNoItemDto>(i, QString(), QStringLiteral("869%1").arg(i % 500, 10, 10, QChar('0')),
                                                     QStringLiteral("SN%1").arg(i), QStringLiteral("P1"),
                                                     QDateTime(QDate(2028, 1, 31), QTime()), false, QString(), shrtGiris));
        TItsIslemleriService its(env);
        const double start = threadCpuSeconds();
        its.Alis_ITSOnay(dto);
        const double cpu = threadCpuSeconds() - start;
        int answered = 0;
        for (const auto &p : dto.SeriItems)
            answered += p->Cevaplandi && p->ItsBildirim ? 1 : 0;
        if (dto.OperationFailed || answered != 10000) {
            std::fprintf(stderr, "run %d failed: %s (%d answered)\n", r, qPrintable(dto.ExceptionMsg), answered);
            return 1;
        }
        best = std::min(best, cpu);
    }
    std::printf("  %-46s %10.1f ms  %-10s %s\n", "client CPU, 10,000 packs built and matched", best * 1000, "< 200 ms",
                best < 0.2 ? "met" : "MISSED");
    int belgeSayisi = 0, paketSayisi = 0;
    double enIyi = 1e9;
    for (int r = 0; r < std::min(runs, 3); ++r) {
        const double s = storing(belgeSayisi, paketSayisi);
        if (s < 0) {
            std::fprintf(stderr, "storing run %d: %d of 5,000 packs stored notified\n", r, paketSayisi);
            return 1;
        }
        enIyi = std::min(enIyi, s);
    }
    std::printf("  %-46s %10.1f ms  %-10s %s\n", "storing 5,000 packs over 300 documents", enIyi * 1000, "< 2 s",
                enIyi < 2.0 ? "met" : "MISSED");
    std::printf("  %-46s %10d\n", "  requests (one storing statement each)", belgeSayisi);
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
