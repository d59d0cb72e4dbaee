#pragma once

// The product lines behind a card's debit notes: the account movement
// window's print and the account reports read the same rows.

#include "data/RaporDto.h"

#include <QDateTime>
#include <vector>

namespace kalmora::orm {
class ObjectManager;
}

// The lines of the documents of the card's debit notes dated in the range
// (an invalid date leaves that end open), one row per line; lines of unnamed
// products are left out. No order. Every value bound.
std::vector<TCariHareketIslemleriStokListesiDto> CariHareketStokListesi(kalmora::orm::ObjectManager &aManager,
                                                                       int aCariId, const QDateTime &aBaslangicTarih,
                                                                       const QDateTime &aBitisTarih);
