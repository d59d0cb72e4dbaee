#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Runs a script of batches: the batches are separated by lines that hold
// "GO" and nothing else but trailing blanks. A batch is sent to the server
// as one statement text, so function bodies may hold any number of ";".
class TScriptRunner {
public:
    // The batches of the script in order; batches holding only blanks and
    // "--" comments are left out.
    static QStringList SplitBatches(const QString &script);

    // Runs every batch in order inside one transaction of its own (the
    // connection must not be inside one already). The first failing batch
    // rolls everything back and raises Exception with its number, its first
    // line and the server's message.
    static void Execute(QSqlDatabase &db, const QString &script);
};
