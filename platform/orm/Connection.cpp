/*
 * Runs SQL for one thread over one Qt database connection and keeps a failed statement from
 * spoiling the open transaction. Run is the centre: it numbers the markers, takes a prepared name
 * or writes the values into the text, sends it, tells the hooks and turns a failure into an
 * exception. While a transaction is open, a savepoint named kSavepoint follows the last good
 * statement, and code that moves savepoints must leave one of that name behind. m_inTransaction
 * and m_txSerial tell handles, write scopes and deferred jobs which transaction is open.
 */
#include "platform/orm/Connection.h"

#include "platform/orm/Errors.h"
#include "platform/orm/Statement.h"

#include <QDateTime>
#include <QMutex>
#include <QSqlError>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace kalmora::orm {

namespace {
// PostgreSQL lets a savepoint hide an older one of the same name. Run therefore releases it before
// setting it anew, and RunInSavepoint uses the hiding to nest.
const QString kSavepoint = QStringLiteral("kalmora_orm_sp");

bool startsWithWord(const QString &sql, const char *word)
{
    // The character after the word must not be a letter or digit: "SELECT(1)" matches SELECT,
    // "SELECTED" does not.
    const QString s = sql.trimmed();
    const QLatin1String w(word);
    return s.startsWith(w, Qt::CaseInsensitive) && (s.size() == w.size() || !s.at(w.size()).isLetterOrNumber());
}

bool preparable(const QString &sql)
{
    return startsWithWord(sql, "SELECT") || startsWithWord(sql, "INSERT") || startsWithWord(sql, "UPDATE")
        || startsWithWord(sql, "DELETE") || startsWithWord(sql, "WITH");
}

// Rewrites ? markers to $n outside quoted text.
QString numberMarkers(const QString &sql)
{
    if (!sql.contains(QLatin1Char('?')))
        return sql;
    // A doubled quote closes and reopens the quoted text, so a = ? AND b = 'it''s ?' becomes a =
    // $1 AND b = 'it''s ?'. Numbered text passes through unchanged, which lets Run and Inline both
    // call this.
    QString r;
    r.reserve(sql.size() + 8);
    int n = 1;
    QChar quote;
    for (QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            r += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            r += c;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(n++);
        } else {
            r += c;
        }
    }
    return r;
}
} // namespace

// --- Transaction ------------------------------------------------------------

Transaction::~Transaction()
{
    if (m_opener && !m_done && IsActive()) {
        try {
            m_connection.endTransaction(false);
        } catch (...) {
            // a destructor must not throw; the server drops the transaction anyway
        }
    }
}

// The serial is compared because the flag alone would also be true during a later transaction on
// the same connection.
bool Transaction::IsActive() const
{
    return m_connection.m_inTransaction && m_connection.m_txSerial == m_serial;
}

void Transaction::Commit()
{
    if (!m_opener || m_done)
        return;
    // Set before the call: if COMMIT throws, the destructor does not try to end the transaction a
    // second time.
    m_done = true;
    m_connection.endTransaction(true);
}

void Transaction::Rollback()
{
    if (!m_opener || m_done)
        return;
    m_done = true;
    m_connection.endTransaction(false);
}

// --- Connection -------------------------------------------------------------

Connection::Connection(const QSqlDatabase &database)
    : m_db(database), m_thread(QThread::currentThread()), m_jobContext(std::make_unique<QObject>())
{
}

// Destroying m_jobContext cancels the calls that endTransaction queued on it, so none reaches a
// dead connection.
Connection::~Connection() = default;

void Connection::CheckThread() const
{
    if (QThread::currentThread() != m_thread)
        throw ThreadError(QStringLiteral("Veritabanı bağlantısı yalnızca açıldığı iş parçacığında kullanılabilir "
                                         "(bağlantı: %1).")
                              .arg(m_db.connectionName()));
}

void Connection::RunOutsideTransaction(std::function<void()> job)
{
    CheckThread();
    if (!job)
        return;
    // The calls queued by endTransaction come back through here, so a job whose turn falls in a
    // newer transaction is put off again.
    if (m_inTransaction)
        m_deferred.push_back(std::move(job));
    else
        job();
}

std::unique_ptr<Transaction> Connection::BeginTransaction()
{
    CheckThread();
    if (m_inTransaction)
        return std::unique_ptr<Transaction>(new Transaction(*this, false, m_txSerial));
    // The savepoint marks the state after the last good statement; each
    // statement moves it forward in the same round trip.
    QSqlQuery q(m_db);
    const bool ok = q.exec(QStringLiteral("BEGIN; SAVEPOINT ") + kSavepoint);
    notify(QStringLiteral("BEGIN"), {});
    if (!ok)
        raise(q, QStringLiteral("BEGIN"));
    m_inTransaction = true;
    ++m_txSerial;
    return std::unique_ptr<Transaction>(new Transaction(*this, true, m_txSerial));
}

// From the outside in, the savepoints are: statement, job, statement. ROLLBACK TO undoes the job
// but keeps its savepoint, so both paths end with the same commands: release the job's, which
// takes the inner statement savepoint with it, release the outer statement one, set a fresh one. A
// nested call repeats the names, and each command finds the innermost.
void Connection::RunInSavepoint(const std::function<void()> &aJob)
{
    CheckThread();
    if (!m_inTransaction) {
        aJob();
        return;
    }
    // The statement savepoint is made again after the job's, so that the
    // job's statements move only that one; ending the job's savepoint
    // releases the older statement savepoint too and marks the state anew.
    const QString job = QStringLiteral("kalmora_orm_job");
    // The leading "; " joins this to the ROLLBACK TO command; the path without an error cuts it
    // off with mid(2).
    const QString son = QStringLiteral("; RELEASE SAVEPOINT %1; RELEASE SAVEPOINT %2; SAVEPOINT %2").arg(job, kSavepoint);
    const quint64 serial = m_txSerial;
    const auto run = [this](const QString &sql) {
        QSqlQuery q(m_db);
        const bool ok = q.exec(sql);
        notify(sql, {});
        if (!ok)
            raise(q, sql);
    };
    run(QStringLiteral("SAVEPOINT %1; SAVEPOINT %2").arg(job, kSavepoint));
    try {
        aJob();
    } catch (...) {
        // A job that ended the transaction itself has nothing left to undo.
        if (m_inTransaction && m_txSerial == serial)
            run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + job + son);
        throw;
    }
    if (m_inTransaction && m_txSerial == serial)
        run(son.mid(2));
}

void Connection::endTransaction(bool commit)
{
    CheckThread();
    if (!m_inTransaction)
        return;
    // Cleared before the server is asked, so a COMMIT that throws still leaves the connection
    // ready to begin a new transaction.
    m_inTransaction = false;
    // Queued, not run here: the code that ended the transaction goes on first.
    for (std::function<void()> &job : m_deferred)
        QTimer::singleShot(0, m_jobContext.get(), [this, job = std::move(job)]() mutable {
            RunOutsideTransaction(std::move(job));
        });
    m_deferred.clear();
    const bool ok = commit ? m_db.commit() : m_db.rollback();
    notify(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), {});
    if (!ok) {
        // Copied before the rollback below, which can replace the connection's last error.
        const QSqlError e = m_db.lastError();
        if (commit) {
            // A failed COMMIT ends the transaction on the server as a rollback.
            m_db.rollback();
        }
        throw SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode(),
                       commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    }
}

int Connection::AddStatementHook(StatementHook hook)
{
    const int id = m_nextHook++;
    m_hooks.insert(id, std::move(hook));
    return id;
}

void Connection::RemoveStatementHook(int id) { m_hooks.remove(id); }

namespace {

// mutex guards hooks and nextId. count repeats the size of hooks and must be set after each insert
// or remove, or notify would skip hooks.
struct ProgramHooks {
    QMutex mutex;
    QHash<int, StatementHook> hooks;
    int nextId = 1;
    std::atomic<int> count{0}; // lets statements skip the lock while nobody watches
};

ProgramHooks &programHooks()
{
    static ProgramHooks h;
    return h;
}

} // namespace

int Connection::AddProgramStatementHook(StatementHook hook)
{
    ProgramHooks &p = programHooks();
    QMutexLocker lock(&p.mutex);
    const int id = p.nextId++;
    p.hooks.insert(id, std::move(hook));
    p.count = int(p.hooks.size());
    return id;
}

void Connection::RemoveProgramStatementHook(int id)
{
    ProgramHooks &p = programHooks();
    QMutexLocker lock(&p.mutex);
    p.hooks.remove(id);
    p.count = int(p.hooks.size());
}

// Program-wide hooks are copied under the lock and called after it is given up: QMutex is not
// recursive, so a hook that adds or removes a program hook would otherwise block itself. A hook
// removed meanwhile can still get the call in progress.
void Connection::notify(const QString &sql, const QVariantList &params)
{
    if (!m_hooks.isEmpty()) {
        const auto hooks = m_hooks; // a hook may remove itself
        for (const auto &h : hooks)
            h(sql, params);
    }
    ProgramHooks &p = programHooks();
    if (p.count.load() == 0)
        return;
    QHash<int, StatementHook> hooks;
    {
        QMutexLocker lock(&p.mutex);
        hooks = p.hooks;
    }
    for (const auto &h : hooks)
        h(sql, params);
}

// Types without a case of their own go out as text through toString(), so a type that needs
// another form needs its own case here.
QString Connection::Literal(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (qIsNaN(d))
            return QStringLiteral("'NaN'");
        if (qIsInf(d))
            return d > 0 ? QStringLiteral("'Infinity'") : QStringLiteral("'-Infinity'");
        // 17 significant digits are enough to read the same double back: 0.1 goes out as
        // 0.10000000000000001.
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QStringLiteral("NULL");
        return QLatin1Char('\'') + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char('\'');
    }
    case QMetaType::QDate:
        return QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    case QMetaType::QTime:
        return QLatin1Char('\'') + v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    case QMetaType::QByteArray:
        // The bytes 01 AB give E'\\x01ab'; the escape string turns the two backslashes into one,
        // which leaves the hex form of bytea.
        return QStringLiteral("E'\\\\x") + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('\'');
    default: {
        // Text: an escape-string literal, so the server's setting of
        // standard_conforming_strings does not matter. NUL cannot be stored.
        QString s = v.toString();
        QString r;
        r.reserve(s.size() + 4);
        r += QStringLiteral("E'");
        for (QChar c : s) {
            if (c == QLatin1Char('\''))
                r += QStringLiteral("''");
            else if (c == QLatin1Char('\\'))
                r += QStringLiteral("\\\\");
            else if (c.unicode() == 0)
                continue;
            else
                r += c;
        }
        r += QLatin1Char('\'');
        return r;
    }
    }
}

QString Connection::Inline(const QString &sql, const QVariantList &params) const
{
    const QString numbered = numberMarkers(sql);
    if (params.isEmpty())
        return numbered;
    // The result is a second string, so a "$1" inside a value already written is not taken for a
    // marker.
    QString r;
    r.reserve(numbered.size() + params.size() * 8);
    QChar quote;
    for (int i = 0; i < numbered.size(); ++i) {
        const QChar c = numbered.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            r += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            r += c;
        } else if (c == QLatin1Char('$') && i + 1 < numbered.size() && numbered.at(i + 1).isDigit()) {
            // All digits are read, so $12 is marker 12 and not marker 1 followed by a 2.
            int j = i + 1;
            while (j < numbered.size() && numbered.at(j).isDigit())
                ++j;
            const int n = numbered.mid(i + 1, j - i - 1).toInt();
            if (n < 1 || n > params.size())
                throw Error(QStringLiteral("SQL parametresi eksik: $%1").arg(n));
            r += Literal(params.at(n - 1));
            i = j - 1;
        } else {
            r += c;
        }
    }
    return r;
}

QString Connection::prepared(const QString &sql, int paramCount)
{
    // An empty name is also a hit: it marks a statement whose PREPARE failed, which then runs
    // unprepared without another try.
    auto it = m_prepared.constFind(sql);
    if (it != m_prepared.constEnd())
        return it.value();
    if (m_prepared.size() >= 2000)
        return {}; // ad-hoc statements beyond the cache run unprepared
    const QString name = QStringLiteral("kalmora_orm_%1").arg(m_nextPrepared++);
    QSqlQuery q(m_db);
    const QString text = QStringLiteral("PREPARE ") + name + QStringLiteral(" AS ") + sql;
    if (!q.exec(text)) {
        // A failed PREPARE leaves an open transaction aborted, so the savepoint is restored before
        // the caller sends the text unprepared.
        rollbackStatement();
        // A statement the server cannot prepare (e.g. parameter types it
        // cannot infer) runs unprepared; a real error shows up there.
        if (!m_inTransaction)
            m_prepared.insert(sql, QString());
        return {};
    }
    Q_UNUSED(paramCount);
    m_prepared.insert(sql, name);
    return name;
}

// With write false, Run begins no transaction for a waiting WriteScope; inside an open transaction
// it still moves the savepoint.
QSqlQuery Connection::Select(const QString &sql, const QVariantList &params) { return Run(sql, params, false); }

QSqlQuery Connection::Execute(const QString &sql, const QVariantList &params)
{
    // If Run throws, scope is destroyed without Done and rolls back what it began. Inside another
    // scope or transaction the outer one decides.
    WriteScope scope(*this);
    QSqlQuery q = Run(sql, params, true);
    scope.Done();
    return q;
}

int Connection::RowsAffected(const QSqlQuery &q) const { return q.numRowsAffected(); }

QSqlQuery Connection::Run(const QString &rawSql, const QVariantList &params, bool write)
{
    CheckThread();
    const QString sql = numberMarkers(rawSql);
    QString text;
    QString name;
    if (!params.isEmpty() && preparable(sql))
        name = prepared(sql, params.size());
    if (!name.isEmpty()) {
        text = QStringLiteral("EXECUTE ") + name + QStringLiteral(" (");
        for (int i = 0; i < params.size(); ++i) {
            if (i)
                text += QStringLiteral(", ");
            text += Literal(params.at(i));
        }
        text += QLatin1Char(')');
    } else {
        text = Inline(sql, params);
    }
    // Must come before the savepoint text is added below, so that the scope's first write also
    // moves the savepoint.
    if (write && !m_inTransaction && m_scopeWantsTransaction) {
        m_scopeTransaction = BeginTransaction();
        m_scopeWantsTransaction = false;
    }
    // If the statement fails, the server skips the rest of the text, so the savepoint still marks
    // the state before it.
    if (m_inTransaction)
        text += QStringLiteral("; RELEASE SAVEPOINT %1; SAVEPOINT %1").arg(kSavepoint);
    QSqlQuery q(m_db);
    const bool ok = q.exec(text);
    notify(sql, params);
    if (!ok) {
        // Restored before raising, so a caller that catches the error can go on. The undo uses its
        // own QSqlQuery, and q keeps the error.
        rollbackStatement();
        raise(q, sql);
    }
    return q;
}

void Connection::rollbackStatement()
{
    if (!m_inTransaction)
        return;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
}

void Connection::raise(const QSqlQuery &q, const QString &sql)
{
    RaiseSqlError(q, sql);
}

// --- WriteScope -------------------------------------------------------------

Connection::WriteScope::WriteScope(Connection &c) : m_c(c), m_outer(c.m_writeDepth > 0 || c.m_inTransaction)
{
    if (!m_outer)
        c.m_scopeWantsTransaction = true; // begun at the first write, if any
    // The depth lets a scope inside another find m_outer true even before a first write has begun
    // the transaction.
    ++c.m_writeDepth;
}

void Connection::WriteScope::Done()
{
    if (m_done)
        return;
    // Set before Commit: if that throws, the destructor must not lower the depth again.
    m_done = true;
    --m_c.m_writeDepth;
    if (m_outer)
        return;
    m_c.m_scopeWantsTransaction = false;
    if (auto tx = std::move(m_c.m_scopeTransaction))
        tx->Commit();
}

Connection::WriteScope::~WriteScope()
{
    if (m_done)
        return;
    --m_c.m_writeDepth;
    if (m_outer)
        return;
    // The request ends with the scope; left set, a later write outside a scope would begin a
    // transaction that no scope ends.
    m_c.m_scopeWantsTransaction = false;
    m_c.m_scopeTransaction.reset(); // rolls back what the scope wrote
}

} // namespace kalmora::orm
