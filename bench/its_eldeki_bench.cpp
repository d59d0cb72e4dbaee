// The in-hand serials that ITS never confirmed (the stock amnesty window's
// tab), next to its goal: a list of 50,000 serial rows from the query to the
// rows shown in the grid < 2 s. Printed, never asserted.
//
//   its_eldeki_bench [--runs n]
//
// 1,000,000 serial rows of 1,000 products on 1,000 purchase documents (20
// serials a line), each with its confirmed or unconfirmed entry; 800,000 of
// them left on 1,000 retail sales (1,800,000 serial movements in all). Of the
// 200,000 in hand, 50,000 came in unconfirmed. Measured: "Uygula" of the tab (kind "Hepsi") shown
// offscreen, from its query to the grid's rows painted; beside it the query
// alone (the list of records). Median of the runs after a warm-up.
//
// Runs headless on a private PostgreSQL cluster of the test harness.

#include "bench/PharmacyDataGenerator.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ObjectsDatabase.h"
#include "tracking/ItsEldekiKarekodlar.h"
#include "tracking/forms/StokAffiEldekiKarekod.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

void uret(QSqlDatabase &db)
{
    const auto calistir = [&db](const char *aSql) { kalmora::test::run(db, QString::fromLatin1(aSql)); };
    calistir("INSERT INTO CARIBASE (ID, ROW_VERSION, KOD, DURUM) VALUES (900001, 1, 'DEPO', 'T')");
    calistir("INSERT INTO CARI (CARI_ID, HESAP_UNVANI, HESAP_TIPI, GLN_NO) VALUES (900001, 'BENCH DEPOSU', 1, "
             "'8680000000077')");
    calistir("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, KDV_ORANI) "
             "SELECT 500000 + g, 1, '869' || lpad(g::text, 10, '0'), 'ELDEKİ ÜRÜN ' || g, 1, 'T', 1, 10 "
             "FROM generate_series(1, 1000) g");
    // Documents 600001..601000 purchases, 601001..602000 retail sales.
    calistir("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH, NO, CARI_ID) "
             "SELECT 600000 + g, 1, CASE WHEN g <= 1000 THEN 1 ELSE 2 END, now() - ((g % 700) || ' days')::interval, "
             "'B' || g, CASE WHEN g <= 1000 THEN 900001 END FROM generate_series(1, 2000) g");
    // 50 lines of 20 units a document: purchase lines 1000000..1049999, sale lines from 1050000.
    calistir("INSERT INTO STOK_HAREKET (ID, ROW_VERSION, STOK_FIS_ID, STOK_ID, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI, "
             "MIKTAR, MAL_FAZLASI, FIYAT, TUTAR, GIREN, CIKAN, FARK, GECICI) "
             "SELECT 1000000 + g, 1, f.ID, 500001 + g % 1000, f.FIS_TIPI, f.FIS_TIPI, f.TARIH, 20, 0, 5, 100, "
             "CASE WHEN f.FIS_TIPI = 1 THEN 20 ELSE 0 END, CASE WHEN f.FIS_TIPI = 1 THEN 0 ELSE 20 END, "
             "CASE WHEN f.FIS_TIPI = 1 THEN 20 ELSE -20 END, 'F' "
             "FROM generate_series(0, 99999) g JOIN STOK_FIS f ON f.ID = 600001 + g / 50");
    // Serial g came in on purchase line g / 20; g % 20 >= 16 (a fifth) is in hand.
    // The serials and their movements a tenth at a time: the summaries'
    // triggers then hold 100,000 rows of a statement, not a million, and
    // spill no hundreds of megabytes to the server's temporary files.
    const auto parca = [&db](const char *aSql) {
        for (int p = 0; p < 10; ++p)
            kalmora::test::run(db, QString::fromLatin1(aSql), {p * 100000, p * 100000 + 99999});
    };
    parca("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, BARKOD, SERI_NO, PARTI_NO, SON_DURUMU, "
          "SON_HAREKET_BOLUMU, MIAD_TARIHI, IS_MIAD) "
          "SELECT 3000000 + g, 1, sh.STOK_ID, '869' || lpad((sh.STOK_ID - 500000)::text, 10, '0'), 'S' || g, 'L1', "
          "CASE WHEN g % 20 >= 16 THEN 1 ELSE 2 END, CASE WHEN g % 20 >= 16 THEN 1 ELSE 2 END, DATE '2029-01-31', 'F' "
          "FROM generate_series(?::int, ?::int) g JOIN STOK_HAREKET sh ON sh.ID = 1000000 + g / 20");
    // Entries: the in-hand serials of every fourth purchase line unconfirmed (50,000).
    parca("INSERT INTO SERI_MIAD_HAREKET (ID, ROW_VERSION, SERI_MIAD_ID, STOK_HAREKET_ID, HAREKET_FIS_TIPI, "
          "HAREKET_TIPI, ITSBILDIRIM, GLNNO) "
          "SELECT 6000000 + g, 1, 3000000 + g, 1000000 + g / 20, 1, 1, "
          "CASE WHEN g % 20 >= 16 AND (g / 20) % 4 = 0 THEN 'F' ELSE 'T' END, '8680000000077' "
          "FROM generate_series(?::int, ?::int) g");
    // Exits of the serials no longer in hand, on the sales' lines.
    parca("INSERT INTO SERI_MIAD_HAREKET (ID, ROW_VERSION, SERI_MIAD_ID, STOK_HAREKET_ID, HAREKET_FIS_TIPI, "
          "HAREKET_TIPI, ITSBILDIRIM, GLNNO) "
          "SELECT 8000000 + g, 1, 3000000 + g, 1050000 + g / 20, 2, 2, 'T', '0000000000000' "
          "FROM generate_series(?::int, ?::int) g WHERE g % 20 < 16");
    db.exec(QStringLiteral("ANALYZE")); // not a statement that can be prepared
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    const int runs = std::max(1, int(kalmora::bench::OptionValue(argc, argv, "--runs", 5)));
    try {
        RegisterEntityModel();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(99, &name);
        std::printf("its_eldeki_bench: 1,000,000 serial rows, 1,800,000 movements, 200,000 in hand, 50,000 unconfirmed; "
                    "%d runs\n",
                    runs);
        QElapsedTimer t;
        t.start();
        uret(db);
        std::printf("  data generated in %.1f s\n", t.nsecsElapsed() / 1e9);

        // The program's connection on the same database, as the tab uses it.
        const auto &c = kalmora::test::cluster();
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(TConnectionConfiguration(
            QStringLiteral("SQL Server"), name, QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port),
            QStringLiteral("postgres"), c.password));
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);

        {
            kalmora::orm::Connection connection(db);
            kalmora::orm::ObjectManager manager(connection);
            TStokAffiEldekiKarekod sekme;
            sekme.resize(1200, 800);
            sekme.Hazirla();
            sekme.show();
            QCoreApplication::processEvents();

            std::vector<double> gosterim, sorgu;
            int satir = 0;
            for (int r = 0; r <= runs; ++r) {
                t.restart();
                const auto liste = ItsEldekiKarekodlar::Liste(manager, sftHepsi);
                const double sorguMs = t.nsecsElapsed() / 1e6;
                t.restart();
                sekme.btnUygulaClick();
                sekme.Grid()->viewport()->repaint();
                const double gosterimMs = t.nsecsElapsed() / 1e6;
                satir = sekme.Liste()->rowCount();
                if (int(liste.size()) != satir || satir != 50000)
                    throw std::runtime_error(QStringLiteral("the list holds %1 rows (%2 records), not 50,000")
                                                 .arg(satir)
                                                 .arg(liste.size())
                                                 .toStdString());
                if (r == 0)
                    continue; // warm-up
                sorgu.push_back(sorguMs);
                gosterim.push_back(gosterimMs);
            }
            kalmora::bench::ReportMedian(QStringLiteral("in-hand list of 50,000 rows, query to rows shown in the grid"),
                                         gosterim, 2000);
            kalmora::bench::ReportMedian(QStringLiteral("  of which: the query to the list of records"), sorgu, 2000);
        }
        TDBConnection::FreeInstance();
        TAppManager::FreeInstance();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "its_eldeki_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
