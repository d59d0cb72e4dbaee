#pragma once

#include <QStringList>

class TBorcIlacService;

namespace BorcIlacPerakende {
// The owed-drug document's lines (by transient id) onto a new retail sale
// of the patient with their packs, its total as a cash collection not
// closed, in one transaction with the owed-drug document: both or neither.
// The sale's id; 0 when nothing was moved.
int PerakendeyeAktar(TBorcIlacService &aBorcIlacService, const QStringList &aTransientIds);
} // namespace BorcIlacPerakende
