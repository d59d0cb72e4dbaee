#include "data/EFatura.h"

#include "data/Fatura.h"

void TEFatura::Map(kalmora::orm::ClassMap<TEFatura> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FFisNo);
    ORM_FIELD(m, FFirma);
    ORM_FIELD(m, FFirmaID);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FGLNNo);
    // FATURA_STOK_FIS_ID: the purchase invoice made from it, NULL before
    ORM_FIELD(m, FFatura);
    ORM_FIELD(m, FKalemSayisi);
    ORM_FIELD(m, FIskontoTutar);
    ORM_FIELD(m, FKDVTutar);
    ORM_FIELD(m, FGenelTutar);
    ORM_FIELD(m, FFaturaTipi);
    ORM_FIELD(m, FFaturaIptal);
    ORM_FIELD(m, FFatXml);
    // hidden from the list by the user
    ORM_FIELD(m, FSilindi);
}

TFatura *TEFatura::Fatura() const
{
    return FFatura.Get();
}

void TEFatura::SetFatura(TFatura *aValue)
{
    FFatura.Set(aValue);
}
