#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Versions of programs, processes, the database service and this computer.
//
// Every program carries a version block compiled into its executable (see
// VersionBlock.h.in): the file version major.minor.release.build and the
// data version "dbVersion" that its schema upgrade reaches. The block can be
// read from any executable file, so copies waiting in the upgrade folder are
// compared with the installed ones.
struct TVersiyonInfo {
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Relase = 0;
    quint16 Build = 0;
    bool Success = false;
    QString ErrMessage;
};

struct TStartServiceResult {
    bool Success = false;
    QString ErrMessage;
};

namespace Tools {

// "%d.%d.%d.%d"; empty when the file has no version block.
QString GetApplicationVersion();
QString GetFileVersion(const QString &aFilePath);
TVersiyonInfo GetVersionInfo(const QString &aFilePath);
// The block's "dbVersion"; -1 when the file, the block or the value is
// missing or not a number.
int GetApplicationDatabaseVersion();
int GetFileDatabaseVersion(const QString &aFilePath);
// When the executable was linked: its last-write time, in local time.
// Raises Exception when the file cannot be read.
QDateTime LinkerTimeStamp(const QString &FileName);
// "(<version> - yyyyMMdd.hhmmss)" of the running program.
QString GetApplicationVersionAndDateTime();

// Versions decide when both files have a version block, else the last-write
// times do.
bool IsTargetNewer(const QString &aFileSource, const QString &aFileTarget);
bool IsSourceNewer(const QString &aFileSource, const QString &aFileTarget);
bool IsEqualVersions(const QString &aFileSource, const QString &aFileTarget);
bool IsSourceEqualOrNewer(const QString &aFileSource, const QString &aFileTarget);
bool IsTargetEqualOrNewer(const QString &aFileSource, const QString &aFileTarget);

bool IsSourceDatabaseNewer(const QString &aFileSource, const QString &aFileTarget);
bool IsTargetDatabaseNewer(const QString &aFileSource, const QString &aFileTarget);
bool IsEqualDatabaseVersions(const QString &aFileSource, const QString &aFileTarget);
bool IsSourceDatabaseEqualOrNewer(const QString &aFileSource, const QString &aFileTarget);
bool IsTargetDatabaseEqualOrNewer(const QString &aFileSource, const QString &aFileTarget);

// Services. The only service the system controls is its database instance:
// a local PostgreSQL cluster registered under the service name (names match
// without regard to case). Start-up registers it before asking.
void RegisterDatabaseService(const QString &serviceName, const QString &clusterFolder, int port = 5432);
// False when the service is unknown, on another computer or not running.
bool ServiceRunning(const QString &sMachine, const QString &sService);
// Never raises; an already running service gives Success false and no message.
TStartServiceResult StartNTService(const QString &serviceName);
// True when stopped; false when it was not running; raises Exception otherwise.
bool StopNTService(const QString &serviceName);

// True when a running process's executable (its file name or its path, or
// its first command-line word) equals the name, ignoring case; a name given
// with ".exe" also matches the program without it.
bool UygulamaAcikMi(const QString &UygulamaAdi);

// The running program's command line without the program itself.
bool IsParamExists(const QString &aParam);
QString GetParamValue(const QString &aParam);
// The same over a given argument list.
bool IsParamExists(const QString &aParam, const QStringList &aArguments);
QString GetParamValue(const QString &aParam, const QStringList &aArguments);

// Raise Exception when the system gives no name.
QString GetComputerName();
QString GetComputerUserName();
// The first IPv4 address of the name; empty when it does not resolve.
QString GetHostIP(const QString &HostName);
// This computer's address for other workstations: the last non-loopback IPv4
// address of its own name, else the last of GetLocalIPList.
QString GetLocalIP();
// The IPv4 addresses of this computer's network interfaces, loopback excluded.
QStringList GetLocalIPList();
// The name's first address is a loopback address or one of this computer's.
bool IsLocalComputer(const QString &aComputerName);

} // namespace Tools
