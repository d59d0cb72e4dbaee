#pragma once

#include "db/connection/ConnectionConfiguration.h"

#include <QDateTime>
#include <QString>
#include <functional>

// Backups are pg_dump custom-format archives, made and read by the server's
// own programs through QProcess (never a shell). Every wait is bounded and
// can be stopped between polls.
class TPgArchive {
public:
    // The archive's extension, in place of the old ".bak".
    static QString Extension() { return QStringLiteral(".dump"); }

    // Called between polls with the percentage (0..100, -1 unknown) and the
    // line the tool printed last; returning false stops the run.
    using TProgress = std::function<bool(int percent, const QString &line)>;

    // Longest wait for one dump or restore.
    static constexpr int DefaultTimeoutMs = 6 * 60 * 60 * 1000;

    // Writes the settings' database into fileName (replacing it). The set
    // name is kept in a companion file beside the archive. Raises Exception
    // with the tool's text on failure; a partial file is removed.
    static void Dump(const TConnectionConfiguration &settings, const QString &fileName, const QString &setName,
                     const TProgress &progress = {}, int timeoutMs = DefaultTimeoutMs);

    // Restores fileName into a new database named newDatabase (created here,
    // Turkish ICU locale) in one transaction. On failure the new database is
    // dropped and Exception raised; nothing else is touched.
    static void RestoreInto(const TConnectionConfiguration &settings, const QString &newDatabase,
                            const QString &fileName, const TProgress &progress = {},
                            int timeoutMs = DefaultTimeoutMs);

    // Replaces the settings' database by newDatabase: cuts the sessions of
    // both, renames the old away, the new into its place, drops the old.
    // When the database did not exist the new one is simply renamed.
    static void ReplaceDatabase(const TConnectionConfiguration &settings, const QString &newDatabase);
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
