#include "data/SharingAppsRepository.h"
#include "data/SharingAppsService.h"

#include "platform/orm/Connection.h"
#include "platform/orm/Statement.h"

#include <QSqlQuery>

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSharingApps>;
template class TRepositoryBase<TSharingApps>;
template class IServiceBase<TSharingApps>;
template class TServiceBase<TSharingApps, TSharingAppsRepository>;

namespace {

int CountRows(kalmora::orm::ObjectManager &manager, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = kalmora::orm::ExecuteStatement(manager.GetConnection().Database(), sql, params);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

TSharingApps *TSharingAppsService::GetByAppCode(TPaylasimSharingAppCode aAppCode)
{
    const QList<TSharingApps *> rows = Repository()
                                           .GetCriteria()
                                           .Where(kalmora::orm::Prop(QStringLiteral("AppCode")) == int(aAppCode))
                                           .OrderBy(QStringLiteral("Id"))
                                           .Take(1)
                                           .List();
    return rows.isEmpty() ? nullptr : rows.first();
}

bool TSharingAppsService::isWhatsappSharingUsable()
{
    return CountRows(ObjectManager(), QStringLiteral("SELECT COUNT(*) AS Toplam FROM SHARING_APPS WHERE APP_CODE = ?"),
                 {int(psaWhatsapp)}) > 0;
}

bool TSharingAppsService::isSharingProgramRunning(int aMaxAgeSeconds)
{
    return CountRows(ObjectManager(),
                 QStringLiteral("SELECT COUNT(*) FROM SHARING_HEARTBEAT "
                                "WHERE LAST_BEAT >= LOCALTIMESTAMP - make_interval(secs => ?)"),
                 {aMaxAgeSeconds}) > 0;
}
