#pragma once

// The folder of one ctest run under a base folder of the build tree
// ("<base>/run-<ctest's pid>"), so that two runs in one build tree never
// share a fixture's state: the fixtures' programs are ctest's children and
// name their run by their parent; a test program, or a helper a test
// starts, finds its run by its nearest ancestor that has one.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

namespace kalmora::test {

inline QString runFolderOf(const QString &aBase, pid_t aRun)
{
    return aBase + QStringLiteral("/run-%1").arg(aRun);
}

// The parent of a process, from /proc; 0 when it cannot be read.
inline pid_t parentOf(pid_t aPid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(aPid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? pid_t(fields.at(1).toInt()) : 0;
}

// The file aName in the run folder of the nearest ancestor that has it;
// empty when none has (a test program started by hand).
inline QString findRunFile(const QString &aBase, const QString &aName)
{
    if (aBase.isEmpty())
        return {};
    for (pid_t p = ::getppid(); p > 1; p = parentOf(p)) {
        const QString file = runFolderOf(aBase, p) + u'/' + aName;
        if (QFileInfo::exists(file))
            return file;
    }
    return {};
}

// Run folders whose ctest is gone (a killed run): their names, for the
// fixture to clean up what they left.
inline QStringList deadRunFolders(const QString &aBase)
{
    QStringList dead;
    const QStringList entries = QDir(aBase).entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.mid(4).toInt(&number));
        if (number && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            dead << aBase + u'/' + entry;
    }
    return dead;
}

// A folder of this test program's own under aBase ("<aBase>/<pid>"), made
// empty, for what it writes and reads back itself (documents for the
// validator): a second run in the same build tree neither removes nor reads
// it. Folders of programs that are gone are removed; the own one stays after
// the program ends, to be looked at.
inline QString ownProcessFolder(const QString &aBase)
{
    const QStringList entries = QDir(aBase).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (number && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QDir(aBase + u'/' + entry).removeRecursively();
    }
    const QString own = aBase + QStringLiteral("/%1").arg(::getpid());
    QDir(own).removeRecursively();
    QDir().mkpath(own);
    return own;
}

} // namespace kalmora::test
