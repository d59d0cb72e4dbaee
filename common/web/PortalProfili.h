#pragma once

#include <QString>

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

} // namespace Tools
