#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TDataConnection;

// The script that creates the database functions (schema dbo), the older
// program's tables (schema kalmora_fb) and the indexes the functions need.
// Running it again replaces every function and leaves existing tables and
// indexes as they are. Run it with TScriptRunner::Execute.
QString DatabaseObjectsScript();
// One file of that script by name (e.g. "KalmoraFb.sql"), for a caller that
// needs only its part (the data transfer's interim tables).
QString DatabaseObjectsScriptFile(const QString &fileName);

// Runs the script on an open connection to the pharmacy's database, in one
// transaction; the routine that TDBConnection::DatabaseObjectsScript takes.
// Raises Exception naming the failing batch.
void RunDatabaseObjectsScript(const QString &databaseName, TDataConnection &connection);

// The tables, indexes, triggers and functions the script makes (those it
// makes only where an extension can be had are left out) that the database
// of the connection lacks, by name; empty when it has them all.
QStringList MissingDatabaseObjects(QSqlDatabase &db);

// Runs the script on a database of the program's data version when the
// script changed since it last ran there or one of its objects is missing,
// in one transaction under a lock that other workstations starting at the
// same time wait for. True when the script ran. Raises Exception.
bool UpdateDatabaseObjects(QSqlDatabase &db);
