#pragma once

#include "common/ApplicationConsts.h"
#include "common/DataVersion.h"
#include "common/Hook.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DataConnection.h"

#include <QString>
#include <functional>
#include <memory>

namespace kalmora::orm {
class Connection;
class ObjectManager;
class DatabaseManager;
}

// The run's one shared database connection and the database-level
// operations. The settings are read from kalmora.json once, at the first
// need, and kept for the run. Main thread only.
class IProgress;

class TDBConnection {
public:
    // The program's data version.
    static constexpr int ExeDBVersion = Tools::DataVersion;

    static TDBConnection &GetInstance();
    // Program end: disconnects the shared connection and frees the singleton.
    static void FreeInstance();

    // The shared ORM connection, built on first use from the kept settings;
    // nullptr while there are no valid settings (tried again at the next
    // use). A server that refuses raises Exception with its text.
    kalmora::orm::Connection *Connection();
    // Drops the shared connection and builds it again from the kept settings.
    kalmora::orm::Connection *RecreateConnection();
    // A new object manager on the shared connection, owning what it loads.
    // Raises Exception when there is no usable connection.
    std::unique_ptr<kalmora::orm::ObjectManager> CreateObjectManager();
    std::unique_ptr<kalmora::orm::DatabaseManager> GetNewDatabaseManager();

    // Of the kept settings (loaded first when needed); empty without settings.
    QString DatabaseName();
    QString ServerAddress();

    // A connection of its own, not connected.
    static std::unique_ptr<TDataConnection> CreateUniConnection(const QString &connectionString);

    // Long work on the kept settings' database: aWork runs in a worker
    // thread on a connection of its own (opened there) behind the installed
    // interaction's progress window; returns when it ended, raising what it
    // raised. Refused while the program's connection holds a transaction
    // open (the window's event loop would run inside it).
    using TWorkerJob = std::function<void(TDataConnection &aConnection, IProgress &aProgress)>;
    void RunInWorker(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                     const TWorkerJob &aWork);
    // The same on the database of aConnectionString (settings passed in, a
    // test's database), refused alike while the program's connection holds
    // a transaction open.
    static void RunInWorkerOn(const QString &aConnectionString, const QString &aCaption, const QString &aInfo,
                              int aMax, bool aAbortable, const TWorkerJob &aWork);
    // The connect string of the kept settings; Exception without valid settings.
    QString ConnectionString();

    // kalmora.json of the settings folder; set-up tools and tests may name
    // another file before the first use.
    static QString ConfigurationFileName();
    static void SetConfigurationFileName(const QString &fileName);
    // nullptr when the file does not exist; Exception "Bağlantı Ayarları
    // Hatalı!" when it cannot be read or is not a JSON object.
    static std::unique_ptr<TConnectionConfiguration> LoadConnectionConfiguration();
    // Replaces the file; Exception with the file error when it cannot be written.
    static void SaveConnectionConfiguration(const TConnectionConfiguration &settings);

    // Database-level operations, each on a connection of its own. These give
    // false on any error, without a message; DatabaseExists raises instead,
    // since "cannot tell" must never read as "does not exist".
    static bool DatabaseExists(const TConnectionConfiguration &settings);
    static bool CreateDatabase(const TConnectionConfiguration &settings);
    static bool DropDatabase(const TConnectionConfiguration &settings);

    // Schema of the entity model; an error shows "Hata" with its text and
    // gives false.
    static bool CreateDatabaseSchema(const TConnectionConfiguration &settings);
    static bool UpdateDatabaseSchema(const TConnectionConfiguration &settings);
    static bool DestroyDatabaseSchema(const TConnectionConfiguration &settings);
    // Create, update, database objects, version row; stops at the first failure.
    static bool BuildDatabaseSchema(const TConnectionConfiguration &settings);
    // Writes the DBINFO row of a new schema with ExeDBVersion.
    static bool SetDatabaseVersionToTheLatest(const TConnectionConfiguration &settings);

    // The database functions and indexes come from the main data module, a
    // layer above; it registers the routine that creates them. Without one,
    // CreateDatabaseObjects reports the error and gives false.
    using TDatabaseObjectsScript = std::function<void(const QString &databaseName, TDataConnection &connection)>;
    static inline THook<TDatabaseObjectsScript> DatabaseObjectsScript;
    static bool CreateDatabaseObjects(const TConnectionConfiguration &settings);

    // The database's data version against ExeDBVersion, read on the shared
    // connection (the kept settings, not the ones passed). Errors reach the caller.
    TDBConnectionResult CheckDatabaseVersion(const TConnectionConfiguration &settings);

    // The machine-wide data folder and its sub-folders "Backup" and
    // "SetupBackup" (created at program start on the main computer).
    static QString DataFolder();
    static void CreateDataFolders();

    ~TDBConnection();

private:
    TDBConnection() = default;
    TDBConnection(const TDBConnection &) = delete;
    TDBConnection &operator=(const TDBConnection &) = delete;
    const TConnectionConfiguration *KeptSettings();

    std::unique_ptr<TConnectionConfiguration> m_settings;
    std::unique_ptr<TDataConnection> m_shared;
};
