#pragma once

// Files and folders only the program's users may read: the backups hold the
// pharmacy's whole data, the users' password verifiers among it. On a
// computer where the installed program's data folder belongs to a group
// (setgid, group kalmora) every member works in it: there they are the
// group's (folders 2770, files 0660); elsewhere the user's alone.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace Tools {

// True when the nearest existing folder above aPath is a group's shared
// folder: a folder with the setgid bit, whose new entries take its group.
inline bool GrupKlasorunde(const QString &aPath)
{
    QString path = QFileInfo(QDir::cleanPath(QFileInfo(aPath).absoluteFilePath())).path();
    struct stat st {};
    while (!path.isEmpty()) {
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            return S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID);
        const QString up = QFileInfo(path).path();
        if (up == path)
            break;
        path = up;
    }
    return false;
}

// Makes aPath with its parents; in a group's shared folder each folder made,
// and aPath itself when it is this user's, becomes the group's to write
// (2770), whatever the umask. False when it cannot be made.
inline bool GrupKlasoru(const QString &aPath)
{
    const QString path = QDir::cleanPath(QFileInfo(aPath).absoluteFilePath());
    if (!GrupKlasorunde(path))
        return QDir().mkpath(path);
    QStringList missing;
    for (QString p = path; !QFileInfo::exists(p); p = QFileInfo(p).path())
        missing.prepend(p);
    for (const QString &p : missing)
        if (::mkdir(QFile::encodeName(p).constData(), 02770) != 0 && !QFileInfo(p).isDir())
            return false;
    for (const QString &p : missing)
        ::chmod(QFile::encodeName(p).constData(), 02770);
    // A folder an earlier version made for its user alone is opened to the group by its owner.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == ::geteuid()
        && (st.st_mode & 07777) != 02770)
        ::chmod(QFile::encodeName(path).constData(), 02770);
    return QFileInfo(path).isDir();
}

// Makes aPath (with its parents) and leaves it to its owner alone (0700), or
// to the group of a shared folder (2770); an existing folder is tightened.
// False when it cannot be made so.
inline bool OzelKlasor(const QString &aPath)
{
    if (GrupKlasorunde(aPath))
        return GrupKlasoru(aPath);
    return QDir().mkpath(aPath)
        && QFile::setPermissions(aPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                            | QFile::WriteUser | QFile::ExeUser);
}

// Leaves an existing file to its owner alone (0600), or to the group of a
// shared folder (0660).
inline bool OzelDosya(const QString &aPath)
{
    QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (GrupKlasorunde(aPath))
        mode |= QFile::ReadGroup | QFile::WriteGroup;
    return QFile::setPermissions(aPath, mode);
}

} // namespace Tools
