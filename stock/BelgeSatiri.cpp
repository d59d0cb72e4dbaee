#include "stock/BelgeSatiri.h"

#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/StokHareket.h"
#include "stock/StokFisService.h"

namespace BelgeSatiri {

bool SadeceMiad(const TSeriMiadHareket *aHareket)
{
    const TSeriMiad *seri = aHareket ? aHareket->SeriMiad() : nullptr;
    return seri && seri->IsMiad();
}

QString GuncelTransientId(TStokFisServiceCore &aService, const QString &aTransientId, int aId)
{
    if (!aTransientId.isEmpty() && aService.FindStokHareketByTransientId(aTransientId))
        return aTransientId;
    if (aId > 0)
        if (TStokHareket *h = aService.FindStokHareketById(aId))
            return h->TransientId();
    return aTransientId;
}

} // namespace BelgeSatiri
