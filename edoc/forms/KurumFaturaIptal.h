#pragma once

#include <QString>

class TResmiFaturaService;

namespace KurumFaturaIptal {

// The cancel of a sent institution invoice through the integrator in use:
// a commercial e-invoice only once its receiver rejected it, a basic one
// after both questions, an e-archive one at the integrator first (in a
// job, off the window's thread). The local cancel is the service's: lines
// and amounts stay, movements go. True when the invoice was cancelled.
bool IptalEt(TResmiFaturaService &aService, int aFaturaId);

// A notification of the kind's colour.
void Bildir(const QString &aBaslik, const QString &aMetin, unsigned aRgb, int aSure);

} // namespace KurumFaturaIptal
