#include "data/Doviz.h"

TDoviz::TDoviz(const QDateTime &aTarih, const QString &aKodu, const QString &aAdi, double aDeger)
{
    FTarih = aTarih;
    FKodu = aKodu;
    FAdi = aAdi;
    FDeger = aDeger;
}

void TDoviz::Map(kalmora::orm::ClassMap<TDoviz> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FKodu);
    ORM_FIELD(m, FAdi);
    ORM_FIELD(m, FDeger);
}
