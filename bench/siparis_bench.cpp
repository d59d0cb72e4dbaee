// The six automatic order rules over the generated pharmacy (50,000
// products, 2,000,000 movements), each figure next to its goal. Figures are
// printed, never asserted.
//
//   siparis_bench [--scale f]   (f < 1 generates a smaller pharmacy)
//
// For each rule the work list is rebuilt by the service (median of three
// runs, the list emptied and refilled each time) and, interleaved with those
// runs on the same data, worked out product by product the long way (one
// query per figure: quantity on hand, pending, the period's outgoing
// quantity or movement count, today's price), the two whole lists compared.
// The period is the order dialog's default: the last month, 30 days to cover.

#include "bench/PharmacyDataGenerator.h"
#include "common/ToolsDates.h"
#include "data/Stok.h"
#include "data/TempSiparis.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/SiparisHareketService.h"
#include "stock/TempSiparisService.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

namespace {

QSqlDatabase g_db;

QSqlQuery query(const QString &sql, const QVariantList &params = {})
{
    return kalmora::test::run(g_db, sql, params);
}

// The list as written: "product:calculated/pending@price" in row order.
QStringList yazilanListe()
{
    QStringList satirlar;
    QSqlQuery q = query(QStringLiteral("SELECT STOK_ID, HESAPLANAN, BEKLEYEN, FIYAT FROM TEMP_SIPARIS ORDER BY ID"));
    while (q.next())
        satirlar << QStringLiteral("%1:%2/%3@%4")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toDouble())
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble());
    return satirlar;
}

// The same list the long way: every product by name, its figures one query each.
QStringList tekTekHesapla(kalmora::orm::Connection &aConnection, TOtomatikSiparisHazirlamaTipi aTip,
                          const QDateTime &aBas, const QDateTime &aBit, int aGun)
{
    kalmora::orm::ObjectManager manager(aConnection);
    TStokService stokService(manager);
    TSiparisHareketService siparisService(manager);
    const QDateTime simdi = QDateTime::currentDateTime();
    const int ay = simdi.date().month();
    QStringList satirlar;
    auto cursor = stokService.GetAll().OrderBy(QStringLiteral("UrunAdi")).OrderBy(QStringLiteral("Id")).Open();
    while (cursor.Next()) {
        TStok *stok = cursor.Current();
        if (aTip == shtOutOfStock
            && kalmora::test::scalar(g_db, QStringLiteral("SELECT dbo.GetStokHareketCount(?, ?, ?)"),
                                     {stok->Id(), aBas, aBit})
                       .toInt()
                   == 0)
            continue;
        TTempSiparisService::TOtomatikSiparisGirdisi g;
        g.Bakiye = stokService.GetBakiye(stok);
        g.Minimum = TStokService::GetMinValue(stok, ay);
        g.Maximum = TStokService::GetMaxValue(stok, ay);
        if (aTip == shtAverage) {
            double giren = 0;
            stokService.GetGirenCikanByTarih(stok, giren, g.Cikan, aBas, aBit);
            g.GunSayisi = std::max<int>(1, int(aBas.date().daysTo(aBit.date())));
        }
        const double bekleyen = siparisService.GetBekleyenAdet(stok);
        const double eksik = TTempSiparisService::OtomatikSiparisMiktari(aTip, g, aGun) - bekleyen;
        if (eksik > 0)
            satirlar << QStringLiteral("%1:%2/%3@%4")
                            .arg(stok->Id())
                            .arg(eksik)
                            .arg(bekleyen)
                            .arg(stokService.StokFiyatService().FiyatDegeri(stok->Id(), sfytSatis, simdi));
    }
    return satirlar;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The unattended answer to "empty the list?" is logged on every run; the figures are what counts here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtInfoMsg && type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    try {
        const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
        QElapsedTimer timer;
        timer.start();
        g_db = kalmora::test::objectsDatabase();
        kalmora::bench::GeneratePharmacyData(g_db, v, kalmora::bench::PrintedProgress());
        kalmora::orm::Connection connection(g_db);
        // What the generator leaves out: maxima above the minima, and
        // pending orders for one product in ten.
        query(QStringLiteral("UPDATE STOK SET MAXIMUM_01 = MINIMUM_01 * 3 + ID % 5, MAXIMUM_02 = MINIMUM_02 * 3 + ID % 5, "
                             "MAXIMUM_03 = MINIMUM_03 * 3 + ID % 5, MAXIMUM_04 = MINIMUM_04 * 3 + ID % 5, "
                             "MAXIMUM_05 = MINIMUM_05 * 3 + ID % 5, MAXIMUM_06 = MINIMUM_06 * 3 + ID % 5, "
                             "MAXIMUM_07 = MINIMUM_07 * 3 + ID % 5, MAXIMUM_08 = MINIMUM_08 * 3 + ID % 5, "
                             "MAXIMUM_09 = MINIMUM_09 * 3 + ID % 5, MAXIMUM_10 = MINIMUM_10 * 3 + ID % 5, "
                             "MAXIMUM_11 = MINIMUM_11 * 3 + ID % 5, MAXIMUM_12 = MINIMUM_12 * 3 + ID % 5"));
        query(QStringLiteral("INSERT INTO SIPARIS (ID, ROW_VERSION, CARI_CARI_ID, TARIH) "
                             "SELECT 1, 1, min(CARI_ID), localtimestamp FROM CARI"));
        query(QStringLiteral("INSERT INTO SIPARIS_HAREKET (ROW_VERSION, SIPARIS_ID, STOK_ID, VERILEN, MAL_FAZLASI, FIYAT) "
                             "SELECT 1, 1, ID, 1 + ID % 3, ID % 2, 10 FROM STOK WHERE ID % 10 = 0"));
        query(QStringLiteral("VACUUM ANALYZE STOK"));
        query(QStringLiteral("ANALYZE"));
        const int urunSayisi = kalmora::test::scalar(g_db, QStringLiteral("SELECT count(*) FROM STOK")).toInt();
        std::printf("generation and set-up: %.1f s; %d products, %d movements\n\n", timer.nsecsElapsed() / 1e9,
                    urunSayisi, kalmora::test::scalar(g_db, QStringLiteral("SELECT count(*) FROM STOK_HAREKET")).toInt());

        const QDate bugun = QDate::currentDate();
        const QDateTime bas(bugun.addMonths(-1), QTime(0, 0));
        const QDateTime bit(bugun, QTime(23, 59, 59, 999));
        const int gun = 30;
        std::printf("  %-52s %9s %9s %7s  %-8s %-6s %s\n", "rule", "service", "long way", "rows", "goal", "", "check");
        bool hepsi = true;
        for (int tip = shtOutOfStock; tip <= shtCompleteMaximumBelowMinimum; ++tip) {
            const auto kural = TOtomatikSiparisHazirlamaTipi(tip);
            std::vector<double> sureler;
            QStringList servisListesi, uzunYol;
            double uzunSure = 0;
            for (int tur = 0; tur < 3; ++tur) {
                kalmora::orm::ObjectManager manager(connection);
                TTempSiparisService service(manager);
                int sonKonum = 0;
                service.SetProcOfServiceProgress([&sonKonum](int, int konum) { sonKonum = konum; });
                timer.restart();
                service.SiparisHazirla(kural, 0, 0, bas, bit, gun);
                sureler.push_back(timer.nsecsElapsed() / 1e9);
                servisListesi = yazilanListe();
                if (tur == 1) {
                    timer.restart();
                    uzunYol = tekTekHesapla(connection, kural, bas, bit, gun);
                    uzunSure = timer.nsecsElapsed() / 1e9;
                }
            }
            const double sure = kalmora::bench::MedianOf(sureler);
            const bool ayni = servisListesi == uzunYol;
            const bool met = sure < 10 && ayni;
            hepsi = hepsi && met;
            // Padded as text: the Turkish captions have letters of two bytes.
            const QString ad = (QString::number(tip) + QLatin1Char(' ')
                                + EnumCaptions<TOtomatikSiparisHazirlamaTipi>().value(tip))
                                   .leftJustified(52);
            std::printf("  %s %8.3fs %8.1fs %7lld  %-8s %-6s %s\n", qPrintable(ad),
                        sure, uzunSure, static_cast<long long>(servisListesi.size()), "< 10 s", met ? "met" : "MISSED",
                        ayni ? "same list as the long way" : "LISTS DIFFER");
            if (!ayni)
                for (qsizetype i = 0; i < std::max(servisListesi.size(), uzunYol.size()); ++i)
                    if (servisListesi.value(i) != uzunYol.value(i)) {
                        std::printf("    first difference at row %lld: service %s, long way %s\n",
                                    static_cast<long long>(i), qPrintable(servisListesi.value(i)),
                                    qPrintable(uzunYol.value(i)));
                        break;
                    }
            std::fflush(stdout);
        }
        std::printf("\nall rules %s\n", hepsi ? "met their goal" : "did NOT all meet their goal");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "siparis_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
