#include "tests/harness/TestCluster.h"

#include "platform/dbserver/LocalCluster.h"
#include "tests/harness/RunFolder.h"


#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kalmora::test {

using platform::LocalCluster;

namespace {

volatile sig_atomic_t g_stopRequested = 0;
void onStopSignal(int) { g_stopRequested = 1; }

// A zombie counts as gone: when no one reaps it, it must not look running.
bool alive(pid_t pid)
{
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM))
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

// Waits (bounded) for a process to end, reaping it when it is our child.
bool waitGone(pid_t pid, int timeoutMs)
{
    for (int waited = 0;; waited += 50) {
        ::waitpid(pid, nullptr, WNOHANG);
        if (!alive(pid))
            return true;
        if (waited >= timeoutMs)
            return false;
        ::usleep(50 * 1000);
    }
}

// The processes whose parent is aParent (a server's backends).
std::vector<pid_t> childrenOf(pid_t aParent)
{
    std::vector<pid_t> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toInt() == aParent)
            children.push_back(pid);
    }
    return children;
}

// Stops a server however its clients behave: fast shutdown (sessions are
// ended), then immediate shutdown, then SIGKILL for it and its backends.
void stopServer(pid_t server)
{
    if (!alive(server))
        return;
    ::kill(server, SIGINT);
    if (waitGone(server, 30000))
        return;
    ::kill(server, SIGQUIT);
    if (waitGone(server, 10000))
        return;
    const std::vector<pid_t> backends = childrenOf(server);
    ::kill(server, SIGKILL);
    for (pid_t backend : backends)
        ::kill(backend, SIGKILL);
    waitGone(server, 5000);
}

// The server's pid as it notes it in its data folder; 0 when none runs. A
// server killed leaves its file behind, and its pid may since belong to any
// process (a backend of another cluster): only a running postgres of this
// very data folder counts.
pid_t serverPid(const QString &folder)
{
    const QString dataDir = LocalCluster(folder).dataDir();
    QFile file(dataDir + QStringLiteral("/postmaster.pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const pid_t pid = file.readLine().trimmed().toInt();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !cmdline.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> args = cmdline.readAll().split('\0');
    const qsizetype d = args.indexOf("-D");
    const bool ours = !args.isEmpty() && args.first().endsWith("/postgres") && d >= 0 && d + 1 < args.size()
        && args.at(d + 1) == QFile::encodeName(dataDir);
    return ours ? pid : 0;
}

bool ownFolder(const QString &folder) { return folder.startsWith(QDir::tempPath() + QStringLiteral("/kalmora-test-")); }

void removeTree(const QString &folder)
{
    if (ownFolder(folder))
        QDir(folder).removeRecursively();
}

// Takes a stopped cluster's folder away at once and deletes its files in a
// detached process: a run's many databases take minutes to delete on a busy
// machine, and no one need wait for that.
void discardTree(const QString &folder)
{
    if (!ownFolder(folder) || !QFileInfo::exists(folder))
        return;
    const QString trash = folder + QStringLiteral("-removed");
    if (!QDir().rename(folder, trash)) {
        removeTree(folder);
        return;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            const int devnull = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd < 3; ++fd)
                ::dup2(devnull, fd);
            const QByteArray path = QFile::encodeName(trash);
            ::execlp("rm", "rm", "-rf", "--", path.constData(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    else
        removeTree(trash);
}

// Disk taken by a folder (blocks, not lengths: WAL segments are made
// sparse-free at their full size), symbolic links not followed.
qint64 g_folderBytes = 0;
int addBlocks(const char *, const struct stat *st, int, struct FTW *)
{
    g_folderBytes += qint64(st->st_blocks) * 512;
    return 0;
}
qint64 folderBytes(const QString &folder)
{
    g_folderBytes = 0;
    ::nftw(QFile::encodeName(folder).constData(), addBlocks, 32, FTW_PHYS);
    return g_folderBytes;
}

// Written whole and renamed into place, so a reader never sees half of it.
void writeDiskPeak(const QString &file, qint64 bytes)
{
    const QString tmp = file + QStringLiteral(".new");
    QFile f(tmp);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray::number(bytes) + '\n') > 0) {
        f.close();
        ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(file).constData());
    }
}

// Body of the detached supervisor: runs postgres in the foreground (it dies
// with us through its parent-death signal) until told to stop or until the
// watched process is gone, then cleans up. Never returns.
// With peakFile, it measures the cluster's folder (data and WAL) every
// second and keeps the largest figure there.
[[noreturn]] void superviseServer(const LocalCluster &cluster, pid_t watchPid, const QString &peakFile)
{
    ::setsid();
    const int devnull = ::open("/dev/null", O_RDWR);
    const QByteArray logPath = QFile::encodeName(cluster.logFile());
    const int log = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(devnull, 0);
    ::dup2(log >= 0 ? log : devnull, 1);
    ::dup2(log >= 0 ? log : devnull, 2);
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::signal(SIGHUP, SIG_IGN);

    QStringList cmd = cluster.foregroundCommand();
    cmd << QStringLiteral("-c") << QStringLiteral("fsync=off") << QStringLiteral("-c")
        << QStringLiteral("full_page_writes=off") << QStringLiteral("-c")
        << QStringLiteral("synchronous_commit=off") << QStringLiteral("-c")
        << QStringLiteral("max_connections=400") << QStringLiteral("-c")
        << QStringLiteral("shared_buffers=64MB")
        // Small WAL: a run writes many databases, none of which needs more
        // than crash safety (no replica, no archive), and the WAL of a busy
        // run would otherwise grow to gigabytes between checkpoints.
        << QStringLiteral("-c") << QStringLiteral("wal_level=minimal") << QStringLiteral("-c")
        << QStringLiteral("max_wal_senders=0") << QStringLiteral("-c") << QStringLiteral("max_wal_size=64MB")
        << QStringLiteral("-c") << QStringLiteral("min_wal_size=32MB") << QStringLiteral("-c")
        << QStringLiteral("wal_keep_size=0");
    std::vector<QByteArray> store;
    for (const QString &a : cmd)
        store.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t server = ::fork();
    if (server == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    qint64 peak = -1;
    const auto measure = [&] {
        if (peakFile.isEmpty())
            return;
        const qint64 now = folderBytes(cluster.folder());
        if (now > peak) {
            peak = now;
            writeDiskPeak(peakFile, peak);
        }
    };
    for (int tick = 0; !g_stopRequested && alive(watchPid); ++tick) {
        int status = 0;
        if (server > 0 && ::waitpid(server, &status, WNOHANG) == server)
            break; // the server died on its own
        if (tick % 5 == 0)
            measure();
        ::usleep(200 * 1000);
    }
    measure();
    if (server > 0)
        stopServer(server);
    discardTree(cluster.folder());
    ::_exit(0);
}

std::once_flag g_ownOnce;
ClusterInfo g_own;
QAtomicInt g_counter;

// The databases this program made, dropped when it ends.
std::mutex g_madeMutex;
QStringList g_made;
// Where the run's cluster listens: kept apart from cluster()'s value, which
// is gone by the time the exit handler runs (the secret is in PGPASSFILE).
std::string g_dropHost;
std::string g_dropPort;

QByteArray quotedLiteral(const QString &text)
{
    QString v = text;
    v.replace(u'\'', QStringLiteral("''"));
    return "'" + v.toUtf8() + "'";
}

// At exit: drops what this program made in the run's shared cluster, the
// databases of freshDatabase's names, the copies named after them (a
// migration's or restore's "<name>_…") and those whose names carry this
// program's id as a part of their own ("startup_x_<pid>_1_…", the names
// tests give the program's own database creation); sessions still open (a
// thread of the program, a child it started) are ended first. Through psql:
// by now the process's own libraries (Qt's registry, OpenSSL under libpq's
// password exchange) may have cleaned up.
void dropMadeDatabases()
{
    QStringList made;
    {
        std::lock_guard lock(g_madeMutex);
        made = g_made;
    }
    QByteArray names = "ARRAY[]::text[]";
    if (!made.isEmpty()) {
        QByteArrayList quoted;
        for (const QString &name : std::as_const(made))
            quoted << quotedLiteral(name);
        names = "ARRAY[" + quoted.join(',') + "]";
    }
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray script = "SELECT format('DROP DATABASE IF EXISTS %I WITH (FORCE)', datname) FROM pg_database "
                              "WHERE NOT datistemplate AND datname <> 'postgres' AND (datname = ANY(" + names + ") "
                              "OR EXISTS (SELECT 1 FROM unnest(" + names + ") AS m(n) "
                              "WHERE starts_with(datname, m.n || '_')) "
                              "OR lower(datname) ~ '(^|_)" + pid + "(_|$)') \\gexec\n";
    std::vector<std::string> args{"psql", "-X", "-q", "-w", "-h", g_dropHost, "-p", g_dropPort, "-U", "postgres",
                                  "-d", "postgres", "-f", "-"};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int in[2];
    if (::pipe(in) != 0)
        return;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], 0);
        ::close(in[0]);
        ::close(in[1]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::execvp("psql", argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (child > 0) {
        const ssize_t written = ::write(in[1], script.constData(), size_t(script.size()));
        Q_UNUSED(written);
    }
    ::close(in[1]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
}

void stopOwnCluster()
{
    if (g_own.supervisor > 0)
        stopCluster(g_own);
}

// A field of a password file: backslash and colon escaped.
QString passwordFileField(const QString &text)
{
    QString v = text;
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u':', QStringLiteral("\\:"));
    return v;
}

// The superuser's secret of one cluster: 32 random bytes, as hex.
QString newSecret()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

// The password file, readable by this user alone (the server user cannot
// read it either); it goes with the cluster's folder.
void writePasswordFile(const ClusterInfo &info)
{
    const QByteArray path = QFile::encodeName(passwordFile(info));
    ::unlink(path.constData());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const QByteArray line = QStringLiteral("%1:%2:*:postgres:%3\n")
                                .arg(passwordFileField(info.socketDir))
                                .arg(info.port)
                                .arg(info.password)
                                .toUtf8();
    const bool ok = fd >= 0 && ::write(fd, line.constData(), size_t(line.size())) == line.size();
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot write the test cluster's password file");
}

// The secret from a cluster's password file (the last field of its line);
// empty when the cluster is gone with its folder (a crashed run's state).
QString readPassword(const ClusterInfo &info)
{
    QFile f(passwordFile(info));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    return line.mid(line.lastIndexOf(u':') + 1);
}

} // namespace

QString passwordFile(const ClusterInfo &info) { return info.folder + QStringLiteral("/pgpass"); }

ClusterInfo startSupervisedCluster(pid_t watchPid, const QString &peakFile)
{
    // mkdtemp makes the folder for this user alone; the cluster keeps it so
    // (for the server user when the tests run as root).
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kalmora-test-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder for the test cluster");
    const QString folder = QFile::decodeName(pattern);

    LocalCluster cluster(folder);
    ClusterInfo info;
    info.folder = folder;
    info.socketDir = cluster.socketDir();
    info.port = cluster.port();
    info.password = newSecret();
    try {
        cluster.create(info.password, true);
        writePasswordFile(info);
    } catch (...) {
        removeTree(folder);
        throw;
    }
    std::fflush(nullptr);
    const pid_t supervisor = ::fork();
    if (supervisor < 0) {
        removeTree(folder);
        throw std::runtime_error("fork failed");
    }
    if (supervisor == 0)
        superviseServer(cluster, watchPid, peakFile);

    if (!cluster.waitReady(60000)) {
        ::kill(supervisor, SIGTERM);
        QFile log(cluster.logFile());
        log.open(QIODevice::ReadOnly);
        throw std::runtime_error(("test cluster did not start: " + log.readAll()).toStdString());
    }
    info.supervisor = supervisor;
    return info;
}

bool stopSupervisedCluster(pid_t supervisor, int timeoutMs)
{
    if (!alive(supervisor))
        return true;
    ::kill(supervisor, SIGTERM);
    return waitGone(supervisor, timeoutMs);
}

bool stopCluster(const ClusterInfo &info)
{
    // The supervisor stops its server and removes the folder; when it is gone
    // or does not finish, the server is stopped here.
    if (stopSupervisedCluster(info.supervisor, 60000) && !QFileInfo::exists(info.folder))
        return true;
    if (alive(info.supervisor)) {
        ::kill(info.supervisor, SIGKILL);
        waitGone(info.supervisor, 5000);
    }
    const pid_t server = serverPid(info.folder);
    if (server > 0)
        stopServer(server);
    discardTree(info.folder);
    return !QFileInfo::exists(info.folder) && !(server > 0 && alive(server));
}

void writeState(const QString &stateFile, const ClusterInfo &info)
{
    QDir().mkpath(QFileInfo(stateFile).absolutePath());
    QFile f(stateFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the cluster state file");
    f.write(QStringLiteral("%1\n%2\n%3\n%4\n")
                .arg(info.folder, info.socketDir)
                .arg(info.port)
                .arg(info.supervisor)
                .toUtf8());
}

qint64 readDiskPeak(const QString &peakFile)
{
    QFile f(peakFile);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 bytes = f.readAll().trimmed().toLongLong(&ok);
    return ok ? bytes : -1;
}

ClusterInfo readState(const QString &stateFile)
{
    QFile f(stateFile);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read the cluster state file " + stateFile).toStdString());
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (lines.size() < 4)
        throw std::runtime_error("the cluster state file is incomplete");
    ClusterInfo info;
    info.folder = lines[0];
    info.socketDir = lines[1];
    info.port = lines[2].toInt();
    info.supervisor = lines[3].toInt();
    info.password = readPassword(info);
    return info;
}

const ClusterInfo &cluster()
{
    static const ClusterInfo info = [] {
        ClusterInfo run;
        const QString state = findRunFile(qEnvironmentVariable("KALMORA_TEST_PGSTATE"), QStringLiteral("state"));
        if (!state.isEmpty()) {
            run = readState(state);
            // The run's cluster outlives this program: what the program made
            // goes when it ends (a cluster of its own goes with it anyway).
            g_dropHost = QFile::encodeName(run.socketDir).toStdString();
            g_dropPort = std::to_string(run.port);
            std::atexit(dropMadeDatabases);
        } else {
            std::call_once(g_ownOnce, [] {
                g_own = startSupervisedCluster(::getpid());
                std::atexit(stopOwnCluster);
            });
            run = g_own;
        }
        // Connections and programs that are given no password (psql, the
        // tools a test starts) find the secret in the file.
        qputenv("PGPASSFILE", QFile::encodeName(passwordFile(run)));
        return run;
    }();
    return info;
}

QSqlDatabase connect(const QString &database, const QString &connectionName)
{
    const ClusterInfo &c = cluster();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(c.socketDir);
    db.setPort(c.port);
    db.setUserName(QStringLiteral("postgres"));
    db.setPassword(c.password);
    db.setDatabaseName(database);
    if (!db.open())
        throw std::runtime_error(("cannot connect to test database " + database + ": "
                                  + db.lastError().text()).toStdString());
    return db;
}

void adminExec(const QString &sql)
{
    const QString name = QStringLiteral("kalmora_test_admin_%1")
                             .arg(reinterpret_cast<quintptr>(QThread::currentThread()));
    {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                       : connect(QStringLiteral("postgres"), name);
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw std::runtime_error(("admin statement failed: " + sql + ": "
                                      + q.lastError().text()).toStdString());
    }
}

QSqlDatabase freshDatabase(const QString &connectionName, QString *databaseName)
{
    // On a busy machine the process ids wrap (at 32768) within one run: a
    // later test program may get the id of an earlier one that crashed
    // before it dropped its databases. The random part keeps its name new.
    const QString name = QStringLiteral("t_%1_%2_%3")
                             .arg(::getpid())
                             .arg(g_counter.fetchAndAddRelaxed(1))
                             .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    {
        std::lock_guard lock(g_madeMutex);
        g_made << name;
    }
    adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name));
    if (databaseName)
        *databaseName = name;
    return connect(name, connectionName.isEmpty() ? name : connectionName);
}

int lockWaiters(QSqlDatabase &db, const QString &lockKind)
{
    QSqlQuery q(db);
    // The activity view is a snapshot kept until the transaction ends, and
    // the caller may be inside one.
    if (!q.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()")))
        throw std::runtime_error(("lock query failed: " + q.lastError().text()).toStdString());
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                             "AND wait_event_type = 'Lock' AND (? = '' OR wait_event = ?)"));
    q.addBindValue(lockKind.isNull() ? QString(QLatin1String("")) : lockKind);
    q.addBindValue(lockKind.isNull() ? QString(QLatin1String("")) : lockKind);
    if (!q.exec() || !q.next())
        throw std::runtime_error(("lock query failed: " + q.lastError().text()).toStdString());
    return q.value(0).toInt();
}

QString secondWaitsForFirst(QSqlDatabase &db, const std::function<void()> &second, const std::function<void()> &commitFirst)
{
    std::atomic<bool> done = false;
    QString error;
    std::thread other([&] {
        try {
            second();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        done = true;
    });
    QString failure;
    QDeadlineTimer limit(10000);
    for (;;) {
        if (done) {
            failure = QStringLiteral("the second ended without waiting for the first");
            break;
        }
        if (lockWaiters(db) > 0)
            break;
        if (limit.hasExpired()) {
            failure = QStringLiteral("the second did not wait for a lock within 10 s");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Committed whatever happened, so the second can end and be joined.
    commitFirst();
    QDeadlineTimer end(10000);
    while (!done && !end.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!done)
        qFatal("secondWaitsForFirst: the second did not end within 10 s of the first's commit");
    other.join();
    if (!error.isEmpty())
        return failure.isEmpty() ? error : failure + QStringLiteral(": ") + error;
    return failure;
}

} // namespace kalmora::test
