#pragma once

// The one builder of a UBL-TR invoice's receiver from the billed card, for
// the issued invoices and the sale invoices alike. Values are read with
// the card functions of the database through the party base service.

#include "data/EBelgeDtos.h"

class TCariBase;
class TCariBaseService;

namespace UblAlici {

// Raises "Fatura kesilen carinin [Yetkili Kişi] alanı boş olamaz." for an
// account with an 11-digit number and no contact person.
TUblAliciDto Olustur(TCariBaseService &aCariBaseService, const TCariBase *aCari);

} // namespace UblAlici
