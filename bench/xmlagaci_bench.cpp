// The wholesalers' invoice lists through the XML tree, on generated
// documents: the plain list of 64,000 invoices (about 7 MB) read into its
// rows, each row with its own invoice cut out (goal < 2 s); the same list as
// an RPC/encoded SOAP answer whose items are multiRef hrefs, read through the
// carrier's answer; and the peak memory of reading 39 MB of empty elements
// into the tree (and of elements with an attribute, and with a short text),
// each run in a process of its own, beside the document's size. Each figure
// is the median of 7 runs with the slowest beside it; nothing is asserted.
//
//   xmlagaci_bench

#include "common/ApplicationExceptions.h"
#include "common/SoapIstemci.h"
#include "common/XmlAgaci.h"
#include "wholesaler/EFaturaParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

namespace {

// main may overwrite it from the command line before the first measurement. It stays at least 1,
// because ozet reads an element of the list those runs filled.
int kCalisma = 7; // --runs n
constexpr int kFatura = 64000;

struct TOlcum {
    double Orta, EnKotu;
};

// Takes its list by value, so sorting leaves the caller's order alone. The median is the element
// at size / 2: index 3 of 7 runs, index 2 of 4 runs (the upper of the two middle ones). The list
// must not be empty.
TOlcum ozet(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

// Times aIs and nothing else, so the documents are built before the call. What the last run left
// in the captured variables stays there for the caller to check.
TOlcum sure(const std::function<void()> &aIs)
{
    std::vector<double> t;
    for (int i = 0; i < kCalisma; ++i) {
        QElapsedTimer z;
        z.start();
        aIs();
        t.push_back(z.nsecsElapsed() / 1e9);
    }
    return ozet(t);
}

void satir(const char *aNe, const TOlcum &aOlcum, const char *aBirim, const char *aHedef)
{
    std::printf("  %-56s %9.2f %-3s (slowest %.2f)  %s\n", aNe, aOlcum.Orta, aBirim, aOlcum.EnKotu, aHedef);
}

QByteArray duzListe()
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><e-fatura><sirket>BENCH DEPO</sirket>"
                   "<vergino>1234567890</vergino><hesapno>H1</hesapno>";
    for (int i = 0; i < kFatura; ++i)
        b += "<fatura><sayfano>A" + QByteArray::number(i).rightJustified(6, '0')
            + "</sayfano><faturatarihi>05/03/2026</faturatarihi><geneltutar>1234,56</geneltutar></fatura>";
    return b + "</e-fatura>";
}

// Id 0 is the array, so invoice i has id i + 1: the first item points to #id1 and the last to
// #id64000. Each href stands ahead of its target, so the references all point forward.
QByteArray rpcListe()
{
    QByteArray b = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                   "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soapenv:Body>"
                   "<ns1:invoicesResponse xmlns:ns1=\"urn:depo\"><invoicesReturn href=\"#id0\"/></ns1:invoicesResponse>"
                   "<multiRef id=\"id0\" soapenc:arrayType=\"ns1:Fatura[]\">";
    for (int i = 0; i < kFatura; ++i)
        b += "<item href=\"#id" + QByteArray::number(i + 1) + "\"/>";
    b += "</multiRef>";
    for (int i = 0; i < kFatura; ++i)
        b += "<multiRef id=\"id" + QByteArray::number(i + 1) + "\"><sayfano>A" + QByteArray::number(i)
            + "</sayfano><tarih>2026-03-05</tarih><tutar>1234.56</tutar></multiRef>";
    return b + "</soapenv:Body></soapenv:Envelope>";
}

// Reads the resident size from Linux's /proc, in kB: "VmRSS:   12345 kB" gives 12345. The result
// is 0 when the file can't be opened or has no such line.
long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// One read of 39 MB of aOge in a child process: its peak and its size
// before the read, in MB.
std::pair<double, double> bellekCalismasi(qsizetype aBoyut, const QByteArray &aOge)
{
    int boru[2];
    if (pipe(boru) != 0)
        throw std::runtime_error("pipe");
    // A process's peak never falls again, so a run needs a fresh process for a peak of its own.
    // The pipe brings back the size from before the read.
    const pid_t p = fork();
    if (p == 0) {
        close(boru[0]);
        QByteArray b = "<e-fatura>";
        // Reserving the full size keeps the buffer from being reallocated while it grows, which
        // would add the document's copies to the peak.
        b.reserve(aBoyut);
        // 11 is the length of "</e-fatura>", so the closing tag still fits within aBoyut.
        while (b.size() + aOge.size() + 11 <= aBoyut)
            b += aOge;
        b += "</e-fatura>";
        // Taken after the document is built, so the rise that main computes leaves out the
        // document itself.
        long once = rssKb();
        int kod = 0;
        try {
            const auto belge = TXmlBelge::Oku(b);
            kod = belge->Kok()->Cocuklar().empty() ? 2 : 0;
        } catch (...) {
            kod = 3;
        }
        if (write(boru[1], &once, sizeof once) != sizeof once)
            kod = 4;
        // _exit skips the exit handlers and the stdio flush, which could print the parent's
        // buffered output a second time.
        _exit(kod);
    }
    // Without this close the parent would hold a write end itself, and the read below would wait
    // forever on a child that died before writing.
    close(boru[1]);
    long once = 0;
    if (read(boru[0], &once, sizeof once) != sizeof once)
        once = 0;
    close(boru[0]);
    int durum = 0;
    rusage r{};
    // wait4 gives the usage of this one child, while RUSAGE_CHILDREN would give the largest of all
    // the children so far.
    wait4(p, &durum, 0, &r);
    if (!WIFEXITED(durum) || WEXITSTATUS(durum) != 0)
        throw std::runtime_error("the child's read failed");
    return {r.ru_maxrss / 1024.0, once / 1024.0};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--runs") == 0 && std::atoi(argv[i + 1]) > 0)
            kCalisma = std::atoi(argv[i + 1]);
    try {
        QTemporaryDir dir;
        std::printf("\n  %-56s %13s  %-20s  %s\n", "figure", "median", "(slowest)", "goal");

        // --- memory first, before this process holds anything -------------------
        const qsizetype boyut = 39 * 1024 * 1024;
        for (const auto &[oge, ne] : {std::pair<QByteArray, const char *>{"<a/>", "39 MB of empty elements"},
                                      {"<a b=\"1\"/>", "39 MB of elements with an attribute"},
                                      {"<a>1</a>", "39 MB of elements with a text"}}) {
            std::vector<double> tepe, artis;
            for (int i = 0; i < kCalisma; ++i) {
                const auto [t, o] = bellekCalismasi(boyut, oge);
                tepe.push_back(t);
                artis.push_back((t - o) / (boyut / 1048576.0));
            }
            satir((QByteArray(ne) + ": peak memory").constData(), ozet(tepe), "MB", "");
            satir("  its rise over the document's size", ozet(artis), "x", "a small multiple");
        }

        // --- the plain list -------------------------------------------------------
        {
            const QByteArray b = duzListe();
            const QString yol = dir.filePath(QStringLiteral("liste.xml"));
            QFile f(yol);
            if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
                throw std::runtime_error("file");
            f.close();
            std::printf("  plain list: %d invoices, %.1f MB\n", kFatura, b.size() / 1048576.0);
            auto p = TEFaturaParserFactory::GetBase(cedNevzatEcza);
            qsizetype satirlar = 0;
            satir("plain list read, each row's invoice cut out", sure([&] {
                      p->LoadAndParseEFaturaListXml(yol, {}, {});
                      satirlar = p->GetEFaturaListAll().size();
                  }),
                  "s", "< 2 s");
            // The same parser object serves all the runs, so this also catches rows that pile up
            // from one run to the next.
            if (satirlar != kFatura)
                throw std::runtime_error("rows lost");
        }

        // --- the RPC answer -------------------------------------------------------
        {
            const QByteArray b = rpcListe();
            std::printf("  RPC answer: %d invoices, %.1f MB\n", kFatura, b.size() / 1048576.0);
            qsizetype satirlar = 0;
            satir("RPC answer read, every href followed", sure([&] {
                      TSoapCevabi c;
                      c.Belge = TXmlBelge::Oku(b);
                      c.Govde = c.Belge->Kok()->Cocuklar().front();
                      const TXmlDugum *y = c.Bul(QStringLiteral("invoicesResponse"));
                      satirlar = 0;
                      // An item holds just its href, so sayfano is found only where the reference
                      // was followed. Each non-empty one adds 1.
                      for (const TXmlDugum *f : c.Ogeler(c.Coz(y->Cocuklar().front())))
                          satirlar += !c.AlanMetni(f, QStringLiteral("sayfano")).isEmpty();
                  }),
                  "s", "< 2 s");
            if (satirlar != kFatura)
                throw std::runtime_error("rows lost");
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
