#pragma once

#include "db/connection/ConnectionConfiguration.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The bounds of one dump or restore.
struct TPgArchiveLimits {
    // Longest wait for the whole run; 0 sizes it to the database (dump) or
    // to the archive (restore), see TPgArchive::TimeoutFor.
    qint64 TimeoutMs = 0;
    // How long a dump waits for the lock of one table before it gives up.
    int LockWaitMs = 60000;
};

// Backups are pg_dump custom-format archives, made and read by the server's
// own programs through QProcess (never a shell). Every wait is bounded and
// can be stopped between polls. The tools run on connections of their own,
// so a dump or restore may run in a worker thread.
class TPgArchive {
public:
    // The archive's extension, in place of the old ".bak".
    static QString Extension() { return QStringLiteral(".dump"); }

    // Called between polls with the percentage (0..100, -1 unknown) and the
    // line the tool printed last; returning false stops the run. It must not
    // process events: the run polls the tool itself.
    using TProgress = std::function<bool(int percent, const QString &line)>;

    using TLimits = TPgArchiveLimits;
    // The time-out for a run over aBytes of data: ten minutes and one more
    // second for every aBytesPerSecond.
    static qint64 TimeoutFor(qint64 aBytes, qint64 aBytesPerSecond);
    static const QString LockWaitFailedMessage;

    // Writes the settings' database into fileName (replacing it). The set
    // name is kept in a companion file beside the archive. Raises Exception
    // with the tool's text on failure (LockWaitFailedMessage when a table
    // stayed locked); a partial file is removed.
    static void Dump(const TConnectionConfiguration &settings, const QString &fileName, const QString &setName,
                     const TProgress &progress = {}, const TLimits &limits = {});

    // Restores fileName into a new database named newDatabase (created here,
    // Turkish ICU locale) in one transaction. On failure the new database is
    // dropped and Exception raised; nothing else is touched.
    static void RestoreInto(const TConnectionConfiguration &settings, const QString &newDatabase,
                            const QString &fileName, const TProgress &progress = {}, const TLimits &limits = {});

    // Replaces the settings' database by newDatabase: cuts the sessions of
    // both, renames the old away and the new into its place in one
    // transaction (all or nothing, also for a process killed), drops the old
    // (with keepOld: keeps it under the dated name returned).
    // When the database did not exist the new one is simply renamed.
    static QString ReplaceDatabase(const TConnectionConfiguration &settings, const QString &newDatabase,
                                   bool keepOld = false);
    static void DropDatabaseIfExists(const TConnectionConfiguration &settings, const QString &database);

    struct THeader {
        QDateTime Created; // local time the dump began
        QString DatabaseName;
    };
    // The archive's header (pg_restore --list); Exception when the file is
    // not a readable archive.
    static THeader ReadHeader(const QString &fileName, int timeoutMs = 60000);
    static QString SetNameFileName(const QString &archive) { return archive + QStringLiteral(".set"); }
    static QString ReadSetName(const QString &archive);

    // A spliceable database name: letters, digits, underscore; ≤ 63 bytes.
    static bool IsPlainName(const QString &name);
};
