#include "db/DatabaseObjects.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/DataConnection.h"
#include "db/connection/ScriptRunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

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

QString DatabaseObjectsScriptFile(const QString &fileName)
{
    QFile f(QStringLiteral(":/db/sql/") + fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Veritabanı nesneleri betiği okunamadı: %1").arg(fileName));
    return QString::fromUtf8(f.readAll());
}

void RunDatabaseObjectsScript(const QString &databaseName, TDataConnection &connection)
{
    // The connection already is on that database: PostgreSQL has no USE.
    Q_UNUSED(databaseName);
    if (!connection.Connected())
        connection.Connect();
    TScriptRunner::Execute(connection.Database(), DatabaseObjectsScript());
}

namespace {

// The schema's comment holds the fingerprint of the script that made its objects.
const QString kFingerprintPrefix = QStringLiteral("kalmora-nesneler ");
// The lock of the objects' update, the same for every workstation.
constexpr int kUpdateLock = 1139;

QSqlQuery objectsQuery(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(db);
    bool ok = true;
    if (params.isEmpty()) {
        // Not prepared: a COMMENT statement cannot be.
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
    }
    if (!ok) {
        const QString why = q.lastError().databaseText().trimmed();
        throw Exception(QStringLiteral("Veritabanı nesneleri güncellenemedi: %1")
                            .arg(why.isEmpty() ? q.lastError().text() : why));
    }
    return q;
}

QString scriptFingerprint(const QString &script)
{
    return QString::fromLatin1(QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Names made by a statement at the start of a line; statements inside a block
// (an index made only when an extension is there) are not at a line's start.
QStringList createdNames(const QString &script, const QString &pattern)
{
    QStringList found;
    const QRegularExpression re(pattern, QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(script); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!found.contains(name, Qt::CaseInsensitive))
            found << name;
    }
    return found;
}

// Those of the names the query does not give back; a query with a parameter
// gets the names joined by ','. Names are compared here: the database's
// lower() follows its Turkish collation (I to ı).
QStringList absentObjects(QSqlDatabase &db, const QStringList &wanted, const QString &sql)
{
    if (wanted.isEmpty())
        return {};
    QSqlQuery q = objectsQuery(db, sql, sql.contains(u'?') ? QVariantList{wanted.join(u',')} : QVariantList{});
    QStringList present;
    while (q.next())
        present << q.value(0).toString();
    QStringList missing;
    for (const QString &name : wanted)
        if (!present.contains(name, Qt::CaseInsensitive))
            missing << name;
    return missing;
}

} // namespace

QStringList MissingDatabaseObjects(QSqlDatabase &db)
{
    const QString script = DatabaseObjectsScript();
    const QString relations =
        QStringLiteral("SELECT n FROM unnest(string_to_array(?, ',')) AS n WHERE to_regclass(n) IS NOT NULL");
    QStringList missing = absentObjects(
        db, createdNames(script, QStringLiteral(R"(^CREATE\s+TABLE\s+IF\s+NOT\s+EXISTS\s+([\w.]+(?:"\w+")?))")),
        relations);
    // An index lives in its table's schema (kalmora_fb's too): looked up by name in any.
    missing << absentObjects(
        db, createdNames(script, QStringLiteral(R"(^CREATE\s+(?:UNIQUE\s+)?INDEX\s+IF\s+NOT\s+EXISTS\s+(\w+))")),
        QStringLiteral("SELECT n FROM unnest(string_to_array(?, ',')) AS n WHERE EXISTS "
                       "(SELECT 1 FROM pg_class c WHERE c.relkind = 'i' AND c.relname = lower(n COLLATE \"C\"))"));
    missing << absentObjects(db, createdNames(script, QStringLiteral(R"(^CREATE\s+TRIGGER\s+(\w+))")),
                             QStringLiteral("SELECT tgname FROM pg_trigger WHERE NOT tgisinternal"));
    for (const QString &f :
         absentObjects(db, createdNames(script, QStringLiteral(R"(^CREATE\s+(?:OR\s+REPLACE\s+)?FUNCTION\s+dbo\.(\w+))")),
                       QStringLiteral("SELECT p.proname FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace "
                                      "WHERE s.nspname = 'dbo'")))
        missing << QStringLiteral("dbo.") + f;
    return missing;
}

bool UpdateDatabaseObjects(QSqlDatabase &db)
{
    const QString script = DatabaseObjectsScript();
    const QString wanted = kFingerprintPrefix + scriptFingerprint(script);
    auto current = [&] {
        QSqlQuery q = objectsQuery(db, QStringLiteral("SELECT obj_description(to_regnamespace('dbo'), 'pg_namespace')"));
        return q.next() ? q.value(0).toString() : QString();
    };
    // Most starts: nothing changed, one look-up.
    if (current() == wanted && MissingDatabaseObjects(db).isEmpty())
        return false;
    if (!db.transaction())
        throw Exception(QStringLiteral("Veritabanı nesneleri güncellenemedi: %1").arg(db.lastError().text()));
    try {
        // Another workstation may be at it: wait for it, then look again.
        objectsQuery(db, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kUpdateLock});
        if (current() == wanted && MissingDatabaseObjects(db).isEmpty()) {
            db.rollback();
            return false;
        }
        const QStringList batches = TScriptRunner::SplitBatches(script);
        for (qsizetype i = 0; i < batches.size(); ++i) {
            QSqlQuery q(db);
            if (!q.exec(batches.at(i)))
                throw Exception(QStringLiteral("Veritabanı nesneleri oluşturulamadı (%1. bölüm): %2")
                                    .arg(i + 1)
                                    .arg(q.lastError().databaseText().trimmed()));
        }
        // A comment takes no parameter: the text is the fixed prefix and hex digits.
        objectsQuery(db, QStringLiteral("COMMENT ON SCHEMA dbo IS '%1'").arg(wanted));
        if (!db.commit())
            throw Exception(QStringLiteral("Veritabanı nesneleri güncellenemedi: %1").arg(db.lastError().text()));
    } catch (...) {
        db.rollback();
        throw;
    }
    return true;
}
