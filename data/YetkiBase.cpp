/*
 * Maps user and role rights into one table: the base names the table and the YETKI_TYPE column,
 * and each derived class adds its discriminator value and owner id.
 */
#include "data/YetkiBase.h"

TYetkiBase::TYetkiBase(const QString &aKod, const QString &aAdi, int aUstYetkiId)
{
    FKod = aKod;
    FAdi = aAdi;
    FUstYetkiId = aUstYetkiId;
}

void TYetkiBase::Map(kalmora::orm::ClassMap<TYetkiBase> &m)
{
    m.Base<TEntityBase>().Table(QStringLiteral("YETKI")).SingleTable(QStringLiteral("YETKI_TYPE"));
    ORM_VERSION(m, FRowVersion);
    // dotted path of the permission catalogue
    ORM_FIELD(m, FKod);
    ORM_FIELD(m, FAdi);
    ORM_FIELD(m, FYetkili);
    ORM_FIELD(m, FUstYetkiId);
}

void TKullaniciYetki::Map(kalmora::orm::ClassMap<TKullaniciYetki> &m)
{
    // This text is stored in the user rows; changing it would cut off rows already saved.
    m.Base<TYetkiBase>().DiscriminatorValue(QStringLiteral("Kullanici"));
    ORM_FIELD(m, FKullaniciId);
}

void TRolYetki::Map(kalmora::orm::ClassMap<TRolYetki> &m)
{
    m.Base<TYetkiBase>().DiscriminatorValue(QStringLiteral("Rol"));
    ORM_FIELD(m, FRolId);
}
