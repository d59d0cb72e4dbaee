#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// A report design: the page, the design's own variables and the bands with
// their objects, every length in millimetres. Its XML form is canonical: one
// attribute order, defaults left out, so that a design read and written back
// is byte for byte what was read.
constexpr int KReportFormatVersion = 1;

enum class TReportBandType {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    MasterData,
    DetailData,
    GroupFooter,
    ReportSummary,
    PageFooter
};

enum class TReportObjectType { Memo, Line, Rect, Picture, Barcode };

enum class TReportHAlign { Left, Center, Right };
enum class TReportVAlign { Top, Center, Bottom };

// Frame sides of a memo or a rectangle.
enum TReportFrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct TReportFont {
    QString Name = QStringLiteral("Liberation Sans");
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TReportFont &) const = default;
};

struct TReportObject {
    TReportObjectType Type = TReportObjectType::Memo;
    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    // Memo: text with [expression] parts; barcode: the expression of its data;
    // picture: an expression of a field holding the picture (or empty).
    QString Text;
    TReportFont Font;
    TReportHAlign HAlign = TReportHAlign::Left;
    TReportVAlign VAlign = TReportVAlign::Top;
    bool WordWrap = true;
    bool Stretch = false; // grows with its text; the band grows along when it stretches
    bool Visible = true;
    QString HideWhen;     // an expression; the object is left out while it is true
    QString Format;       // number ("#,##0.00") or date ("dd.MM.yyyy") format of the values
    int Frame = 0;        // TReportFrameSide bits
    double FrameWidth = 0.2;
    QString Color;        // text and line colour, "#rrggbb"; empty: black
    QString Fill;         // background, "#rrggbb"; empty: none
    QString Symbology;    // barcode: ean13, code128, datamatrix, qr
    bool ShowText = true; // barcode: the human-readable line of a linear symbol
    QByteArray Picture;   // picture: embedded PNG or JPEG
};

struct TReportBand {
    TReportBandType Type = TReportBandType::MasterData;
    QString Name;
    double Height = 0;
    QString DataSet;       // data bands: the user name of their dataset
    int RowCount = 1;      // a data band without a dataset prints this many times
    QString Condition;     // group header: the expression whose change starts a group
    QString MasterField;   // detail band: its rows are those whose DetailField
    QString DetailField;   // equals the master row's MasterField
    bool Stretch = false;
    bool NewPageAfter = false;
    QString HideWhen;
    std::vector<TReportObject> Objects;
};

struct TReportPage {
    double Width = 210, Height = 297;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;
    int Columns = 1;        // the data area flows down one column, then the next
    double ColumnWidth = 0; // 0: the printable width shared by the columns
    double ColumnGap = 0;
};

struct TReportVariable {
    QString Name;
    QString Value; // a plain value, never an expression
};

class TReportDesign {
public:
    int FormatVersion = KReportFormatVersion;
    QString Name;
    TReportPage Page;
    QList<TReportVariable> Variables;
    std::vector<TReportBand> Bands;

    // Raises Exception with a Turkish message for a damaged or truncated
    // design, a newer format version or an oversized picture.
    static TReportDesign FromXml(const QByteArray &aXml);
    QByteArray ToXml() const;

    TReportBand *FindBand(const QString &aName);
    TReportObject *FindObject(const QString &aName);
    // False when the design has no object of that name.
    bool SetObjectVisible(const QString &aName, bool aVisible);

    double ColumnWidth() const;
};

// The largest length (millimetres) and font size (points) a design may
// hold: no printout is two metres long.
constexpr double KReportMaxLength = 2000;
constexpr double KReportMaxFontSize = 1000;

// The largest picture a design or a field may carry.
constexpr qsizetype KReportMaxPictureBytes = 10 * 1024 * 1024;
// Raises when the picture is over the limit.
void CheckReportPictureSize(qsizetype aBytes);
