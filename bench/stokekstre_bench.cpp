// The product ledger (TFStokEkstresi) of the busiest product on the generated
// pharmacy (PharmacyDataGenerator), next to the goals:
//   first rows shown within 300 ms of opening, every row within 1 s, from one
//   set-based statement.
// The generator spreads its movements thinly, so the busiest product gets
// 15,000 more lines of this year's documents (every kind) first. The window
// opens as the product action opens it (default range: 1 January to today):
// its first page is shown from the statement limited to it, then the whole
// statement is read with the sums. Beside it, interleaved, the service's
// whole statement alone and the bare lines without their descriptions (the
// server's part); seven runs each after a warm-up, medians printed.
// Figures are printed, never asserted.
//
// Runs headless (offscreen) on a private PostgreSQL cluster of the test
// harness: build-*/bench/stokekstre_bench [--scale f]

#include "bench/PharmacyDataGenerator.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokHareketService.h"
#include "stock/forms/FStokEkstresi.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStok = 1;
constexpr int kEkSatir = 15000;

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// 15,000 lines of the product on documents of this year, in the kinds'
// proportions of the generated documents; a few sales temporary.
const char *const kEkSatirlar = R"SQL(
INSERT INTO STOK_HAREKET (ID, ROW_VERSION, CREATOR_USER_ID, CREATION_TIME, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI,
                          STOK_ID, STOK_FIS_ID, MIKTAR, MAL_FAZLASI, FIYAT, BRUT_FIYAT, KURUM_FIYAT, KDV_ORANI, TUTAR,
                          GIREN, CIKAN, FARK, RAPORLU_ILAC, ILAC_BITIM_TARIHI, FIYAT_FARKI, GECICI, ACIKLAMA)
SELECT m.id + g, 1, 1, f.TARIH, f.FIS_TIPI, y.yon, f.TARIH, ?, f.ID, y.miktar, 0, 20, 20, 0, 10, 20 * y.miktar,
       CASE WHEN y.yon = 1 THEN y.miktar ELSE 0 END, CASE WHEN y.yon = 2 THEN y.miktar ELSE 0 END,
       CASE WHEN y.yon = 1 THEN y.miktar ELSE -y.miktar END, 'F', timestamp '1899-12-30', 0,
       CASE WHEN f.FIS_TIPI = 2 AND g % 40 = 0 THEN 'T' ELSE 'F' END, ''
FROM generate_series(1, ?) g
CROSS JOIN (SELECT max(ID) AS id FROM STOK_HAREKET) m
CROSS JOIN (SELECT count(*) AS n FROM bench_yil) c
JOIN bench_yil f ON f.rn = 1 + (g::bigint * 7919) % c.n
CROSS JOIN LATERAL (SELECT CASE WHEN f.FIS_TIPI IN (1, 4, 11) OR (f.FIS_TIPI = 7 AND g % 2 = 0) THEN 1 ELSE 2 END AS yon,
                           (1 + g % 3)::double precision AS miktar) y
)SQL";

// The window's statement for the same product and range, read bare.
int satirSay(QSqlDatabase &db, const QDateTime &bas, const QDateTime &bit)
{
    kalmora::orm::Connection connection(db);
    kalmora::orm::ObjectManager manager(connection);
    TStokHareketService s(manager);
    return int(s.GetEkstreListByStokId(kStok, bas, bit).size());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    try {
        RegisterEntityModel();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(99, &name);
        QElapsedTimer timer;
        timer.start();
        kalmora::bench::GeneratePharmacyData(db, kalmora::bench::PharmacyVolume().scaled(scale),
                                             kalmora::bench::PrintedProgress());
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);

        const QDate bugun = QDate::currentDate();
        const QDateTime bas(QDate(bugun.year(), 1, 1), QTime(0, 0));
        const QDateTime bit(bugun, QTime(0, 0));
        timer.restart();
        kalmora::test::run(db, QStringLiteral("CREATE TEMP TABLE bench_yil (rn bigint PRIMARY KEY, ID integer, "
                                              "FIS_TIPI integer, TARIH timestamp)"));
        kalmora::test::run(db, QStringLiteral("INSERT INTO bench_yil SELECT row_number() OVER (ORDER BY ID), ID, FIS_TIPI, "
                                              "TARIH FROM STOK_FIS WHERE TARIH >= ? AND TARIH < ?"),
                           {bas, bit});
        kalmora::test::run(db, QString::fromLatin1(kEkSatirlar), {kStok, kEkSatir});
        kalmora::orm::Connection connection(db);
        kalmora::test::run(db, QStringLiteral("ANALYZE STOK_HAREKET"));
        kalmora::test::run(db, QStringLiteral("ANALYZE STOK_BAKIYE"));
        std::printf("busiest product's lines added and the summary rebuilt: %.1f s\n", timer.nsecsElapsed() / 1e9);
        const int satirlar = satirSay(db, bas, bit);
        std::printf("product %d: %d lines from %s to %s\n\n", kStok, satirlar, qPrintable(bas.date().toString(Qt::ISODate)),
                    qPrintable(bit.date().toString(Qt::ISODate)));

        // The program's connection on the same database, as the window uses it.
        const auto &c = kalmora::test::cluster();
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(TConnectionConfiguration(
            QStringLiteral("SQL Server"), name, QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port),
            QStringLiteral("postgres"), c.password));
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        THookRegistrations kancalar = TStokPencereleri::Register();

        kalmora::orm::ObjectManager manager(connection);
        TStokHareketService servis(manager);
        std::vector<double> ilk, hepsi, yalin, servisMs;
        int gosterilen = 0;
        for (int i = 0; i < 8; ++i) {
            QElapsedTimer t;
            t.start();
            TFRepoHareket::Execute(QStringLiteral("TFStokEkstresi"), nullptr, kStok, false, false,
                                   {{QStringLiteral("StokID"), kStok}, {QStringLiteral("InitialStokAdi"), QStringLiteral("EN ÇOK SATAN")}},
                                   fskNormal);
            TFStokEkstresi *f = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *e = qobject_cast<TFStokEkstresi *>(w); e && e->isVisible())
                    f = e;
            if (!f)
                throw std::runtime_error("the ledger did not open");
            // The first page painted, before the queued rest is read.
            f->MasterGrid()->viewport()->repaint();
            const int ilkSatirlar = f->Satirlar()->rowCount();
            const double ilkMs = ms(t);
            while (!f->Tamam())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            f->Satirlar()->LoadAll();
            f->MasterGrid()->scrollToBottom();
            f->MasterGrid()->viewport()->repaint();
            const double hepsiMs = ms(t);
            if (ilkSatirlar <= 0)
                throw std::runtime_error("no first rows");
            gosterilen = f->Satirlar()->rowCount();
            f->close();
            f->deleteLater();
            QApplication::processEvents();

            t.restart();
            QSqlQuery bare = kalmora::test::run(
                db, QStringLiteral("SELECT h.ID, f.NO, h.ISLEM_TARIHI, h.MIKTAR, h.FIYAT, h.TUTAR, h.FIS_TIPI, h.GECICI "
                                   "FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
                                   "WHERE h.STOK_ID = ? AND h.ISLEM_TARIHI >= ? AND h.ISLEM_TARIHI < ? "
                                   "ORDER BY h.ISLEM_TARIHI, h.ID"),
                {kStok, bas, bit.addDays(1)});
            int n = 0;
            while (bare.next())
                ++n;
            const double yalinMs = ms(t);
            t.restart();
            TStokEkstreToplamlari toplam;
            servis.GetEkstreListByStokId(kStok, bas, bit, sftHepsi, shrtHepsi, nullptr, &toplam);
            const double servisSure = ms(t);
            if (i == 0)
                continue; // warms the caches and the code
            ilk.push_back(ilkMs);
            hepsi.push_back(hepsiMs);
            yalin.push_back(yalinMs);
            servisMs.push_back(servisSure);
        }
        const double ilkMed = kalmora::bench::MedianOf(ilk), hepsiMed = kalmora::bench::MedianOf(hepsi);
        std::printf("Ledger of the busiest product, %d lines shown (median of 7)\n", gosterilen);
        std::printf("  %-56s %9s %9s\n", "", "measured", "goal");
        std::printf("  %-56s %6.0f ms %6d ms  %s\n", "opened to first rows shown", ilkMed, 300,
                    ilkMed <= 300 ? "met" : "MISSED");
        std::printf("  %-56s %6.0f ms %6d ms  %s\n", "opened to every row read into the grid", hepsiMed, 1000,
                    hepsiMed <= 1000 ? "met" : "MISSED");
        std::printf("  %-56s %6.0f ms %9s\n", "  of which the service's one statement and its rows",
                    kalmora::bench::MedianOf(servisMs), "-");
        std::printf("  %-56s %6.0f ms %9s\n", "beside it: the lines alone, bare statement (server)",
                    kalmora::bench::MedianOf(yalin), "-");
        std::printf("  lines in the window %s the service's count (%d)\n", gosterilen == satirlar ? "match" : "DIFFER from",
                    satirlar);
        kancalar.Reset();
        TDBConnection::FreeInstance();
        TAppManager::FreeInstance();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
