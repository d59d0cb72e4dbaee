#pragma once

#include <QStringList>

class TBorcIlacService;

// The owed-drug window's transfer to a retail sale, installed into
// TBorcIlacService::PerakendeAktarici by the wiring.
namespace BorcIlacPerakende {
// The owed-drug document's lines (by transient id) onto a new retail sale
// of the patient with their packs, its total as a cash collection not
// closed, in one transaction with the owed-drug document: both or neither.
// The sale's id; 0 when nothing was moved.
int PerakendeyeAktar(TBorcIlacService &aBorcIlacService, const QStringList &aTransientIds);
} // namespace BorcIlacPerakende
