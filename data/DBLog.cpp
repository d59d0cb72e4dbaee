#include "data/DBLog.h"

void TDBLog::Map(kalmora::orm::ClassMap<TDBLog> &m)
{
    m.Base<TEntityBase>();
    ORM_FIELD(m, FTableName);
    ORM_FIELD(m, FActionName);
    ORM_FIELD(m, FRecordId);
    ORM_FIELD(m, FField1);
    ORM_FIELD(m, FField2);
    ORM_FIELD(m, FField3);
    ORM_FIELD(m, FField4);
    ORM_FIELD(m, FField5);
    ORM_FIELD(m, FField6);
    ORM_FIELD(m, FField7);
    ORM_FIELD(m, FField8);
    ORM_FIELD(m, FField9);
    ORM_FIELD(m, FField10);
}
