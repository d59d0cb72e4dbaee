#pragma once

#include "common/ApplicationConsts.h"
#include "common/Hook.h"
#include "db/PgArchive.h"
#include "db/connection/ConnectionConfiguration.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

// One listed backup.
struct TBackupRecord {
    QDateTime DateTime; // when the dump began
    QString UserName;   // the backup-set name: code of the user who took it
    QString FileName;   // full path
};

// Backup file names and folders, the backup and restore operations, and the
// calls through which the rest of the program takes and restores backups.
// The operations use the server's own programs and connections of their
// own, never the program's connection, so they may run in a worker thread.
class TDatabaseBackup {
public:
    // prefix + "_" + ddMMyyyy + "_" + HHmmss + archive extension; an empty
    // prefix means "KALMORA".
    static QString GenerateBackupFilename(const QString &prefix = {}, const QDateTime &at = QDateTime::currentDateTime());
    // A new file of aFolder named as above, "_2", "_3"... added before the
    // extension while the name is taken: a backup taken within the second of
    // another (the safety backup of a restore from a safety backup) never
    // writes over it.
    static QString NewBackupPath(const QString &aFolder);
    static QString BackupFolder();      // data folder + "/Backup/"
    static QString SetupBackupFolder(); // data folder + "/SetupBackup/"
    static QString SafetyBackupFolder(); // the data folder itself
    // "Yedek.ini" of the settings folder.
    static QString YedekIniFileName();

    // nullptr settings: loaded from the file for the call. False at once for
    // an empty file name or when there are no settings. Runs through the
    // backup and restore windows when the window stack installed them, else
    // without a window (the questions go to the installed interaction).
    static bool BackupDatabase(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                               bool autoStart, bool autoClose, bool copy);
    static bool RestoreDatabase(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                                bool autoStart, bool autoClose);

    // The windows of the window stack behind the two calls above.
    struct TWindows {
        std::function<bool(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                           bool autoStart, bool autoClose, bool copy)>
            Backup;
        std::function<bool(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                           bool autoStart, bool autoClose)>
            Restore;
    };
    static inline THook<TWindows> Windows;

    // The questions asked before a run.
    static const QString BackupQuestion;
    static const QString RestoreQuestion;

    // --- the operations (any thread) ------------------------------------------
    // Dumps the database into fileName with the active user's code as set
    // name; with aCopy, copies the archive into the further folders of
    // Yedek.ini (a copy that fails is ignored). Raises Exception.
    static void Backup(const TConnectionConfiguration &settings, const QString &fileName, const QString &setName,
                       bool aCopy, const TPgArchive::TProgress &progress = {});
    // Loads the archive into a new database and puts it in the old one's
    // place only when it loaded completely. Raises Exception; the old
    // database is then as it was.
    static void RestoreStaged(const TConnectionConfiguration &settings, const QString &fileName,
                              const TPgArchive::TProgress &progress = {});
    // The active user's code: the set name of a backup taken now.
    static QString ActiveUserCode();
    // A backup or restore the user starts needs the user's "Yedek alabilsin"
    // (a user of a top role may always); before any login (the start-up's
    // restore) there is no user to ask. Raises EYetkiYok.
    static void CheckUserMayBackup();

    // --- after a restore (called on the program's thread) ------------------------------
    // The schema upgrade lives in a layer above; it registers the routine
    // that brings the configured database to the program's data version,
    // true on success. Without one the restored data is used as it is.
    using TUpgradeDatabase = std::function<bool(const TConnectionConfiguration &settings)>;
    static inline THook<TUpgradeDatabase> UpgradeDatabase;
    // Runs the registered upgrade; raises Exception when it failed.
    static void UpgradeRestored(const TConnectionConfiguration &settings);

    // --- listing and the automatic rule ---------------------------------------------
    // The KALMORA_ backups of the folder, oldest first. A file that cannot be
    // read is left out; the rest are listed.
    static QVector<TBackupRecord> GetBackupList(const QString &folder);

    // What the automatic rule reads, so it can be decided apart from the
    // program's state.
    struct TAutoBackupRule {
        bool IsMainComputer = false;
        TYedekSekli YedekSekli = ysklHepsi;
        int YedekPeriyodu = 0;
        int YedekSayisi = 0;
        bool YedekOtomatik = false;
        QString Folder; // backup folder
        QDate Today = QDate::currentDate();
    };
    // The automatic backup of a program moment (start or exit).
    static bool CheckAutoBackup(TYedekSekli aMoment);
    static bool CheckAutoBackup(TYedekSekli aMoment, const TAutoBackupRule &rule,
                                const TConnectionConfiguration *settings);
};
