#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

namespace kalmora::orm {
class ObjectManager;
}

// The owed drugs of one migrated patient: one owed-drug document holding a
// line for each old owed-drug movement (with the serials that have both a
// serial and a batch number). The line's product is the one the old
// movement names, found by its old id; only a movement whose old product
// is not known that way is found by the barcode (two products may share
// one). A movement whose product the new database does not know is named
// in the problem list instead of being dropped silently. Raises on any
// error.
class TBorcIlacAktarimi {
public:
    // aStoklar: old product id → new product id, as the product step made them.
    TBorcIlacAktarimi(QSqlDatabase aDb, kalmora::orm::ObjectManager &aManager, QHash<int, int> aStoklar = {});

    // Nothing when aBorcIlacMevcut (the old card's owed quantity) is 0;
    // otherwise the document of the patient aHastaId, dated aTarih, from the
    // old movements of the account aEskiId. Returns the document's id (0 when
    // none was made).
    int BorcIlacAktar(int aHastaId, int aEskiId, double aBorcIlacMevcut, const QDateTime &aTarih);

    // Lines for the run's problem file, one per movement left out.
    const QStringList &Sorunlar() const { return FSorunlar; }

    // A price cut (not rounded) after its second decimal.
    static double IkiHaneKes(double aFiyat);

private:
    QSqlDatabase FDb;
    kalmora::orm::ObjectManager &FManager;
    QHash<int, int> FStoklar;
    QStringList FSorunlar;
};
