#pragma once

#include "common/ApplicationConsts.h"
#include "db/LogItemDto.h"
#include "db/connection/ConnectionConfiguration.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDataConnection;

// What the start-up checks need of pieces that live beside or above them
// (backup and restore, the upgrade ladder, the differences and log windows,
// the imports and the initial data, the main data module). Each piece
// registers its routine here; an empty entry is reported as missing where it
// is needed, or skipped where it is optional (the main data module's flag and
// address list, handed in by the wiring with the module). The questions
// default to those of Tools (the installed interaction); the windows default
// to the log until the window stack installs its own (app/wiring); tests may
// answer them instead.
struct TStartupServices {
    std::function<void(const QString &title, const QString &text)> Message;
    // Yes/no with No as the default button; true for Yes.
    std::function<bool(const QString &title, const QString &text)> Confirm;
    // The schema dialog: Yes ("&Ayrıntılar") or No ("&Devam") as modal results.
    std::function<int(const QString &title, const QString &text, const QStringList &captions)> CustomDialog;

    // Backs the settings' database up into the file; the backup window
    // starts at once and closes by itself. True on success.
    std::function<bool(const TConnectionConfiguration &settings, const QString &fileName)> BackupDatabase;
    // Restores the file into the settings' database (a new one); true on success.
    std::function<bool(const TConnectionConfiguration &settings, const QString &fileName)> RestoreDatabase;
    // A backup file name with the default prefix.
    std::function<QString()> GenerateBackupFilename;
    // The template backup placed by the installation ("Script" folder).
    std::function<QString()> TemplateBackupFile;
    // Brings an older database to the program's data version; on failure
    // shows the upgrade log titled with the given caption. True on success.
    std::function<bool(const TConnectionConfiguration &settings, const QString &failureCaption)> UpgradeDatabase;
    // The upgrade log window, shown when an upgrade failed.
    std::function<void(const TLogList &log, const QString &caption)> ShowUpgradeLog;
    // The schema differences window.
    std::function<void(const QStringList &warnings, const QStringList &errors, const QStringList &actions,
                       const QStringList &updateSql)>
        ShowSchemaDifferences;
    // The main data module's flag (none without the module).
    std::function<void(bool valid)> SetDatabaseSchemeIsValid;
    // Reloads the pharmacy parameters after a new database was written.
    std::function<void()> EczaneParametreleriniYukle;

    // Steps of a new database, each on the creating connection inside its
    // one transaction; an exception undoes the whole creation.
    using TCreationStep = std::function<void(const QString &databaseName, TDataConnection &connection)>;
    TCreationStep ImportTeshisKodlari;
    TCreationStep ImportAdresler; // the main data module's stored address list (none without the module)
    TCreationStep CreateInitialEntities;

    static TStartupServices &Instance();
    // Back to the defaults (tests).
    static void Reset();
};

// The database checks of the start-up chain and the creation of a new
// database, each on a connection of its own.
class TDBConnectionChecks {
public:
    // The PostgreSQL driver of Qt and the server programs are present.
    static bool IsNativeClientInstalled();

    // nullptr → dbcrConfigurationNotFound; valid → dbcrOk; else dbcrErrorInConfiguration.
    static TDBConnectionResult CheckConfiguration(const TConnectionConfiguration *settings);
    // dbcrDatabaseFound, dbcrDatabaseCannotBeFound, dbcrServerCannotBeFound,
    // dbcrLoginFailed, or dbcrUnknown after showing the error. A local
    // "KALMORA" cluster that is stopped is started first; in set-up mode a
    // missing one is created.
    static TDBConnectionResult CheckDatabaseConnection(const TConnectionConfiguration &settings);
    // Every start, on a database of the program's data version: adds the
    // entity model's tables and indexes the database lacks (each statement
    // on its own; one that fails is left to the schema check) and runs the objects
    // script when it changed or one of its objects is missing, so that a
    // database made before the program's later objects gets them. False
    // after showing the error.
    static bool UpdateDatabaseObjects(const TConnectionConfiguration &settings);
    // UpdateDatabaseObjects, then ValidateDatabaseSchema; when the update
    // added nothing, its own look at the database is the answer (no second pass).
    static TDBConnectionResult UpdateAndValidateDatabase(const TConnectionConfiguration &settings,
                                                         QStringList *warnings = nullptr, QStringList *errors = nullptr,
                                                         QStringList *actions = nullptr, QStringList *updateSql = nullptr);
    // dbcrOk when the database has its DBINFO table, else dbcrDatabaseSchemaCannotBeFound.
    static TDBConnectionResult CheckDatabaseSchema(const TConnectionConfiguration &settings);
    // Compares the database with the entity model and lists what differs;
    // nothing is changed. Any list may be nullptr.
    static TDBConnectionResult ValidateDatabaseSchema(const TConnectionConfiguration &settings,
                                                      QStringList *warnings = nullptr, QStringList *errors = nullptr,
                                                      QStringList *actions = nullptr, QStringList *updateSql = nullptr);

    // The local cluster folder when the settings name this computer's
    // "KALMORA" instance; empty otherwise.
    static QString LocalClusterFolder(const TConnectionConfiguration &settings);
    // Makes sure the local cluster of the settings runs and has the
    // settings' login: creates a missing cluster when allowed (password
    // authentication, a random superuser password kept protected beside it),
    // starts a stopped one (bounded wait), and adds the login when it is
    // missing, so a set-up cut off half-way is finished by the next start.
    // Raises Exception with the server's own text on failure.
    // An installed program's cluster is the system service's (the Debian
    // package's kalmora-db): then it is only checked, never made or started.
    // Returns why the cluster's own secret could not be opened when the
    // machine key failed ("Makine anahtarı kullanılamadı: …"), else empty.
    static QString EnsureLocalServer(const TConnectionConfiguration &settings, bool createWhenMissing);
    // The service's cluster seen from a user: empty when its socket is there
    // and the user may reach it; else what to do, in Turkish ("sudo adduser
    // <kullanıcı> kalmora" for a user outside the group).
    static QString ServiceClusterProblem(const QString &aFolder, int aPort, const QString &aUser, bool aMemberOfGroup);
    // The installed program's first word to a user outside group kalmora:
    // the adduser command of ServiceClusterProblem, before anything else is
    // tried (the agreement, the updater, the connection). Empty for a
    // member, for root, for a program that is not the package's (below
    // /usr) or on a computer without the package's database service.
    static QString ServiceGroupProblem(const QString &aApplicationPath);
    static QString ServiceGroupProblem(bool aInstalledProgram, bool aServiceInstalled, const QString &aUser,
                                       bool aMemberOfGroup);
    // The cluster folder the installation made with its login, when the
    // deployment settings carry that login's password and the folder is
    // there (the Debian package's postinst); else empty.
    static QString InstallationCluster();

    // A new database at the program's data version, all or nothing: with
    // createDatabase the database itself is created first and dropped again
    // when anything fails; otherwise the existing (empty) database gets the
    // schema. Schema, database objects, DBINFO row, imports and initial data
    // are written in one transaction. Raises Exception saying why.
    // progress, when given, hears each part of the work (a Turkish caption)
    // with how far it came of how much, before it starts and as it goes;
    // what it raises undoes the creation as any failure does.
    using TCreationProgress = std::function<void(const QString &work, qint64 done, qint64 total)>;
    static void CreateNewDatabase(const TConnectionConfiguration &settings, bool createDatabase,
                                  const TCreationProgress &progress = {});
    // For creation steps (TStartupServices) that take a while: reports into
    // the creation running in this thread; nothing outside one.
    static void ReportCreationProgress(const QString &work, qint64 done, qint64 total);

    // What a replacement of the settings' database (a transfer's or a
    // restore's) leaves when it was cut between its two renames, as an
    // older program did them one at a time: the copies it was putting in
    // place (a transfer's "<db>_aktarim_…", a restore's "kalmora_yukleme_…")
    // and the old databases it had put aside ("<db>_eski_…").
    struct TLeftoverCopies {
        QStringList Incoming;
        QStringList Aside;
        // The one copy to offer in place of the missing database: the one
        // incoming copy, or without any the one put aside; empty when there
        // is none or more than one.
        QString Single() const;
        bool IsEmpty() const { return Incoming.isEmpty() && Aside.isEmpty(); }
    };
    static TLeftoverCopies LeftoverCopies(const TConnectionConfiguration &settings);
    // The question (one copy) or the message (several) that names them to
    // the user with what to do; never an empty database in their place.
    static QString LeftoverCopiesText(const TConnectionConfiguration &settings, const TLeftoverCopies &copies);
};
