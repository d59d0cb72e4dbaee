#pragma once

#include "db/SeriBilgileriRaporu.h"

#include <QString>
#include <QVariantList>

class IProgress;
class QSqlQuery;
class TDataConnection;
class TParametreClass;

// The rows of a report query as a dataset whose field types are those the
// result declares (a null in the first row keeps its column's type), and
// the parameter models handed to designs.
namespace RaporSorgusu {

inline const QString KRaporHareketleri = QStringLiteral("Rapor Hareketleri");

// A statement whose last column has this name gives in it each row's sort
// key (a number or a timestamp; NULL first): the reader puts the rows in
// ascending order of it, rows of one key in the order they came, and leaves
// the column out. The server then sends the rows as it joined them instead
// of sorting the wide rows.
inline const QString KSiraAlani = QStringLiteral("$Sira");

// Whether a statement leaves its rows' order to the reader (it names the
// place column): then parallel workers may make its rows, whose transfer to
// the server's leading process costs less than the planner's default guess
// (a year's movement list: 1.1 s on three processes against 2.1 s on one).
bool SirayiOkuyucuKurar(const QString &aSql);
// The planner's cost of a row handed over by a parallel worker for such a
// statement (the default is 0.1).
inline constexpr const char *KParalelSatirMaliyeti = "0.01";

// Every row of an executed query (in the order of its KSiraAlani column
// when it has one).
TRaporVeriSeti Oku(QSqlQuery &aQuery, const QString &aAdi = KRaporHareketleri);

// Runs the statement (every value bound) on a worker's own connection.
// While it runs, a stop asked through aProgress cancels it on the server
// and raises EAbort; a server error raises Exception with its text.
TRaporVeriSeti Calistir(TDataConnection &aConnection, IProgress *aProgress, const QString &aSql,
                        const QVariantList &aParams = {}, const QString &aAdi = KRaporHareketleri);

// A parameter model as a dataset of one row: its scalar members in stored
// order. Secrets (passwords, tokens) are left out: a design may print them
// or mail them.
TRaporVeriSeti ParametreVeriSeti(const QString &aAdi, const TParametreClass &aClass, const void *aModel);

} // namespace RaporSorgusu
