#pragma once

#include "report/PreparedReport.h"

#include <QImage>
#include <QString>

class QPainter;

// Prepared pages replayed on a painter (preview, printer, PDF) and written
// as plain text or as a spreadsheet. Writers raise Exception with the file
// named when it cannot be written.
namespace ReportExport {

// Draws page aPage on aPainter, whose device has aDotsPerMm, with the page's
// corner at the painter's origin.
void PaintPage(QPainter &aPainter, const TPreparedReport &aReport, int aPage, double aDotsPerMm);

// The page as a picture (white background).
QImage PageImage(const TPreparedReport &aReport, int aPage, double aDpi);

// PDF with its fonts embedded; each page in its own size.
void Pdf(const TPreparedReport &aReport, const QString &aFile, const QString &aTitle = QString());
QByteArray PdfBytes(const TPreparedReport &aReport, const QString &aTitle = QString());

// The texts at their places in lines of characters, empty lines left out,
// pages separated by a form feed.
QString Text(const TPreparedReport &aReport);
void TextFile(const TPreparedReport &aReport, const QString &aFile);

// The layout as one sheet: every text in the cell of its row and column,
// the pages one below the other; single numbers stay numbers.
void Xlsx(const TPreparedReport &aReport, const QString &aFile);

} // namespace ReportExport
