/*
 * Creates, starts, checks and stops a PostgreSQL cluster that lives in one folder and is reached
 * through a Unix socket in that same folder. create() builds the cluster and start() brings it up;
 * ensureLogin() needs the server running, since it connects as the superuser to add or update a
 * role. initdb and pg_ctl go through run(), which switches to the server user when the process is
 * root, while ensureLogin() talks to the server through libpq. The folder and the port are the
 * shared state: they give the data directory, the log and the socket name. Failures are raised as
 * DbServerError.
 */
#include "platform/dbserver/LocalCluster.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <libpq-fe.h>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalmora::platform {

namespace {

const char *const kServerUser = "postgres";

// Empty lines are dropped before counting. With 10 lines and a count of 8 the result starts at
// index 2; with 3 lines the start is held at 0 and all of them are returned.
QString lastLines(const QString &text, int count)
{
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join(u'\n');
}

// These deleters let the code below throw at any point without leaking a connection, a result or a
// string. Memory handed out by libpq must go back through its own functions, not through delete.
struct PgConnFinish {
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct PgResultClear {
    void operator()(PGresult *r) const { PQclear(r); }
};
struct PgMemFree {
    void operator()(char *p) const { PQfreemem(p); }
};
using PgConn = std::unique_ptr<PGconn, PgConnFinish>;
using PgResult = std::unique_ptr<PGresult, PgResultClear>;
using PgText = std::unique_ptr<char, PgMemFree>;

QString serverText(const PGconn *c) { return QString::fromUtf8(PQerrorMessage(c)).trimmed(); }

// The superuser's password for initdb, in a file only the server user can
// read, removed again when initdb is done.
class PasswordFile {
public:
    PasswordFile(const QString &folder, const QString &password)
        : m_path(folder + QStringLiteral("/.initdb-password"))
    {
        // A file left by an interrupted run would make the O_EXCL open below fail.
        const QByteArray path = QFile::encodeName(m_path);
        ::unlink(path.constData());
        // The mode is given at creation, so the file is at no moment readable by others. O_EXCL
        // and O_NOFOLLOW refuse a file or link that already has this name.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            throw DbServerError(QStringLiteral("Geçici parola dosyası yazılamadı: %1").arg(m_path));
        const QByteArray line = password.toUtf8() + '\n';
        bool ok = ::write(fd, line.constData(), size_t(line.size())) == line.size();
        const QString user = LocalCluster::serverUser();
        // As root the new file belongs to root with mode 0600, and initdb, running as the server
        // user, could not read it. The ownership is changed on the open descriptor, so it applies
        // to the file just written.
        if (ok && !user.isEmpty()) {
            const passwd *pw = ::getpwnam(user.toLocal8Bit().constData());
            ok = pw && ::fchown(fd, pw->pw_uid, pw->pw_gid) == 0;
        }
        ::close(fd);
        // The destructor does not run for an object whose constructor throws, so the file has to
        // be removed here.
        if (!ok) {
            ::unlink(path.constData());
            throw DbServerError(QStringLiteral("Geçici parola dosyası yazılamadı: %1").arg(m_path));
        }
    }
    ~PasswordFile() { ::unlink(QFile::encodeName(m_path).constData()); }
    // A copy's destructor would delete the file while the other object still needs it.
    PasswordFile(const PasswordFile &) = delete;
    PasswordFile &operator=(const PasswordFile &) = delete;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

// The path must be absolute: run() starts its programs in "/", and libpq takes a host beginning
// with a slash as a socket directory.
LocalCluster::LocalCluster(const QString &folder, int port)
    : m_folder(QDir(folder).absolutePath()), m_port(port)
{
}

QString LocalCluster::serverBinDir()
{
    // The variable replaces the default folder and is not added to it. If the folder it names
    // lacks initdb or postgres, the result is empty and the default is not tried.
    const QByteArray env = qgetenv("KALMORA_PG_BINDIR");
    const QStringList candidates = env.isEmpty()
        ? QStringList{QStringLiteral("/usr/lib/postgresql/15/bin")}
        : QStringList{QString::fromLocal8Bit(env)};
    for (const QString &dir : candidates) {
        if (QFileInfo(dir + QStringLiteral("/initdb")).isExecutable()
            && QFileInfo(dir + QStringLiteral("/postgres")).isExecutable())
            return dir;
    }
    return {};
}

QString LocalCluster::serverUser()
{
    // PostgreSQL refuses to run as root, so a root process has to switch to another user. An empty
    // name means that no switch is needed and programs run as the current user.
    return ::geteuid() == 0 ? QString::fromLatin1(kServerUser) : QString();
}

QString LocalCluster::dataDir() const { return m_folder + QStringLiteral("/data"); }
QString LocalCluster::logFile() const { return m_folder + QStringLiteral("/server.log"); }

void LocalCluster::requireServer() const
{
    if (serverBinDir().isEmpty())
        throw DbServerError(QStringLiteral(
            "PostgreSQL sunucu programları bulunamadı (/usr/lib/postgresql/15/bin). "
            "postgresql-15 paketi kurulu olmalıdır."));
}

LocalCluster::Result LocalCluster::run(const QString &program, const QStringList &args,
                                       int timeoutMs) const
{
    QProcess p;
    // The tools write their errors to stderr; merging the channels keeps them in output, which the
    // error messages quote.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The server user may have no access to the caller's current directory, while "/" can be
    // entered by any user.
    p.setWorkingDirectory(QStringLiteral("/"));
    const QString user = serverUser();
    if (user.isEmpty()) {
        p.start(program, args);
    } else {
        // The "--" keeps runuser from reading the program's options as its own. Arguments go as a
        // list without a shell, so spaces and quotes in paths need no escaping.
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), user, QStringLiteral("--"), program} + args);
    }
    Result r;
    if (!p.waitForStarted(10000)) {
        r.output = p.errorString();
        return r;
    }
    // On a timeout the program is killed and given 5 seconds to end, so that what it printed until
    // then can still be read.
    r.finished = p.waitForFinished(timeoutMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.output = QString::fromLocal8Bit(p.readAll());
    // A timeout and a crash both become -1, so a caller that tests for a non-zero code catches
    // them too. finished tells a timeout apart.
    r.exitCode = r.finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void LocalCluster::prepareFolder() const
{
    QDir dir(m_folder);
    if (!dir.exists() && !QDir().mkpath(m_folder))
        throw DbServerError(QStringLiteral("Veritabanı klasörü oluşturulamadı: %1").arg(m_folder));
    const QString user = serverUser();
    if (!user.isEmpty()) {
        const passwd *pw = ::getpwnam(user.toLocal8Bit().constData());
        if (!pw)
            throw DbServerError(QStringLiteral("Sunucu kullanıcısı bulunamadı: %1").arg(user));
        // Only the folder itself changes owner, not what is in it.
        if (::chown(QFile::encodeName(m_folder).constData(), pw->pw_uid, pw->pw_gid) != 0)
            throw DbServerError(
                QStringLiteral("Veritabanı klasörünün sahibi değiştirilemedi: %1").arg(m_folder));
        // The server user must reach the folder and write into it.
        const Result probe = run(QStringLiteral("test"),
                                 {QStringLiteral("-w"), m_folder}, 10000);
        // Owning the folder is not enough when a parent folder cannot be entered, so the check is
        // made as the server user, not as root.
        if (probe.exitCode != 0)
            throw DbServerError(QStringLiteral(
                "Veritabanı klasörüne sunucu kullanıcısı (%1) yazamıyor: %2. "
                "Klasör ve üst klasörleri bu kullanıcıya açık olmalıdır.").arg(user, m_folder));
    } else if (!QFileInfo(m_folder).isWritable()) {
        throw DbServerError(QStringLiteral("Veritabanı klasörüne yazılamıyor: %1").arg(m_folder));
    }
}

void LocalCluster::create(const QString &superuserPassword, bool noSync)
{
    // initdb takes the first line of the password file as the password, so one with a line break
    // would be cut short.
    if (superuserPassword.isEmpty() || superuserPassword.contains(u'\n') || superuserPassword.contains(u'\r'))
        throw DbServerError(QStringLiteral("Veritabanı sunucusunun yönetici parolası geçersiz."));
    initialize(superuserPassword, noSync);
}

void LocalCluster::initialize(const QString &superuserPassword, bool noSync)
{
    requireServer();
    prepareFolder();
    // initdb writes PG_VERSION into the data directory, so its presence means a cluster is already
    // there. The check comes before the permissions are changed and initdb is run.
    if (QFileInfo::exists(dataDir() + QStringLiteral("/PG_VERSION")))
        throw DbServerError(QStringLiteral("Bu klasörde zaten bir veritabanı sunucusu var: %1")
                                .arg(dataDir()));
    // Socket, log and data live in this folder: no other OS user may enter it.
    if (::chmod(QFile::encodeName(m_folder).constData(), S_IRWXU) != 0)
        throw DbServerError(QStringLiteral("Veritabanı klasörünün izinleri ayarlanamadı: %1").arg(m_folder));
    // The superuser name must stay the one ensureLogin() connects with. scram-sha-256 applies to
    // socket connections too, so that login needs the password given here.
    QStringList args{QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), QStringLiteral("postgres"),
                     QStringLiteral("-A"), QStringLiteral("scram-sha-256"),
                     QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                     QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=tr-TR")};
    if (noSync)
        args << QStringLiteral("--no-sync");
    auto passwordFile = std::make_unique<PasswordFile>(m_folder, superuserPassword);
    args << QStringLiteral("--pwfile=") + passwordFile->path();
    const Result r = run(serverBinDir() + QStringLiteral("/initdb"), args, 180000);
    // Removed before the exit code is looked at, so the password does not stay on disk longer than
    // initdb runs. If run() throws, the unique_ptr removes it.
    passwordFile.reset();
    if (r.exitCode != 0)
        throw DbServerError(QStringLiteral("Veritabanı sunucusu oluşturulamadı:\n%1")
                                .arg(r.finished ? lastLines(r.output, 8)
                                                : QStringLiteral("initdb zaman aşımına uğradı.")));

    // Where the server listens is part of the cluster, so a plain start finds it.
    QFile conf(dataDir() + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append | QIODevice::Text))
        throw DbServerError(QStringLiteral("Sunucu ayar dosyası yazılamadı: %1").arg(conf.fileName()));
    QString folder = m_folder;
    // In postgresql.conf a quote within a quoted value is doubled: /srv/o'neil is written as
    // /srv/o''neil.
    folder.replace(u'\'', QStringLiteral("''"));
    // PostgreSQL uses the last entry for a setting, so appending these lines overrides what initdb
    // wrote. The empty listen_addresses turns TCP off and leaves the socket as the way in.
    const QString settings = QStringLiteral("\n# Kalmora\nlisten_addresses = ''\nport = %1\n"
                                            "unix_socket_directories = '%2'\nunix_socket_permissions = 0700\n")
                                 .arg(m_port)
                                 .arg(folder);
    conf.write(settings.toUtf8());
}

void LocalCluster::ensureLogin(const QString &superuserPassword, const QString &login,
                               const QString &password, bool resetPassword) const
{
    const QByteArray host = QFile::encodeName(m_folder);
    const QByteArray port = QByteArray::number(m_port);
    const QByteArray superPassword = superuserPassword.toUtf8();
    const char *const keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout",
                                "client_encoding", nullptr};
    // Keys and values are matched by position and both end with a null pointer. A null password is
    // treated by libpq as not given.
    const char *const values[] = {host.constData(), port.constData(), "postgres", "postgres",
                                  superPassword.isEmpty() ? nullptr : superPassword.constData(),
                                  "30", "UTF8", nullptr};
    const PgConn c(PQconnectdbParams(keys, values, 0));
    if (!c || PQstatus(c.get()) != CONNECTION_OK)
        throw DbServerError(QStringLiteral("Veritabanı sunucusuna yönetici olarak bağlanılamadı: %1")
                                .arg(c ? serverText(c.get()) : QString()));

    const QByteArray name = login.toUtf8();
    const char *const params[] = {name.constData()};
    const PgResult found(PQexecParams(c.get(), "SELECT rolsuper FROM pg_roles WHERE rolname = $1", 1, nullptr,
                                      params, nullptr, nullptr, 0));
    if (PQresultStatus(found.get()) != PGRES_TUPLES_OK)
        throw DbServerError(QStringLiteral("Veritabanı kullanıcısı okunamadı: %1").arg(serverText(c.get())));
    const bool exists = PQntuples(found.get()) > 0;
    // Booleans arrive as the text "t" or "f". This test comes before the early return below, so a
    // superuser login is refused even when no password reset was asked for.
    if (exists && QByteArray(PQgetvalue(found.get(), 0, 0)) == "t")
        throw DbServerError(QStringLiteral("Veritabanı kullanıcısı \"%1\" sunucunun yönetici kullanıcısıdır; "
                                           "program bu kullanıcıyla çalıştırılamaz.")
                                .arg(login));
    if (exists && !resetPassword)
        return;

    // The verifier is computed here, as psql's \password does: the statement
    // (and the server log, should it fail) never holds the password itself.
    const PgText verifier(PQencryptPasswordConn(c.get(), password.toUtf8().constData(), name.constData(),
                                                "scram-sha-256"));
    // Each step runs only if the one before it succeeded, so the single test of literal covers all
    // three. The quoted identifier keeps its case: Kasa is not folded to kasa and stays the name
    // looked up above. Role statements take no bound parameters, which is why both values are
    // escaped into the text.
    const PgText identifier(verifier ? PQescapeIdentifier(c.get(), name.constData(), size_t(name.size())) : nullptr);
    const PgText literal(identifier ? PQescapeLiteral(c.get(), verifier.get(), std::strlen(verifier.get()))
                                    : nullptr);
    if (!literal)
        throw DbServerError(QStringLiteral("Veritabanı kullanıcısı oluşturulamadı: %1").arg(serverText(c.get())));
    // An existing login asked to take the password: a cluster made before
    // the installation's secret changed still lets the program in.
    const QByteArray sql = (exists ? QByteArray("ALTER ROLE ") + identifier.get() + " PASSWORD "
                                   : QByteArray("CREATE ROLE ") + identifier.get() + " LOGIN CREATEDB PASSWORD ")
        + literal.get();
    const PgResult created(PQexec(c.get(), sql.constData()));
    if (PQresultStatus(created.get()) != PGRES_COMMAND_OK)
        throw DbServerError((exists ? QStringLiteral("Veritabanı kullanıcısının parolası değiştirilemedi: %1")
                                    : QStringLiteral("Veritabanı kullanıcısı oluşturulamadı: %1"))
                                .arg(serverText(c.get())));
}

QStringList LocalCluster::serverOptions() const
{
    // Options on the command line win over postgresql.conf, so the server uses this object's
    // folder and port even if the file holds others.
    return {QStringLiteral("-D"), dataDir(), QStringLiteral("-p"), QString::number(m_port),
            QStringLiteral("-k"), m_folder, QStringLiteral("-c"), QStringLiteral("listen_addresses=")};
}

LocalCluster::State LocalCluster::status() const
{
    // Without the server programs the state cannot be asked for, so that also counts as Missing.
    if (!QFileInfo::exists(dataDir() + QStringLiteral("/PG_VERSION")) || serverBinDir().isEmpty())
        return State::Missing;
    const Result r = run(serverBinDir() + QStringLiteral("/pg_ctl"),
                         {QStringLiteral("status"), QStringLiteral("-D"), dataDir()}, 15000);
    if (r.exitCode == 0)
        return State::Running;
    // pg_ctl status returns 4 when it cannot use the data directory and 3 when no server runs in
    // it. 3 and every remaining code, including the -1 from run(), end as Stopped.
    if (r.exitCode == 4)
        return State::Missing;
    return State::Stopped;
}

QString LocalCluster::explainStartFailure(const QString &output) const
{
    QString log;
    QFile f(logFile());
    if (f.open(QIODevice::ReadOnly))
        log = QString::fromLocal8Bit(f.readAll());
    const QString all = output + u'\n' + log;
    QString cause;
    // The socket's lock file and postmaster.pid are both reported with "already exists", so the
    // file name decides between them. The first match wins, which puts a taken port or socket
    // ahead of a folder in use.
    if (all.contains(QStringLiteral("Address already in use"))
        || (all.contains(QStringLiteral(".s.PGSQL.")) && all.contains(QStringLiteral("already exists"))))
        cause = QStringLiteral("Port ya da soket kullanımda (port %1).").arg(m_port);
    else if (all.contains(QStringLiteral("postmaster.pid")) && all.contains(QStringLiteral("already exists")))
        cause = QStringLiteral("Bu veritabanı klasörünü başka bir sunucu kullanıyor.");
    else if (all.contains(QStringLiteral("Permission denied")))
        cause = QStringLiteral("Veritabanı klasörüne erişim izni yok.");
    QString text = QStringLiteral("Veritabanı sunucusu başlatılamadı.");
    if (!cause.isEmpty())
        text += u' ' + cause;
    // The server's own log says more than pg_ctl does; the output of pg_ctl is quoted when the log
    // is empty or cannot be read.
    const QString tail = lastLines(log.isEmpty() ? output : log, 6);
    if (!tail.isEmpty())
        text += u'\n' + tail;
    return text;
}

void LocalCluster::start(int timeoutMs)
{
    requireServer();
    if (status() == State::Missing)
        throw DbServerError(QStringLiteral("Veritabanı sunucusu bu klasörde yok: %1").arg(dataDir()));
    // pg_ctl appends to the log, so the old one is removed to let explainStartFailure() see the
    // messages of this attempt alone.
    QFile::remove(logFile());
    // pg_ctl counts in whole seconds: 30000 ms gives 30, and 500 ms would give 0 and is raised to
    // 1. run() gets 10 seconds more than timeoutMs, so that pg_ctl normally gives up first and
    // reports the reason itself.
    const int seconds = std::max(1, timeoutMs / 1000);
    QString opts = QStringLiteral("-p %1").arg(m_port);
    const Result r = run(serverBinDir() + QStringLiteral("/pg_ctl"),
                         {QStringLiteral("start"), QStringLiteral("-D"), dataDir(),
                          QStringLiteral("-l"), logFile(), QStringLiteral("-w"),
                          QStringLiteral("-t"), QString::number(seconds), QStringLiteral("-o"), opts},
                         timeoutMs + 10000);
    if (r.exitCode != 0 || !waitReady(5000)) {
        // pg_ctl may have left a server on its way up; never leave it behind.
        run(serverBinDir() + QStringLiteral("/pg_ctl"),
            {QStringLiteral("stop"), QStringLiteral("-D"), dataDir(), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("10")},
            15000);
        throw DbServerError(explainStartFailure(r.output));
    }
}

void LocalCluster::stop(int timeoutMs)
{
    // A server that is not running is no error, so stop() may be called again.
    if (status() != State::Running)
        return;
    const int seconds = std::max(1, timeoutMs / 1000);
    // Fast mode ends open sessions and rolls back their transactions instead of waiting for the
    // clients to leave.
    const Result r = run(serverBinDir() + QStringLiteral("/pg_ctl"),
                         {QStringLiteral("stop"), QStringLiteral("-D"), dataDir(),
                          QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                          QStringLiteral("-t"), QString::number(seconds)},
                         timeoutMs + 10000);
    if (r.exitCode != 0)
        throw DbServerError(QStringLiteral("Veritabanı sunucusu durdurulamadı:\n%1")
                                .arg(lastLines(r.output, 6)));
}

QStringList LocalCluster::foregroundCommand() const
{
    // setpriv replaces itself with postgres, so the process the caller starts becomes the server.
    // With pdeathsig the kernel sends it TERM when its parent dies, so it does not outlive the
    // program. The user options are added only for root, as others cannot switch.
    QStringList cmd;
    const QString user = serverUser();
    cmd << QStringLiteral("setpriv");
    if (!user.isEmpty())
        cmd << QStringLiteral("--reuid=%1").arg(user) << QStringLiteral("--regid=%1").arg(user)
            << QStringLiteral("--init-groups");
    cmd << QStringLiteral("--pdeathsig=TERM") << serverBinDir() + QStringLiteral("/postgres");
    cmd << serverOptions();
    return cmd;
}

bool LocalCluster::waitReady(int timeoutMs) const
{
    // The server names its socket after the port: port 5433 gives .s.PGSQL.5433 in the cluster
    // folder.
    const QByteArray path =
        QFile::encodeName(QStringLiteral("%1/.s.PGSQL.%2").arg(m_folder).arg(m_port));
    QDeadlineTimer deadline(timeoutMs);
    const QString isready = serverBinDir() + QStringLiteral("/pg_isready");
    while (true) {
        // Until the socket file exists there is nothing to ask, which saves starting a process on
        // every round. The file alone is not enough, as it appears before the server accepts
        // connections; pg_isready returns 0 once it does.
        if (QFileInfo::exists(QString::fromLocal8Bit(path))) {
            QProcess p;
            p.start(isready, {QStringLiteral("-q"), QStringLiteral("-h"), m_folder,
                              QStringLiteral("-p"), QString::number(m_port)});
            if (p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit
                && p.exitCode() == 0)
                return true;
        }
        // Tested after the attempt, so even a timeout of 0 gets one try. A probe may itself take
        // up to 5 seconds, so the wait can run past timeoutMs.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

} // namespace kalmora::platform
