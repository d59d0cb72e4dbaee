/*
 * Builds a dated, numbered invoice reference and maps it to the database, with the owning invoice
 * held as a join column that does not cascade.
 */
#include "data/FaturaOwnerIade.h"

#include "data/Fatura.h"

TFaturaOwnerIade::TFaturaOwnerIade() = default;

TFaturaOwnerIade::TFaturaOwnerIade(const QDateTime &aTarih, const QString &aFisNumarasi)
    : FTarih(aTarih), FFisNumarasi(aFisNumarasi)
{
}

void TFaturaOwnerIade::Map(kalmora::orm::ClassMap<TFaturaOwnerIade> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FFisNumarasi);
    ORM_FIELD(m, FFatura).JoinColumn(QStringLiteral("FATURA_FIS_ID")).NoCascade();
}
