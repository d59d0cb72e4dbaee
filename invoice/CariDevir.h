#pragma once

// The carry-over balance of a new current account, entered when the card is
// first saved: the account's first movement, a debit or a credit note.

#include "common/ApplicationConsts.h"
#include "platform/orm/ObjectManager.h"

class TCariBase;

namespace CariDevir {

inline const QString Aciklama = QStringLiteral("Yeni Cari Kart Devir Hareketi");

// Stores a movement of aTip (ckbBorcDekontu: debit, ckbAlacakDekontu:
// credit) of aTutar on the card, dated now, without due date; returns its
// id. An amount that is not above 0 is refused with "Borç Tutarı
// Girilmemiş!" / "Alacak Tutarı Girilmemiş!", any other kind with an error.
int HareketEkle(kalmora::orm::ObjectManager &aManager, TCariBase *aCari, TCKBTipi aTip, double aTutar);

} // namespace CariDevir
