#include "stock/OkcTools.h"

#include "data/AppManager.h"

#include <QSysInfo>
#include <QtGlobal>

namespace OkcTools {
namespace {
const std::function<QString()> &provider()
{
    return *OkcXmlPathProvider;
}
} // namespace

QString GetOkcXmlPath()
{
    if (provider())
        return provider()();
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return TAppManager::GetInstance().ApplicationPath() + QStringLiteral("OKC/") + QSysInfo::machineHostName()
        + QLatin1Char('.') + user + QLatin1Char('/');
}
} // namespace OkcTools
