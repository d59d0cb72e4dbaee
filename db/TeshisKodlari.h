#pragma once

#include "common/Hook.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The diagnosis codes (lookup rows of GRUP with GRUP_TYPE 'TANI'), loaded
// from the list the program delivers: Windows-1254 text, one "code;description"
// per line, no header.
class TTeshisKodlari {
public:
    // The stored list comes from the program's stored files, a layer above;
    // it registers where to read it. Without a source the list is empty.
    static inline THook<std::function<QByteArray()>> Source;

    // Code and description per line; the description runs to the line end,
    // so a further ';' stays in it. Blank lines and lines without ';' are
    // left out.
    static QList<QPair<QString, QString>> Parse(const QByteArray &windows1254);

    // Merges the list into GRUP on the connection as it stands (inside the
    // caller's transaction when one is open): a new code is inserted, a known
    // one gets the new description. Only diagnosis rows are matched, so a
    // lookup row of another kind with the same code stays as it is.
    static void ImportTeshisKodlari(QSqlDatabase &db);
    static void ImportTeshisKodlari(QSqlDatabase &db, const QByteArray &windows1254);
};
