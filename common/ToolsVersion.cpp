#include "common/ToolsVersion.h"

#include "common/ApplicationExceptions.h"
#include "common/VersionBlock.h"
#include "platform/dbserver/LocalCluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <pwd.h>
#include <unistd.h>

using kalmora::platform::DbServerError;
using kalmora::platform::LocalCluster;

namespace {

// The block of this program (every program file carries a copy, see
// common/versionblock/VersionBlock.cpp).
const char kVersionBlock[] = KALMORA_VERSION_BLOCK;

constexpr qsizetype kMaxBlockLength = 200;

struct VersionRecord {
    std::optional<TVersiyonInfo> version;
    int dbVersion = -1;
};

// Built at run time so the search text itself does not occur in the program.
QByteArray blockMarker()
{
    return QByteArray("@(#)Kalmora") + QByteArray("VersionBlock ");
}

std::optional<TVersiyonInfo> parseFileVersion(const QByteArray &text)
{
    const QList<QByteArray> fields = text.split('.');
    if (fields.size() != 4)
        return std::nullopt;
    quint16 values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint v = fields[i].toUInt(&ok);
        if (!ok || v > 0xFFFF)
            return std::nullopt;
        values[i] = quint16(v);
    }
    TVersiyonInfo info;
    info.Major = values[0];
    info.Minor = values[1];
    info.Relase = values[2];
    info.Build = values[3];
    info.Success = true;
    return info;
}

// The text after the marker: "key=value" words up to ';'.
std::optional<VersionRecord> parseBlock(const QByteArray &body)
{
    const qsizetype end = body.left(kMaxBlockLength).indexOf(';');
    if (end < 0)
        return std::nullopt;
    VersionRecord record;
    for (const QByteArray &word : body.left(end).split(' ')) {
        const qsizetype eq = word.indexOf('=');
        if (eq <= 0)
            return std::nullopt;
        const QByteArray key = word.left(eq);
        const QByteArray value = word.mid(eq + 1);
        if (key == "FileVersion") {
            record.version = parseFileVersion(value);
        } else if (key == "dbVersion") {
            bool ok = false;
            const int v = value.toInt(&ok);
            record.dbVersion = ok ? v : -1;
        }
    }
    return record;
}

VersionRecord ownRecord()
{
    const QByteArray block = QByteArray::fromRawData(kVersionBlock, qsizetype(sizeof kVersionBlock) - 1);
    return parseBlock(block.mid(blockMarker().size())).value_or(VersionRecord{});
}

// Reads the version block of an executable; the error text when there is none.
std::optional<VersionRecord> readRecord(const QString &filePath, QString *error = nullptr)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    const qint64 size = file.size();
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray data = mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size)
                                   : file.readAll();
    const QByteArray marker = blockMarker();
    for (qsizetype at = data.indexOf(marker); at >= 0; at = data.indexOf(marker, at + 1)) {
        if (auto record = parseBlock(data.mid(at + marker.size(), kMaxBlockLength)))
            return record;
    }
    if (error)
        *error = QStringLiteral("\"%1\" dosyasında sürüm bilgisi yok.").arg(filePath);
    return std::nullopt;
}

QString versionText(const TVersiyonInfo &v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Relase).arg(v.Build);
}

// (high, low) as the version block's two 32-bit words.
quint64 versionKey(const TVersiyonInfo &v)
{
    const quint64 high = quint64(v.Major) << 16 | v.Minor;
    const quint64 low = quint64(v.Relase) << 16 | v.Build;
    return high << 32 | low;
}

struct Comparison {
    bool targetExists = false;
    std::optional<quint64> source;
    std::optional<quint64> target;
    QDateTime sourceTime;
    QDateTime targetTime;
    bool versionsKnown() const { return source && target; }
    bool timesKnown() const { return sourceTime.isValid() && targetTime.isValid(); }
};

Comparison compareFiles(const QString &sourcePath, const QString &targetPath)
{
    Comparison c;
    const QFileInfo target(targetPath);
    c.targetExists = target.exists();
    if (!c.targetExists)
        return c;
    const TVersiyonInfo s = Tools::GetVersionInfo(sourcePath);
    const TVersiyonInfo t = Tools::GetVersionInfo(targetPath);
    if (s.Success)
        c.source = versionKey(s);
    if (t.Success)
        c.target = versionKey(t);
    const QFileInfo source(sourcePath);
    if (source.exists())
        c.sourceTime = source.lastModified().toUTC();
    c.targetTime = target.lastModified().toUTC();
    return c;
}

// ---- services --------------------------------------------------------------

struct ServiceEntry {
    QString folder;
    int port = 5432;
};

QHash<QString, ServiceEntry> &services()
{
    static QHash<QString, ServiceEntry> registry;
    return registry;
}

std::optional<LocalCluster> clusterOf(const QString &serviceName)
{
    const auto it = services().constFind(serviceName.toUpper());
    if (it == services().constEnd())
        return std::nullopt;
    return LocalCluster(it->folder, it->port);
}

const QString kManagerFailed = QStringLiteral("Servis Kontrol Yöneticisi açılamadı");
const QString kNoServerPrograms = QStringLiteral("Veritabanı sunucusu programları bulunamadı.");
const QString kNoSuchService = QStringLiteral("Belirtilen servis yüklü değil.");

QString serviceOpenFailed(const QString &serviceName, const QString &reason)
{
    return serviceName + QStringLiteral(" isimli servis açılamadı. Hata: ") + reason;
}

// ---- processes -------------------------------------------------------------

bool sameProgramName(const QString &candidate, const QStringList &names)
{
    if (candidate.isEmpty())
        return false;
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        return candidate.compare(name, Qt::CaseInsensitive) == 0
            || QFileInfo(candidate).fileName().compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

namespace Tools {

QString GetApplicationVersion()
{
    const VersionRecord own = ownRecord();
    return own.version ? versionText(*own.version) : QString();
}

TVersiyonInfo GetVersionInfo(const QString &aFilePath)
{
    QString error;
    const auto record = readRecord(aFilePath, &error);
    if (record && record->version)
        return *record->version;
    TVersiyonInfo failed;
    failed.ErrMessage = record ? QStringLiteral("\"%1\" dosyasında sürüm bilgisi yok.").arg(aFilePath) : error;
    return failed;
}

QString GetFileVersion(const QString &aFilePath)
{
    const TVersiyonInfo info = GetVersionInfo(aFilePath);
    return info.Success ? versionText(info) : QString();
}

int GetApplicationDatabaseVersion()
{
    return ownRecord().dbVersion;
}

int GetFileDatabaseVersion(const QString &aFilePath)
{
    const auto record = readRecord(aFilePath);
    return record ? record->dbVersion : -1;
}

QDateTime LinkerTimeStamp(const QString &FileName)
{
    const QFileInfo info(FileName);
    if (!info.exists() || !info.isReadable())
        throw Exception(QStringLiteral("\"%1\" dosyası okunamadı.").arg(FileName));
    return info.lastModified().toLocalTime();
}

QString GetApplicationVersionAndDateTime()
{
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                         : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QStringLiteral("(%1 - %2)").arg(
        GetApplicationVersion(), LinkerTimeStamp(program).toString(QStringLiteral("yyyyMMdd.hhmmss")));
}

bool IsTargetNewer(const QString &aFileSource, const QString &aFileTarget)
{
    const Comparison c = compareFiles(aFileSource, aFileTarget);
    if (!c.targetExists)
        return false;
    if (c.versionsKnown())
        return *c.target > *c.source;
    return c.timesKnown() && c.targetTime > c.sourceTime;
}

bool IsSourceNewer(const QString &aFileSource, const QString &aFileTarget)
{
    const Comparison c = compareFiles(aFileSource, aFileTarget);
    if (!c.targetExists)
        return true;
    if (c.versionsKnown())
        return *c.source > *c.target;
    return !(c.timesKnown() && c.targetTime >= c.sourceTime);
}

bool IsEqualVersions(const QString &aFileSource, const QString &aFileTarget)
{
    const Comparison c = compareFiles(aFileSource, aFileTarget);
    if (!c.targetExists)
        return false;
    if (c.versionsKnown())
        return *c.source == *c.target;
    return c.timesKnown() && c.targetTime == c.sourceTime;
}

bool IsSourceEqualOrNewer(const QString &aFileSource, const QString &aFileTarget)
{
    return IsEqualVersions(aFileSource, aFileTarget) || IsSourceNewer(aFileSource, aFileTarget);
}

bool IsTargetEqualOrNewer(const QString &aFileSource, const QString &aFileTarget)
{
    return IsEqualVersions(aFileSource, aFileTarget) || IsTargetNewer(aFileSource, aFileTarget);
}

bool IsSourceDatabaseNewer(const QString &aFileSource, const QString &aFileTarget)
{
    return GetFileDatabaseVersion(aFileSource) > GetFileDatabaseVersion(aFileTarget);
}

bool IsTargetDatabaseNewer(const QString &aFileSource, const QString &aFileTarget)
{
    return GetFileDatabaseVersion(aFileTarget) > GetFileDatabaseVersion(aFileSource);
}

bool IsEqualDatabaseVersions(const QString &aFileSource, const QString &aFileTarget)
{
    return GetFileDatabaseVersion(aFileSource) == GetFileDatabaseVersion(aFileTarget);
}

bool IsSourceDatabaseEqualOrNewer(const QString &aFileSource, const QString &aFileTarget)
{
    return GetFileDatabaseVersion(aFileSource) >= GetFileDatabaseVersion(aFileTarget);
}

bool IsTargetDatabaseEqualOrNewer(const QString &aFileSource, const QString &aFileTarget)
{
    return GetFileDatabaseVersion(aFileTarget) >= GetFileDatabaseVersion(aFileSource);
}

void RegisterDatabaseService(const QString &serviceName, const QString &clusterFolder, int port)
{
    services().insert(serviceName.toUpper(), ServiceEntry{clusterFolder, port});
}

bool ServiceRunning(const QString &sMachine, const QString &sService)
{
    try {
        if (!sMachine.isEmpty() && !IsLocalComputer(sMachine))
            return false;
        auto cluster = clusterOf(sService);
        return cluster && cluster->status() == LocalCluster::State::Running;
    } catch (const std::exception &) {
        return false;
    }
}

TStartServiceResult StartNTService(const QString &serviceName)
{
    TStartServiceResult result;
    if (LocalCluster::serverBinDir().isEmpty()) {
        result.ErrMessage = kManagerFailed + QStringLiteral(". Hata: ") + kNoServerPrograms;
        return result;
    }
    auto cluster = clusterOf(serviceName);
    if (!cluster) {
        result.ErrMessage = serviceOpenFailed(serviceName, kNoSuchService);
        return result;
    }
    try {
        switch (cluster->status()) {
        case LocalCluster::State::Missing:
            result.ErrMessage = serviceOpenFailed(
                serviceName, QStringLiteral("Veritabanı sunucusu bu klasörde yok: %1").arg(cluster->dataDir()));
            return result;
        case LocalCluster::State::Running:
            return result; // already running: no success, no message
        case LocalCluster::State::Stopped:
            break;
        }
        cluster->start(60000);
        result.Success = cluster->status() == LocalCluster::State::Running;
    } catch (const DbServerError &e) {
        result.ErrMessage = serviceName + QStringLiteral(" isimli servis başlatılamadı. Hata:") + e.message();
    } catch (const std::exception &e) {
        result.ErrMessage = serviceName + QStringLiteral(" isimli servis başlatılamadı. Hata:")
            + QString::fromLocal8Bit(e.what());
    }
    return result;
}

bool StopNTService(const QString &serviceName)
{
    if (LocalCluster::serverBinDir().isEmpty())
        throw Exception(kManagerFailed);
    auto cluster = clusterOf(serviceName);
    if (!cluster)
        throw Exception(serviceOpenFailed(serviceName, kNoSuchService));
    const LocalCluster::State state = cluster->status();
    if (state == LocalCluster::State::Missing)
        throw Exception(serviceOpenFailed(
            serviceName, QStringLiteral("Veritabanı sunucusu bu klasörde yok: %1").arg(cluster->dataDir())));
    if (state != LocalCluster::State::Running)
        return false;
    try {
        cluster->stop(60000);
    } catch (const DbServerError &) {
        throw Exception(QStringLiteral("Servis durdurulamadı"));
    }
    return true;
}

bool UygulamaAcikMi(const QString &UygulamaAdi)
{
    if (UygulamaAdi.isEmpty())
        return false;
    QStringList names{UygulamaAdi};
    if (UygulamaAdi.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        names << UygulamaAdi.chopped(4);

    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        if (pid.isEmpty() || !pid.front().isDigit())
            continue;
        const QString base = QStringLiteral("/proc/") + pid;
        if (sameProgramName(QFileInfo(base + QStringLiteral("/exe")).symLinkTarget(), names))
            return true;
        QFile cmdline(base + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray all = cmdline.readAll();
            if (sameProgramName(QFile::decodeName(all.left(all.indexOf('\0'))), names))
                return true;
        }
    }
    return false;
}

bool IsParamExists(const QString &aParam, const QStringList &aArguments)
{
    return std::any_of(aArguments.cbegin(), aArguments.cend(), [&](const QString &argument) {
        return argument.compare(aParam, Qt::CaseInsensitive) == 0;
    });
}

QString GetParamValue(const QString &aParam, const QStringList &aArguments)
{
    for (const QString &argument : aArguments) {
        if (argument.startsWith(aParam, Qt::CaseInsensitive))
            return argument.mid(aParam.size());
    }
    return {};
}

namespace {
QStringList programArguments()
{
    return QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
}
} // namespace

bool IsParamExists(const QString &aParam)
{
    return IsParamExists(aParam, programArguments());
}

QString GetParamValue(const QString &aParam)
{
    return GetParamValue(aParam, programArguments());
}

QString GetComputerName()
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        throw Exception(QStringLiteral("Bilgisayarın adı okunamadı."));
    return name;
}

QString GetComputerUserName()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString fromEnvironment = qEnvironmentVariable("USER");
    if (fromEnvironment.isEmpty())
        throw Exception(QStringLiteral("Kullanıcı adı alınamadı."));
    return fromEnvironment;
}

namespace {
QList<QHostAddress> ipv4Of(const QString &hostName)
{
    QList<QHostAddress> out;
    QHostAddress literal;
    if (literal.setAddress(hostName)) {
        if (literal.protocol() == QAbstractSocket::IPv4Protocol)
            out << literal;
        return out;
    }
    for (const QHostAddress &a : QHostInfo::fromName(hostName).addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            out << a;
    }
    return out;
}
} // namespace

QString GetHostIP(const QString &HostName)
{
    if (HostName.isEmpty())
        return {};
    const QList<QHostAddress> addresses = ipv4Of(HostName);
    return addresses.isEmpty() ? QString() : addresses.first().toString();
}

QStringList GetLocalIPList()
{
    QStringList out;
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            out << a.toString();
    }
    return out;
}

QString GetLocalIP()
{
    // On Linux a host's own name often resolves to 127.0.1.1 only, which no
    // other workstation can reach.
    QString last;
    for (const QHostAddress &a : ipv4Of(QSysInfo::machineHostName())) {
        if (!a.isLoopback())
            last = a.toString();
    }
    if (last.isEmpty()) {
        const QStringList local = GetLocalIPList();
        if (!local.isEmpty())
            last = local.last();
    }
    return last;
}

bool IsLocalComputer(const QString &aComputerName)
{
    if (aComputerName == QStringLiteral("127.0.0.1"))
        return true;
    QHostAddress first;
    if (!first.setAddress(aComputerName)) {
        const QList<QHostAddress> resolved = QHostInfo::fromName(aComputerName).addresses();
        if (resolved.isEmpty())
            return false;
        first = resolved.first();
    }
    return first.isLoopback() || QNetworkInterface::allAddresses().contains(first);
}

} // namespace Tools
