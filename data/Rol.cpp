/*
 * Builds roles and maps their columns, with the name as the one required field.
 */
#include "data/Rol.h"

#include "data/ValidationAttributes.h"

TRol::TRol(const QString &aAdi, int aUstRolId)
{
    // FKod stays empty here; the caller sets it separately.
    FAdi = aAdi;
    FUstRolId = aUstRolId;
}

void TRol::Map(kalmora::orm::ClassMap<TRol> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    auto adi = ORM_FIELD(m, FAdi);
    ValidationType_Required(adi, QStringLiteral("Rol Adı Boş Olamaz"));
    MapControlName(adi, QStringLiteral("edtAdi"));
    // dotted path of the role tree
    ORM_FIELD(m, FKod);
    ORM_FIELD(m, FUstRolId);
}
