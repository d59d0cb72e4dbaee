#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <sys/types.h>

// The private PostgreSQL cluster that a test run uses.
//
// Under ctest the fixture "harness.cluster_start" starts one cluster per run
// and keeps its state in the run's folder under KALMORA_TEST_PGSTATE
// (RunFolder.h). A test program started by hand without one gets a cluster
// of its own, removed when the program ends. A program on the run's cluster
// drops the databases it made when it ends (freshDatabase's, the copies
// named after them, and those whose names carry its process id).
//
// The cluster is as closed as the program's own: its folder and socket are
// for their owner alone, and the superuser "postgres" has a secret made anew
// for each cluster (scram-sha-256). The secret is in a password file of
// libpq's form (mode 0600) in the cluster's folder; cluster() names that file
// in PGPASSFILE, so the programs a test starts (psql, pg_dump) find it too.
namespace kalmora::test {

struct ClusterInfo {
    QString folder;     // temporary folder holding data, socket and password file
    QString socketDir;
    int port = 5432;
    pid_t supervisor = 0;
    QString password;   // the superuser's secret
};

// The password file of a cluster (libpq's format: host:port:database:user:password).
QString passwordFile(const ClusterInfo &info);

// Creates a cluster in a new temporary folder and starts it under a detached
// supervisor process. The supervisor stops the server and removes the folder
// when it gets SIGTERM or when the process watchPid is gone (a crashed run).
// With peakFile it keeps there the most disk the folder took (bytes).
ClusterInfo startSupervisedCluster(pid_t watchPid, const QString &peakFile = {});
// The figure of a peak file; -1 when there is none.
qint64 readDiskPeak(const QString &peakFile);
// Asks the supervisor to stop; waits with a bound for it to finish.
bool stopSupervisedCluster(pid_t supervisor, int timeoutMs = 60000);
// Stops a cluster whatever its clients do (a test hung or killed with
// connections open) or its supervisor did: the supervisor first, then the
// server itself (fast, immediate, SIGKILL); removes its folder. True when
// no server runs and the folder is gone.
bool stopCluster(const ClusterInfo &info);

void writeState(const QString &stateFile, const ClusterInfo &info);
ClusterInfo readState(const QString &stateFile);

// The cluster of this test run (started on first use when run by hand).
const ClusterInfo &cluster();

// Opens a connection to an existing database of the test cluster as its
// superuser, with the cluster's secret.
QSqlDatabase connect(const QString &database, const QString &connectionName);

// Creates a new empty database (UTF-8, ICU tr-TR) with a name unique to this
// run and returns an open connection to it under connectionName (or a
// generated one). Fails the calling test through an exception on error.
QSqlDatabase freshDatabase(const QString &connectionName = {}, QString *databaseName = nullptr);

// Runs one statement on the maintenance database (CREATE/DROP DATABASE, roles).
void adminExec(const QString &sql);

// Sessions of db's own database that wait on a lock now (of one kind, e.g.
// "advisory", when given). The cluster is shared by every test program of the
// run, so pg_locks alone would also count other programs' waits.
int lockWaiters(QSqlDatabase &db, const QString &lockKind = {});

// Two workstations at once: runs second on a thread of its own (on its own
// connection) while the caller's open transaction holds what it needs; once
// it waits on a lock of db's database, runs commitFirst and waits for second
// to end. Empty when all went so; otherwise what went wrong (second's
// exception, ending without waiting, not waiting within 10 s).
QString secondWaitsForFirst(QSqlDatabase &db, const std::function<void()> &second, const std::function<void()> &commitFirst);

} // namespace kalmora::test
