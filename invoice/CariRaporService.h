#pragma once

// The account reports' queries. Read-only: every value is bound.

#include "data/RaporDto.h"

#include <QDateTime>
#include <vector>

namespace kalmora::orm {
class ObjectManager;
}

class TCariRaporService {
public:
    // Works on the given manager's connection.
    explicit TCariRaporService(kalmora::orm::ObjectManager &aManager);

    // The product lines behind the card's debit notes dated in the range
    // (an invalid date leaves that end open), one row per line; lines of
    // unnamed products are left out. No order.
    std::vector<TCariHareketIslemleriStokListesiDto> GetStokListesiByCariId(int aCariId,
                                                                           const QDateTime &aBaslangicTarih,
                                                                           const QDateTime &aBitisTarih) const;

private:
    kalmora::orm::ObjectManager &FManager;
};
