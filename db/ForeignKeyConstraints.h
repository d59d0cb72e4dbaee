#pragma once

#include <QSqlDatabase>

// Takes the foreign keys of the pharmacy's tables off and puts them back,
// through the backup table dbo.ForeignKeyConstraints (one row per key, the
// keys of this schema all have one column). Each call is one statement of its
// own on the connection given: it succeeds whole or changes nothing. Every
// name read from the catalogue is quoted as an identifier when it is used.
class TForeignKeyConstraints {
public:
    // Replaces the backup table with the current foreign keys.
    static void ExecuteBackupForeignKeyConstraintsScript(QSqlDatabase &db);
    // Drops every key listed in the backup table; the table stays.
    static void ExecuteDropForeignKeyConstraintsScript(QSqlDatabase &db);
    // Adds every key of the backup table again, then drops the table.
    // Raises when there is no backup table.
    static void ExecuteAddForeignKeyConstraintsFromBackupScript(QSqlDatabase &db);
};
