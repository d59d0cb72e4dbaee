#pragma once

#include <QString>

class TDataConnection;

// The script that creates the database functions (schema dbo), the older
// program's tables (schema kalmora_fb) and the indexes the functions need.
// Running it again replaces every function and leaves existing tables and
// indexes as they are. Run it with TScriptRunner::Execute.
QString DatabaseObjectsScript();

// Runs the script on an open connection to the pharmacy's database, in one
// transaction; the routine that TDBConnection::DatabaseObjectsScript takes.
// Raises Exception naming the failing batch.
void RunDatabaseObjectsScript(const QString &databaseName, TDataConnection &connection);
