#pragma once

#include "stock/StokDtos.h"

class TCariBase;
class TStok;
class TStokService;

// The engine of a product's price histories: the dated sale prices, oldest
// first with their change, and the edits of that window; and the read-only
// purchases from purchase invoices with their cost, implied sale price and
// margin.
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

    // The section whose right guards a product's sale prices.
    static QString FiyatBolumu() { return QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği"); }
    // Whether the active user may change a sale price that is set: a
    // document's price question is asked only then, and its Yes writes only
    // then (no rights loaded counts as none).
    static bool SatisFiyatiDegistirebilir();

    // The earlier program's purchases of the product (delivery notes of the
    // migrated data, FBDatasindan, no document to open) and then its incoming
    // purchase-invoice lines in the period (whole days), of aCari or of every
    // account, oldest first. KdvAlisFiyat is the
    // cost of a unit received (free goods included), KdvSatisFiyat the sale
    // price the line's gross price implies, Oran the margin by the program's
    // profit computation kind.
    TOwningList<TStokFiyatDto> AlisFiyatlari(int aStokId, const QDateTime &aBasTarih, const QDateTime &aBitTarih,
                                             TCariBase *aCari = nullptr);
    // The average cost weighted by quantity, to 2 decimals; 0 when the
    // quantities sum to 0 or less.
    static double OrtalamaMaliyet(const TOwningList<TStokFiyatDto> &aAlislar);

private:
    static void DuzenlenebilirMi(const TStok *aStok);
    static void Marj(TStokFiyatDto &aSatir, TIrsKarHesTipi aKarHesTipi);
    void EskiAlislar(TOwningList<TStokFiyatDto> &aList, const TStok &aStok, const QDateTime &aBasTarih,
                     const QDateTime &aBitTarih, TCariBase *aCari, TIrsKarHesTipi aKarHesTipi);
    TStokService &FStokService;
};
