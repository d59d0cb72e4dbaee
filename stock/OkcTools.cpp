#include "stock/OkcTools.h"

#include "data/AppManager.h"

#include <QRegularExpression>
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
QString IstekDosyasiAdi(const QString &aNo, const QDateTime &aTarih)
{
    static const QRegularExpression guvensiz(QStringLiteral("[^A-Za-z0-9_-]"));
    QString no = aNo;
    no.replace(guvensiz, QStringLiteral("_"));
    if (no.isEmpty())
        no = QStringLiteral("_");
    return no + QLatin1Char('.') + aTarih.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml");
}
} // namespace OkcTools
