// The bulk drug-tracking notification on a large history, next to its goals.
// Printed, never asserted.
//
//   its_toplu_bench [--runs n] [--scale f]
//
// 2,000,000 serial movements over 20,000 documents of the last 30 days, of
// which 20,000 were never notified (purchases, retail sales, prescriptions);
// --scale f takes f of the documents (the suite's run: 0.01).
// List: the whole answer the window shows (every unnotified pack of the 30
// days with its document's description and counterparty), median of the runs.
// Marking: 5,000 of those packs (one a document: 5,000 requests) sent through a client
// that answers every pack at once (no network), each answered pack marked
// notified: the wall time of the whole run.

#include "bench/PharmacyDataGenerator.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "tests/stock/StockFixture.h"
#include "tracking/ItsTopluBildirim.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Answers every pack as notified, at once.
class TAninda : public IItsIslemleriService {
public:
    static void hepsi(TITSIslemleriDto &d)
    {
        for (auto &p : d.SeriItems) {
            p->Cevaplandi = true;
            p->ItsBildirim = true;
        }
    }
    bool ITSKontrol() override { return true; }
    void Alis_ITSOnay(TITSIslemleriDto &d) override { hepsi(d); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { hepsi(d); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { hepsi(d); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { hepsi(d); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { hepsi(d); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &) override {}
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { hepsi(d); }
    void UrunDogrulama(TITSIslemleriDto &) override {}
    void DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &, const QString &) override {}
    void Login(TITSIslemleriDto &) override {}
};

void calistir(stockfx::StockDb &d, const QString &aSql)
{
    kalmora::bench::RunQuery(d.db, aSql);
}

// aBelge documents (20,000) of types 1, 2 and 3 over 30 days, 10 lines
// each, 10 packs a line; every 100th movement not notified.
void uret(stockfx::StockDb &d, int aBelge)
{
    const QString belge = QString::number(aBelge);
    const QString satir = QString::number(aBelge * 10 - 1);
    const QString paket = QString::number(aBelge * 100 - 1);
    calistir(d, QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, KDV_ORANI) "
                               "SELECT 500000 + g, 1, '869' || lpad(g::text, 10, '0'), 'TOPLU ÜRÜN ' || g, 1, 'T', 1, 10 "
                               "FROM generate_series(1, 1000) g"));
    calistir(d, QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH, NO) "
                               "SELECT 600000 + g, 1, 1 + g % 3, now() - ((g % 30) || ' days')::interval, 'B' || g "
                               "FROM generate_series(1, %1) g").arg(belge));
    calistir(d, QStringLiteral(
                    "INSERT INTO STOK_HAREKET (ID, ROW_VERSION, STOK_FIS_ID, STOK_ID, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI, "
                    "MIKTAR, MAL_FAZLASI, FIYAT, TUTAR, GIREN, CIKAN, FARK, GECICI) "
                    "SELECT 1000000 + g, 1, f.ID, 500001 + g % 1000, f.FIS_TIPI, CASE WHEN f.FIS_TIPI = 1 THEN 1 ELSE 2 END, "
                    "f.TARIH, 10, 0, 5, 50, CASE WHEN f.FIS_TIPI = 1 THEN 10 ELSE 0 END, "
                    "CASE WHEN f.FIS_TIPI = 1 THEN 0 ELSE 10 END, CASE WHEN f.FIS_TIPI = 1 THEN 10 ELSE -10 END, 'F' "
                    "FROM generate_series(0, %1) g JOIN STOK_FIS f ON f.ID = 600001 + g / 10").arg(satir));
    calistir(d, QStringLiteral("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, BARKOD, SERI_NO, PARTI_NO, SON_DURUMU, "
                               "SON_HAREKET_BOLUMU, MIAD_TARIHI, IS_MIAD) "
                               "SELECT 3000000 + g, 1, 500001 + (g / 10) % 1000, '869' || lpad((1 + (g / 10) % 1000)::text, 10, '0'), "
                               "'S' || g, 'L1', 1, 1, DATE '2029-01-31', 'F' FROM generate_series(0, %1) g").arg(paket));
    calistir(d, QStringLiteral("INSERT INTO SERI_MIAD_HAREKET (ID, ROW_VERSION, SERI_MIAD_ID, STOK_HAREKET_ID, HAREKET_FIS_TIPI, "
                               "HAREKET_TIPI, ITSBILDIRIM) "
                               "SELECT 6000000 + g, 1, 3000000 + g, sh.ID, sh.FIS_TIPI, sh.HAREKET_TIPI, "
                               "CASE WHEN g % 100 = 0 THEN 'F' ELSE 'T' END "
                               "FROM generate_series(0, %1) g JOIN STOK_HAREKET sh ON sh.ID = 1000000 + g / 10").arg(paket));
    d.db.exec(QStringLiteral("ANALYZE")); // not a statement that can be prepared
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(1, int(kalmora::bench::OptionValue(argc, argv, "--runs", 5)));
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    // The unnotified packs: one a document.
    const int belge = std::max(40, int(20000 * scale));
    const int gonderim = std::min(5000, belge / 4);
    stockfx::StockDb d;
    d.Open();
    std::printf("its_toplu_bench: %d serial movements, %d not notified, %d runs\n", belge * 100, belge, runs);
    QElapsedTimer t;
    t.start();
    uret(d, belge);
    std::printf("  data generated in %.1f s\n", t.nsecsElapsed() / 1e9);

    const QDate bugun = QDate::currentDate();
    std::vector<double> liste;
    std::vector<TStokSeriBilgileriDto> satirlar;
    for (int r = 0; r < runs; ++r) {
        t.restart();
        satirlar = ItsTopluBildirim::Liste(*d.manager, ssdtITSHepsi, bugun.addDays(-30), bugun, false);
        liste.push_back(t.nsecsElapsed() / 1e6);
    }
    if (int(satirlar.size()) != belge) {
        std::fprintf(stderr, "the list holds %zu packs, not %d\n", satirlar.size(), belge);
        return 1;
    }
    kalmora::bench::ReportMedian(QStringLiteral("list of %1 unnotified of %2").arg(belge).arg(belge * 100), liste, 1000);

    // 5,000 packs of the list, each of a document of its own.
    std::vector<double> isaret;
    for (int r = 0; r < std::min(runs, 3); ++r) {
        std::vector<TStokSeriBilgileriDto> secilen(satirlar.begin() + r * gonderim, satirlar.begin() + (r + 1) * gonderim);
        TAninda its;
        t.restart();
        const QStringList rapor = ItsTopluBildirim::Bildir(*d.manager, its, secilen);
        isaret.push_back(t.nsecsElapsed() / 1e6);
        if (!rapor.isEmpty()) {
            std::fprintf(stderr, "run %d reported %lld lines\n", r, qlonglong(rapor.size()));
            return 1;
        }
    }
    const int kalan = d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE ITSBILDIRIM = 'F'")).toInt();
    if (kalan != belge - gonderim * std::min(runs, 3)) {
        std::fprintf(stderr, "%d packs left unnotified\n", kalan);
        return 1;
    }
    kalmora::bench::ReportMedian(QStringLiteral("sending and marking %1 packs").arg(gonderim), isaret, 2000);
    d.Close();
    return 0;
}
