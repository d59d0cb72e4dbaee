#include "data/HizliStokGirisi.h"

THizliStokGirisi::THizliStokGirisi() = default;

THizliStokGirisi::THizliStokGirisi(TCariBase *aCari) : TStokFis(aCari) {}

void THizliStokGirisi::Map(kalmora::orm::ClassMap<THizliStokGirisi> &m)
{
    m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
}
