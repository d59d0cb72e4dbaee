#include "db/connection/DeploymentSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

#include <optional>

#include <cerrno>
#include <fcntl.h>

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

// KALMORA_INSTALLATION_DEPLOYMENT names another (the test harness names
// one that cannot exist: a test never reads the machine's installation).
QString installationFile()
{
    if (qEnvironmentVariableIsSet("KALMORA_INSTALLATION_DEPLOYMENT"))
        return qEnvironmentVariable("KALMORA_INSTALLATION_DEPLOYMENT");
    return QStringLiteral("/etc/kalmora/kalmora-deployment.ini");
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

QString Value(const QString &key) { return Lookup(key).Value; }

TSourcedValue Lookup(const QString &key)
{
    // The file named for this run (or beside the program) gives every value
    // it has; the installation's own file (the Debian package's conffile)
    // fills what it lacks, then the built-in values.
    for (const QString &file : {overrideFile(), installationFile()}) {
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        const QString v = readFrom(file, key);
        if (!v.isEmpty())
            return {v, file};
    }
    initDeploymentResource();
    const QString builtIn = QStringLiteral(":/kalmora/db/connection/deployment.ini");
    const QString v = readFrom(builtIn, key);
    return {v, v.isEmpty() ? QString() : builtIn};
}

QStringList Files()
{
    QStringList files;
    for (const QString &file : {overrideFile(), installationFile()})
        if (!file.isEmpty() && QFileInfo::exists(file))
            files << file;
    return files;
}

namespace {

// 32 letters and digits from the system's random source.
QByteArray randomSecret()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray s(32, '\0');
    for (char &c : s)
        c = alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))];
    return s;
}

// The secret file's text, when the file is this user's own and closed to
// everyone else; nullopt when it is missing; empty (and said) when unsafe.
std::optional<QString> readSecret(const QString &aFile)
{
    const int fd = ::open(QFile::encodeName(aFile).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        qWarning("Veritabanı parola dosyası okunamadı: %s", qPrintable(aFile));
        return QString();
    }
    struct stat st {};
    QByteArray text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !(st.st_mode & 077)) {
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text = QByteArray(buffer, int(n)).trimmed();
    } else {
        qWarning("Veritabanı parola dosyası başka kullanıcılara açık ya da sizin değil; kullanılmadı: %s",
                 qPrintable(aFile));
    }
    ::close(fd);
    return QString::fromLatin1(text);
}

} // namespace

QString InstanceSecretFile() { return DataFolder() + QStringLiteral("/instance-password"); }

QString DefaultInstancePassword()
{
    const QString configured = Value(QStringLiteral("DefaultInstancePassword"));
    if (!configured.isEmpty())
        return configured;
    const QString file = InstanceSecretFile();
    if (const std::optional<QString> kept = readSecret(file))
        return *kept;
    // First use: written whole into a private file and linked into place,
    // so a second program starting at the same moment reads the same one.
    const QString folder = DataFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    QByteArray pattern = QFile::encodeName(file + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(pattern.data()); // 0600
    if (fd < 0)
        return {};
    const QByteArray secret = randomSecret() + '\n';
    const bool written = ::write(fd, secret.constData(), size_t(secret.size())) == secret.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (written)
        (void)::link(pattern.constData(), QFile::encodeName(file).constData());
    ::unlink(pattern.constData());
    return readSecret(file).value_or(QString());
}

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
