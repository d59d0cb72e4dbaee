#include "tracking/web/ItsOnlinePencereleri.h"

#include "tracking/web/FItsOnlineIslemler.h"

THookRegistrations TItsOnlinePencereleri::Register()
{
    THookRegistrations r;
    // The main window opens it with the portal's address ("ItsAdres").
    r << PencereKaydet<TFItsOnlineIslemler>(QStringLiteral("TFItsOnlineIslemler"));
    return r;
}
