#pragma once

// The reported-drug check of a prescription read from the payer's pages:
// each drug line whose product carries the SGK code of one of the report's
// active ingredients takes that code and the ingredient's row, and a finding
// when the prescription's dose or dosing period differs from the report's.

#include "prescription/ReceteDto.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class TStokService;

namespace RaporluIlacKontrol {

enum TDurum : int { rikYok = 0, rikDoz = 1, rikPeriyot = 2 };

inline const QString KDozFarkli = QStringLiteral("Reçete ve Rapor arasında doz-dozaj farklıdır");
inline const QString KPeriyotFarkli = QStringLiteral("Zaman Periyot Uyumsuzluğu. Doz Zamanlamasını kontrol ediniz");

// Whether the product of the barcode carries the SGK code (no product: no).
using TSgkKoduEslesir = std::function<bool(const QString &aBarkod, const QString &aSgkKodu)>;

// Writes SGKKodu, RowIndex, Aciklama and Durum of the matching lines; a
// later matching ingredient overwrites an earlier one; a line without a
// match keeps its values.
void Kontrol(TReceteDto &aRecete, const TSgkKoduEslesir &aEslesir);
// The same with the products found by any of their barcodes.
void Kontrol(TReceteDto &aRecete, TStokService &aStokService);

// The row colour: red with a finding, green for a matching line without
// one, none for a line without a code.
std::optional<QColor> Renk(const TReceteIlacItemDto &aIlac);

} // namespace RaporluIlacKontrol
