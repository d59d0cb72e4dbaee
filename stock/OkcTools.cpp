#include "stock/OkcTools.h"

#include "data/AppManager.h"

#include <QSysInfo>
#include <QtGlobal>

namespace OkcTools {
namespace {
std::function<QString()> &provider()
{
    static std::function<QString()> p;
    return p;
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

void SetOkcXmlPathProvider(std::function<QString()> aProvider) { provider() = std::move(aProvider); }
} // namespace OkcTools
