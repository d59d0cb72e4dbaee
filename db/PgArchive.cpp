/*
 * Backs up and restores databases by running pg_dump and pg_restore as child processes, and swaps
 * a restored database into place with SQL on a separate administrative connection. A restore takes
 * two calls: RestoreInto loads the archive into a new database, then ReplaceDatabase gives that
 * one the name in use, so the current data stays untouched until the load has succeeded. All tool
 * runs go through runTool, which reads the tool's error stream for progress and turns a stop, a
 * time-out or a failed exit into an Exception. Connection details reach the tools through the
 * environment that environmentFor builds, whose password file lives as long as the returned
 * object.
 */
#include "db/PgArchive.h"

#include "common/ApplicationExceptions.h"
#include "common/OzelDosya.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/dbserver/LocalCluster.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QThread>

namespace {

// Database names can't be bound as parameters in DDL, so they are quoted as identifiers. An inner
// quote is doubled: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString serverName(const QString &databaseName) { return TDataConnection::ServerDatabaseName(databaseName); }

// A libpq connect string naming only the database; the rest comes from the
// environment, so nothing in a name can add options.
QString conninfoFor(const QString &database)
{
    QString v = database;
    // Backslashes first; in the other order the backslash put before a quote would itself be
    // doubled. The name o'b gives dbname='o\'b'.
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("dbname='%1'").arg(v);
}

// A field of a password file: backslash and colon escaped.
QString passwordFileField(const QString &text)
{
    QString v = text;
    // Backslashes first here too, so those added for colons stay single: a:b becomes a\:b.
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u':', QStringLiteral("\\:"));
    return v;
}

// The environment of one tool run. The password goes into a password file
// of our own (mode 0600, removed with this object), never into PGPASSWORD,
// which any process of the same user could read in /proc/<pid>/environ.
struct TToolEnvironment {
    // Holds just the path of the password file, so the whole object has to live until the tool has
    // ended.
    QProcessEnvironment Env;
    // Null when the settings have no password.
    std::unique_ptr<QTemporaryFile> PasswordFile;
};

TToolEnvironment environmentFor(const TConnectionConfiguration &settings)
{
    const TServerEndpoint end = TConnectionConfiguration::ResolveServer(settings.ServerAddress());
    TToolEnvironment tool;
    QProcessEnvironment &env = tool.Env;
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), end.Host);
    env.insert(QStringLiteral("PGPORT"), QString::number(end.Port));
    env.insert(QStringLiteral("PGUSER"), settings.Username());
    // Inherited values must go: libpq takes PGPASSWORD before any password file, and a PGPASSFILE
    // from outside would point to another one.
    env.remove(QStringLiteral("PGPASSWORD"));
    env.remove(QStringLiteral("PGPASSFILE"));
    if (!settings.Password().isEmpty()) {
        tool.PasswordFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kalmora-pgpass-XXXXXX"));
        QTemporaryFile &file = *tool.PasswordFile;
        // Host, port and database are wildcards because the file serves this one user. Both values
        // are filled in by one arg call, so a %2 inside a user name isn't replaced.
        const QByteArray line = QStringLiteral("*:*:*:%1:%2\n")
                                    .arg(passwordFileField(settings.Username()), passwordFileField(settings.Password()))
                                    .toUtf8();
        // The mode is set before the password is written, and libpq ignores a password file that
        // others may read. The flush is needed because the tool opens the file by name while it is
        // still open here.
        if (!file.open() || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || file.write(line) != line.size() || !file.flush())
            throw Exception(QStringLiteral("Geçici parola dosyası yazılamadı: %1").arg(file.errorString()));
        env.insert(QStringLiteral("PGPASSFILE"), file.fileName());
    }
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(TDataConnection::ConnectionTimeout));
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    // Keeps the tools' own messages in English; the progress count, errorText and ReadHeader look
    // for English words.
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    // A service entry would win over PGHOST, PGPORT and PGUSER set above.
    env.remove(QStringLiteral("PGSERVICE"));
    return tool;
}

QString toolPath(const QString &tool)
{
    // The tool comes from the server's own program directory; PATH isn't searched.
    const QString dir = kalmora::platform::LocalCluster::serverBinDir();
    const QString path = dir.isEmpty() ? QString() : QDir(dir).filePath(tool);
    if (path.isEmpty() || !QFileInfo(path).isExecutable())
        throw Exception(QStringLiteral("PostgreSQL programı bulunamadı: %1").arg(tool));
    return path;
}

QString errorText(const QString &output)
{
    // With --verbose the error stream is mostly progress lines, so those marked as errors are
    // picked out. When none is marked, the whole output is returned rather than nothing.
    QStringList errors;
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts))
        if (line.contains(QStringLiteral("error:")) || line.contains(QStringLiteral("FATAL")))
            errors << line.trimmed();
    return errors.isEmpty() ? output.trimmed() : errors.join(u'\n');
}

// Runs a tool to its end. countPattern marks the lines that advance the
// progress by one of total steps.
QString runTool(const QString &tool, const QStringList &args, const QProcessEnvironment &env,
                const TPgArchive::TProgress &progress, qint64 timeoutMs, const QString &countPattern = {},
                int total = 0)
{
    QProcess p;
    p.setProgram(toolPath(tool));
    p.setArguments(args);
    p.setProcessEnvironment(env);
    // The channels stay apart because standard output is the result (the list of an archive) while
    // standard error carries progress and errors.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start();
    if (!p.waitForStarted(30000))
        throw Exception(QStringLiteral("%1 başlatılamadı: %2").arg(tool, p.errorString()));

    QElapsedTimer clock;
    clock.start();
    QString errOutput;
    QString pending;
    int done = 0;
    // Ends the tool and waits for it before raising, so callers can delete its file or drop its
    // database in their handlers.
    const auto stop = [&](const QString &why) {
        p.kill();
        p.waitForFinished(10000);
        throw Exception(why);
    };
    // -1 tells the callback that no percentage is known: either no total was given or the table
    // count is 0.
    int percent = total > 0 ? 0 : -1;
    QString lastLine;
    for (;;) {
        // Asked before each wait, so a stop is seen even by a short run.
        if (progress && !progress(percent, lastLine))
            stop(QStringLiteral("İşlem kullanıcı tarafından durduruldu."));
        if (clock.elapsed() > timeoutMs)
            stop(QStringLiteral("İşlem zaman aşımına uğradı."));
        // The state as well: when the end of the tool was taken in elsewhere
        // (events processed by a caller), waitForFinished keeps saying false.
        const bool finished = p.waitForFinished(100) || p.state() == QProcess::NotRunning;
        const QString chunk = QString::fromUtf8(p.readAllStandardError());
        errOutput += chunk;
        // Output arrives in pieces that may end in the middle of a line. The rest is held here
        // until its line feed comes, so a marker split over two pieces is still counted, and
        // counted once.
        pending += chunk;
        int nl;
        while ((nl = pending.indexOf(u'\n')) >= 0) {
            lastLine = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            if (!countPattern.isEmpty() && lastLine.contains(countPattern))
                ++done;
        }
        if (finished)
            break;
        // Held at 99, since a line is counted when a table begins and 100 is kept for a successful
        // end. With 3 of 8 tables the value is 37.
        if (total > 0)
            percent = std::min(99, done * 100 / total);
    }
    errOutput += QString::fromUtf8(p.readAllStandardError());
    // Both are checked because the exit code means nothing after a crash.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString text = errorText(errOutput);
        throw Exception(text.isEmpty() ? QStringLiteral("%1 hata ile sonlandı.").arg(tool) : text);
    }
    // The answer is ignored; the work is done and can't be stopped any more.
    if (progress)
        progress(100, QString());
    // QProcess has collected this during the waits, so a long list never blocks the tool on a full
    // pipe.
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::unique_ptr<TDataConnection> masterConnection(const TConnectionConfiguration &settings)
{
    // PostgreSQL refuses to rename or drop the database a session is connected to, so such work
    // needs a connection elsewhere.
    auto c = TDBConnection::CreateUniConnection(settings.MasterCopy()->GetConnectionString());
    c->Connect();
    return c;
}


bool databaseExists(TDataConnection &c, const QString &name)
{
    QSqlQuery q(c.Database());
    // The comparison is case-sensitive, as are the quoted names in the DDL, so both mean the same
    // database.
    q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    q.addBindValue(name);
    if (!q.exec())
        throw Exception(q.lastError().text());
    return q.next();
}

void terminateSessions(TDataConnection &c, const QStringList &databases)
{
    // Leaves out the session asking. The call merely signals the others and doesn't wait for them
    // to end, which is why the renames below try again.
    for (const QString &db : databases)
        c.Exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                            "WHERE datname = ? AND pid <> pg_backend_pid()"),
             {db});
}

// A rename fails while a session is still on the database; sessions that were
// cut need a moment to go.
void renameDatabase(TDataConnection &c, const QString &from, const QString &to)
{
    for (int attempt = 0;; ++attempt) {
        // Repeated in every round, because a client may have connected again since the last one.
        terminateSessions(c, {from});
        QSqlQuery q(c.Database());
        if (q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(from), quoted(to))))
            return;
        // 55006 is PostgreSQL's "object in use", the one error worth waiting for; others are
        // raised at once. At most 51 tries with 50 pauses of 100 ms, so about five seconds of
        // waiting.
        if (attempt >= 50 || q.lastError().nativeErrorCode() != QLatin1String("55006"))
            throw Exception(q.lastError().text());
        QThread::msleep(100);
    }
}

// The old database aside and the new one into its place in one
// transaction: a process killed between the two renames leaves the server to
// undo the first, so the program's name is never left without a database.
void swapDatabases(TDataConnection &c, const QString &old, const QString &aside, const QString &newDatabase)
{
    QSqlDatabase db = c.Database();
    for (int attempt = 0;; ++attempt) {
        // Both databases are renamed, so both must be free of sessions.
        terminateSessions(c, {old, newDatabase});
        if (!db.transaction())
            throw Exception(db.lastError().text());
        QSqlQuery q(db);
        // The second rename runs only if the first succeeded, so lastError below belongs to the
        // one that failed. PostgreSQL allows this statement inside a transaction, unlike CREATE or
        // DROP DATABASE.
        if (q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(old), quoted(aside)))
            && q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(newDatabase), quoted(old)))) {
            if (db.commit())
                return;
            // Read before the rollback, which may replace the error.
            const QString text = db.lastError().text();
            db.rollback();
            throw Exception(text);
        }
        const QSqlError error = q.lastError();
        // A failed statement leaves the transaction aborted; the next round can't begin before it
        // is rolled back.
        db.rollback();
        if (attempt >= 50 || error.nativeErrorCode() != QLatin1String("55006"))
            throw Exception(error.text());
        QThread::msleep(100);
    }
}

} // namespace

const QString TPgArchive::LockWaitFailedMessage =
    QStringLiteral("Yedek alınamadı: veritabanındaki bazı tablolar başka bir işlem tarafından kilitli tutuluyor. "
                   "Lütfen diğer işlemler bittikten sonra yeniden deneyin.");

qint64 TPgArchive::TimeoutFor(qint64 aBytes, qint64 aBytesPerSecond)
{
    constexpr qint64 base = 10 * 60 * 1000;
    // Ten minutes plus the transfer time. 100 MiB at 1 MiB a second gives 600000 + 100 * 1000 =
    // 700000 ms. Dividing first drops a part second and keeps the product small. A negative size
    // counts as 0 and a rate below 1 as 1, so there is no division by zero.
    return base + std::max<qint64>(aBytes, 0) / std::max<qint64>(aBytesPerSecond, 1) * 1000;
}

bool TPgArchive::IsPlainName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // PostgreSQL keeps 63 bytes of a name and cuts off the rest, so a longer one would create a
    // database under a different name from the one asked for later.
    return pattern.match(name).hasMatch() && name.toUtf8().size() <= 63;
}

void TPgArchive::Dump(const TConnectionConfiguration &settings, const QString &fileName, const QString &setName,
                      const TProgress &progress, const TLimits &limits)
{
    if (fileName.isEmpty())
        throw Exception(QStringLiteral("Yedek dosyası adı boş."));
    const QString database = serverName(settings.DatabaseName());
    int tables = 0;
    qint64 bytes = 0;
    {
        // A connection of this run's own (its name is unique), so the dump
        // may run in any thread.
        auto c = TDBConnection::CreateUniConnection(settings.GetConnectionString());
        c->Connect();
        QSqlQuery q(c->Database());
        // The counts serve progress and time limit only. If the query fails the dump still runs,
        // with an unknown percentage and the ten-minute base limit unless the caller set one.
        if (q.exec(QStringLiteral("SELECT count(*), pg_database_size(current_database()) FROM pg_class c "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                  "WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', "
                                  "'information_schema') AND n.nspname NOT LIKE 'pg\\_toast%'"))
            && q.next()) {
            tables = q.value(0).toInt();
            bytes = q.value(1).toLongLong();
        }
    }
    // A dump writes at least a megabyte a second even on a slow disk.
    const qint64 timeoutMs = limits.TimeoutMs > 0 ? limits.TimeoutMs : TimeoutFor(bytes, 1024 * 1024);
    // Written beside the target, so an earlier archive under that name survives a dump that fails
    // or is stopped.
    const QString part = fileName + QStringLiteral(".part");
    QFile::remove(part);
    // The archive is the program's user's alone from its first byte: the
    // tool writes into this file and keeps its mode.
    {
        QFile bos(part);
        if (!bos.open(QIODevice::WriteOnly) || !Tools::OzelDosya(part))
            throw Exception(QStringLiteral("Yedek dosyası yazılamadı: %1").arg(fileName));
    }
    try {
        const TToolEnvironment tool = environmentFor(settings);
        try {
            // --verbose produces the lines that are counted for the progress. The lock wait is at
            // least 1 ms because PostgreSQL reads a time-out of 0 as no limit.
            runTool(QStringLiteral("pg_dump"),
                    {QStringLiteral("--format=custom"), QStringLiteral("--verbose"),
                     QStringLiteral("--lock-wait-timeout=%1").arg(std::max(limits.LockWaitMs, 1)),
                     QStringLiteral("--file=") + part, QStringLiteral("--dbname=") + conninfoFor(database)},
                    tool.Env, progress, timeoutMs, QStringLiteral("dumping contents of table"),
                    tables);
        } catch (const Exception &e) {
            // A table another session holds locked (pg_dump bounds its lock
            // wait with a statement time-out): said plainly, not in the tool's words.
            if (e.Message().contains(QStringLiteral("statement timeout"))
                || e.Message().contains(QStringLiteral("lock timeout")))
                throw Exception(LockWaitFailedMessage);
            throw;
        }
        // QFile::rename doesn't overwrite, so the earlier archive has to go first. This happens
        // only after the tool ended without error.
        QFile::remove(fileName);
        if (!QFile::rename(part, fileName) || !Tools::OzelDosya(fileName))
            throw Exception(QStringLiteral("Yedek dosyası yazılamadı: %1").arg(fileName));
    } catch (...) {
        // Reached on a stop by the user as well, so no partial archive is left behind.
        QFile::remove(part);
        throw;
    }
    // Written after the archive is complete. A failure here isn't reported: the archive is usable
    // without it, and ReadSetName returns an empty name when there is no such file.
    QFile set(SetNameFileName(fileName));
    if (set.open(QIODevice::WriteOnly | QIODevice::Truncate) && Tools::OzelDosya(set.fileName()))
        set.write(setName.toUtf8());
}

void TPgArchive::RestoreInto(const TConnectionConfiguration &settings, const QString &newDatabase,
                             const QString &fileName, const TProgress &progress, const TLimits &limits)
{
    if (!IsPlainName(newDatabase))
        throw Exception(QStringLiteral("Geçersiz veritabanı adı: %1").arg(newDatabase));
    if (!QFileInfo(fileName).isFile())
        throw Exception(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(fileName));
    // Serves both runs below, the listing and the load, so it is kept to the end of the method.
    const TToolEnvironment tool = environmentFor(settings);
    const QProcessEnvironment &env = tool.Env;
    // The number of tables to load gives the progress.
    const QString list = runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), fileName}, env, {}, 60000);
    // The list has one line per archive entry. The blanks around the words select the data
    // entries, which are the ones the load reports, and not the table definitions.
    const int tables = static_cast<int>(list.count(QStringLiteral(" TABLE DATA ")));
    // A compressed archive loads at a quarter of a megabyte a second at the least (indexes included).
    const qint64 timeoutMs =
        limits.TimeoutMs > 0 ? limits.TimeoutMs : TimeoutFor(QFileInfo(fileName).size(), 256 * 1024);

    {
        // Outside the try block on purpose: if the name is already taken, CREATE fails and the
        // existing database isn't dropped by the handler below. The block closes this connection
        // before the long load begins.
        auto c = masterConnection(settings);
        // template0 is needed because a copy of template1 may not differ from it in encoding or
        // locale. The ICU locale makes sorting follow Turkish rules.
        c->Exec(QStringLiteral("CREATE DATABASE %1 WITH TEMPLATE template0 ENCODING 'UTF8' "
                                "LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR'")
                     .arg(quoted(newDatabase)));
    }
    try {
        // One transaction and a stop at the first error, so a load is complete or fails. Owners
        // and privileges are skipped because the roles of the source server may not exist on this
        // one.
        runTool(QStringLiteral("pg_restore"),
                {QStringLiteral("--verbose"), QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                 QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                 QStringLiteral("--dbname=") + conninfoFor(newDatabase), fileName},
                env, progress, timeoutMs, QStringLiteral("processing data for table"), tables);
    } catch (...) {
        // An error while dropping is swallowed so that the caller gets the reason the load failed.
        try {
            DropDatabaseIfExists(settings, newDatabase);
        } catch (...) {
        }
        throw;
    }
}

void TPgArchive::DropDatabaseIfExists(const TConnectionConfiguration &settings, const QString &database)
{
    auto c = masterConnection(settings);
    // FORCE ends sessions still connected to it, and a missing database is no error. The name is
    // only quoted, not checked with IsPlainName.
    c->Exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(database)));
}

// Returns the name the old database was kept under; empty when there was none or it wasn't to be
// kept.
QString TPgArchive::ReplaceDatabase(const TConnectionConfiguration &settings, const QString &newDatabase, bool keepOld)
{
    const QString old = serverName(settings.DatabaseName());
    if (old.isEmpty())
        throw Exception(QStringLiteral("Veritabanı adı boş."));
    auto c = masterConnection(settings);
    // Checked before anything is renamed, so a wrong name leaves the current database in place.
    if (!databaseExists(*c, newDatabase))
        throw Exception(QStringLiteral("Veritabanı bulunamadı: %1").arg(newDatabase));
    // Nothing to put aside, so a single rename is enough and keepOld has no effect.
    if (!databaseExists(*c, old)) {
        renameDatabase(*c, newDatabase, old);
        return {};
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // 40 characters, 6 for "_eski_" and 14 for the stamp make 60, which stays within PostgreSQL's
    // 63 bytes for an ASCII name.
    QString aside = old.left(40) + QStringLiteral("_eski_") + stamp;
    swapDatabases(*c, old, aside, newDatabase);
    if (keepOld)
        return aside;
    // The restored database is in place; the old one is no longer needed.
    QSqlQuery q(c->Database());
    // Only a warning: the swap is already committed, and an exception would report a failed
    // replacement although the new database is in use.
    if (!q.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quoted(aside))))
        qWarning("Eski veritabanı silinemedi: %s", qPrintable(q.lastError().text()));
    return {};
}

TPgArchive::THeader TPgArchive::ReadHeader(const QString &fileName, int timeoutMs)
{
    // --list reads nothing but the file, so no server address or password is set. English messages
    // are needed for the patterns below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    const QString list = runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), fileName}, env, {}, timeoutMs);
    THeader h;
    // Multiline, so that ^ matches at the start of each line of the list and not just at its
    // beginning.
    static const QRegularExpression created(
        QStringLiteral("^;\\s*Archive created at (\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression dbname(QStringLiteral("^;\\s*dbname:\\s*(.*)$"),
                                           QRegularExpression::MultilineOption);
    const auto m = created.match(list);
    // The creation time is the proof of a readable archive; a missing database name merely leaves
    // that field empty.
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Yedek dosyası okunamadı: %1").arg(fileName));
    // The time zone printed after the time isn't captured; the value is taken as local time.
    h.Created = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const auto d = dbname.match(list);
    if (d.hasMatch())
        h.DatabaseName = d.captured(1).trimmed();
    return h;
}

QString TPgArchive::ReadSetName(const QString &archive)
{
    QFile f(SetNameFileName(archive));
    // A missing or unreadable companion file is normal and gives an empty name.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}
