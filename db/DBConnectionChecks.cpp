/*
 * Takes a database from its settings to a state the program can use: gets the local server
 * running, sorts out why a connection fails, adds missing schema objects, compares the schema with
 * the entity model and builds new databases. Connections are opened per call from the given
 * TConnectionConfiguration and closed on return, so what passes between steps is a result code,
 * not a session. CheckDatabaseConnection runs EnsureLocalServer before it connects, and
 * UpdateAndValidateDatabase adds objects before it compares. Dialogs, backups, imports and initial
 * data go through one shared TStartupServices table, which can be replaced entry by entry.
 * EnsureLocalServer, LeftoverCopies and CreateNewDatabase raise on failure, while the checks turn
 * failures into result codes.
 */
#include "db/DBConnectionChecks.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "db/BackupDatabase.h"
#include "db/DBFeeder.h"
#include "db/LogItemDto.h"
#include "db/DatabaseObjects.h"
#include "db/DatabaseUpgrade.h"
#include "db/PgArchive.h"
#include "db/TeshisKodlari.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "db/connection/DeploymentSettings.h"
#include "db/connection/LocalServerSecret.h"
#include "db/connection/MachineProtection.h"
#include "db/connection/ScriptRunner.h"
#include "platform/dbserver/LocalCluster.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/Errors.h"
#include "platform/orm/Mapping.h"
#include "platform/orm/ObjectManager.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Serves both as the instance part of a server address and as the folder name below the data
// folder. Changing it would make LocalClusterFolder miss clusters that already exist.
const QString kInstanceName = QStringLiteral("KALMORA");

// The three known exception types carry their text as a QString, which is taken unchanged. Other
// exceptions fall back to what(), read as UTF-8, so Turkish letters survive if they were encoded
// that way.
QString messageOf(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    if (const auto *x = dynamic_cast<const kalmora::orm::Error *>(&e))
        return x->Message();
    if (const auto *x = dynamic_cast<const kalmora::platform::DbServerError *>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}

// Goes through the services table rather than straight to Tools, so an installed or test Message
// entry receives these errors too.
void showError(const QString &text) { TStartupServices::Instance().Message(QStringLiteral("Hata"), text); }

// Declared ahead because the UpgradeDatabase lambda in defaults() calls it, while its own
// definition needs defaults().
TStartupServices &services();

// Fills every entry but SetDatabaseSchemeIsValid and ImportAdresler, which stay empty until the
// wiring sets them. Calling an empty std::function throws std::bad_function_call, so users of
// those two must test them first, as CreateNewDatabase does with its steps.
TStartupServices defaults()
{
    TStartupServices s;
    s.Message = [](const QString &title, const QString &text) { Tools::MessageDialog(title, text); };
    s.Confirm = [](const QString &title, const QString &text) {
        return Tools::ConfirmationDialog(title, text, mbNo);
    };
    s.CustomDialog = [](const QString &title, const QString &text, const QStringList &captions) {
        // Unattended, every question says Yes: here that would ask again forever.
        if (!Tools::Interaction().IsAttended())
            return int(mrNo);
        return Tools::CreateCustomDialog(title, text, {mbYes, mbNo}, captions);
    };
    s.BackupDatabase = [](const TConnectionConfiguration &settings, const QString &fileName) {
        return TDatabaseBackup::BackupDatabase(&settings, fileName, false, true, true, false);
    };
    s.RestoreDatabase = [](const TConnectionConfiguration &settings, const QString &fileName) {
        return TDatabaseBackup::RestoreDatabase(&settings, fileName, false, true, true);
    };
    s.GenerateBackupFilename = [] { return TDatabaseBackup::GenerateBackupFilename(); };
    s.TemplateBackupFile = [] {
        return TDBConnection::DataFolder() + QStringLiteral("/Script/Kalmora") + TPgArchive::Extension();
    };
    // The log window is looked up through services() when the upgrade fails, not when the defaults
    // are built, so an entry installed later is the one used. Calling services() directly in the
    // body of defaults() would re-enter the initialisation of its static.
    s.UpgradeDatabase = [](const TConnectionConfiguration &settings, const QString &failureCaption) {
        TLogList log;
        const bool ok = TDatabaseUpgrade::UpgradeInWorker(settings, log);
        if (!ok)
            services().ShowUpgradeLog(log, failureCaption);
        return ok;
    };
    s.ShowSchemaDifferences = [](const QStringList &warnings, const QStringList &errors, const QStringList &actions,
                                 const QStringList &updateSql) {
        // The default writes warnings, then errors, then actions to the log; updateSql is left out
        // of it.
        for (const QString &line : warnings + errors + actions)
            qWarning().noquote() << line;
    };
    s.ShowUpgradeLog = [](const TLogList &log, const QString &caption) {
        qWarning().noquote() << caption;
        for (const TLogItemDto &item : log)
            qWarning().noquote() << item.Description;
    };
    s.EczaneParametreleriniYukle = [] { TAppManager::GetInstance().EczaneParametreleriniYukle(); };
    s.ImportTeshisKodlari = [](const QString &, TDataConnection &connection) {
        TTeshisKodlari::ImportTeshisKodlari(connection.Database());
    };
    // The manager works on the creating connection's own ORM session, so what the feeder writes
    // belongs to the transaction CreateNewDatabase has open.
    s.CreateInitialEntities = [](const QString &, TDataConnection &connection) {
        kalmora::orm::ObjectManager manager(connection.Orm(), true);
        TDBFeeder::GetInstance().CreateInitialEntities(manager);
    };
    return s;
}

TStartupServices &services()
{
    // Built on first use and kept for the life of the program. Every caller gets a reference to
    // this one object, so a changed entry takes effect at the next call.
    static TStartupServices s = defaults();
    return s;
}

// Whether a server answers at the end point at all (a connection attempt of
// pg_isready, which needs no login): tells an unreachable server from one
// that refuses our login.
bool serverAnswers(const TServerEndpoint &endpoint)
{
    // An empty serverBinDir() gives "/pg_isready", which fails the executable test like any other
    // missing file; the bare name is then searched for in PATH.
    QString program = kalmora::platform::LocalCluster::serverBinDir() + QStringLiteral("/pg_isready");
    if (!QFileInfo(program).isExecutable())
        program = QStringLiteral("pg_isready");
    QProcess p;
    p.start(program, {QStringLiteral("-q"), QStringLiteral("-h"), endpoint.Host, QStringLiteral("-p"),
                      QString::number(endpoint.Port), QStringLiteral("-t"), QStringLiteral("10")});
    // pg_isready gives up by itself after 10 seconds, so the 20 seconds here are an outer limit
    // for a hung process. waitForFinished also returns false when the program could not be
    // started, which therefore counts as no answer. The wait after kill() lets the process end
    // before the QProcess is destroyed.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    // 0 accepting, 1 rejecting (starting up): both are a server; 2 no answer, 3 no attempt.
    return p.exitStatus() == QProcess::NormalExit && (p.exitCode() == 0 || p.exitCode() == 1);
}

// The program's login on the local cluster: one plain role name.
QString loginOf(const TConnectionConfiguration &settings)
{
    // One leading letter or underscore plus up to 62 more characters makes at most 63,
    // PostgreSQL's default limit for identifiers. "kalmora_1" passes; "1kalmora", "ali veli" and
    // an empty login raise.
    static const QRegularExpression loginPattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    const QString login = settings.Username();
    if (!loginPattern.match(login).hasMatch())
        throw Exception(QStringLiteral("Geçersiz veritabanı kullanıcı adı: %1").arg(login));
    return login;
}

// Raises on the first failing batch, which makes CreateNewDatabase abandon the whole creation.
// index counts from 0 and is shown from 1, so the first batch reads "1. bölüm".
void execBatch(QSqlDatabase &db, const QString &batch, qsizetype index)
{
    QSqlQuery q(db);
    if (!q.exec(batch)) {
        // The server's own message is preferred; Qt's general text is used when the server gave
        // none, for example after a lost connection.
        const QString text = q.lastError().databaseText().trimmed().isEmpty() ? q.lastError().text()
                                                                               : q.lastError().databaseText().trimmed();
        // The number is filled in before the text, so a percent sign followed by a digit inside
        // the server's message is not taken for a placeholder.
        throw Exception(QStringLiteral("Veritabanı nesneleri oluşturulamadı (%1. bölüm): %2").arg(index + 1).arg(text));
    }
}

} // namespace

TStartupServices &TStartupServices::Instance() { return services(); }

// Assigns into the existing object, so references handed out by Instance() stay valid and see the
// defaults again.
void TStartupServices::Reset() { services() = defaults(); }

bool TDBConnectionChecks::IsNativeClientInstalled()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))
        && !kalmora::platform::LocalCluster::serverBinDir().isEmpty();
}

TDBConnectionResult TDBConnectionChecks::CheckConfiguration(const TConnectionConfiguration *settings)
{
    if (!settings)
        return dbcrConfigurationNotFound;
    return settings->IsValid() ? dbcrOk : dbcrErrorInConfiguration;
}

QString TDBConnectionChecks::LocalClusterFolder(const TConnectionConfiguration &settings)
{
    const QString address = settings.ServerAddress().trimmed();
    // Takes the part between the backslash and the comma: "PC\kalmora,5432" gives "kalmora", which
    // matches because case is ignored. An address without a backslash gives an empty part and so
    // never counts as the local cluster.
    if (address.section(u'\\', 1).section(u',', 0, 0).trimmed().compare(kInstanceName, Qt::CaseInsensitive) != 0)
        return {};
    const QString folder = QDir::cleanPath(DeploymentSettings::DataFolder() + u'/' + kInstanceName);
    const TServerEndpoint endpoint = TConnectionConfiguration::ResolveServer(address);
    // The instance name alone is not enough, since another computer can have one too. The address
    // must also resolve to this computer's cluster folder, which stands in as the host because
    // PostgreSQL clients accept a socket directory there.
    return QDir::cleanPath(endpoint.Host) == folder ? folder : QString();
}

namespace {

// Compared as text with the result of LocalClusterFolder, which is a cleaned path; a trailing
// slash here would stop the two from ever matching.
const QString kServiceCluster = QStringLiteral("/var/lib/kalmora/KalmoraData/KALMORA");
const QString kServiceUnit = QStringLiteral("/lib/systemd/system/kalmora-db.service");

// Looks at the groups of the running process, not at the group file. A user who was just added
// therefore still counts as outside until a new login, which is why the message of
// ServiceClusterProblem asks for one. False when the computer has no such group.
bool memberOfServiceGroup()
{
    const group *g = ::getgrnam("kalmora");
    if (!g)
        return false;
    // Tested separately because POSIX leaves open whether getgroups() includes the effective
    // group.
    if (::getegid() == g->gr_gid)
        return true;
    // The first call, with size 0, returns just the number of groups and sizes the buffer. An
    // error gives -1, which max() turns into an empty buffer and the n > 0 test below turns into
    // "not a member".
    std::vector<gid_t> groups(size_t(std::max(0, ::getgroups(0, nullptr))));
    const int n = ::getgroups(int(groups.size()), groups.data());
    return n > 0 && std::find(groups.begin(), groups.begin() + n, g->gr_gid) != groups.begin() + n;
}

QString serviceClusterUser()
{
    const passwd *pw = ::getpwuid(::geteuid());
    // A user id without a passwd entry is shown as its number, so the message still names someone.
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(::geteuid());
}

} // namespace

QString TDBConnectionChecks::ServiceClusterProblem(const QString &aFolder, int aPort, const QString &aUser,
                                                   bool aMemberOfGroup)
{
    // The group is judged before the socket, so a user outside it is told about adduser whether or
    // not the service runs. Starting the service would not help that user.
    if (!aMemberOfGroup)
        return QStringLiteral("Kalmora veritabanını kullanmak için kullanıcınız (%1) kalmora grubunda olmalıdır. Bir "
                              "yönetici şu komutu çalıştırsın, sonra oturumunuzu kapatıp yeniden açın:\n"
                              "sudo adduser %1 kalmora")
            .arg(aUser);
    // PostgreSQL names its socket file after the port: port 5432 gives ".s.PGSQL.5432" in the
    // folder. The file's presence is all that is tested; whether the server accepts a login is
    // found out by the later connection.
    if (!QFileInfo::exists(QStringLiteral("%1/.s.PGSQL.%2").arg(aFolder).arg(aPort)))
        return QStringLiteral("Kalmora veritabanı hizmeti çalışmıyor. Bir yönetici şu komutu çalıştırsın:\n"
                              "sudo systemctl start kalmora-db");
    return {};
}

QString TDBConnectionChecks::ServiceGroupProblem(bool aInstalledProgram, bool aServiceInstalled, const QString &aUser,
                                                 bool aMemberOfGroup)
{
    if (!aInstalledProgram || !aServiceInstalled || aMemberOfGroup)
        return {};
    // With membership passed as false, ServiceClusterProblem returns at its group test, so the
    // folder and port given here do not affect the text.
    return ServiceClusterProblem(kServiceCluster, 5432, aUser, false);
}

QString TDBConnectionChecks::ServiceGroupProblem(const QString &aApplicationPath)
{
    // cleanPath first resolves "." and ".." parts. The closing slash in the prefix keeps a folder
    // such as "/usrdata" from counting as installed, while "/usr/bin" and "/usr/local/bin" both
    // do.
    const bool installed = QDir::cleanPath(aApplicationPath).startsWith(QStringLiteral("/usr/"));
    return ServiceGroupProblem(installed, QFileInfo::exists(kServiceUnit), serviceClusterUser(),
                               ::geteuid() == 0 || memberOfServiceGroup());
}

QString TDBConnectionChecks::InstallationCluster()
{
    // The folder by itself does not count: without the password in the deployment settings there
    // is no login to offer for it.
    if (DeploymentSettings::Value(QStringLiteral("DefaultInstancePassword")).isEmpty())
        return {};
    const QString folder = QDir::cleanPath(DeploymentSettings::DataFolder() + u'/' + kInstanceName);
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString TDBConnectionChecks::EnsureLocalServer(const TConnectionConfiguration &settings, bool createWhenMissing)
{
    // Settings that name any other server leave nothing to prepare here, and the empty result
    // means no key problem.
    const QString folder = LocalClusterFolder(settings);
    if (folder.isEmpty())
        return {};
    const TServerEndpoint endpoint = TConnectionConfiguration::ResolveServer(settings.ServerAddress());
    // Both conditions are needed: on a computer without the service unit, a cluster at the same
    // path is handled below like any other, including being created and started.
    if (folder == kServiceCluster && QFileInfo::exists(kServiceUnit)) {
        const QString problem = ServiceClusterProblem(folder, endpoint.Port, serviceClusterUser(), memberOfServiceGroup());
        // Raised rather than returned, because the return value is reserved for the machine key
        // problem. CheckDatabaseConnection shows the text and answers dbcrServerCannotBeFound.
        if (!problem.isEmpty())
            throw Exception(problem);
        return {};
    }
    using kalmora::platform::LocalCluster;
    // The same protection seals the secret in Create and opens it in Load, so both must use this
    // object's kind of key.
    const MachineProtection protection;
    try {
        // Each step looks at what is already there, so a set-up that stopped
        // half-way is finished by the next start.
        LocalCluster cluster(folder, endpoint.Port);
        LocalCluster::State state = cluster.status();
        if (state == LocalCluster::State::Missing) {
            if (!createWhenMissing)
                throw Exception(QStringLiteral("Veritabanı sunucusu bu bilgisayarda kurulu değil: %1").arg(folder));
            loginOf(settings); // a login that cannot be made stops set-up before anything is created
            // Kept before the cluster exists: a superuser password that was
            // never stored could not repair anything later.
            cluster.create(TLocalServerSecret::Create(folder, protection));
            // Set by hand so that the next step starts the cluster just created; a state that is
            // neither Missing nor Stopped passes both steps untouched.
            state = LocalCluster::State::Stopped;
        }
        // Waits at most 60000 ms, one minute. The login step below needs a running server.
        if (state == LocalCluster::State::Stopped)
            cluster.start(60000);
        // Stays empty when the secret cannot be loaded. That is not fatal: a cluster whose login
        // is already right works without it, and ensureLogin is then skipped.
        std::optional<QString> secret;
        QString keyProblem;
        try {
            secret = TLocalServerSecret::Load(folder, protection);
        } catch (const EMachineKey &e) {
            // Needed only to add a missing login or mend its password: said
            // when the login is refused, in place of a wrong-login message.
            keyProblem = e.Message();
            qWarning("%s", qPrintable(keyProblem));
        } catch (const Exception &e) {
            // Needed only to add a missing login; the login check that follows
            // tells the user when one is missing.
            qWarning("%s", qPrintable(e.Message()));
        }
        // The program's own login follows the installation's secret (a
        // cluster made before it changed); a password typed in is never
        // forced on the login.
        if (secret)
            cluster.ensureLogin(*secret, loginOf(settings), settings.Password(), settings.IsKalmoraInstance());
        // Not raised, because the connection may still succeed; the caller brings it up if the
        // login is refused.
        return keyProblem;
    } catch (const kalmora::platform::DbServerError &e) {
        // Turned into Exception so callers handle one type. The Exceptions raised inside the block
        // pass this handler unchanged.
        throw Exception(e.message());
    }
}

TDBConnectionResult TDBConnectionChecks::CheckDatabaseConnection(const TConnectionConfiguration &settings)
{
    try {
        QString keyProblem;
        try {
            // Creation is allowed in set-up mode alone. On an ordinary start a missing cluster is
            // an error, so an empty server is not put quietly in place of a lost one.
            keyProblem = EnsureLocalServer(settings, TAppManager::GetInstance().IsInSetupMode());
        } catch (const Exception &e) {
            // The server's own words: why it could not be started.
            showError(e.Message());
            return dbcrServerCannotBeFound;
        }
        // Connects to the maintenance database rather than the settings' own, which may not exist
        // yet. Connecting to the latter directly could not tell a missing database from a refused
        // login.
        const auto master = settings.MasterCopy();
        auto c = TDBConnection::CreateUniConnection(master->GetConnectionString());
        try {
            c->Connect();
        } catch (const Exception &) {
            // A server that answers but refuses the maintenance database refuses our login.
            if (!serverAnswers(TConnectionConfiguration::ResolveServer(settings.ServerAddress())))
                return dbcrServerCannotBeFound;
            // The login could not be mended because the cluster's secret
            // was unreadable: that is what the user must hear.
            if (!keyProblem.isEmpty()) {
                showError(keyProblem);
                return dbcrUnknown;
            }
            // Reached when the server answers and no key problem is known, which leaves the
            // settings' user name or password as the reason given.
            return dbcrLoginFailed;
        }
        QSqlQuery q(c->Database());
        if (!q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?")))
            throw Exception(q.lastError().text());
        // datname is compared exactly, including case, so the configured name must first be put
        // into the form the server stores.
        q.addBindValue(TDataConnection::ServerDatabaseName(settings.DatabaseName()));
        if (!q.exec())
            throw Exception(q.lastError().text());
        return q.next() ? dbcrDatabaseFound : dbcrDatabaseCannotBeFound;
    } catch (const std::exception &e) {
        showError(messageOf(e));
        return dbcrUnknown;
    }
}

QString TDBConnectionChecks::TLeftoverCopies::Single() const
{
    // With one incoming and three aside copies the incoming one is chosen. With two incoming and
    // one aside the result is empty, because an ambiguous incoming set is not settled by falling
    // back to the old database.
    if (Incoming.size() == 1)
        return Incoming.first();
    if (Incoming.isEmpty() && Aside.size() == 1)
        return Aside.first();
    return {};
}

TDBConnectionChecks::TLeftoverCopies TDBConnectionChecks::LeftoverCopies(const TConnectionConfiguration &settings)
{
    const QString name = TDataConnection::ServerDatabaseName(settings.DatabaseName());
    TLeftoverCopies copies;
    // Without a name the prefixes would shrink to "_eski_" and "_aktarim_" and match databases
    // that have nothing to do with these settings.
    if (name.isEmpty())
        return copies;
    auto c = TDBConnection::CreateUniConnection(settings.MasterCopy()->GetConnectionString());
    c->Connect();
    // Failures to connect or query go to the caller as exceptions. The query uses starts_with
    // instead of LIKE because the underscores in these prefixes would be wildcards in a LIKE
    // pattern.
    QSqlQuery q(c->Database());
    // The prefixes as the transfer and the restore make their names.
    if (!q.prepare(QStringLiteral("SELECT datname, starts_with(datname, ?) FROM pg_database "
                                  "WHERE starts_with(datname, ?) OR starts_with(datname, ?) "
                                  "OR starts_with(datname, 'kalmora_yukleme_') ORDER BY datname")))
        throw Exception(q.lastError().text());
    // The name is cut so that a suffix still fits PostgreSQL's 63-byte limit: for plain letters,
    // 40 plus the 6 of "_eski_" leaves 17, and 30 plus the 9 of "_aktarim_" leaves 24. These cuts
    // must stay equal to those used where the names are made, or the copies are no longer found.
    const QString aside = name.left(40) + QStringLiteral("_eski_");
    // Bound by position: the first value serves the flag in the SELECT list, the second and third
    // the WHERE clause. Changing the order would put copies in the wrong list.
    q.addBindValue(aside);
    q.addBindValue(aside);
    q.addBindValue(name.left(30).toLower() + QStringLiteral("_aktarim_"));
    if (!q.exec())
        throw Exception(q.lastError().text());
    // The second column is true for a database put aside; the other two prefixes both mean an
    // incoming copy. ORDER BY keeps each list sorted by name.
    while (q.next())
        (q.value(1).toBool() ? copies.Aside : copies.Incoming) << q.value(0).toString();
    return copies;
}

QString TDBConnectionChecks::LeftoverCopiesText(const TConnectionConfiguration &settings,
                                                const TLeftoverCopies &copies)
{
    const QString name = TDataConnection::ServerDatabaseName(settings.DatabaseName());
    const QString single = copies.Single();
    if (!single.isEmpty()) {
        QString text = QStringLiteral("Veritabanı [%1] bulunamadı; yarıda kesilmiş bir aktarım ya da geri "
                                      "yüklemeden kalan [%2] veritabanı duruyor.")
                           .arg(name, single);
        // Both lists are filled here only when the single copy is the incoming one, so the old
        // databases are mentioned as kept. The separator closes and reopens the brackets: two
        // names read "[a], [b]".
        if (!copies.Incoming.isEmpty() && !copies.Aside.isEmpty())
            text += QStringLiteral("\r\nÖnceki veritabanı [%1] adıyla saklı.").arg(copies.Aside.join(QStringLiteral("], [")));
        // The placeholders change roles from the first sentence: here %1 is the copy and %2 the
        // name it would take.
        return text
            + QStringLiteral("\r\nBoş bir veritabanı oluşturulmadı. [%1] veritabanı [%2] adıyla yerine konsun mu?"
                             "\r\n(Hayır derseniz veritabanları olduğu gibi kalır; yetkili firmadan yardım alın.)")
                  .arg(single, name);
    }
    // With no single copy to offer, this text asks nothing and lists incoming copies before those
    // put aside.
    return QStringLiteral("Veritabanı [%1] bulunamadı; yarıda kesilmiş aktarım ya da geri yüklemelerden kalan "
                          "veritabanları duruyor: [%2].\r\nBoş bir veritabanı oluşturulmadı. Hangisinin [%1] adıyla "
                          "yerine konacağı için yetkili firmadan yardım alın.")
        .arg(name, (copies.Incoming + copies.Aside).join(QStringLiteral("], [")));
}

TDBConnectionResult TDBConnectionChecks::CheckDatabaseSchema(const TConnectionConfiguration &settings)
{
    try {
        auto c = TDBConnection::CreateUniConnection(settings.GetConnectionString());
        c->Connect();
        QSqlQuery q(c->Database());
        // A successful query is enough, so a DBINFO table without rows also gives dbcrOk. A failed
        // connection ends in the same answer as a missing table, without a message.
        return q.exec(QStringLiteral("SELECT ID FROM DBINFO")) ? dbcrOk : dbcrDatabaseSchemaCannotBeFound;
    } catch (const std::exception &) {
        return dbcrDatabaseSchemaCannotBeFound;
    }
}

namespace {

// Unchanged is the one outcome after which the comparison made during the update still describes
// the database.
enum class TObjectsUpdate { Failed, Unchanged, Changed };

// The model's missing tables and indexes, then the objects script. When
// nothing had to be added, aFound is the database's comparison with the
// model as it stands (the script's objects all there).
TObjectsUpdate updateObjects(const TConnectionConfiguration &settings, kalmora::orm::SchemaValidation *aFound)
{
    try {
        RegisterEntityModel();
        auto c = TDBConnection::CreateUniConnection(settings.GetConnectionString());
        c->Connect();
        kalmora::orm::Connection &orm = c->Orm();
        kalmora::orm::DatabaseManager manager(orm);
        // With execution off, ValidateDatabase just collects the SQL; the selection below decides
        // what is run.
        manager.SetSqlExecution(false);
        // The model's tables and indexes the database lacks (with the
        // foreign keys of those tables): what a later version added. A
        // missing column of an existing table is drift, left to the schema check.
        kalmora::orm::SchemaValidation found = manager.ValidateDatabase();
        // For "CREATE TABLE X ..." the third word X is remembered, so a later "ALTER TABLE X ..."
        // is taken along, while an ALTER on a table that already existed is dropped. This relies
        // on a table's CREATE coming before its ALTERs in UpdateSql. CREATE INDEX and CREATE
        // UNIQUE INDEX qualify by their first word.
        QStringList statements;
        QStringList created;
        for (const QString &statement : std::as_const(found.UpdateSql)) {
            const QStringList words = statement.split(u' ', Qt::SkipEmptyParts);
            if (words.size() > 2 && words.at(0) == QLatin1String("CREATE") && words.at(1) == QLatin1String("TABLE"))
                created << words.at(2);
            // value() returns an empty string past the end of the list where at() would assert, so
            // short statements are harmless here.
            if (words.value(0) == QLatin1String("CREATE")
                || (words.value(0) == QLatin1String("ALTER") && created.contains(words.value(2))))
                statements << statement;
        }
        if (!statements.isEmpty()) {
            // Each statement after its own savepoint: a unique index that the
            // rows do not allow yet stays out, the rest goes in.
            auto tx = orm.BeginTransaction();
            for (const QString &statement : statements) {
                try {
                    orm.Execute(statement);
                } catch (const kalmora::orm::Error &e) {
                    // A failed statement is logged and the loop goes on. PostgreSQL refuses
                    // further work in a transaction after an error until it is rolled back to a
                    // savepoint, so without those the first failure would lose the rest.
                    qWarning().noquote() << "Veritabanına eklenemedi:" << statement << e.Message();
                }
            }
            tx->Commit();
        }
        // False: the script's fingerprint is current and none of its objects is missing.
        const bool scriptRan = ::UpdateDatabaseObjects(c->Database());
        // Kept sale prices that a dated price has overtaken since (the lists
        // read those products' price rows until then) are computed again.
        try {
            orm.Execute(QStringLiteral("SELECT dbo.StokSatisFiyatiOzetiniIlerlet()"));
        } catch (const kalmora::orm::Error &e) {
            // A failure here does not affect the result; the start continues.
            qWarning().noquote() << "Satış fiyatı özeti ilerletilemedi:" << e.Message();
        }
        // Goes by what was attempted, not by what succeeded: a statement that failed still gives
        // Changed, so the caller compares again and reports what is missing.
        if (!statements.isEmpty() || scriptRan)
            return TObjectsUpdate::Changed;
        // Filled on this path alone; after Changed or Failed the caller's object keeps its initial
        // contents and must not be read.
        if (aFound)
            *aFound = std::move(found);
        return TObjectsUpdate::Unchanged;
    } catch (const std::exception &e) {
        showError(messageOf(e));
        return TObjectsUpdate::Failed;
    }
}

TDBConnectionResult validationResult(const kalmora::orm::SchemaValidation &v, QStringList *warnings,
                                     QStringList *errors, QStringList *actions, QStringList *updateSql)
{
    // A valid schema leaves the caller's lists untouched. Otherwise findings are appended, not
    // assigned, so a list that is reused keeps its earlier lines.
    if (v.IsValid())
        return dbcrDatabaseSchemaValid;
    if (warnings)
        *warnings << v.Warnings;
    if (errors)
        *errors << v.Errors;
    if (actions)
        *actions << v.Actions;
    if (updateSql)
        *updateSql << v.UpdateSql;
    return dbcrDatabaseSchemaOutOfDate;
}

} // namespace

bool TDBConnectionChecks::UpdateDatabaseObjects(const TConnectionConfiguration &settings)
{
    return updateObjects(settings, nullptr) != TObjectsUpdate::Failed;
}

TDBConnectionResult TDBConnectionChecks::UpdateAndValidateDatabase(const TConnectionConfiguration &settings,
                                                                   QStringList *warnings, QStringList *errors,
                                                                   QStringList *actions, QStringList *updateSql)
{
    kalmora::orm::SchemaValidation found;
    // Changed and Failed both go on to a full validation, so after a failed update the answer
    // still comes from the database's actual state.
    if (updateObjects(settings, &found) == TObjectsUpdate::Unchanged)
        return validationResult(found, warnings, errors, actions, updateSql);
    return ValidateDatabaseSchema(settings, warnings, errors, actions, updateSql);
}

TDBConnectionResult TDBConnectionChecks::ValidateDatabaseSchema(const TConnectionConfiguration &settings,
                                                                QStringList *warnings, QStringList *errors,
                                                                QStringList *actions, QStringList *updateSql)
{
    try {
        RegisterEntityModel();
        auto c = TDBConnection::CreateUniConnection(settings.GetConnectionString());
        kalmora::orm::DatabaseManager manager(c->Orm());
        // Keeps this a pure comparison: the differences end up in v, and none of the SQL is run.
        manager.SetSqlExecution(false);
        kalmora::orm::SchemaValidation v = manager.ValidateDatabase();
        // The objects of the script are the program's too.
        for (const QString &name : MissingDatabaseObjects(c->Database()))
            v.Actions << QStringLiteral("Veritabanı nesnesi eksik: %1").arg(name);
        // Judged after the missing script objects were added to Actions, so they reach the caller
        // together with the model's differences.
        return validationResult(v, warnings, errors, actions, updateSql);
    } catch (const std::exception &e) {
        showError(messageOf(e));
        return dbcrUnknown;
    }
}

namespace {

// The progress of the creation running in this thread, for its steps.
thread_local const TDBConnectionChecks::TCreationProgress *t_creationProgress = nullptr;

} // namespace

void TDBConnectionChecks::ReportCreationProgress(const QString &work, qint64 done, qint64 total)
{
    // Two tests, because the sink points at the caller's progress even when that is an empty
    // function. The pointer is per thread, so a step that reports from a thread of its own is not
    // heard.
    if (t_creationProgress && *t_creationProgress)
        (*t_creationProgress)(work, done, total);
}

void TDBConnectionChecks::CreateNewDatabase(const TConnectionConfiguration &settings, bool createDatabase,
                                            const TCreationProgress &progress)
{
    // The initial data step is mandatory and is checked before anything is created, so a missing
    // registration leaves no database behind.
    const TStartupServices &s = services();
    if (!s.CreateInitialEntities)
        throw Exception(QStringLiteral("Başlangıç verilerini oluşturacak işlem tanımlı değil!"));
    RegisterEntityModel();
    // Lets the code below report without testing, since calling an empty std::function throws.
    const auto report = [&progress](const QString &work, qint64 done, qint64 total) {
        if (progress)
            progress(work, done, total);
    };
    report(QStringLiteral("Veritabanı oluşturuluyor"), 0, 1);
    // PostgreSQL does not allow CREATE DATABASE inside a transaction, so this step is undone by
    // hand in the handler below. It stands outside the try on purpose: if it fails, for instance
    // because the name is taken, nothing is dropped.
    if (createDatabase && !TDBConnection::CreateDatabase(settings))
        throw Exception(QStringLiteral("Veritabanı Oluşturulamadı!"));
    // The steps of this creation report into it; the previous sink comes back after.
    struct TSink {
        const TCreationProgress *previous;
        // Stores the old pointer while setting the new one. The destructor puts it back on
        // exceptions too, so the thread is never left pointing at a progress function that has
        // gone, and a nested creation returns to the outer one.
        explicit TSink(const TCreationProgress *current) : previous(std::exchange(t_creationProgress, current)) {}
        ~TSink() { t_creationProgress = previous; }
    };
    try {
        const TSink sink(&progress);
        const QString databaseName = TDataConnection::ServerDatabaseName(settings.DatabaseName());
        auto c = TDBConnection::CreateUniConnection(settings.GetConnectionString());
        kalmora::orm::Connection &orm = c->Orm();
        {
            // Everything below commits together or not at all.
            auto tx = orm.BeginTransaction();
            kalmora::orm::DatabaseManager manager(orm);
            manager.SetProgress([&report](qsizetype done, qsizetype total) {
                report(QStringLiteral("Tablolar oluşturuluyor"), done, total);
            });
            // SQL execution is not switched off here, unlike in the checks, so the tables are
            // really made. They come first because the DBINFO row and the later steps write into
            // them.
            manager.UpdateDatabase();
            const QStringList batches = TScriptRunner::SplitBatches(DatabaseObjectsScript());
            // Batches run on the same connection as the ORM and so in its transaction. done counts
            // finished batches: with four of them, 0, 1, 2 and 3 of 4 are reported, each before
            // its batch runs.
            for (qsizetype i = 0; i < batches.size(); ++i) {
                report(QStringLiteral("Veritabanı nesneleri oluşturuluyor"), i, batches.size());
                execBatch(c->Database(), batches.at(i), i);
            }
            // Records the program's own data version in DATA_VERSION, so the new database starts
            // out as current. The two bound values are the empty modification time and that
            // version.
            orm.Execute(QStringLiteral("INSERT INTO DBINFO (CREATOR_USER_ID,CREATION_TIME,LAST_MODIFIER_USER_ID,"
                                       "LAST_MODIFICATION_TIME,ROW_VERSION,DATA_VERSION) "
                                       "VALUES (1, LOCALTIMESTAMP, 0, ?, 0, ?)"),
                        {kalmora::orm::EmptyDateTime(), TDBConnection::ExeDBVersion});
            // Holds pointers to the entries, not copies, and runs them in this order.
            // ImportAdresler may be empty and is then skipped without a report.
            const std::pair<const TStartupServices::TCreationStep *, QString> steps[] = {
                {&s.ImportTeshisKodlari, QStringLiteral("Teşhis kodları yazılıyor")},
                {&s.ImportAdresler, QStringLiteral("Adresler yazılıyor")},
                {&s.CreateInitialEntities, QStringLiteral("Başlangıç verileri yazılıyor")}};
            for (const auto &[step, work] : steps) {
                if (!*step)
                    continue;
                // Announces the step as 0 of 1; a long step can refine that through
                // ReportCreationProgress, which reaches the same progress function.
                report(work, 0, 1);
                (*step)(databaseName, *c);
            }
            report(QStringLiteral("Veritabanı kaydediliyor"), 0, 1);
            tx->Commit();
            report(QStringLiteral("Veritabanı kaydediliyor"), 1, 1);
        }
    } catch (const std::exception &e) {
        // Copied before the drop, so the original reason is what the caller hears. A database that
        // existed beforehand is not dropped; leaving the block without Commit is what undoes the
        // work there.
        const QString why = messageOf(e);
        // The connection is gone by now, so the half-built database can be dropped.
        if (createDatabase)
            TDBConnection::DropDatabase(settings);
        throw Exception(why);
    }
}
