/*
 * Gives each new entity a fresh upper-case transient GUID and empty audit times, and maps the
 * identity and audit columns that derived classes build on.
 */
#include "data/EntityBase.h"

#include <QUuid>

TEntityBase::TEntityBase()
    : FTransientId(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()),
      FCreationTime(kalmora::orm::EmptyDateTime()), FLastModificationTime(kalmora::orm::EmptyDateTime())
{
}

void TEntityBase::Map(kalmora::orm::ClassMap<TEntityBase> &m)
{
    m.Abstract();
    ORM_ID(m, FId);
    ORM_FIELD(m, FCreatorUserId);
    ORM_FIELD(m, FCreationTime);
    ORM_FIELD(m, FLastModifierUserId);
    ORM_FIELD(m, FLastModificationTime);
}
