/*
 * Decides at start-up whether an updater has to run and starts it through the caller's aStart. An
 * executable release updater beside the program takes the whole decision; otherwise the files in
 * the upgrade folder are compared with the installed ones. A newer waiting updater is copied into
 * place before it is started. Most ways out, failures included, return GoOn, so the program starts
 * as usual.
 */
#include "main/UpdaterCheck.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsVersion.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString TUpdaterCheck::ProgramFileName() { return QStringLiteral("Kalmora"); }
QString TUpdaterCheck::UpdaterFileName() { return QStringLiteral("Updater"); }
QString TUpdaterCheck::ReleaseUpdaterFileName() { return QStringLiteral("kalmora-updater"); }

namespace {

// The upgrade folder is writable by its group: a name there that is not a
// plain file (a FIFO would block the start, a link would lead elsewhere)
// counts as nothing waiting.
bool plainFile(const QString &aPath)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(aPath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The installed release's updater: started (its window) only when it says a
// verified newer release waits; a refused one is told, and the program goes on.
TUpdaterCheck::TResult runReleaseUpdater(const QString &aUpdater, const std::function<bool(const QString &)> &aStart)
{
    QProcess check;
    check.start(aUpdater, {QStringLiteral("--check")});
    // False also when the updater could not be started at all, so a missing or hanging one holds
    // the start for a minute at most, plus the wait after kill().
    if (!check.waitForFinished(60000)) {
        check.kill();
        check.waitForFinished(5000);
        return TUpdaterCheck::GoOn;
    }
    // After a crash the exit code means nothing, so it must not reach the comparisons below.
    if (check.exitStatus() != QProcess::NormalExit)
        return TUpdaterCheck::GoOn;
    if (check.exitCode() == 0)
        return aStart(aUpdater) ? TUpdaterCheck::UpdaterStarted : TUpdaterCheck::GoOn;
    if (check.exitCode() == 1) {
        const QString reason = QString::fromUtf8(check.readAllStandardError()).trimmed();
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bekleyen güncelleme kurulmadı: %1").arg(reason));
    }
    // Exit codes other than 0 and 1 end here without a message.
    return TUpdaterCheck::GoOn;
}

} // namespace

bool TUpdaterCheck::PutUpdaterInPlace(const QString &aProgramPath, const QString &aUpgradePath)
{
    const QString waiting = aUpgradePath + UpdaterFileName();
    const QString target = aProgramPath + UpdaterFileName();
    // Lies in the target's own folder, so the rename stays within one file system: "Updater" is
    // first written as "Updater.yeni".
    const QString temporary = target + QStringLiteral(".yeni");
    QFile::remove(temporary);
    // Opened without waiting and without following a link, checked to be a
    // plain file before a byte is read.
    const int fd = ::open(QFile::encodeName(waiting).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // From here the QFile owns the descriptor and closes it on each later return; only a failed
    // open leaves that to this method.
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // Asks the open descriptor, not the path, so the file checked is the one that is read. The
    // mode is used again for the copy: 0640 becomes 0751.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    {
        // The block ends the life of out, which closes the copy before its mode is set and it is
        // renamed.
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        for (;;) {
            // Reads up to 1048576 bytes at a time. An empty chunk means the end or a read error;
            // in.error() after the loop tells which.
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty())
                break;
            if (out.write(chunk) != chunk.size()) {
                out.remove();
                return false;
            }
        }
        if (in.error() != QFileDevice::NoError || !out.flush()) {
            out.remove();
            return false;
        }
    }
    ::chmod(QFile::encodeName(temporary).constData(), (st.st_mode & 0777) | 0111);
    // rename() replaces the old file in one step; QFile::rename refuses an existing target.
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return false;
    }
    // Only after the rename: on a failure the waiting file stays for another try at the next
    // start.
    QFile::remove(waiting);
    return true;
}

TUpdaterCheck::TResult TUpdaterCheck::Run(const QString &aProgramPath, const QString &aUpgradePath,
                                          const std::function<bool(const QString &)> &aStart)
{
    const QString releaseUpdater = aProgramPath + ReleaseUpdaterFileName();
    if (QFileInfo(releaseUpdater).isExecutable())
        return runReleaseUpdater(releaseUpdater, aStart);
    const QString program = aProgramPath + ProgramFileName();
    const QString waitingProgram = aUpgradePath + ProgramFileName();
    const QString updater = aProgramPath + UpdaterFileName();
    const QString waitingUpdater = aUpgradePath + UpdaterFileName();

    const bool programNewer = plainFile(waitingProgram)
        && (Tools::IsTargetNewer(program, waitingProgram) || Tools::IsTargetDatabaseNewer(program, waitingProgram));
    // A missing installed updater counts as older, whatever the waiting one's version.
    const bool updaterNewer = plainFile(waitingUpdater)
        && (!QFileInfo::exists(updater) || Tools::IsTargetNewer(updater, waitingUpdater));
    if (!programNewer && !updaterNewer)
        return GoOn;
    // The result is not needed: what counts next is whether an updater, old or new, is there to
    // start.
    if (updaterNewer)
        PutUpdaterInPlace(aProgramPath, aUpgradePath);

    if (!QFileInfo::exists(updater)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Updater.exe Bulunamadı!"));
        return GoOn;
    }
    if (Tools::GetFileVersion(waitingProgram).isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Kalmora.exe yeni versiyon indirilirken sorun oluşmuş. Lütfen son sürümü "
                                            "kullandığınızdan emin olun. "));
        return GoOn;
    }
    return aStart(updater) ? UpdaterStarted : GoOn;
}
