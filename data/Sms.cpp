/*
 * Maps an SMS template's two texts and ties each to the control named beside it.
 */
#include "data/Sms.h"

#include "data/ValidationAttributes.h"

void TSms::Map(kalmora::orm::ClassMap<TSms> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    MapControlName(ORM_FIELD(m, FIzah), QStringLiteral("edtIzah"));
    MapControlName(ORM_FIELD(m, FIcerik), QStringLiteral("mmIcerik"));
}
