#pragma once

// The received e-document store: one row of EBELGE per received document
// (by UUID), written by the receive runs, listed by date, its answer state
// refreshed by the state queries.

#include "data/EBelgeBaseService.h"
#include "data/EBelgeDtos.h"

#include <QDateTime>
#include <vector>

class TEBelgeService : public TEBelgeBaseService {
public:
    using TEBelgeBaseService::TEBelgeBaseService;

    // The stored document of exactly this UUID; none for an empty UUID.
    TEBelge *GetByUUID(const QString &aUUID);
    // Stores one received document, inserting or updating by UUID in one
    // transaction under a lock of the UUID, so two workstations storing the
    // same new document leave one row. Raises for an empty UUID and for a
    // total that is not a number written with "." ("1234.56"); nothing is
    // stored then. A known answer state is never overwritten by an empty one.
    void AddUpdateFatura(const TInvoiceInfoDto &aFatura);
    // Newest first; a date of 0 sets no bound, both bounds whole days.
    std::vector<TEBelgeDto> GetFaturaListByDate(const QDateTime &aBasTar, const QDateTime &aBitTar);
    int GetMaxBelgeNumarasi();
    void UpdateDurumByUUID(const QString &aUUID, const QString &aDurum, int aDurumKodu);

    // A received total as the integrators write it; raises otherwise.
    static double TutarOku(const QString &aMetin);
    // Only a commercial-invoice profile (any case) is commercial.
    static TEFaturaSenaryo SenaryoOku(const QString &aMetin);
};
