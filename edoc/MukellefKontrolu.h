#pragma once

// The registered-user check of an invoice's party: when it runs, and what a
// positive answer writes on the party's card.

#include "common/ApplicationConsts.h"

#include <QString>

class TCariBase;
struct TMukellefSonucu;
namespace kalmora::orm {
class ObjectManager;
}

namespace MukellefKontrolu {

// A tax number (10 digits) or a national id (11) typed to its end: only then
// is the integrator asked, never per keystroke.
bool NumaraTamam(const QString &aVergiNo);
// The check is for a party that is not a patient, with an integrator in use.
bool Gerekli(const TCariBase *aCari, TEFaturaKullanimTipi aEntegrator);
// A registered user: the party marked as one with its registration time and
// post-box alias, saved on aManager.
void KullaniciKaydet(kalmora::orm::ObjectManager &aManager, TCariBase &aCari, const TMukellefSonucu &aSonuc);

} // namespace MukellefKontrolu
