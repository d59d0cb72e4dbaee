#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reads the first sheet of a spreadsheet as rows of cell texts: an Open XML
// workbook (.xlsx) through libzip and the XML reader, any other file as the
// older binary workbook (.xls) through libfreexl, which runs in the helper
// program KalmoraXls beside the program (stock/xls), so that a damaged file
// cannot take the program down. Row i of the result is sheet row i + 1; a
// missing cell is an empty text; numbers come as their shortest text with
// "." as decimal separator. A sheet is read only within what a sheet can
// hold (16,384 columns, 1,048,576 rows, well-formed cell references) and a
// bound on its cells and on each unpacked part of the workbook.
namespace TabloOkuyucu {

// Empty for a file that does not exist; raises for a file that cannot be
// read, naming why in Turkish.
QList<QStringList> IlkSayfa(const QString &aDosya);

// A cell's text with every carriage return and line feed made a blank, trimmed.
QString Hucre(const QStringList &aSatir, int aSutun);

// A number cell: "12.5", "12,5" or "1.234,5"; nothing for an empty or other text.
std::optional<double> Sayi(const QString &aMetin);

// A date cell: a workbook's day number (1 = 1900-01-01, as an .xlsx stores a
// formatted date), "yyyy-MM-dd" (with or without a time, as .xls dates are
// read), "dd.MM.yyyy" or "dd/MM/yyyy"; nothing for anything else.
std::optional<QDate> Tarih(const QString &aMetin);

} // namespace TabloOkuyucu
