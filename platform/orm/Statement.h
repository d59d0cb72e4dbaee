#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// One statement on a plain connection, outside the object managers' work
// (scripts, bulk loads, test fixtures): the values are bound to the ?
// markers, never spliced into the text.
namespace kalmora::orm {

// Runs sql and returns the query on its rows. Raises SqlError (or
// ForeignKeyError, UniqueError) with the server's message.
QSqlQuery ExecuteStatement(QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// Raises the error of a failed query as SqlError, ForeignKeyError or UniqueError.
[[noreturn]] void RaiseSqlError(const QSqlQuery &q, const QString &sql);

} // namespace kalmora::orm
