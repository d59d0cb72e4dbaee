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

#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/tracking/ItsCevaplayici.h"
#include "tracking/ItsIslemleriService.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char **argv)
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
    std::printf("  %-46s %10s     %-10s %s\n", "storing 5,000 packs over 300 documents", "-", "< 2 s", "not measured");
    return 0;
}
