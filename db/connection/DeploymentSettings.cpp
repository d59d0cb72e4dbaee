#include "db/connection/DeploymentSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

static void initDeploymentResource() { Q_INIT_RESOURCE(deployment); }

namespace DeploymentSettings {

namespace {

QString overrideFile()
{
    const QString env = qEnvironmentVariable("KALMORA_DEPLOYMENT");
    if (!env.isEmpty())
        return env;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (dir.isEmpty())
        return {};
    const QString file = dir + QStringLiteral("/kalmora-deployment.ini");
    return QFileInfo::exists(file) ? file : QString();
}

QString readFrom(const QString &file, const QString &key)
{
    QSettings s(file, QSettings::IniFormat);
    return s.value(QStringLiteral("Database/") + key).toString();
}

} // namespace

QString Value(const QString &key)
{
    // The installation's own file (the Debian package's conffile) comes
    // after a file named for this run and before the built-in values.
    for (const QString &file : {overrideFile(), QStringLiteral("/etc/kalmora/kalmora-deployment.ini")}) {
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        const QString v = readFrom(file, key);
        if (!v.isEmpty())
            return v;
    }
    initDeploymentResource();
    return readFrom(QStringLiteral(":/kalmora/db/connection/deployment.ini"), key);
}

QString DefaultInstancePassword() { return Value(QStringLiteral("DefaultInstancePassword")); }

QString DataFolder()
{
    QString folder = QDir::cleanPath(Value(QStringLiteral("DataFolder")));
    return folder;
}

QString MachineKeyFile()
{
    const QString name = Value(QStringLiteral("MachineKeyFile"));
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return DataFolder() + u'/' + name;
}

} // namespace DeploymentSettings
