/*
 * Runs one SQL statement with optional positional parameters and turns a failure into a typed
 * exception, so a returned query has always executed successfully.
 */
#include "platform/orm/Statement.h"

#include "platform/orm/Errors.h"

#include <QSqlError>

namespace kalmora::orm {

QSqlQuery ExecuteStatement(QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        // After a failed prepare exec() is skipped, so lastError() still describes the prepare.
        ok = ok && q.exec();
    }
    if (!ok)
        RaiseSqlError(q, sql);
    return q;
}

void RaiseSqlError(const QSqlQuery &q, const QString &sql)
{
    const QSqlError e = q.lastError();
    const QString state = e.nativeErrorCode();
    const QString message = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // SQLSTATE picks the exception class: 23503 is a foreign key violation, 23505 a unique
    // violation.
    if (state == QLatin1String("23503"))
        throw ForeignKeyError(message, state, sql);
    if (state == QLatin1String("23505"))
        throw UniqueError(message, state, sql);
    throw SqlError(message, state, sql);
}

} // namespace kalmora::orm
