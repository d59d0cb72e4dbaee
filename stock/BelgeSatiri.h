#pragma once

// Small rules that the day documents' services and the bulk expiry share
// about a document's lines and packs.

#include <QString>

class TSeriMiadHareket;
class TStokFisServiceCore;

namespace BelgeSatiri {

// Whether the movement's pack is an expiry-only row (no serial, no lot).
bool SadeceMiad(const TSeriMiadHareket *aHareket);

// The transient id of a window row's line: after the document was read
// afresh the row's one is gone, and the stored line is found by its id.
QString GuncelTransientId(TStokFisServiceCore &aService, const QString &aTransientId, int aId);

} // namespace BelgeSatiri
