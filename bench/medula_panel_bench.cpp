// The Medula screen's product panel for a drug of a 20-product equivalence
// group: the group's stock, nearest expiry, cost and price read and the
// panel's grid filled, from the click to the rows shown. Printed beside the
// goal (median of 7 runs, slowest), never asserted.
//
//   medula_panel_bench          (a cluster of the test harness: KALMORA_TEST_PGSTATE)

#include "tests/stock/StockFixture.h"

#include "data/AppManager.h"
#include "sgk/StokBilgiPaneli.h"
#include "sgk/web/StokBilgiPaneliWidget.h"
#include "stock/StokService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        stockfx::StockDb d;
        d.Open();
        const int grup = d.Grup(QStringLiteral("İlaç"));
        const QDateTime bugun = QDateTime::currentDateTime();
        const QVariantMap mk{{"MUADIL_KODU", "BENCH20"}, {"MUADIL_GRUP_NO", 7001}};
        QList<int> ids;
        for (int i = 0; i < 20; ++i) {
            const int id = d.Urun(QStringLiteral("86911000%1").arg(i, 5, 10, QLatin1Char('0')),
                                  QStringLiteral("EŞDEĞER %1").arg(i), grup, mk);
            ids << id;
            for (int f = 0; f < 5; ++f)
                d.Fiyat(id, sfytSatis, bugun.addDays(-400 + f * 80), 50 + i + f);
            for (int h = 0; h < 6; ++h) {
                const int fis = d.Fis(sftAlisFaturasi, bugun.addDays(-300 + h * 40));
                d.Hareket(fis, id, sftAlisFaturasi, shrtGiris, 10, bugun.addDays(-300 + h * 40), false, 1, 30 + h);
            }
            for (int s = 0; s < 10; ++s)
                d.Seri(id, QStringLiteral("S%1-%2").arg(i).arg(s), 1, 1, bugun.addDays(30 + s * 20));
        }
        // The rest of the catalogue, so that the look-ups read indexes, not a tiny table.
        for (int i = 0; i < 2000; ++i)
            d.Urun(QStringLiteral("86912%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("DİĞER %1").arg(i), grup,
                   {{"MUADIL_KODU", QStringLiteral("D%1").arg(i % 400)}});

        TStokBilgiPaneliWidget panel;
        panel.resize(700, 500);
        panel.show();
        std::vector<double> ms;
        int satir = 0;
        for (int run = 0; run < 8; ++run) {
            // Each click on a fresh object manager, as the screen's services read anew.
            kalmora::orm::ObjectManager manager(*d.connection);
            TStokService stoklar(manager);
            TStokBilgi b;
            b.Id = QStringLiteral("f:tbl1:0:t6");
            b.Barkod = QStringLiteral("86911000%1").arg(run % 20, 5, 10, QLatin1Char('0'));
            b.SayfaFiyati = 61.5;
            QElapsedTimer t;
            t.start();
            TStokBilgiPaneli::Doldur(stoklar, b, bugun);
            panel.UrunleriGoster(b);
            QCoreApplication::processEvents();
            const double e = t.nsecsElapsed() / 1e6;
            satir = panel.StokBilgiView()->rowCount();
            if (run > 0) // the first run warms the connection's statements
                ms.push_back(e);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("product panel, 20-product equivalence group (%d rows): median %.1f ms, slowest %.1f ms (goal < 100 ms)\n",
                    satir, ms[ms.size() / 2], ms.back());
        d.Close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "medula_panel_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
