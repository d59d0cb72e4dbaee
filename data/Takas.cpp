/*
 * Maps a swap as a TStokFis whose own table joins through the STOK_FIS_ID column.
 */
#include "data/Takas.h"

TTakas::TTakas() = default;

TTakas::TTakas(TCariBase *aCari) : TStokFis(aCari) {}

void TTakas::Map(kalmora::orm::ClassMap<TTakas> &m)
{
    m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
    ORM_FIELD(m, FTakasTipi);
    ORM_FIELD(m, FTakasFiyatTipi);
}
