#pragma once

// The prison's prescriptions at Cetas beside the pharmacy's own Cetas
// prescriptions: a row of either list is marked when the other list holds
// its Cetas id. Marks are only ever set, never cleared, so a comparison
// keeps the marks of an earlier one.

#include "prescription/CetasIstemcisi.h"
#include "prescription/ReceteService.h"

#include <vector>

struct TCetasKendiReceteSatiri {
    TReceteService::TCetasReceteFaturaListesiDto Recete;
    bool IsExists = false;
};

namespace CetasReceteKarsilastirma {
// Sets IsExists on both sides (one pass over each, by a hash of the ids).
void Karsilastir(std::vector<TRespReceteFaturaListesiItemDto> &aCetas, std::vector<TCetasKendiReceteSatiri> &aKendi);
} // namespace CetasReceteKarsilastirma
