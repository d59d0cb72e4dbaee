/*
 * Gives the program one shared database connection, opened on first use from the settings file,
 * and separate short-lived connections for worker jobs and for creating, dropping and upgrading
 * databases. The shared path runs from KeptSettings over Connection to the object and database
 * managers, which raise an error where Connection returns nullptr. Administrative work takes its
 * settings as a parameter and goes through withConnection, on the target database or on the
 * maintenance database. Failures reach the caller in different ways: the schema steps show a
 * message and return false, CreateDatabase and DropDatabase only return false, and DatabaseExists
 * raises.
 */
#include "db/connection/DBConnection.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/OzelDosya.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "db/connection/DeploymentSettings.h"
#include "db/connection/MachineProtection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/Errors.h"
#include "platform/orm/Mapping.h"
#include "platform/orm/ObjectManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Empty until the first GetInstance() and again after FreeInstance(), so code that reads it
// directly has to test it.
std::unique_ptr<TDBConnection> g_instance;
QString g_configurationFile;

const QString kNoSettingsFile = QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı!");
const QString kBadSettings = QStringLiteral("Bağlantı Ayarları Hatalı!");

void showError(const QString &text) { Tools::MessageDialog(QStringLiteral("Hata"), text); }

// Both error classes carry their text as a QString, which is preferred; for other exceptions
// what() is read as UTF-8.
QString messageOf(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    if (const auto *x = dynamic_cast<const kalmora::orm::Error *>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

// A database name spliced into DDL, quoted as an identifier.
QString quotedIdentifier(const QString &name)
{
    // An inner quote is doubled, so a"b becomes "a""b". Quoting also keeps upper and lower case,
    // which PostgreSQL would otherwise fold to lower case, and so the name matches the one
    // DatabaseExists compares.
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}


// Runs work on a connection of its own to the settings' database (or to the
// maintenance database), closed afterwards in every case.
template <class F>
void withConnection(const TConnectionConfiguration &settings, bool master, F work)
{
    const auto target = master ? settings.MasterCopy() : nullptr;
    // The connection belongs to this scope, so it is released when work raises too, and the
    // exception goes on to the caller.
    auto c = TDBConnection::CreateUniConnection((master ? *target : settings).GetConnectionString());
    c->Connect();
    work(*c);
}

enum class SchemaAction { Create, Update, Destroy };

// Shared body of the three schema methods. An exception from connecting or from the schema work
// ends here as a message to the user and false, so callers must not report it again.
bool schemaOperation(const TConnectionConfiguration &settings, SchemaAction action)
{
    try {
        withConnection(settings, false, [action](TDataConnection &c) {
            kalmora::orm::DatabaseManager manager(c.Orm());
            switch (action) {
            case SchemaAction::Create: manager.BuildDatabase(); break;
            case SchemaAction::Update: manager.UpdateDatabase(); break;
            case SchemaAction::Destroy: manager.DestroyDatabase(); break;
            }
        });
        return true;
    } catch (const std::exception &e) {
        showError(messageOf(e));
        return false;
    }
}

} // namespace

TDBConnection &TDBConnection::GetInstance()
{
    // After FreeInstance() a further call builds a new object, with neither connection nor
    // settings loaded.
    if (!g_instance) {
        g_instance.reset(new TDBConnection());
        // Closed with the application object, while the SQL drivers are still
        // there, not by the static destructors after them.
        if (QCoreApplication::instance())
            qAddPostRoutine(&TDBConnection::FreeInstance);
    }
    return *g_instance;
}

void TDBConnection::FreeInstance() { g_instance.reset(); }

// The shared connection is closed explicitly, before the other members are destroyed.
TDBConnection::~TDBConnection() { m_shared.reset(); }

const TConnectionConfiguration *TDBConnection::KeptSettings()
{
    // Settings once read are kept and the file is not read again here. A missing file leaves the
    // pointer null, so the next call looks for it again; an unreadable file raises.
    if (!m_settings)
        m_settings = LoadConnectionConfiguration();
    return m_settings.get();
}

// Returns nullptr when the settings are missing or invalid, but lets a refused connection through
// as an exception. Callers have to expect both.
kalmora::orm::Connection *TDBConnection::Connection()
{
    if (m_shared)
        return &m_shared->Orm();
    const TConnectionConfiguration *settings = KeptSettings();
    if (!settings || !settings->IsValid())
        return nullptr;
    auto shared = CreateUniConnection(settings->GetConnectionString());
    shared->Orm(); // connects; a refusal leaves nothing behind and is tried again next time
    // Stored only after connecting succeeded, so a set m_shared means that the connection was
    // opened at least once.
    m_shared = std::move(shared);
    return &m_shared->Orm();
}

QString TDBConnection::ConnectionString()
{
    const TConnectionConfiguration *settings = KeptSettings();
    // The two causes give different messages: no settings at all means the file was not found,
    // while settings that fail IsValid() are reported as wrong.
    if (!settings || !settings->IsValid())
        throw Exception(settings ? kBadSettings : kNoSettingsFile);
    return settings->GetConnectionString();
}

void TDBConnection::RunInWorker(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                                const TWorkerJob &aWork)
{
    // ConnectionString() is evaluated first, so missing or invalid settings raise before a
    // progress window opens.
    RunInWorkerOn(ConnectionString(), aCaption, aInfo, aMax, aAbortable, aWork);
}

// The transaction test reads g_instance directly, so it neither creates the instance nor opens the
// shared connection. Without a shared connection there is no transaction of it to wait for.
void TDBConnection::RunInWorkerOn(const QString &aConnectionString, const QString &aCaption, const QString &aInfo,
                                  int aMax, bool aAbortable, const TWorkerJob &aWork)
{
    // The window's event loop would run inside the open transaction.
    if (g_instance && g_instance->m_shared && g_instance->m_shared->Orm().InTransaction())
        throw Exception(QStringLiteral("Açık bir veritabanı işlemi sürerken uzun işlem başlatılamaz."));
    Tools::Interaction().RunJob(aCaption, aInfo, aMax, aAbortable, [&](IProgress &aProgress) {
        // Created inside the job, not before it, because a Qt SQL connection may only be used in
        // the thread that created it. The job holds the parameters by reference, so it must not
        // outlive this call.
        const std::unique_ptr<TDataConnection> connection = CreateUniConnection(aConnectionString);
        connection->Connect();
        aWork(*connection, aProgress);
    });
}

kalmora::orm::Connection *TDBConnection::RecreateConnection()
{
    // The old connection is closed before the new one is opened. Pointers obtained earlier from
    // Connection() are invalid from here on, and if reconnecting fails there is no shared
    // connection until the next call.
    m_shared.reset();
    return Connection();
}

std::unique_ptr<kalmora::orm::ObjectManager> TDBConnection::CreateObjectManager()
{
    kalmora::orm::Connection *c = Connection();
    // Turns the nullptr of Connection() into an exception, so the caller gets a usable manager or
    // an error. The manager works on the shared connection, and so on its transactions.
    if (!c)
        throw Exception(KeptSettings() ? kBadSettings : kNoSettingsFile);
    return std::make_unique<kalmora::orm::ObjectManager>(*c, true);
}

std::unique_ptr<kalmora::orm::DatabaseManager> TDBConnection::GetNewDatabaseManager()
{
    kalmora::orm::Connection *c = Connection();
    if (!c)
        throw Exception(KeptSettings() ? kBadSettings : kNoSettingsFile);
    return std::make_unique<kalmora::orm::DatabaseManager>(*c);
}

// Answers from the settings alone, without connecting, and gives an empty text when there is no
// settings file.
QString TDBConnection::DatabaseName()
{
    const TConnectionConfiguration *s = KeptSettings();
    return s ? s->DatabaseName() : QString();
}

QString TDBConnection::ServerAddress()
{
    const TConnectionConfiguration *s = KeptSettings();
    return s ? s->ServerAddress() : QString();
}

// Callers still have to connect: withConnection and the worker job call Connect(), while
// Connection() does it through Orm().
std::unique_ptr<TDataConnection> TDBConnection::CreateUniConnection(const QString &connectionString)
{
    return std::make_unique<TDataConnection>(connectionString);
}

QString TDBConnection::ConfigurationFileName()
{
    // A name given by SetConfigurationFileName wins, and setting an empty one returns to the
    // default file.
    if (!g_configurationFile.isEmpty())
        return g_configurationFile;
    return Tools::GetProgramConfigPath() + QStringLiteral("kalmora.json");
}

void TDBConnection::SetConfigurationFileName(const QString &fileName) { g_configurationFile = fileName; }

std::unique_ptr<TConnectionConfiguration> TDBConnection::LoadConnectionConfiguration()
{
    return TConnectionConfiguration::LoadFromFile(ConfigurationFileName(), MachineProtection());
}

void TDBConnection::SaveConnectionConfiguration(const TConnectionConfiguration &settings)
{
    settings.SaveToFile(ConfigurationFileName(), MachineProtection());
}

bool TDBConnection::DatabaseExists(const TConnectionConfiguration &settings)
{
    // A server that cannot be asked is an error, not "no database": a restore
    // decides on this whether to take its safety backup. Raises Exception.
    bool found = false;
    // Asked on the maintenance database, because a connection to the database in question would
    // itself fail when it does not exist.
    withConnection(settings, true, [&](TDataConnection &c) {
        QSqlQuery q(c.Database());
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        // The name goes through the same conversion as in CreateDatabase and DropDatabase, so all
        // three mean the same database. Here it is a value and can be bound; in DDL it has to be
        // spliced in.
        q.addBindValue(TDataConnection::ServerDatabaseName(settings.DatabaseName()));
        if (!q.exec())
            throw Exception(q.lastError().text());
        found = q.next();
    });
    return found;
}

bool TDBConnection::CreateDatabase(const TConnectionConfiguration &settings)
{
    try {
        const QString name = TDataConnection::ServerDatabaseName(settings.DatabaseName());
        // Tested before connecting, since an empty name can neither be created nor quoted as an
        // identifier.
        if (name.isEmpty())
            return false;
        // PostgreSQL refuses CREATE DATABASE inside a transaction block, so this must stay a
        // single statement outside one. template0 is needed because another template may only be
        // copied with its own encoding and locale.
        withConnection(settings, true, [&](TDataConnection &c) {
            // Turkish ordering and casing, whatever the server's default locale.
            c.Exec(QStringLiteral("CREATE DATABASE %1 WITH TEMPLATE template0 ENCODING 'UTF8' "
                                   "LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR'")
                        .arg(quotedIdentifier(name)));
        });
        return true;
    } catch (const std::exception &) {
        // An existing database of that name, missing rights and an unreachable server all give the
        // same false, without a message.
        return false;
    }
}

bool TDBConnection::DropDatabase(const TConnectionConfiguration &settings)
{
    try {
        const QString name = TDataConnection::ServerDatabaseName(settings.DatabaseName());
        if (name.isEmpty())
            return false;
        // The database a session is connected to cannot be dropped, hence the maintenance
        // database. Other open sessions on it, the program's shared connection included, make the
        // server refuse, which gives false.
        withConnection(settings, true, [&](TDataConnection &c) {
            c.Exec(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(name)));
        });
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TDBConnection::CreateDatabaseSchema(const TConnectionConfiguration &settings)
{
    return schemaOperation(settings, SchemaAction::Create);
}

bool TDBConnection::UpdateDatabaseSchema(const TConnectionConfiguration &settings)
{
    return schemaOperation(settings, SchemaAction::Update);
}

bool TDBConnection::DestroyDatabaseSchema(const TConnectionConfiguration &settings)
{
    return schemaOperation(settings, SchemaAction::Destroy);
}

bool TDBConnection::BuildDatabaseSchema(const TConnectionConfiguration &settings)
{
    // The order matters: the version row needs the DBINFO table, and it comes last so that a build
    // that stopped halfway is not marked as current. The first step that fails skips the rest, and
    // its message has been shown by then.
    return CreateDatabaseSchema(settings) && UpdateDatabaseSchema(settings) && CreateDatabaseObjects(settings)
        && SetDatabaseVersionToTheLatest(settings);
}

bool TDBConnection::CreateDatabaseObjects(const TConnectionConfiguration &settings)
{
    try {
        // Raised inside the try block, so a script that is not set is shown to the user and
        // returned as false like a failure of the script itself.
        if (!*DatabaseObjectsScript)
            throw Exception(QStringLiteral("Veritabanı fonksiyonlarını oluşturacak betik tanımlı değil!"));
        // The functions live in the pharmacy's own database: PostgreSQL
        // cannot reach one database from another.
        withConnection(settings, false, [&](TDataConnection &c) {
            (*DatabaseObjectsScript)(TDataConnection::ServerDatabaseName(settings.DatabaseName()), c);
        });
        return true;
    } catch (const std::exception &e) {
        showError(messageOf(e));
        return false;
    }
}

bool TDBConnection::SetDatabaseVersionToTheLatest(const TConnectionConfiguration &settings)
{
    try {
        withConnection(settings, false, [](TDataConnection &c) {
            // On a freshly built database this is the row CheckDatabaseVersion reads back, which
            // makes it compatible with the program. The modification time gets the empty date,
            // since nobody has changed the row yet.
            c.Exec(QStringLiteral("INSERT INTO DBINFO (CREATOR_USER_ID,CREATION_TIME,LAST_MODIFIER_USER_ID,"
                                "LAST_MODIFICATION_TIME,ROW_VERSION,DATA_VERSION) VALUES (1, LOCALTIMESTAMP, 0, ?, 0, ?)"),
                 {kalmora::orm::EmptyDateTime(), ExeDBVersion});
        });
        return true;
    } catch (const std::exception &e) {
        showError(messageOf(e));
        return false;
    }
}

// Compares the stored version with ExeDBVersion: if that were 12, a stored 11 would be older and
// 13 newer. A failed query is not read as an old version but raised as an Exception with the
// database's message.
TDBConnectionResult TDBConnection::CheckDatabaseVersion(const TConnectionConfiguration &)
{
    kalmora::orm::Connection *c = Connection();
    if (!c)
        throw Exception(KeptSettings() ? kBadSettings : kNoSettingsFile);
    // Stays 0 when DBINFO has no row, so such a database is compared as version 0.
    int version = 0;
    try {
        QSqlQuery q = c->Select(QStringLiteral("SELECT DATA_VERSION FROM DBINFO ORDER BY ID LIMIT 1"));
        if (q.next())
            version = q.value(0).toInt();
    } catch (const kalmora::orm::Error &e) {
        throw Exception(e.Message());
    }
    if (version == ExeDBVersion)
        return dbcrDatabaseVersionCompatible;
    return version < ExeDBVersion ? dbcrDatabaseVersionOlder : dbcrDatabaseVersionNewer;
}

QString TDBConnection::DataFolder() { return DeploymentSettings::DataFolder(); }

void TDBConnection::CreateDataFolders()
{
    const QString root = DataFolder();
    // mkpath() creates missing parent folders too and accepts an existing folder, so this can run
    // repeatedly.
    QDir().mkpath(root);
    // The backup folders are the program's user's alone, also those an
    // earlier version made readable by everyone.
    for (const QString &sub : {QStringLiteral("/Backup"), QStringLiteral("/SetupBackup")})
        Tools::OzelKlasor(root + sub);
}
