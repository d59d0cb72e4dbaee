#pragma once

#include "stock/OkcXmlDto.h"
#include "ui/WindowRegistry.h"

#include <QList>

#include <vector>

// The non-fiscal information receipt of a sale on an ordinary printer: its
// lines, header and the pharmacy's and program's parameters handed to the
// report preview (by class name; a message while it is not registered),
// which prints straight to the workstation's printer of
// "OkcBilgiFisiPrinterName". A prescription sale (type 3) uses the section
// "TReceteOkcBilgiFisi", every other "TPerakendeOkcBilgiFisi".
struct TRaporVeriSeti;

namespace OkcBilgiFisi {
// Opens the report preview (by class name; the user is told while it is not
// registered) over the datasets with the design and the extra settings.
void OnizlemeAc(const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aVeriSetleri,
                const TFormParameters &aEk = {});
QString Bolum(TStokFisTipi aFisTipi);
void OkcBilgiFisiYazdir(const TOkcBilgiFisiDto &aBaslik, const std::vector<TOkcBilgiFisiStokHareketDto> &aSatirlar);
} // namespace OkcBilgiFisi
