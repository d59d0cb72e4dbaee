#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QThread;

// The one database connection that every object manager of a run shares,
// with its transaction handles and the statement hook.
namespace kalmora::orm {

class Connection;

// Handle of a transaction. The handle that began the transaction (the
// opener) ends it; a handle taken while a transaction was already open is
// nested: its Commit and Rollback do nothing. An opener destroyed without
// Commit or Rollback rolls back.
class Transaction {
public:
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void Commit();
    void Rollback();
    bool IsOpener() const { return m_opener; }
    // True until the opener committed or rolled back.
    bool IsActive() const;

private:
    friend class Connection;
    Transaction(Connection &c, bool opener, quint64 serial) : m_connection(c), m_opener(opener), m_serial(serial) {}
    Connection &m_connection;
    bool m_opener;
    bool m_done = false;
    quint64 m_serial;
};

// Sees every statement the ORM executes: text (with $1, $2 … markers) and
// the bound values, after the statement ran (failed statements too).
using StatementHook = std::function<void(const QString &sql, const QVariantList &params)>;

// One connection per thread: a connection belongs to the thread that made
// it, and every use from another thread raises ThreadError at once.
class Connection {
public:
    // Works on an open connection; the QPSQL driver is expected.
    explicit Connection(const QSqlDatabase &database);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase &Database()
    {
        CheckThread();
        return m_db;
    }

    // Begins a transaction, or gives a nested handle when one is open.
    std::unique_ptr<Transaction> BeginTransaction();
    bool InTransaction() const { return m_inTransaction; }

    // Runs aJob under a savepoint of the open transaction: when it throws,
    // its statements are undone alone, the transaction stays usable and the
    // exception goes on (a batch of elements committed together, each element
    // whole or not at all). Outside a transaction the job just runs. Nests.
    void RunInSavepoint(const std::function<void()> &aJob);

    // For work that events start (timers, sockets): runs the job now when no
    // transaction is open, else from this thread's event loop once the open
    // one has ended, so a job that fires while a window waits inside its
    // save transaction never runs in it.
    void RunOutsideTransaction(std::function<void()> job);

    // Raises ThreadError unless called on the connection's own thread.
    void CheckThread() const;

    // Runs one statement with bound values ($1, $2 … or ? markers) and
    // returns the query with its rows (all fetched). Raises SqlError,
    // ForeignKeyError or UniqueError. Inside a transaction every statement
    // runs under a savepoint: a failed one is undone alone and the
    // transaction stays usable (statement atomicity). Writes outside a
    // transaction run in one of their own.
    QSqlQuery Execute(const QString &sql, const QVariantList &params = {});
    // The same, without the savepoint (reads).
    QSqlQuery Select(const QString &sql, const QVariantList &params = {});
    // Number of rows the last write affected.
    int RowsAffected(const QSqlQuery &q) const;

    // Statement hooks of this connection, on its thread. Returns an id for
    // RemoveStatementHook.
    int AddStatementHook(StatementHook hook);
    void RemoveStatementHook(int id);
    // Program-wide hooks: see the statements of every connection, called on
    // whatever thread runs the statement (the ORM watcher). Safe from any thread.
    static int AddProgramStatementHook(StatementHook hook);
    static void RemoveProgramStatementHook(int id);

    // Internal: the savepoint scope of one ORM write operation.
    class WriteScope {
    public:
        explicit WriteScope(Connection &c);
        ~WriteScope();
        void Done();

    private:
        Connection &m_c;
        bool m_outer;
        bool m_done = false;
    };

    // Internal: runs a statement that the caller formed; a write outside a
    // transaction begins the write scope's transaction first.
    QSqlQuery Run(const QString &sql, const QVariantList &params, bool write);
    // Formats a value as an SQL literal (the driver's escaping).
    QString Literal(const QVariant &v) const;
    // Replaces $n / ? markers by literals (statements that cannot be
    // prepared, such as cursor declarations).
    QString Inline(const QString &sql, const QVariantList &params) const;
    quint64 TransactionSerial() const { return m_txSerial; }

private:
    friend class Transaction;
    void endTransaction(bool commit);
    void rollbackStatement();
    void notify(const QString &sql, const QVariantList &params);
    QString prepared(const QString &sql, int paramCount);
    [[noreturn]] void raise(const QSqlQuery &q, const QString &sql);

    QSqlDatabase m_db;
    bool m_inTransaction = false;
    quint64 m_txSerial = 0;
    int m_writeDepth = 0;
    bool m_scopeWantsTransaction = false; // a write scope outside any transaction is open
    std::unique_ptr<Transaction> m_scopeTransaction; // begun by that scope at its first write
    QHash<QString, QString> m_prepared; // statement text -> prepared name
    int m_nextPrepared = 1;
    QHash<int, StatementHook> m_hooks;
    int m_nextHook = 1;
    QThread *m_thread;
    std::vector<std::function<void()>> m_deferred; // jobs waiting for the transaction's end
    std::unique_ptr<QObject> m_jobContext;         // their queued calls go with the connection
};

} // namespace kalmora::orm
