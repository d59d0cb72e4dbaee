#include "data/SharingItems.h"

#include "data/SharingApps.h"

void TSharingItems::Map(kalmora::orm::ClassMap<TSharingItems> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FSharingApp).JoinColumn(QStringLiteral("SHARING_APP_ID")).NoCascade();
    ORM_FIELD(m, FMessageState);
    ORM_FIELD(m, FMessageType);
    ORM_FIELD(m, FSendTime);
    ORM_FIELD(m, FPhoneNumber);
    ORM_FIELD(m, FEmail);
    ORM_FIELD(m, FMessageText);
    ORM_FIELD(m, FMessageFile);
    ORM_FIELD(m, FMessageFileName);
}

TSharingApps *TSharingItems::SharingApp() const
{
    return FSharingApp.Get();
}

void TSharingItems::SetSharingApp(TSharingApps *aValue)
{
    FSharingApp.Set(aValue);
}
