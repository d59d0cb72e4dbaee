#pragma once

// The outside drug-information service's page of a product. Its client
// belongs to the drug-information library, which installs the look-up here;
// until it does, the windows that show those pages say so. The client keeps
// the product's id at the service through TStokService::SetVademecumId, so a
// product card open meanwhile still saves.

#include "common/Hook.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace IlacBilgisi {

struct TCevap {
    bool Basarili = false;
    QString Url;  // the product's page
    QString Hata; // the service's error text
};

using TSorgu = std::function<TCevap(int aStokId)>;

// The service's report page of a prescription's drug: Basarili with an
// empty Url when the service gave no link; Hata when it failed or does not
// know the product.
struct TRaporCevabi {
    bool Basarili = false;
    QString Url;
    QString Hata;
};
using TRaporSorgu = std::function<TRaporCevabi(const QString &aBarkod, const QStringList &aTeshisKodlari)>;
// Installed by the drug-information library; empty until then.
inline THook<TRaporSorgu> RaporSorgu;

// Installed by the drug-information library; an empty function removes it.
inline THook<TSorgu> Sorgu;
bool SorguVar();
// Why the drug-information buttons are off: the service's windows are there
// only once its address is set in the program settings.
QString KapaliNedeni();
// Raises when nothing is installed.
TCevap GetIlacBilgisiUrl(int aStokId);

} // namespace IlacBilgisi
