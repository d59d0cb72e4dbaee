/*
 * Maps one invoice line, with its stock item, quantity, VAT rate and amounts, to the database, and
 * gives access to the invoice and card it refers to.
 */
#include "data/ResmiFaturaHareket.h"

#include "data/CariBase.h"
#include "data/ResmiFatura.h"

TResmiFaturaHareket::TResmiFaturaHareket() = default;

void TResmiFaturaHareket::Map(kalmora::orm::ClassMap<TResmiFaturaHareket> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FAciklama);
    ORM_FIELD(m, FStokId);
    ORM_FIELD(m, FMiktar);
    ORM_FIELD(m, FKdvOrani);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FKdvsizTutar);
    ORM_FIELD(m, FKdvTutar);
    ORM_FIELD(m, FTutar);
    ORM_FIELD(m, FNotlar);
    // The column holds the key of the owning invoice. NoCascade keeps operations on a line from
    // spreading to the invoice, whose own list holds the lines.
    ORM_FIELD(m, FResmiFatura).JoinColumn(QStringLiteral("RESMI_FATURA_ID")).NoCascade();
    ORM_FIELD(m, FCari);
}

TResmiFatura *TResmiFaturaHareket::ResmiFatura() const { return FResmiFatura.Get(); }
void TResmiFaturaHareket::SetResmiFatura(TResmiFatura *aValue) { FResmiFatura.Set(aValue); }
TCariBase *TResmiFaturaHareket::Cari() const { return FCari.Get(); }
void TResmiFaturaHareket::SetCari(TCariBase *aValue) { FCari.Set(aValue); }
