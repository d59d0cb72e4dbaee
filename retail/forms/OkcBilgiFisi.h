#pragma once

#include "stock/OkcXmlDto.h"

#include <vector>

// The non-fiscal information receipt of a sale on an ordinary printer: its
// lines, header and the pharmacy's and program's parameters handed to the
// report preview (by class name; a message while it is not registered),
// which prints straight to the workstation's printer of
// "OkcBilgiFisiPrinterName". A prescription sale (type 3) uses the section
// "TReceteOkcBilgiFisi", every other "TPerakendeOkcBilgiFisi".
namespace OkcBilgiFisi {
QString Bolum(TStokFisTipi aFisTipi);
void OkcBilgiFisiYazdir(const TOkcBilgiFisiDto &aBaslik, const std::vector<TOkcBilgiFisiStokHareketDto> &aSatirlar);
} // namespace OkcBilgiFisi
