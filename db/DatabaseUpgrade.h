#pragma once

#include "common/Hook.h"
#include "db/LogItemDto.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class TDataConnection;
namespace kalmora::orm {
class Connection;
}
class TConnectionConfiguration;

// The numbered upgrade ladder that brings a pharmacy database of an earlier
// data version up to TDBConnection::ExeDBVersion.
//
// Phase 1 runs, on the caller's connection and inside one transaction, every
// numbered step above the recorded version, then the database objects script
// and the diagnosis-code import. Other sessions are shut out meanwhile (the
// database takes no new connection of an ordinary role and the other sessions
// of the same role are ended). Phase 2 lets connections in again and runs the
// code steps that work through the services, on the same connection, then the
// second schema's indexes. The program runs it through UpgradeInWorker.
class TDatabaseUpgrade {
public:
    // Which numbered steps ran in this pass (they select code steps).
    struct TStepFlags {
        bool Step1024 = false, Step1031 = false, Step1033 = false;
        bool Step1078 = false, Step1082 = false, Step1122 = false;
    };

    // Carries out a code step of phase 2 (2 to 18) on the upgrade's
    // connection (in its thread); TUpgradeCodeSteps::Run unless another
    // routine is registered (tests record the steps).
    using TCodeStepAction = std::function<void(int codeStep, kalmora::orm::Connection &connection)>;
    // Default: TUpgradeCodeSteps::Run.
    static inline THook<TCodeStepAction> CodeStepAction;
    // Recreates the program's shared connection after phase 1 (its session
    // was ended with the others); TDBConnection::RecreateConnection by default.
    // It runs on the program's thread: at once when the upgrade runs there,
    // else by UpgradeInWorker once its worker ended.
    // Default: TDBConnection::RecreateConnection.
    static inline THook<std::function<void()>> RecreateConnection;

    // The connection must be open on the database named (PostgreSQL cannot
    // switch a connection to another database). Never raises: every failure
    // is a line of the log and a false result.
    static bool UpgradeDatabase(const QString &databaseName, TDataConnection &connection, TLogList &log);

    // The upgrade of the settings' database in a worker thread on a connection
    // of its own, behind the interaction's waiting window (the window stays
    // responsive; the ladder has no stop). Afterwards, on the caller's thread,
    // the program's connection is recreated and its cached parameters are
    // loaded again. Failures are lines of the log and a false result.
    static bool UpgradeInWorker(const TConnectionConfiguration &settings, TLogList &log);

    // The recorded version; -1 when DBINFO has no row.
    static int ReadDataVersion(QSqlDatabase &db);

    // Runs a script of "GO"-separated batches on the connection as it stands
    // (inside the caller's transaction when one is open). Errors propagate.
    static void ExecuteScript(const QString &script, QSqlDatabase &db);
    // One statement with bound values; errors propagate as Exception.
    static void ExecuteSql(QSqlDatabase &db, const QString &statement, const QVariantList &params = {});
    // First column of the first row; false without rows.
    static bool OpenScalar(QSqlDatabase &db, const QString &query, QVariant &value);

    // The database functions and indexes, on the connection as it stands.
    static void ExecuteCreateDatabaseObjectsScripts(QSqlDatabase &db);
    // Indexes of the earlier program's prescription table (schema kalmora_fb).
    static QString FBUpgradeScript();

    // The numbers of the numbered steps, ascending; the ladder runs those
    // above the recorded version.
    static QList<int> StepNumbers();

    // Prescription patient corrections collected by step 1028:
    // (prescription document id, new patient account id).
    using TCorrectionList = QList<QPair<int, int>>;

private:
    static void RunStep(int number, int v, QSqlDatabase &db, TLogList &log, TStepFlags &flags,
                        TCorrectionList &corrections);
    static void RunCodeSteps(int v, const TStepFlags &flags, TLogList &log, TDataConnection &connection);
    static void RecreateProgramConnection();
    static void ApplyCorrections(QSqlDatabase &db, const TCorrectionList &corrections, TLogList &log);
    static int SetConnectionLimit(QSqlDatabase &db, int limit);
};
