#include "db/DatabaseObjects.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/DataConnection.h"
#include "db/connection/ScriptRunner.h"

#include <QDir>
#include <QFile>

QString DatabaseObjectsScript()
{
    // The script is kept as one or more resource files, run in name order.
    const QDir folder(QStringLiteral(":/db/sql"));
    const QStringList files = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw Exception(QStringLiteral("Veritabanı nesneleri betiği bulunamadı."));
    QStringList parts;
    for (const QString &name : files) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Veritabanı nesneleri betiği okunamadı: %1").arg(name));
        parts << QString::fromUtf8(f.readAll());
    }
    // A separator between the files, so that no batch runs into the next file.
    return parts.join(QStringLiteral("\nGO\n"));
}

void RunDatabaseObjectsScript(const QString &databaseName, TDataConnection &connection)
{
    // The connection already is on that database: PostgreSQL has no USE.
    Q_UNUSED(databaseName);
    if (!connection.Connected())
        connection.Connect();
    TScriptRunner::Execute(connection.Database(), DatabaseObjectsScript());
}
