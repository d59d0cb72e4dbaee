/*
 * Cuts an SQL script at its GO lines and runs the pieces one after another in a single
 * transaction. Execute gets its list from SplitBatches, and both depend on firstLine: it decides
 * which pieces hold a statement and names the failing one in the error. Failures leave as
 * Exception; once the transaction is open, a rollback comes first.
 */
#include "db/connection/ScriptRunner.h"

#include "common/ApplicationExceptions.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

bool isSeparator(const QString &line)
{
    // The match is case-sensitive and allows no leading blank, so "go" or " GO" stays inside the
    // batch. The optional \r covers CRLF scripts, which are split at \n alone.
    static const QRegularExpression separator(QStringLiteral("^GO[ \\t]*\\r?$"));
    return separator.match(line).hasMatch();
}

// The first line that says something, for the error message.
QString firstLine(const QString &batch)
{
    const QStringList lines = batch.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--")))
            return t;
    }
    return {};
}

bool hasStatement(const QString &batch) { return !firstLine(batch).isEmpty(); }

} // namespace

QStringList TScriptRunner::SplitBatches(const QString &script)
{
    QStringList batches;
    QStringList current;
    auto flush = [&] {
        const QString batch = current.join(QLatin1Char('\n'));
        if (hasStatement(batch))
            batches << batch;
        current.clear();
    };
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (isSeparator(line))
            flush();
        else
            current << line;
    }
    // The last batch needs no GO after it. The lines A, GO, "-- x", GO, B give two batches, so an
    // error in B names number 2.
    flush();
    return batches;
}

void TScriptRunner::Execute(QSqlDatabase &db, const QString &script)
{
    const QStringList batches = SplitBatches(script);
    if (!db.transaction())
        throw Exception(QStringLiteral("Betik başlatılamadı: %1").arg(db.lastError().text()));
    for (qsizetype i = 0; i < batches.size(); ++i) {
        QSqlQuery q(db);
        if (!q.exec(batches.at(i))) {
            const QString serverMessage = q.lastError().databaseText().trimmed().isEmpty()
                                              ? q.lastError().text()
                                              : q.lastError().databaseText().trimmed();
            q.finish();
            db.rollback();
            throw Exception(QStringLiteral("Betiğin %1. bölümü çalıştırılamadı (%2): %3")
                                .arg(i + 1)
                                .arg(firstLine(batches.at(i)), serverMessage));
        }
    }
    if (!db.commit()) {
        // Read before the rollback, which may replace the connection's last error.
        const QString message = db.lastError().text();
        db.rollback();
        throw Exception(QStringLiteral("Betik kaydedilemedi: %1").arg(message));
    }
}
