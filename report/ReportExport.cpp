/*
 * Replays the display items of prepared pages, whose places are in millimetres, on a painter, and
 * writes the same items as PDF, character text or a spreadsheet. PaintPage is the one drawing
 * path: PageImage calls it for a picture and writePdf for each PDF page, each with its own dots
 * per millimetre. Text and Xlsx use no painter; they take the Text items alone and turn positions
 * into a character grid or into sheet rows and columns. The report is read and left unchanged. The
 * file writers build their result beside the target and put it in place as the last step.
 */
#include "report/ReportExport.h"

#include "common/ApplicationExceptions.h"
#include "report/ReportEngine.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

namespace ReportExport {

namespace {

QRectF toDevice(const QRectF &aMm, double aDotsPerMm)
{
    return QRectF(aMm.x() * aDotsPerMm, aMm.y() * aDotsPerMm, aMm.width() * aDotsPerMm, aMm.height() * aDotsPerMm);
}

// Draws lines that were already broken when the page was prepared: nothing is wrapped or measured
// for fit here. i.Font must be a valid index into r.Fonts.
void paintText(QPainter &p, const TPreparedReport &r, const TDisplayItem &i, double dpmm)
{
    p.setFont(ReportText::ToQFont(r.Fonts[std::size_t(i.Font)]));
    p.setPen(QColor::fromRgba(i.Color));
    // The metrics belong to the font set on the painter just before and to its device, so the font
    // has to be set first.
    const double lh = p.fontMetrics().lineSpacing();
    const QRectF box = toDevice(i.Rect, dpmm).adjusted(ReportText::KPadding * dpmm, 0, -ReportText::KPadding * dpmm, 0);
    double y = box.top();
    const double used = lh * i.Lines.size();
    // Top needs no shift. Text taller than its box sticks out: with a box of 40 dots and 60 used,
    // centring moves y up by 10 and bottom alignment by 20.
    if (i.VAlign == TReportVAlign::Center)
        y += (box.height() - used) / 2;
    else if (i.VAlign == TReportVAlign::Bottom)
        y += box.height() - used;
    const int h = i.HAlign == TReportHAlign::Center ? Qt::AlignHCenter
                  : i.HAlign == TReportHAlign::Right ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    for (const QString &line : i.Lines) {
        p.drawText(QRectF(box.left(), y, box.width(), lh), h | Qt::AlignTop | Qt::TextSingleLine, line);
        y += lh;
    }
}

// The fill goes first so that the border lies on top of it. A fill colour with zero alpha means no
// fill.
void paintFrame(QPainter &p, const TDisplayItem &i, double dpmm)
{
    const QRectF r = toDevice(i.Rect, dpmm);
    if (qAlpha(i.Fill))
        p.fillRect(r, QColor::fromRgba(i.Fill));
    if (!i.Sides)
        return;
    QPen pen(QColor::fromRgba(i.Color));
    // At least one dot, so thin lines stay visible on coarse devices: 0.1 mm at 96 dpi is 0.38
    // dots and is drawn as 1.
    pen.setWidthF(std::max(1.0, i.PenWidth * dpmm));
    p.setPen(pen);
    // A full frame is one rectangle with joined corners. drawRect also fills with the painter's
    // current brush, which nothing here sets.
    if (i.Sides == FrameAll) {
        p.drawRect(r);
        return;
    }
    if (i.Sides & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (i.Sides & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (i.Sides & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (i.Sides & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Scales a drawing from its own units into the item's rectangle. i.Symbol is dereferenced
// unchecked, so a Symbol item has to carry a drawing.
void paintSymbol(QPainter &p, const TPreparedReport &r, const TDisplayItem &i, double dpmm)
{
    const TSymbolDrawing &s = *i.Symbol;
    const QRectF box = toDevice(i.Rect, dpmm);
    // An empty drawing has no scale; the divisions below rely on both sizes being positive.
    if (s.Width <= 0 || s.Height <= 0)
        return;
    double sx = box.width() / s.Width, sy = box.height() / s.Height;
    // The smaller scale wins and the drawing stays at the top left of the box: 100 x 50 units in
    // 200 x 200 dots give scales 2 and 4, so it takes 200 x 100 dots.
    if (s.KeepAspect)
        sx = sy = std::min(sx, sy);
    const QColor black(Qt::black);
    for (const QRectF &b : s.Bars)
        p.fillRect(QRectF(box.x() + b.x() * sx, box.y() + b.y() * sy, b.width() * sx, b.height() * sy), black);
    if (s.Texts.empty())
        return;
    QFont f = ReportText::ToQFont(r.Fonts[std::size_t(i.Font)]);
    p.setPen(black);
    for (const TSymbolDrawing::Text &t : s.Texts) {
        // The pixel size replaces the size the font came with. Qt refuses a pixel size of 0, hence
        // the lower limit of 1.
        f.setPixelSize(std::max(1, int(t.Size * std::min(sx, sy))));
        p.setFont(f);
        const double w = p.fontMetrics().horizontalAdvance(t.Value);
        // X is the middle of the text, so half its width is taken off; Y is the baseline, as
        // drawText with a point expects.
        p.drawText(QPointF(box.x() + t.X * sx - w / 2, box.y() + t.Y * sy), t.Value);
    }
}

} // namespace

void PaintPage(QPainter &aPainter, const TPreparedReport &aReport, int aPage, double aDotsPerMm)
{
    // A page number outside the report draws nothing and is no error.
    if (aPage < 0 || aPage >= int(aReport.Pages.size()))
        return;
    // The items change pen and font freely; save and restore give the caller its own state back.
    aPainter.save();
    // Items are painted in list order, so a later one covers an earlier one.
    for (const TDisplayItem &i : aReport.Pages[std::size_t(aPage)].Items) {
        switch (i.Type) {
        case TDisplayItem::Kind::Text:
            paintText(aPainter, aReport, i, aDotsPerMm);
            break;
        case TDisplayItem::Kind::Frame:
            paintFrame(aPainter, i, aDotsPerMm);
            break;
        case TDisplayItem::Kind::Line: {
            QPen pen(QColor::fromRgba(i.Color));
            pen.setWidthF(std::max(1.0, i.PenWidth * aDotsPerMm));
            aPainter.setPen(pen);
            const QRectF r = toDevice(i.Rect, aDotsPerMm);
            // A line runs from the top left to the bottom right corner of its rectangle; zero
            // height makes it horizontal, zero width vertical.
            aPainter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case TDisplayItem::Kind::Image:
            aPainter.drawImage(toDevice(i.Rect, aDotsPerMm), *i.Image);
            break;
        case TDisplayItem::Kind::Symbol:
            paintSymbol(aPainter, aReport, i, aDotsPerMm);
            break;
        }
    }
    aPainter.restore();
}

QImage PageImage(const TPreparedReport &aReport, int aPage, double aDpi)
{
    // A page number outside the report gives a null image.
    if (aPage < 0 || aPage >= int(aReport.Pages.size()))
        return {};
    const TPreparedPage &page = aReport.Pages[std::size_t(aPage)];
    const double dpmm = aDpi / 25.4;
    // Rounded up so that the last partial dot is kept: 210 mm at 96 dpi is 793.7 dots and becomes
    // 794.
    QImage image(int(std::ceil(page.Width * dpmm)), int(std::ceil(page.Height * dpmm)), QImage::Format_RGB32);
    // Set before the painter opens, because fonts sized in points are scaled by the resolution of
    // the image. 96 dpi gives 3780 dots per metre.
    image.setDotsPerMeterX(int(std::lround(dpmm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dpmm * 1000)));
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    PaintPage(p, aReport, aPage, dpmm);
    return image;
}

namespace {

// Writes the pages to aDevice; false when the painter cannot start.
bool writePdf(const TPreparedReport &aReport, QIODevice *aDevice, const QString &aTitle)
{
    QPdfWriter pdf(aDevice);
    // The resolution fixes the painter's units; 600 dpi makes about 23.6 dots per millimetre.
    pdf.setResolution(600);
    pdf.setTitle(aTitle);
    pdf.setCreator(QStringLiteral("Kalmora"));
    const double dpmm = pdf.resolution() / 25.4;
    QPainter painter;
    for (std::size_t i = 0; i < aReport.Pages.size(); ++i) {
        const TPreparedPage &page = aReport.Pages[i];
        // Size and margins apply to the next page that starts, so they are set before begin for
        // the first page and before newPage for the others.
        pdf.setPageSize(QPageSize(QSizeF(page.Width, page.Height), QPageSize::Millimeter));
        // Without margins the painter's origin is the corner of the paper, as PaintPage expects.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        if (i == 0) {
            if (!painter.begin(&pdf))
                return false;
        } else {
            pdf.newPage();
        }
        PaintPage(painter, aReport, int(i), dpmm);
    }
    // With no pages the loop has not started the painter, and end would report failure; starting
    // it here still yields a document.
    if (aReport.Pages.empty() && !painter.begin(&pdf))
        return false;
    return painter.end();
}

} // namespace

void Pdf(const TPreparedReport &aReport, const QString &aFile, const QString &aTitle)
{
    QSaveFile file(aFile);
    // The order matters: commit is reached only after the pages were written. Until then QSaveFile
    // holds the data in a temporary file and an existing target stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !writePdf(aReport, &file, aTitle) || !file.commit())
        throw Exception(QStringLiteral("PDF dosyası yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(aFile), file.errorString()));
}

QByteArray PdfBytes(const TPreparedReport &aReport, const QString &aTitle)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writePdf(aReport, &buffer, aTitle))
        throw Exception(QStringLiteral("PDF hazırlanamadı."));
    return buffer.data();
}

QString Text(const TPreparedReport &aReport)
{
    // A character is 2 mm wide, a line 4 mm high: the usual 10 point text.
    constexpr double kCharMm = 2.0, kLineMm = 4.0;
    QStringList pages;
    for (const TPreparedPage &page : aReport.Pages) {
        std::map<int, std::map<int, QString>> grid; // line → column → text
        for (const TDisplayItem &i : page.Items) {
            if (i.Type != TDisplayItem::Kind::Text)
                continue;
            // Each text line takes one row below the item's first, whatever its font size.
            const int row = int(std::lround(i.Rect.y() / kLineMm));
            int col = int(std::lround(i.Rect.x() / kCharMm));
            const int width = int(i.Rect.width() / kCharMm);
            for (int l = 0; l < i.Lines.size(); ++l) {
                const QString text = i.Lines.at(l).trimmed();
                if (text.isEmpty())
                    continue;
                // Alignment is redone in characters: an item at 30 mm and 40 mm wide has column 15
                // and width 20, so a right-aligned text of 8 characters starts at 27. A text
                // longer than the width starts at the item's own column.
                int c = col;
                if (i.HAlign == TReportHAlign::Right)
                    c = col + std::max(0, width - int(text.size()));
                else if (i.HAlign == TReportHAlign::Center)
                    c = col + std::max(0, (width - int(text.size())) / 2);
                grid[row + l][c] += text;
            }
        }
        QStringList lines;
        for (const auto &[row, cells] : grid) {
            QString line;
            for (const auto &[col, text] : cells) {
                // Pads up to the cell's column. When earlier text already reaches past it, one
                // space separates the two and the rest of the line moves right, so no text is
                // overwritten.
                if (line.size() < col)
                    line += QString(col - line.size(), u' ');
                else if (!line.isEmpty())
                    line += u' ';
                line += text;
            }
            if (!line.trimmed().isEmpty())
                lines << line;
        }
        // The left margin common to every line goes.
        int indent = INT_MAX;
        // Only leading spaces are counted, and blank lines were dropped above, so they cannot pull
        // the margin to zero.
        for (const QString &l : std::as_const(lines))
            indent = std::min(indent, int(l.size() - QString(l).remove(QRegularExpression(QStringLiteral("^ +"))).size()));
        for (QString &l : lines)
            l = l.mid(indent == INT_MAX ? 0 : indent);
        pages << lines.join(u'\n');
    }
    return pages.join(QStringLiteral("\n\f"));
}

void TextFile(const TPreparedReport &aReport, const QString &aFile)
{
    QSaveFile file(aFile);
    const QByteArray bytes = Text(aReport).toUtf8() + '\n';
    // A short write counts as failure too, so the byte counts are compared before the commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Metin dosyası yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(aFile), file.errorString()));
}

void Xlsx(const TPreparedReport &aReport, const QString &aFile)
{
    // Rows and columns are the distinct places of the texts, a millimetre apart.
    std::set<int> xs;
    std::set<long> ys;
    // Height of the pages before the current one: a text at 10 mm on the second page of 297 mm
    // pages stands at 307.
    double offset = 0;
    for (const TPreparedPage &page : aReport.Pages) {
        for (const TDisplayItem &i : page.Items)
            if (i.Type == TDisplayItem::Kind::Text && !i.Lines.join(QString()).trimmed().isEmpty()) {
                xs.insert(int(std::lround(i.Rect.x())));
                ys.insert(std::lround(offset + i.Rect.y()));
            }
        offset += page.Height;
    }
    const std::vector<int> columns(xs.begin(), xs.end());
    const std::vector<long> rows(ys.begin(), ys.end());
    // Finds a place in the sorted list. It is exact only because the second pass rounds and skips
    // items as the first did; change both together.
    auto index = [](const auto &v, auto key) { return int(std::lower_bound(v.begin(), v.end(), key) - v.begin()); };

    // Written under a temporary name first, so the target is not touched until the workbook is
    // complete.
    const QString temp = aFile + QStringLiteral(".yaziliyor");
    lxw_workbook *book = workbook_new(QFile::encodeName(temp).constData());
    if (!book)
        throw Exception(QStringLiteral("Excel dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(aFile)));
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Rapor");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    // A cell takes a single format, so bold numbers need one of their own.
    lxw_format *boldMoney = workbook_add_format(book);
    format_set_bold(boldMoney);
    format_set_num_format(boldMoney, "#,##0.00");
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Column width counts characters, taken as 2 mm each: columns at 10 and 40 mm give 15. The
        // last column has no neighbour and is taken as 20 mm.
        const double width = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 20;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(2.0, width / 2.0), nullptr);
    }
    offset = 0;
    for (const TPreparedPage &page : aReport.Pages) {
        for (const TDisplayItem &i : page.Items) {
            if (i.Type != TDisplayItem::Kind::Text)
                continue;
            const QString text = i.Lines.join(u' ');
            if (text.trimmed().isEmpty())
                continue;
            const auto row = lxw_row_t(index(rows, std::lround(offset + i.Rect.y())));
            const auto col = lxw_col_t(index(columns, int(std::lround(i.Rect.x()))));
            const bool isBold = aReport.Fonts[std::size_t(i.Font)].Bold;
            // The type of the value decides, not the printed text: doubles get two decimals, whole
            // numbers no number format, and other values go in as the text shown on the page.
            const int type = i.Value.typeId();
            if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong) {
                const bool decimals = type == QMetaType::Double;
                worksheet_write_number(sheet, row, col, i.Value.toDouble(),
                                       decimals ? (isBold ? boldMoney : money) : (isBold ? bold : nullptr));
            } else {
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), isBold ? bold : nullptr);
            }
        }
        offset += page.Height;
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(temp);
        throw Exception(QStringLiteral("Excel dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(aFile)));
    }
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(aFile);
    if (!QFile::rename(temp, aFile)) {
        QFile::remove(temp);
        throw Exception(QStringLiteral("Excel dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(aFile)));
    }
}

} // namespace ReportExport
