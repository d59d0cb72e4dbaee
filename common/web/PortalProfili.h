#pragma once

#include <QString>
#include <QUrl>

class QWebEngineProfile;

namespace Tools {

// The browser profile of the drug-tracking portal: one for the program run,
// shared by every screen that works with the portal's login (the portal
// window shows its pages on it; a report reads its cookies). Off the record:
// cookies and cache stay in memory and never reach the disk. Made at first
// use (GUI thread) with its cookies followed from then on; it lives until
// the application object goes.
QWebEngineProfile *ItsPortalProfili();

// The portal's root address, the local setting "ItsPortalAdresi", trimmed and
// without a trailing "/"; empty when it is not set.
QString ItsPortalAdresi();

// The portal page aAdres as the browser may open it: a whole http(s) address
// with a host. Anything else (empty, a path alone, another scheme) gives an
// empty address, which no portal window loads.
QUrl ItsPortalSayfasi(const QString &aAdres);
// What the pharmacist is told when the portal has no address.
QString ItsPortalAdresiYokMesaji();

// Readies the embedded browser for this process before the application
// object exists: run as root, its sandbox cannot start and the browser ends
// the whole program, so the sandbox is turned off for that run only. aKok:
// whether the process runs as root.
void WebMotorunuHazirla(bool aKok);

} // namespace Tools
