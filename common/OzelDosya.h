#pragma once

// Files and folders only the program's user may read: the backups hold the
// pharmacy's whole data, the users' password verifiers among it.

#include <QDir>
#include <QFile>
#include <QString>

namespace Tools {

// Makes aPath (with its parents) and leaves it to its owner alone (0700);
// an existing folder is tightened. False when it cannot be made so.
inline bool OzelKlasor(const QString &aPath)
{
    return QDir().mkpath(aPath)
        && QFile::setPermissions(aPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                            | QFile::WriteUser | QFile::ExeUser);
}

// Leaves an existing file to its owner alone (0600).
inline bool OzelDosya(const QString &aPath)
{
    return QFile::setPermissions(aPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

} // namespace Tools
