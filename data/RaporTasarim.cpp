/*
 * Maps the stored design record, with a row version and a unique index over two columns.
 */
#include "data/RaporTasarim.h"

void TRaporTasarim::Map(kalmora::orm::ClassMap<TRaporTasarim> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FBolumu);
    ORM_FIELD(m, FAdi);
    ORM_FIELD(m, FTasarim);
    m.Index(QStringLiteral("UQ_RAPOR_TASARIM_BOLUMU_ADI"), QStringLiteral("BOLUMU;ADI"), true);
}
