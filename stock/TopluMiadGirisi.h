#pragma once

// Expiry-only packs of one document line made in bulk: the user lists expiry
// dates with a number of units each, and the line gets that many expiry-only
// serial movements (in place of the expiry-only ones it had). Works on the
// service of any stock document.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TStokFisServiceCore;

namespace TopluMiadGirisi {

struct TMiadListItem {
    QDateTime MiadTarihi;
    double Miktar = 0;
};

// The expiry date a new row proposes: the same day five years on (29
// February becomes 28 February).
QDate VarsayilanMiad(const QDate &aBugun);

// How many expiry-only packs the line may get: its quantity and free goods
// less its real packs (its expiry-only packs are replaced, so they do not
// count). Raises when the line is not found.
double OlusturulacakMiktar(TStokFisServiceCore &aService, const QString &aStokHareketTransientId);

// Replaces the line's expiry-only packs by the rows' packs. Each row's
// quantity must be a whole number of at least 0, and their sum may not pass
// OlusturulacakMiktar; a refusal changes nothing. Nothing is saved (the
// owning window saves its document).
void Aktar(TStokFisServiceCore &aService, const QString &aStokHareketTransientId, TStokFisTipi aOwnerStokFisTipi,
           const QList<TMiadListItem> &aSatirlar);

} // namespace TopluMiadGirisi
