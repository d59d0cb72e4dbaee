#include "data/DBInfo.h"

void TDBInfo::Map(kalmora::orm::ClassMap<TDBInfo> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FDataVersion);
}
