/*
 * Looks up a log row with a criteria query on its entity name.
 */
#include "data/UserLogRepository.h"

TUserLog *TUserLogRepository::FindByLogByEntityName(const QString &aEntityName)
{
    return GetCriteria().Where(kalmora::orm::Prop(QStringLiteral("EntityName")) == aEntityName).UniqueResult();
}
