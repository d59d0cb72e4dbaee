#pragma once

#include "stock/StokDtos.h"

class TStok;
class TStokService;

// The engine of a product's sale-price history: the dated sale prices,
// oldest first with their change, and the edits of the history window.
class TStokFiyatGecmisi {
public:
    explicit TStokFiyatGecmisi(TStokService &aStokService);

    TOwningList<TStokFiyatDto> SatisFiyatlari(int aStokId);
    // Stores an added or edited sale-price row (aSatir.Id 0 for a new one).
    // For a medicine the same price is also kept as a purchase price of
    // that day, in a row of its own; the product's profit rate follows the
    // new price. One transaction. Refused for an official-list product and
    // for a price of 0 or less.
    void SatisFiyatiKaydet(TStok *aStok, const TStokFiyatDto &aSatir);
    void SatisFiyatiSil(TStok *aStok, int aFiyatId);

private:
    static void DuzenlenebilirMi(const TStok *aStok);
    TStokService &FStokService;
};
