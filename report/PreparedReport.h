#pragma once

#include "report/ReportDesign.h"

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// A symbol as vectors in its own units: dark rectangles and text lines.
struct TSymbolDrawing {
    double Width = 0, Height = 0;
    std::vector<QRectF> Bars;
    struct Text {
        double X = 0, Y = 0, Size = 0; // X centre, Y baseline
        QString Value;
    };
    std::vector<Text> Texts;
    bool KeepAspect = false; // matrix symbols stay square
};

// One drawing order of a prepared page, in millimetres from the page's corner.
struct TDisplayItem {
    enum class Kind { Text, Line, Frame, Image, Symbol };
    Kind Type = Kind::Text;
    QRectF Rect;
    // Text: its lines as laid out, the font (an index into the report's fonts),
    // the alignment and the colour; Value is the single value behind a memo
    // that shows one expression (spreadsheets keep numbers as numbers).
    QStringList Lines;
    int Font = 0;
    TReportHAlign HAlign = TReportHAlign::Left;
    TReportVAlign VAlign = TReportVAlign::Top;
    QRgb Color = 0xff000000;
    QVariant Value;
    // Frame: the sides drawn, pen width, fill (0: none). Line: Rect's top-left to bottom-right.
    int Sides = 0;
    double PenWidth = 0.2;
    QRgb Fill = 0;
    std::shared_ptr<const QImage> Image;
    std::shared_ptr<const TSymbolDrawing> Symbol;
    QString SymbolKind, SymbolData;
};

struct TPreparedPage {
    double Width = 210, Height = 297;
    std::vector<TDisplayItem> Items;
};

// The pages of one run of a design: replayed alike by the preview, the
// printer and the exports.
class TPreparedReport {
public:
    std::vector<TReportFont> Fonts;
    std::vector<TPreparedPage> Pages;

    int FontIndex(const TReportFont &aFont);
    // A readable listing of every page and item, for comparisons in tests.
    QString Dump() const;
    // The page's texts, in drawing order, for the preview's search.
    QStringList PageTexts(int aPage) const;
};
