#include "db/connection/DeploymentSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>
#include <unistd.h>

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

const QString &installationFile()
{
    static const QString file = QStringLiteral("/etc/kalmora/kalmora-deployment.ini");
    return file;
}

} // namespace

QString UnsafeFileProblem()
{
    for (const QString &file : {overrideFile(), installationFile()}) {
        struct stat st {};
        if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &st) != 0)
            continue;
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) || (::geteuid() == 0 && st.st_uid != 0))
            return QStringLiteral("Dağıtım ayarları dosyasını başkaları değiştirebiliyor: %1. Dosya root'un olmalı ve "
                                  "yalnız root yazabilmeli (sudo chown root:kalmora, sudo chmod 0640).")
                .arg(file);
        if (file == installationFile() && (st.st_mode & S_IROTH))
            return QStringLiteral("Dağıtım ayarları dosyasını herkes okuyabiliyor: %1. İçindeki veritabanı parolası "
                                  "korunmuyor (sudo chmod 0640 %1).")
                .arg(file);
    }
    return {};
}

QString Value(const QString &key)
{
    // The installation's own file (the Debian package's conffile) comes
    // after a file named for this run and before the built-in values.
    for (const QString &file : {overrideFile(), installationFile()}) {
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
    // "~/": a key of each user's own (the installed program's users share
    // the data folder, never their keys).
    if (name.startsWith(QStringLiteral("~/")))
        return QDir::cleanPath(QDir::homePath() + name.mid(1));
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return DataFolder() + u'/' + name;
}

} // namespace DeploymentSettings
