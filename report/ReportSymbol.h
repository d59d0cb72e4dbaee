#pragma once

#include "report/PreparedReport.h"

#include <QString>

#include <memory>

// Bar codes and matrix symbols drawn as vectors through libzint:
// "ean13", "code128", "datamatrix" (GS1 mode when the text reads as a pack's
// GS1 code: 01 GTIN, 21 serial, 17 expiry, 10 batch) and "qr".
namespace ReportSymbol {

// Raises Exception with a Turkish message for an unknown symbology or data
// the symbology cannot carry (an EAN-13 with letters or a wrong check digit).
std::shared_ptr<const TSymbolDrawing> Make(const QString &aSymbology, const QString &aData, bool aShowText);

// The GS1 form of a pack's code ("[01]…[21]…[17]…[10]…"), empty when the text
// does not read as one.
QString GS1Input(const QString &aData);

} // namespace ReportSymbol
