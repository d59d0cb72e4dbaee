#include "data/SharingApps.h"

void TSharingApps::Map(kalmora::orm::ClassMap<TSharingApps> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FAppCode);
    ORM_FIELD(m, FAppName);
}
