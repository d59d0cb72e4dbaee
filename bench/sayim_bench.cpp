// The stock count on 50,000 generated products (PharmacyDataGenerator, the
// products and prices): 4,000 of them on hand, 2,500 with ten serials in
// stock each (25,000). A scanner file of 30,000 codes (per serialised
// product nine of its packs and one new one, data-matrix texts; the others
// counted by plain barcode lines) is imported, three times with the count
// deleted between; then the count of 4,000 products and 25,000 serials is
// applied into the quick-entry document of the day, and the result checked
// against the counted quantities. Figures are printed, never asserted.
//
//   sayim_bench

#include "bench/PharmacyDataGenerator.h"
#include "data/AppManager.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokSayimService.h"
#include "stock/StokSorgu.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Prepares a stock whose right outcome is known, builds the scanner lines in memory, and times the
// count service importing them and applying the count. SQL over db sets up the stock and checks it
// afterwards, while the service works through an object manager on the same connection. The
// temporary table secilen ties the parts together: its SIRA number decides whether a product is
// scanned by serials or by plain barcode. The exit code tells whether the stock came out right.
constexpr int kUrun = 4000;
// Products with SIRA 1 to 2,500 carry serials. It has to stay below kUrun, as the remaining 1,500
// supply the plain barcodes that fill up the file.
constexpr int kSerili = 2500;
constexpr int kSeriBasina = 10;
constexpr int kSatir = 30000;

// Builds the GS1 text of one pack: 01 with a zero and the barcode brought to exactly 13
// characters, 21 with the serial, 17 with the expiry date, 10 with the lot. The serial has no
// fixed length, so the 0x1d separator must end it, or the date would be read as part of it. Serial
// B1S2 gives 010, the barcode, 21B1S2, the separator, then 1729123110LOT1.
QString karekod(const QString &barkod, const QString &seri)
{
    return QStringLiteral("010") + barkod.leftJustified(13, QLatin1Char('0'), true) + QStringLiteral("21") + seri
        + QChar(0x1d) + QStringLiteral("17291231") + QStringLiteral("10LOT1");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir dir;
        kalmora::bench::UseTemporaryDeployment(dir.path());

        QElapsedTimer timer;
        timer.start();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(99, &name);
        kalmora::bench::PharmacyVolume v;
        v.productsOnly = true;
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        const auto &cluster = kalmora::test::cluster();
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(TConnectionConfiguration(
            QStringLiteral("SQL Server"), name, QStringLiteral("%1,%2").arg(cluster.socketDir).arg(cluster.port),
            QStringLiteral("postgres"), cluster.password));
        TDBConnection::GetInstance().Connection();

        // The stock to count: 4,000 products on hand, the first 2,500 of
        // them with ten serials each; every product's first barcode unique.
        kalmora::bench::AddNumberSeries(db, QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"), 8);
        // row_number is worked out before LIMIT cuts and over the same order, so the kept rows
        // have SIRA 1 to 4,000 without gaps. A NULL barcode fails the <> test and drops out like
        // an empty one.
        kalmora::test::exec(db, QStringLiteral("CREATE TEMP TABLE secilen AS SELECT ID, row_number() OVER (ORDER BY ID) AS SIRA "
                                               "FROM STOK WHERE BARKOD_1 <> '' AND (SELECT count(*) FROM STOK X "
                                               "WHERE X.BARKOD_1 = STOK.BARKOD_1) = 1 ORDER BY ID LIMIT %1")
                                    .arg(kUrun));
        const int fis = kalmora::test::scalar(db, QStringLiteral("INSERT INTO STOK_FIS (ROW_VERSION, FIS_TIPI, NO, TARIH) "
                                                                 "VALUES (1, 11, 'DEVIR', '2025-01-01') RETURNING ID"))
                            .toInt();
        // Twelve on hand is a quantity no product is counted at (10 with serials, 3 or 4 without),
        // so a product the apply step leaves alone fails the final check.
        kalmora::test::exec(db, QStringLiteral("INSERT INTO STOK_HAREKET (ROW_VERSION, STOK_FIS_ID, STOK_ID, FIS_TIPI, "
                                               "HAREKET_TIPI, ISLEM_TARIHI, MIKTAR, GIREN, CIKAN, FARK, GECICI) "
                                               "SELECT 1, ?, ID, 11, 1, '2025-01-01', 12, 12, 0, 12, 'F' FROM secilen"),
                            {fis});
        // Serials run from B1S1 to B2500S10. Barcode, lot and expiry date agree with what karekod
        // writes, so a scanned text names a pack in stock.
        kalmora::test::exec(db, QStringLiteral("INSERT INTO SERI_MIAD (ROW_VERSION, STOK_ID, BARKOD, SERI_NO, PARTI_NO, "
                                               "MIAD_TARIHI, SON_DURUMU, SON_HAREKET_BOLUMU, IS_MIAD, IS_GECICI, ITSBILDIRIM, FB_ID) "
                                               "SELECT 1, s.ID, st.BARKOD_1, 'B' || s.SIRA || 'S' || k, 'LOT1', '2029-12-31', "
                                               "1, 11, 'F', 'F', 'F', 0 FROM secilen s JOIN STOK st ON st.ID = s.ID "
                                               "CROSS JOIN generate_series(1, %1) k WHERE s.SIRA <= %2")
                                    .arg(kSeriBasina)
                                    .arg(kSerili));
        kalmora::orm::Connection c(db);
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);

        // The scanner file.
        QStringList dosya;
        QSqlQuery q = kalmora::test::run(db, QStringLiteral("SELECT s.SIRA, st.BARKOD_1 FROM secilen s "
                                                            "JOIN STOK st ON st.ID = s.ID ORDER BY s.SIRA"));
        QStringList duzBarkodlar, duzSatirlar;
        while (q.next()) {
            const int sira = q.value(0).toInt();
            const QString barkod = q.value(1).toString();
            if (sira <= kSerili) {
                // Starts at 2: B1S1 is in stock but not scanned, while B1YENI is scanned but not
                // in stock. The product should still end with ten serials, though not the same
                // ten.
                for (int k = 2; k <= kSeriBasina; ++k)
                    dosya << karekod(barkod, QStringLiteral("B%1S%2").arg(sira).arg(k));
                dosya << karekod(barkod, QStringLiteral("B%1YENI").arg(sira));
            } else {
                duzBarkodlar << barkod;
            }
        }
        // Goes round the 1,500 plain barcodes until the file is full: 5,000 lines are three rounds
        // and 500 more, so the first 500 products are counted 4 and the others 3. duzSatirlar
        // keeps the repeats, because their number is the expected quantity.
        for (int i = 0; dosya.size() < kSatir; ++i) {
            dosya << duzBarkodlar[i % duzBarkodlar.size()];
            duzSatirlar << dosya.last();
        }

        kalmora::orm::ObjectManager m(c);
        TStokSayimService s(m);
        std::vector<double> okuma;
        TSayimDosyaSonucu okunan;
        for (int tur = 0; tur < 3; ++tur) {
            // Deletes the previous import before the clock starts, so only the import is timed.
            // The third import stays for the apply step.
            if (tur > 0)
                s.TumunuSil();
            QElapsedTimer t;
            t.start();
            // As with "Stokdaki Serileri Getirmeden Say": only what was scanned.
            okunan = s.DosyadanAl(dosya, false);
            okuma.push_back(t.nsecsElapsed() / 1e9);
        }
        const int satirlar = kalmora::test::scalar(db, QStringLiteral("SELECT count(*) FROM STOK_SAYIM")).toInt();
        const int seriler = kalmora::test::scalar(db, QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD "
                                                                     "WHERE SERI_NO <> ''")).toInt();

        QElapsedTimer t;
        t.start();
        const TSayimUygulamaSonucu r = s.StoklariSayimaGoreKaydet(QDateTime::currentDateTime());
        const double uygulama = t.nsecsElapsed() / 1e9;

        // Every product on hand as counted, each serialised one with its ten.
        const int dogru = kalmora::test::scalar(
                              db, QStringLiteral("SELECT count(*) FROM secilen s JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID "
                                                 "WHERE (s.SIRA <= %1 AND b.GIREN - b.CIKAN = %2 AND (SELECT count(*) "
                                                 "FROM SERI_MIAD x WHERE x.STOK_ID = s.ID AND x.SON_DURUMU = 1) = %2) "
                                                 "OR (s.SIRA > %1 AND b.GIREN - b.CIKAN = (SELECT count(*) FROM "
                                                 "unnest($1::text[]) f(k) JOIN STOK st ON st.BARKOD_1 = f.k "
                                                 "WHERE st.ID = s.ID))")
                                  .arg(kSerili)
                                  .arg(kSeriBasina),
                              {StokSorgu::MetinDizisi(duzSatirlar)})
                              .toInt();
        std::printf("\n  scanner file: %lld lines -> %d counted products, %d serial rows (%d codes not found)\n",
                    static_cast<long long>(dosya.size()), satirlar, seriler, int(okunan.Bulunamayanlar.size()));
        std::printf("  count applied: %d products, %d lines, %lld packs refused\n\n", r.UygulananSayim, r.SatirSayisi,
                    static_cast<long long>(r.HataliSeriler.size()));
        std::printf("  %-44s %10s  %-10s %s\n", "step", "seconds", "goal", "");
        const double ok = kalmora::bench::MedianOf(okuma);
        std::printf("  %-44s %10.2f  %-10s %s\n", "import 30,000 codes (median of 3)", ok, "< 30 s", ok < 30 ? "met" : "MISSED");
        std::printf("  %-44s %10.2f  %-10s %s\n", "apply 4,000 products, 25,000 serials", uygulama, "< 60 s",
                    uygulama < 60 ? "met" : "MISSED");
        // A serialised product passes when its balance and its packs with SON_DURUMU 1 are both
        // 10, a plain one when its balance equals the times its barcode occurs in duzSatirlar.
        // Without a balance row the join drops it, and it counts as wrong.
        std::printf("\n  products on hand as counted: %d of %d\n", dogru, kUrun);
        TAppManager::FreeInstance();
        TDBConnection::FreeInstance();
        // 1 also when fewer than 4,000 products could be chosen; 2 is kept for exceptions. A
        // missed time goal changes neither.
        return dogru == kUrun ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sayim_bench: %s\n", e.what());
        return 2;
    }
}
