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

// Every row of an executed query.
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
