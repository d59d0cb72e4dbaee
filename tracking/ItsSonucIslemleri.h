#pragma once

// What the drug-tracking result window does with the packs it lists: their
// data-matrix texts, and the exit of packs that the tracking system does not
// accept as the pharmacy's stock, recorded in the user's quick entry of the
// day.

#include "stock/ITSIslemleriDto.h"

#include <QString>
#include <QStringList>

class THizliStokGirisiService;
class TSeriMiad;
class TStok;

namespace ItsSonucIslemleri {

// The pack's data-matrix text (expiry yymmdd, "-" between serial and expiry).
QString Karekod(const TSeriNoItemDto &aPaket);
// The texts of aPaketler, one a line, in their order.
QStringList Karekodlar(const std::vector<TSeriNoItemDto *> &aPaketler);

// Takes a pack in stock out of it in the quick entry of the day: an incoming
// line of one unit without serial and an outgoing line of one unit with the
// pack, so the serial leaves the stock and the quantity on hand stays. A
// pack that left on an owed-drug document has that exit moved to the quick
// entry (BorcIlacCikisiniTasi). A pack whose product or serial is unknown,
// or that is out otherwise, changes nothing. In every case the pack is
// marked IsCikis. Raises what the saves raise.
void SeriCikisiYap(THizliStokGirisiService &aService, TSeriNoItemDto &aPaket);

// The exit of a pack whose last movement is on an owed-drug line moves to
// an outgoing line of one unit in the quick entry of the day (not notified
// to drug tracking): the owed line loses the unit (and goes at its last),
// so the patient no longer owes it and the quantity on hand stays. All in
// one transaction. Returns false, changing nothing, when the last movement
// is not on an owed-drug document.
bool BorcIlacCikisiniTasi(THizliStokGirisiService &aService, TStok *aStok, TSeriMiad *aSeri);

} // namespace ItsSonucIslemleri
