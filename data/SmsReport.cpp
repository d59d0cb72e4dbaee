/*
 * Maps a report row, with no control names, and passes its lazy card reference in and out. SetCari
 * changes that reference alone; name and number are set separately.
 */
#include "data/SmsReport.h"

#include "data/CariBase.h"

void TSmsReport::Map(kalmora::orm::ClassMap<TSmsReport> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FCari);
    ORM_FIELD(m, FUnvani);
    ORM_FIELD(m, FTarih);
    // message id returned by the gateway
    ORM_FIELD(m, FTimerId);
    ORM_FIELD(m, FGsm);
    ORM_FIELD(m, FDurum);
    ORM_FIELD(m, FSmsIcerik);
    // ordinal of TSmsFirmaTipi
    ORM_FIELD(m, FFirmaTipi);
}

TCariBase *TSmsReport::Cari() const
{
    return FCari.Get();
}

void TSmsReport::SetCari(TCariBase *aValue)
{
    FCari.Set(aValue);
}
