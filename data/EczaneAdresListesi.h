#pragma once

// The maker's service-address list ("nws.txt") into a pharmacy-parameter
// model without saving it: the tracking-service addresses and the
// private-insurance accounts by their lines (the saving updates of
// TEczaneParametreleriService use the same).

#include <QStringList>

class TEczaneParametreleri;

namespace EczaneAdresListesi {

// Lines 1 to 9, 11 to 21, 40 and 41; raises EListError for fewer than 42 lines.
void ITSAdresleriniAta(TEczaneParametreleri &aModel, const QStringList &aLines);
// Lines 22 to 39, those that are there.
void UTSAdresleriniAta(TEczaneParametreleri &aModel, const QStringList &aLines);

} // namespace EczaneAdresListesi
