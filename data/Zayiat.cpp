/*
 * Joins each derived row to its TStokFis row through STOK_FIS_ID.
 */
#include "data/Zayiat.h"

TZayiat::TZayiat() = default;

TZayiat::TZayiat(TCariBase *aCari) : TStokFis(aCari) {}

void TZayiat::Map(kalmora::orm::ClassMap<TZayiat> &m)
{
    m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
}
