#pragma once

#include "common/web/PageDriver.h"
#include "sgk/SayfaGoruntusu.h"

#include <QString>
#include <QUrl>

#include <functional>

class QWebEngineProfile;

// Reads a page of a channel as one snapshot: a step of a page driver's chain
// that runs the fixed snapshot script and hands the parsed snapshot on. A
// page that does not answer with it fails the chain ("Sayfa okunamadı…").
namespace SayfaOkuyucu {

using TGoruntu = std::function<void(const TSayfaGoruntusu &aSayfa)>;

TPageChain &Oku(TPageChain &aChain, TGoruntu aAnswer);

} // namespace SayfaOkuyucu

namespace Tools {

// The browser profile of the coloured-prescription site: one for the run,
// off the record (cookies in memory only), shared by the screens that use
// the site's login (the transfer screen shows it, the ledger and the
// retail sale's query read its cookies).
QWebEngineProfile *RenkliReceteProfili();
// The site's root address, the local setting "RenkliReceteAdresi", trimmed,
// without a trailing "/"; empty when not set.
QString RenkliReceteAdresi();

} // namespace Tools
