#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the first sheet of a spreadsheet as rows of cell texts: an Open XML
// workbook (.xlsx) through libzip and the XML reader, any other file as the
// older binary workbook (.xls) through libfreexl. Row i of the result is
// sheet row i + 1; a missing cell is an empty text; numbers come as their
// shortest text with "." as decimal separator.
namespace TabloOkuyucu {

// Empty for a file that does not exist; raises for a file that cannot be read.
QList<QStringList> IlkSayfa(const QString &aDosya);

} // namespace TabloOkuyucu
