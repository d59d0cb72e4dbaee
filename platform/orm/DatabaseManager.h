#pragma once

#include "platform/orm/Connection.h"
#include "platform/orm/Mapping.h"

#include <QList>
#include <QStringList>

#include <functional>

// Schema of the model: creation, update, destruction and validation
// against a live database.
namespace kalmora::orm {

// What validation found. Nothing is executed while validating.
struct SchemaValidation {
    QStringList Warnings; // differences the update leaves alone (extra tables or columns, nullability …)
    QStringList Errors;   // differences the update cannot mend (wrong column types …)
    QStringList Actions;  // what the update would do (create table, add column, add foreign key …)
    QStringList UpdateSql; // the statements of those actions
    bool IsValid() const { return Warnings.isEmpty() && Errors.isEmpty() && Actions.isEmpty(); }
};

class DatabaseManager {
public:
    // Works on the classes of the model (all registered entity classes, or
    // the given ones).
    explicit DatabaseManager(Connection &connection);
    DatabaseManager(Connection &connection, const QList<const ClassMapping *> &classes);

    // When off, BuildDatabase/UpdateDatabase/DestroyDatabase only produce
    // their statements (ExecutedSql) and change nothing.
    void SetSqlExecution(bool on) { m_execute = on; }
    bool SqlExecution() const { return m_execute; }
    // Called before the first and after each executed statement with the
    // statements done and their count, so that a long build can be shown;
    // what it raises undoes the whole transaction.
    void SetProgress(std::function<void(qsizetype done, qsizetype total)> progress) { m_progress = std::move(progress); }

    // The CREATE statements of the whole model: tables with identities,
    // defaults and primary keys, then foreign keys, then indexes.
    QStringList CreateScript() const;
    // Creates every table of the model in one transaction.
    void BuildDatabase();
    // Adds what the model has and the database lacks (tables, columns,
    // foreign keys, indexes) in one transaction.
    void UpdateDatabase();
    // Drops the tables of the model.
    void DestroyDatabase();
    // Compares the database with the model.
    SchemaValidation ValidateDatabase();
    // Statements of the last Build/Update/Destroy (executed or not).
    const QStringList &ExecutedSql() const { return m_executed; }

    // Column type text of a member ("VARCHAR(255)", "INTEGER" …).
    static QString SqlType(const Member &m);
    // Database default of a NOT NULL column ("''", "0", "'F'" …).
    static QString SqlDefault(const Member &m);

private:
    struct TableDef;
    QList<TableDef> tables() const;
    void run(const QStringList &statements);

    Connection &m_connection;
    QList<const ClassMapping *> m_classes;
    bool m_execute = true;
    QStringList m_executed;
    std::function<void(qsizetype, qsizetype)> m_progress;
};

} // namespace kalmora::orm
