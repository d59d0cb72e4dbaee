/*
 * Builds sale returns and maps them onto their TStokFis base through STOK_FIS_ID.
 */
#include "data/SatisIade.h"

TSatisIade::TSatisIade() = default;

TSatisIade::TSatisIade(TCariBase *aCari) : TStokFis(aCari) {}

void TSatisIade::Map(kalmora::orm::ClassMap<TSatisIade> &m)
{
    m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
}
