#pragma once

// How the patient pays his share of a dispensed prescription: cash, card,
// on account, with an earlier debt collected and a discount. The amounts
// follow one another as the collection dialog edits them; the save keeps
// the prescription collection's checks (the right on the prescription, the
// payer's on-account permission and credit limit, more collected than due).

#include <QString>

class TReceteService;

struct TReceteTahsilatDegerleri {
    double Tutar = 0;      // what the patient pays on the prescription (EczOdenecekTutar)
    double Iskonto = 0;    // the prescription's discount
    double OncekiBorc = 0; // the earlier debt collected now
    double GuncelBorc = 0; // the patient's current debt
    double Nakit = 0;
    double KrediKarti = 0;
    double Veresiye = 0;   // what cash and card leave open (computed)
    int PosIndex = -1;     // the POS list's position, -1 for none
    int Taksit = 1;

    double Odenecek() const { return OncekiBorc + Tutar - Iskonto; }
};

class THasta;
class TRecete;

namespace ReceteTahsilat {

enum class TDegisen { Iskonto, Nakit, KrediKarti, GuncelBorc };

// The amounts after a change: the whole amount due follows the payment
// kind in use, what cash and card do not cover is on account.
void Hesapla(TReceteTahsilatDegerleri &aDeger, TDegisen aDegisen);
// "Tahsil Et" ticked or not: the current debt is collected or not.
void GuncelBorcOdensin(TReceteTahsilatDegerleri &aDeger, bool aOdensin);
// F5, F4, F7: the whole amount due in cash, on the card or on account.
void Nakit(TReceteTahsilatDegerleri &aDeger);
void KrediKarti(TReceteTahsilatDegerleri &aDeger);
void Veresiye(TReceteTahsilatDegerleri &aDeger);

// The values of the prescription in the service's buffer (zeros without one).
TReceteTahsilatDegerleri Oku(TReceteService &aService, double aGuncelBorc);

// Stores the discount, the earlier debt and the collections on the
// prescription and saves it. Asks before collecting more than is due;
// refuses an on-account amount to a payer without on-account sales and
// asks when it passes the payer's credit limit. False when the user said
// no or the payer was refused (the prescription unchanged); raises on a
// missing right or a failed save.
bool Kaydet(TReceteService &aService, const TReceteTahsilatDegerleri &aDeger);

// The on-account check of a prescription of aHasta (both collection
// windows): the payer is the family head, else the patient; a payer without
// on-account sales is refused, one passing its credit limit (balance without
// what the prescription booked so far) is asked. False: not to be saved.
bool VeresiyeUygun(TReceteService &aService, const TRecete &aRecete, THasta *aHasta, double aVeresiye);

} // namespace ReceteTahsilat
