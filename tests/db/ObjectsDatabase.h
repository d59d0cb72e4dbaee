#pragma once

// Test helper of the database functions: a fresh database with the whole
// entity model's tables and the database objects script, and small helpers
// for fixture rows and single values.

#include "data/EntityModel.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/Statement.h"
#include "tests/harness/TestCluster.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace kalmora::test {

// The objects script, or only its fragments "objects_<n>_…sql" with n up to
// lastFragment while the script is kept in fragments (each fragment runs
// after the ones before it). A script kept in one file is returned whole.
inline QString objectsScript(int lastFragment = 99)
{
    const QDir folder(QStringLiteral(":/db/sql"));
    const QStringList files = folder.entryList({QStringLiteral("objects_*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return DatabaseObjectsScript();
    static const QRegularExpression number(QStringLiteral("^objects_(\\d+)_"));
    QStringList parts;
    for (const QString &name : files) {
        const auto m = number.match(name);
        if (m.hasMatch() && m.captured(1).toInt() > lastFragment)
            continue;
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + name.toStdString());
        parts << QString::fromUtf8(f.readAll());
    }
    return parts.join(QStringLiteral("\nGO\n"));
}

// Builds the entity model's tables on an open database.
inline void buildModelSchema(QSqlDatabase &db)
{
    RegisterEntityModel();
    kalmora::orm::Connection connection(db);
    kalmora::orm::DatabaseManager(connection).BuildDatabase();
}

// A fresh database (UTF-8, ICU tr-TR) with the model's tables and the objects
// script run on it (see objectsScript for lastFragment).
inline QSqlDatabase objectsDatabase(int lastFragment = 99, QString *databaseName = nullptr)
{
    QSqlDatabase db = freshDatabase(QString(), databaseName);
    buildModelSchema(db);
    TScriptRunner::Execute(db, objectsScript(lastFragment));
    return db;
}

inline QSqlQuery run(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    return kalmora::orm::ExecuteStatement(db, sql, params);
}

// Runs one statement (fixture inserts); bound values for "?" markers.
inline void exec(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    run(db, sql, params);
}

// The first column of the first row, or an invalid QVariant without rows.
inline QVariant scalar(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = run(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Every row as a list of its columns' values.
inline QList<QVariantList> rows(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = run(db, sql, params);
    QList<QVariantList> result;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        result << row;
    }
    return result;
}

// Empty when a value read from the database matches the expected one, else a
// description of the difference. An invalid expected value stands for NULL;
// dates, numbers and texts compare by the expected value's type.
inline QString valueMismatch(const QVariant &actual, const QVariant &expected, double tolerance = 1e-9)
{
    if (!expected.isValid())
        return actual.isNull() ? QString() : QStringLiteral("expected NULL, got '%1'").arg(actual.toString());
    if (actual.isNull())
        return QStringLiteral("got NULL, expected '%1'").arg(expected.toString());
    bool same;
    switch (expected.typeId()) {
    case QMetaType::QDateTime: same = actual.toDateTime() == expected.toDateTime(); break;
    case QMetaType::QDate: same = actual.toDate() == expected.toDate(); break;
    case QMetaType::Double: same = qAbs(actual.toDouble() - expected.toDouble()) < tolerance; break;
    case QMetaType::Int: case QMetaType::LongLong: same = actual.toLongLong() == expected.toLongLong(); break;
    default: same = actual.toString() == expected.toString(); break;
    }
    return same ? QString()
                : QStringLiteral("got '%1', expected '%2'").arg(actual.toString(), expected.toString());
}

} // namespace kalmora::test
