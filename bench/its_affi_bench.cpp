// The stock amnesty on a large history, next to its goals. Printed, never
// asserted.
//
//   its_affi_bench [--scale f] [--runs n]
//
// The generated pharmacy (2,000,000 movements at scale 1, with the serials
// of its sold and in-hand packs) and an ITS list of 100,000 packs written as
// a CSV file the way ITS gives it: 60,000 packs we sold, 30,000 we hold and
// 10,000 we never had.
// CSV read: the file into rows (decoding, the split product names, dates).
// Comparison: the rows into the temporary table and the one statement that
// finds each pack's last movement up to the list's day, then the sorting
// into the three lists.
// Status query: 10,000 packs asked in requests of 200 against the local
// HTTPS stand-in; the figure is the wall time per request (the stand-in's
// own answer included, so the client's overhead is at most this), and a
// stop after the first request must leave the rest unsent.

#include "bench/PharmacyDataGenerator.h"
#include "common/Interaction.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/stock/StockFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tracking/StokAffi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class TDuran : public IProgress {
public:
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override { FDur = true; }
    bool Aborted() const override { return FDur; }

private:
    bool FDur = false;
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    const int runs = std::max(1, int(kalmora::bench::OptionValue(argc, argv, "--runs", 3)));
    try {
        QElapsedTimer t;
        t.start();
        QSqlDatabase db = kalmora::test::objectsDatabase();
        kalmora::bench::GeneratePharmacyData(db, kalmora::bench::PharmacyVolume().scaled(scale),
                                             kalmora::bench::PrintedProgress());
        std::printf("its_affi_bench: generated in %.1f s\n", t.nsecsElapsed() / 1e9);
        for (const char *tablo : {"STOK", "STOK_HAREKET", "SERI_MIAD", "SERI_MIAD_HAREKET"}) {
            QSqlQuery c = kalmora::bench::RunQuery(db, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(tablo)));
            std::printf("  %-18s %9d rows\n", tablo, c.next() ? c.value(0).toInt() : 0);
        }

        // The ITS list: packs we sold, packs we hold, packs we never had.
        QTemporaryDir dir;
        const QString dosya = dir.filePath(QStringLiteral("ITSLISTE_%1_1.csv").arg(QDate::currentDate().toString(u"yyyyMMdd")));
        QSqlQuery q = kalmora::bench::RunQuery(
            db, QStringLiteral(
                    "WITH secim AS ((SELECT sm.BARKOD, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI, sm.STOK_ID FROM SERI_MIAD sm "
                    "WHERE sm.SON_DURUMU = 2 ORDER BY sm.ID LIMIT 60000) UNION ALL (SELECT sm.BARKOD, sm.SERI_NO, sm.PARTI_NO, "
                    "sm.MIAD_TARIHI, sm.STOK_ID FROM SERI_MIAD sm WHERE sm.SON_DURUMU = 1 ORDER BY sm.ID LIMIT 30000) "
                    "UNION ALL (SELECT '8699' || lpad(g::text, 9, '0'), 'YOK' || g, 'P1', DATE '2029-01-31', 0 "
                    "FROM generate_series(1, 10000) g)) "
                    "SELECT '0' || x.BARKOD || ';' || x.SERI_NO || ';' || x.PARTI_NO || ';' || coalesce(s.URUN_ADI, 'BİLİNMEYEN') "
                    "|| ';' || to_char(x.MIAD_TARIHI, 'YYYY-MM-DD') || ';010' || x.BARKOD || '21' || x.SERI_NO "
                    "FROM secim x LEFT JOIN STOK s ON s.ID = x.STOK_ID"));
        QByteArray csv = "GTIN;SN;BN;URUN ADI;XD;KAREKOD\r\n";
        int satir = 0;
        while (q.next()) {
            csv += q.value(0).toString().toUtf8() + "\r\n";
            ++satir;
        }
        {
            QFile f(dosya);
            if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
                throw std::runtime_error("the list file cannot be written");
        }
        std::printf("  ITS list: %d packs, %.1f MB\n", satir, csv.size() / 1e6);

        std::vector<double> okuma, karsilastirma;
        std::vector<StokAffi::TSatir> liste;
        StokAffi::TKarsilastirma k;
        kalmora::orm::Connection connection(db);
        kalmora::orm::ObjectManager manager(connection, true);
        const QDate tarih = StokAffi::ListeTarihi(dosya).addDays(-1);
        for (int r = 0; r < runs; ++r) {
            t.restart();
            liste = StokAffi::ListeOku(dosya);
            okuma.push_back(ms(t));
            t.restart();
            k = StokAffi::Karsilastir(manager, liste, tarih);
            karsilastirma.push_back(ms(t));
        }
        std::printf("  read %zu packs; lists: deactivation %zu, swap/return %zu, owed drugs %zu; in hand %d\n", liste.size(),
                    k.Deaktivasyon.size(), k.TakasIade.size(), k.BorcIlac.size(), k.EldekiSeriSayisi);
        if (liste.size() != size_t(satir) || k.Toplam() < 10000) {
            std::fprintf(stderr, "the comparison is wrong: %zu read, %d listed\n", liste.size(), k.Toplam());
            return 1;
        }
        kalmora::bench::ReportMedian(QStringLiteral("ITS list of 100,000: CSV read"), okuma, 5000);
        kalmora::bench::ReportMedian(QStringLiteral("ITS list of 100,000: comparison"), karsilastirma, 20000);

        // Status queries against the local stand-in.
        kalmora::test::TItsStandin its;
        if (!its.Hazir())
            throw std::runtime_error("openssl could not make the test certificate");
        its.Baslat();
        its.server().setResponder(QStringLiteral("/islem"), kalmora::test::ItsPaketKurali);
        std::vector<StokAffi::TSatir> sorulan(liste.begin(), liste.begin() + std::min<size_t>(10000, liste.size()));
        std::vector<double> istek;
        int istekSayisi = 0;
        for (int r = 0; r < runs; ++r) {
            auto istemci = its.Istemci();
            t.restart();
            const StokAffi::TDurumSonucu d = StokAffi::DurumSorgula(*istemci, sorulan);
            istekSayisi = d.Istek;
            if (!d.Hata.isEmpty() || d.Istek == 0) {
                std::fprintf(stderr, "status query failed: %s\n", qPrintable(d.Hata));
                return 1;
            }
            istek.push_back(ms(t) / d.Istek);
        }
        kalmora::bench::ReportMedian(QStringLiteral("status query, per request of 200 (%1 requests)").arg(istekSayisi), istek,
                                     20);
        TDuran dur;
        const StokAffi::TDurumSonucu d = StokAffi::DurumSorgula(*its.Istemci(), sorulan, &dur);
        kalmora::bench::ReportFigure(QStringLiteral("status query stopped after the first request"), double(d.Istek),
                                     QStringLiteral("1 request sent"), d.Durduruldu && d.Istek == 1,
                                     QStringLiteral("requests, not ms"));
        its.Durdur();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "its_affi_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
