#include "tracking/web/ItsOnlinePencereleri.h"

#include "tracking/web/FItsOnlineIslemler.h"
#include "tracking/web/SahiplikSorgusu.h"

THookRegistrations TItsOnlinePencereleri::Register()
{
    THookRegistrations r;
    // The main window opens it with the portal's address ("ItsAdres").
    r << PencereKaydet<TFItsOnlineIslemler>(QStringLiteral("TFItsOnlineIslemler"));
    // The data-matrix query screen's ownership query in a browser of its own.
    r << TFKarekodSorgulama::SahiplikSorgusu.Install(
        [](QWidget *aSahibi) -> std::unique_ptr<ISahiplikSorgusu> { return std::make_unique<TSahiplikSorgusu>(aSahibi); });
    return r;
}
