#include "data/SharingHeartbeat.h"

void TSharingHeartbeat::Map(kalmora::orm::ClassMap<TSharingHeartbeat> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FMachineName);
    ORM_FIELD(m, FLastBeat);
}
