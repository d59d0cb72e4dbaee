#pragma once

class TStokService;

// The engine of the VAT-rate change's automatic run: 8 % becomes 10 %
// (prices stay), 18 % becomes 20 % with the sale prices carried over
// (price ÷ 1.18 × 1.20, to two decimals, dated now). The manual change is
// TStokService's change list (GetKdvDegisecekStokListesi, then
// KdvDegisikliginiUygula after the user's confirmation).
class TKdvDegisimService {
public:
    explicit TKdvDegisimService(TStokService &aStokService);
    // All in one transaction: done as a whole, or raised with nothing changed.
    // Returns how many products changed rate.
    int KdvVeFiyatlariOtomatikGuncelle();
    // Clears the pharmacy's "run the VAT change" flag: only once a change has
    // gone through, so a change that failed or was left is offered again.
    void KdvDegisimTamamlandi();

private:
    TStokService &FStokService;
};
