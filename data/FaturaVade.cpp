/*
 * Builds an invoice due date with its amount and maps both, plus a non-cascading join column back
 * to the invoice.
 */
#include "data/FaturaVade.h"

#include "data/Fatura.h"

TFaturaVade::TFaturaVade() = default;

TFaturaVade::TFaturaVade(const QDateTime &aTarih, double aTutar) : FTarih(aTarih), FTutar(aTutar) {}

void TFaturaVade::Map(kalmora::orm::ClassMap<TFaturaVade> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FTutar);
    ORM_FIELD(m, FFatura).JoinColumn(QStringLiteral("FATURA_FIS_ID")).NoCascade();
}
