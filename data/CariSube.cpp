#include "data/CariSube.h"

#include "data/Cari.h"
#include "data/ValidationAttributes.h"

TCariSube::TCariSube(TCari *aCari, const QString &aAdi, const QString &aGLN)
{
    SetCari(aCari);
    FAdi = aAdi;
    FGLN = aGLN;
}

void TCariSube::Map(kalmora::orm::ClassMap<TCariSube> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FAdi);
    ValidationType_AlphanumericLength(ORM_FIELD(m, FGLN), 13,
                                      QStringLiteral("GLN Numarası 13 Karakter Olmalıdır"));
    ORM_FIELD(m, FCari).NoCascade();
}

TCari *TCariSube::Cari() const
{
    return FCari.Get();
}

void TCariSube::SetCari(TCari *aValue)
{
    FCari.Set(aValue);
}
