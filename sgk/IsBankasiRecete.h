#pragma once

#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <functional>

// The prescription shown on the bank's staff drug-payment portal, read from
// a snapshot of its page: the definition texts ("dd") and the drugs' JSON of
// the hidden field "hdnPrescriptionDrugs".
class TIsBankasiRecete {
public:
    // Gives a prescription number when the portal gave none (TReceteService::ReceteIslemNoOlustur).
    using TIslemNoOlustur = std::function<QString(const QString &aIslemNo)>;

    // Raises Exception with a Turkish text for a page without a
    // prescription, malformed drug data, a missing member or a count that is
    // not above 0; nothing is half-filled.
    static TReceteDto Oku(const TSayfaGoruntusu &aDoc, int aKurumId, const TIslemNoOlustur &aIslemNoOlustur);
};
