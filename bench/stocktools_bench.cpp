// The stock reset and the IMS daily file on the generated pharmacy
// (PharmacyDataGenerator), each figure next to its goal. Printed, never asserted.
//
//   stocktools_bench [--scale f] [--runs n]
//
// Reset: 5,000 products of one group with their generated balances and
// 20,000 more serials in stock, reset product by product. Between runs the
// reset's lines and serial movements are removed and the serials' states put
// back, so every run starts from the same data; each run's whole result (its
// lines and the serials they took) is compared by a digest.
// IMS: the daily file of yesterday over every product, written and packed;
// the archive is removed between runs; its record count is checked against
// the products and the day's sales counted by hand.

#include "bench/PharmacyDataGenerator.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "data/EczaneParametreleri.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokService.h"
#include "stock/StokSifirlamaService.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <zip.h>

namespace {

// The one database session of the bench. main assigns it before value() or exec() is first called,
// and the ORM connection is built over the same handle, so the plain SQL checks see what the
// services wrote.
QSqlDatabase g_db;

QVariant value(const QString &sql, const QVariantList &params = {})
{
    return kalmora::test::scalar(g_db, sql, params);
}
void exec(const QString &sql, const QVariantList &params = {}) { kalmora::test::exec(g_db, sql, params); }

// A progress sink that prints nothing, so console output adds nothing to the timed reset, and that
// never reports an abort, so a run isn't cut short through it.
class TSessizIlerleme : public IProgress {
public:
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override {}
    bool Aborted() const override { return false; }
};

double seconds(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e9; }

// The goal is only text here; the caller compares the seconds itself and passes the outcome as
// met, so a changed limit must be changed in both arguments.
void row(const char *figure, double s, const char *goal, bool met, const QString &check)
{
    std::printf("  %-46s %10.2f s  %-10s %-6s %s\n", figure, s, goal, met ? "met" : "MISSED", qPrintable(check));
    // Flushed so that a finished row shows at once even when stdout is a pipe, while the next
    // figure is still being measured.
    std::fflush(stdout);
}

// The archive's one entry.
QByteArray unzip(const QString &path)
{
    // An archive that can't be opened gives an empty array, which the caller's trailer check then
    // reports as WRONG.
    int e = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &e);
    if (!z)
        return {};
    zip_stat_t st;
    zip_stat_index(z, 0, 0, &st);
    // st.size is the uncompressed size, so the buffer holds the whole entry and one read fills it.
    QByteArray data(qsizetype(st.size), '\0');
    zip_file_t *f = zip_fopen_index(z, 0, 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // Discard closes the archive without trying to write anything back, which is enough for one
    // opened read-only.
    zip_discard(z);
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    const int runs = int(kalmora::bench::OptionValue(argc, argv, "--runs", 3));
    // An exception ends the bench with exit code 1. A missed goal or a failed check only shows in
    // the printed row, and the exit code stays 0.
    try {
        const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
        QElapsedTimer timer;
        timer.start();
        g_db = kalmora::test::objectsDatabase();
        kalmora::bench::GeneratePharmacyData(g_db, v, kalmora::bench::PrintedProgress());
        kalmora::orm::Connection connection(g_db);
        std::printf("generation: %.1f s\n", seconds(timer));

        // --- the reset's data -------------------------------------------------
        const int urunSayisi = 5000, ekSeri = 4;
        kalmora::bench::AddNumberSeries(g_db, QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"), 8);
        const int grup = value(QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ROW_VERSION, ADI, KDV_ORANI, STOK_TIPI, "
                                              "KAR_ORANI) VALUES (1, 'SIFIRLAMA', 10, 1, 25) RETURNING ID"))
                             .toInt();
        // Ordered by ID so that the same products are picked each time the same data is generated.
        // From here on the group's id alone selects the reset's products in every query.
        exec(QStringLiteral("UPDATE STOK SET URUN_GRUBU_ID = $1 WHERE ID IN (SELECT ID FROM STOK ORDER BY ID LIMIT $2)"),
             {grup, urunSayisi});
        // The cross join gives each product of the group ekSeri serials: 5,000 x 4 = 20,000. The
        // product's ID and k keep the numbers distinct, so product 17 gets SIF17-1 to SIF17-4.
        // SON_DURUMU 1 is the state the later counts take as in stock.
        exec(QStringLiteral("INSERT INTO SERI_MIAD (ROW_VERSION, FB_ID, STOK_ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, "
                            "SON_DURUMU, SON_HAREKET_BOLUMU, IS_MIAD, IS_GECICI, ITSBILDIRIM) "
                            "SELECT 1, 0, s.ID, s.BARKOD_1, 'SIF' || s.ID || '-' || k, 'L1', DATE '2030-01-01', 1, 1, "
                            "'F', 'F', 'F' FROM STOK s CROSS JOIN generate_series(1, $2) k WHERE s.URUN_GRUBU_ID = $1"),
             {grup, ekSeri});
        // The state the runs start from.
        // (A statement that cannot be prepared: the group's id is a number of ours.)
        exec(QStringLiteral("CREATE TABLE sifirlama_seri_durumu AS SELECT m.ID, m.SON_DURUMU, m.SON_HAREKET_BOLUMU "
                            "FROM SERI_MIAD m JOIN STOK s ON s.ID = m.STOK_ID WHERE s.URUN_GRUBU_ID = %1")
                 .arg(grup));
        // Refreshes the planner's statistics after the bulk changes, so the first run isn't
        // planned on outdated row counts.
        exec(QStringLiteral("ANALYZE"));
        const int seriler = value(QStringLiteral("SELECT count(*) FROM SERI_MIAD m JOIN STOK s ON s.ID = m.STOK_ID "
                                                 "WHERE s.URUN_GRUBU_ID = $1 AND m.SON_DURUMU = 1"),
                                  {grup})
                                .toInt();
        const int bakiyeli = value(QStringLiteral("SELECT count(*) FROM STOK s JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID "
                                                  "WHERE s.URUN_GRUBU_ID = $1 AND b.GIREN <> b.CIKAN"),
                                   {grup})
                                 .toInt();
        std::printf("\n  reset: %d products (%d with a balance), %d serials in stock\n", urunSayisi, bakiyeli, seriler);

        // The digest of one run: the line count, then an md5 over product, movement type, quantity
        // and the serials taken. Line IDs only order the text and stay out of it, since new lines
        // get new IDs in each run; the serials' IDs can go in because their rows are updated, not
        // recreated. The coalesce matters: without it a line with no serials would turn NULL and
        // drop out of string_agg.
        const auto sonuc = [&] {
            return value(QStringLiteral(
                             "SELECT count(*) || ' ' || md5(string_agg(h.STOK_ID || ':' || h.HAREKET_TIPI || ':' || h.MIKTAR "
                             "|| ':' || (SELECT coalesce(string_agg(m.SERI_MIAD_ID::text, ',' ORDER BY m.SERI_MIAD_ID), '') "
                             "FROM SERI_MIAD_HAREKET m WHERE m.STOK_HAREKET_ID = h.ID), ';' ORDER BY h.STOK_ID, h.ID)) "
                             "FROM STOK_HAREKET h WHERE h.ACIKLAMA = 'Stok Sıfırlama'"))
                .toString();
        };
        // Counts what the reset left behind: products whose balance isn't zero or that still have
        // a serial in stock. The left join keeps products without a balance row, which count as
        // zero but can still fail on a serial.
        const auto kalan = [&] {
            return value(QStringLiteral("SELECT count(*) FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID "
                                        "WHERE s.URUN_GRUBU_ID = $1 AND (coalesce(b.GIREN - b.CIKAN, 0) <> 0 OR EXISTS "
                                        "(SELECT 1 FROM SERI_MIAD m WHERE m.STOK_ID = s.ID AND m.SON_DURUMU = 1))"),
                         {grup})
                .toInt();
        };
        const auto geriAl = [&] {
            // The serial movements go first, because they are found through the stock lines that
            // the next statement deletes.
            exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID IN "
                                "(SELECT ID FROM STOK_HAREKET WHERE ACIKLAMA = 'Stok Sıfırlama')"));
            exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE ACIKLAMA = 'Stok Sıfırlama'"));
            exec(QStringLiteral("UPDATE SERI_MIAD m SET SON_DURUMU = b.SON_DURUMU, SON_HAREKET_BOLUMU = "
                                "b.SON_HAREKET_BOLUMU FROM sifirlama_seri_durumu b WHERE b.ID = m.ID"));
            // Clears out the dead rows of the deleted lines so that later runs don't slow down on
            // them. PostgreSQL refuses VACUUM inside a transaction block, so geriAl must be called
            // with none open.
            exec(QStringLiteral("VACUUM ANALYZE STOK_HAREKET"));
        };

        std::printf("\n  %-46s %12s  %-10s %-6s %s\n", "figure", "median", "goal", "", "check");
        {
            kalmora::orm::ObjectManager manager(connection);
            TSessizIlerleme ilerleme;
            std::vector<double> zamanlar;
            QStringList ozetler;
            int kalanlar = 0;
            int sifirlanan = 0;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                sifirlanan = TStokSifirlamaService::Sifirla(manager, {grup}, {}, QDateTime::currentDateTime(), ilerleme);
                // The time is taken before the checks and the restore, so only the reset itself is
                // measured.
                zamanlar.push_back(seconds(t));
                // Both checks must come before geriAl, which removes the lines they read.
                // Leftovers are summed over all runs, so one bad run is enough to show in the row.
                kalanlar += kalan();
                ozetler << sonuc();
                geriAl();
                // geriAl changed the rows by plain SQL behind the manager's back; clearing it
                // keeps objects of this run out of the next.
                manager.Clear();
            }
            // Equal digests collapse into one, so a size of 1 means that every run wrote the same
            // lines.
            ozetler.removeDuplicates();
            const double m = kalmora::bench::MedianOf(zamanlar);
            row("reset 5,000 products, 20,000 serials", m, "< 60 s", m < 60,
                QStringLiteral("%1 products reset, %2 left non-zero, same lines every run: %3")
                    .arg(sifirlanan)
                    .arg(kalanlar)
                    .arg(ozetler.size() == 1 ? QStringLiteral("yes") : QStringLiteral("NO")));
        }

        // --- the IMS daily file ---------------------------------------------------
        {
            kalmora::orm::ObjectManager manager(connection);
            TStokService s(manager);
            auto p = std::make_shared<TEczaneParametreleri>();
            p->GLN = QStringLiteral("8680001234567");
            p->EczaneAdi = QStringLiteral("BENCH ECZANESİ");
            p->IMS = true;
            s.SetEczaneParametreleri(p);
            QTemporaryDir klasor;
            // Fixed once, so the file and the hand count speak of the same day even if the bench
            // runs past midnight.
            const QDate dun = QDate::currentDate().addDays(-1);
            // The comparison also leaves out products whose barcode is NULL.
            const int urunler = value(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 <> ''")).toInt();
            // The range is half open, from midnight up to but not including the next midnight, so
            // a sale at exactly 00:00 belongs to one day only.
            const int satislar = value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE HAREKET_TIPI = 2 "
                                                      "AND FIS_TIPI IN (2, 3, 7) AND ISLEM_TARIHI >= $1 AND ISLEM_TARIHI < $2"),
                                       {QDateTime(dun, QTime(0, 0)), QDateTime(dun.addDays(1), QTime(0, 0))})
                                     .toInt();
            std::vector<double> zamanlar;
            QString kontrol;
            for (int i = 0; i < runs; ++i) {
                TBStringList gun, ay;
                QElapsedTimer t;
                t.start();
                s.IMSBilgiGonder(gun, ay, dun, QDate(), klasor.path());
                zamanlar.push_back(seconds(t));
                // The first entry of gun carries the path of the archive just written.
                const QString arsiv = gun.ValueFromIndex(0);
                const QList<QByteArray> satirlar = unzip(arsiv).split('\n');
                // The file ends with a line break, so the last piece of the split is empty and the
                // trailer is the one before it. Trimming drops a carriage return. With fewer than
                // two pieces the trailer stays empty and can't match.
                const QByteArray son = satirlar.size() > 1 ? satirlar[satirlar.size() - 2].trimmed() : QByteArray();
                // One record, two for each product with a barcode and one for each sale: 5,000
                // products and 300 sales give 1 + 10,000 + 300 = 10,301, so the trailer must read
                // 99~10301.
                const int beklenen = 1 + 2 * urunler + satislar;
                // Overwritten in each run, so the printed check is that of the last one.
                kontrol = QStringLiteral("%1 products, %2 sales; trailer %3 (%4)")
                              .arg(urunler)
                              .arg(satislar)
                              .arg(QString::fromLatin1(son))
                              .arg(son == "99~" + QByteArray::number(beklenen) ? QStringLiteral("right")
                                                                               : QStringLiteral("WRONG"));
                QFile::remove(arsiv);
            }
            const double m = kalmora::bench::MedianOf(zamanlar);
            row("IMS daily file", m, "< 20 s", m < 20, kontrol);
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "stocktools_bench: %s\n", e.what());
        return 1;
    }
}
