/*
 * Turns a report design, its data sets and its variables into pages of positioned items. Prepare()
 * makes a TRun, which compiles the design's expressions and then walks the main rows, printing
 * group, main and detail bands top to bottom and column by column. Each band is rendered at its
 * own origin and then placed on the last page. Expressions read their values back from the run
 * (current rows, scope, line and page number), so that state must be set before a band is
 * rendered. Texts that show the page count are evaluated a second time once the last page is
 * finished.
 */
#include "report/ReportEngine.h"

#include "common/ApplicationExceptions.h"
#include "report/ReportExpression.h"
#include "report/ReportSymbol.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QMultiHash>

#include <algorithm>
#include <optional>

namespace ReportText {

QFont ToQFont(const TReportFont &aFont)
{
    QFont f(aFont.Name);
    f.setPointSizeF(aFont.Size);
    f.setBold(aFont.Bold);
    f.setItalic(aFont.Italic);
    f.setUnderline(aFont.Underline);
    return f;
}

} // namespace ReportText

namespace {

// Tolerance in millimetres for the fit test in flowBand(), so that rounding in summed band heights
// doesn't push a band that exactly fills the column to the next one.
constexpr double kEps = 1e-6;
// Text is measured on a 720 dpi reference so that layout does not depend on a screen.
constexpr double kRefDpi = 720.0;
// One reference pixel is 25.4 / 720, about 0.0353 mm. Font metrics come in these pixels and the
// layout is in millimetres, so widths are divided by this and line heights multiplied.
constexpr double kMmPerPx = 25.4 / kRefDpi;

const QImage &referenceDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(kRefDpi / 0.0254));
        i.setDotsPerMeterY(int(kRefDpi / 0.0254));
        return i;
    }();
    return image;
}

// An empty name and a name Qt can't parse both give the default, so a bad colour in a design
// doesn't stop the report. Callers pass 0xff000000 (opaque black) for pens and text and 0 (fully
// transparent) for fills.
QRgb colour(const QString &aName, QRgb aDefault)
{
    if (aName.isEmpty())
        return aDefault;
    const QColor c = QColor::fromString(aName);
    return c.isValid() ? c.rgba() : aDefault;
}

// A design object with its expressions compiled once, to be evaluated for each printed band.
// Object points into the engine's design, which must stay unchanged while the run lasts.
struct TCompiledObject {
    const TReportObject *Object = nullptr;
    TReportText Text;
    TReportExpression HideWhen;
    std::shared_ptr<const QImage> Picture; // embedded
    // Set when the text refers to the page count, which is unknown during layout; place() then
    // queues the text for a second evaluation.
    bool UsesTotalPages = false;
};

struct TCompiledBand {
    const TReportBand *Band = nullptr;
    std::vector<TCompiledObject> Objects;
    TReportExpression HideWhen;
    TReportExpression Condition;
    // Index into the engine's data sets, or -1 for a band without one, which then repeats by the
    // design's RowCount.
    int DataSet = -1; // data bands
    // Field indexes of the master-detail link. compile() sets both or leaves both at -1, and -1
    // means that the detail rows are not filtered.
    int MasterField = -1, DetailField = -1;
};

// The rows an aggregate runs over.
struct TScope {
    // The data set whose current row is moved while aggregating; -1 moves none.
    int DataSet = -1;
    // Not owned: it points at the run's AllRows or PageRows. Null stands for no rows at all.
    const std::vector<int> *Rows = nullptr;
    // Half-open range of positions in Rows, not of row numbers: Begin 3 and End 5 cover (*Rows)[3]
    // and (*Rows)[4].
    std::size_t Begin = 0, End = 0;
};

} // namespace

// The state of one Prepare() call. It passes itself to the expression classes, as name lookup
// while compiling and as value source while evaluating. Title, Main and the other band pointers
// refer to elements of Bands, and Scope.Rows to a vector member, so a copied run would still point
// into the first one.
struct TReportEngine::TRun final : IReportNames, IReportValues {
    TReportEngine &E;
    TPreparedReport Out;
    // compile() starts each entry at 0, so a data set that no band steps through is read at its
    // first row.
    std::vector<int> Current; // current row of each dataset
    std::vector<QVariant> Variables;
    QHash<QString, int> VariableIndexes;
    // Filled on demand by metrics(), with the same indexes as Out.Fonts.
    std::vector<std::optional<QFontMetricsF>> Metrics;

    std::vector<TCompiledBand> Bands;
    const TCompiledBand *Title = nullptr, *PageHeader = nullptr, *ColumnHeader = nullptr, *Summary = nullptr,
                        *PageFooter = nullptr, *Main = nullptr;
    TCompiledBand *Detail = nullptr;
    std::vector<const TCompiledBand *> GroupHeaders, GroupFooters;

    // Layout state.
    const TReportPage &P;
    double ColumnWidth = 0;
    int Column = 0;
    // Y is where the next band goes, ColumnTop where a column starts below the page's headers, and
    // Bottom the limit above the footer; all in millimetres from the top edge of the page.
    double Y = 0, ColumnTop = 0, Bottom = 0;
    // A page break asked for by a printed band. It is carried out when the next flowing band
    // arrives, so a break after the report's last band leaves no blank page behind it.
    bool PendingNewPage = false;
    int LineNo = 0;
    // AllRows holds the main band's row numbers for the whole report, PageRows those printed on
    // the current page. The footer's aggregates run over PageRows.
    std::vector<int> AllRows, PageRows;
    TScope Scope;
    bool Flowing = false; // in the data part: columns apply

    // What is needed to evaluate a text again after layout: the current rows and line number as
    // they were when its band was placed. The item is found by page and item index, since both
    // vectors still grow and a pointer into them could dangle.
    struct TDeferred {
        std::size_t Page, Item;
        const TCompiledObject *Object;
        std::vector<int> Rows;
        int Line;
    };
    std::vector<TDeferred> Deferred;
    int TotalPagesValue = 0;

    explicit TRun(TReportEngine &aEngine) : E(aEngine), P(aEngine.FDesign.Page) {}

    // --- names and values ---------------------------------------------------------
    int VariableIndex(const QString &aName) const override { return VariableIndexes.value(aName, -1); }
    // Finds a data set by name without regard to case, then the field by its upper-case name, the
    // form AddDataSet() stores. Data sets with an empty name are skipped here and are reached
    // through BindBand(). A missing name throws, so the returned pair holds valid indexes for
    // Field().
    std::pair<int, int> FieldIndex(const QString &aDataSet, const QString &aField) const override
    {
        for (std::size_t i = 0; i < E.FDataSets.size(); ++i) {
            const TDataSet &ds = E.FDataSets[i];
            if (ds.Name.isEmpty() || ds.Name.compare(aDataSet, Qt::CaseInsensitive) != 0)
                continue;
            const int f = ds.Fields.value(aField.toUpper(), -1);
            if (f < 0)
                throw Exception(QStringLiteral("'%1' veri kümesinde '%2' alanı yok.").arg(aDataSet, aField));
            return {int(i), f};
        }
        throw Exception(QStringLiteral("Rapor tasarımının kullandığı '%1' veri kümesi verilmedi.").arg(aDataSet));
    }
    QVariant Variable(int aIndex) const override { return Variables[std::size_t(aIndex)]; }
    QVariant Field(int aDataSet, int aField) const override
    {
        const TRaporVeriSeti &d = E.FDataSets[std::size_t(aDataSet)].Data;
        const int row = Current[std::size_t(aDataSet)];
        // An empty data set still has current row 0, so this check is what makes its fields null
        // rather than an access out of range. A row shorter than the field list is treated the
        // same way below.
        if (row < 0 || row >= d.Satirlar.size())
            return {};
        const QVariantList &values = d.Satirlar.at(row);
        return aField < values.size() ? values.at(aField) : QVariant();
    }
    // While pages are being built the last page is the current one, so their number is the page
    // number. In the final pass all pages exist and PageOverride gives the page of the text being
    // rewritten.
    int Page() const override { return PageOverride ? PageOverride : int(Out.Pages.size()); }
    // Returns 0 until run() has finished the last page.
    int TotalPages() const override { return TotalPagesValue; }
    int Line() const override { return LineNo; }
    // Evaluates the argument once per row in Scope, moving that data set's current row along,
    // since Field() reads from there. Count is the number of rows, whatever they hold; the other
    // kinds skip nulls and values that are not numbers. For the rows 4, null, "x" and 6, Count is
    // 4, Sum 10 and Avg 5. Without a usable value Sum is 0, while Avg, Min and Max are null.
    QVariant Aggregate(TReportAggregate aKind, const TReportExpression *aArgument) override
    {
        const std::size_t count = Scope.Rows ? Scope.End - Scope.Begin : 0;
        if (aKind == TReportAggregate::Count)
            return qlonglong(count);
        double sum = 0, min = 0, max = 0;
        int n = 0;
        // The band being rendered goes on reading fields after this aggregate, so the current row
        // has to be put back at the end.
        const int saved = Scope.DataSet >= 0 ? Current[std::size_t(Scope.DataSet)] : -1;
        for (std::size_t i = Scope.Begin; Scope.Rows && i < Scope.End; ++i) {
            if (Scope.DataSet >= 0)
                Current[std::size_t(Scope.DataSet)] = (*Scope.Rows)[i];
            const QVariant v = aArgument->Evaluate(*this);
            if (v.isNull())
                continue;
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                continue;
            sum += d;
            min = n == 0 ? d : std::min(min, d);
            max = n == 0 ? d : std::max(max, d);
            ++n;
        }
        if (Scope.DataSet >= 0)
            Current[std::size_t(Scope.DataSet)] = saved;
        switch (aKind) {
        case TReportAggregate::Sum:
            return sum;
        case TReportAggregate::Avg:
            return n ? QVariant(sum / n) : QVariant();
        case TReportAggregate::Min:
            return n ? QVariant(min) : QVariant();
        case TReportAggregate::Max:
            return n ? QVariant(max) : QVariant();
        case TReportAggregate::Count:
            break;
        }
        return {};
    }

    // --- compiling ----------------------------------------------------------------
    void compile()
    {
        // Variables are registered before the bands are compiled, because the expressions look up
        // their names through VariableIndex(). If the design repeats a name, the last one is
        // found.
        for (const TReportVariable &v : E.FDesign.Variables) {
            VariableIndexes.insert(v.Name, int(Variables.size()));
            Variables.emplace_back(v.Value);
        }
        // Values from SetVariable() replace the design's own; names the design doesn't have are
        // added and can be used in expressions as well.
        for (const auto &[name, value] : E.FVariables) {
            const int i = VariableIndexes.value(name, -1);
            if (i >= 0) {
                Variables[std::size_t(i)] = value;
            } else {
                VariableIndexes.insert(name, int(Variables.size()));
                Variables.push_back(value);
            }
        }
        Current.assign(E.FDataSets.size(), 0);
        Bands.reserve(E.FDesign.Bands.size());
        for (const TReportBand &b : E.FDesign.Bands) {
            TCompiledBand cb;
            cb.Band = &b;
            cb.HideWhen = TReportExpression::Compile(b.HideWhen, *this);
            if (b.Type == TReportBandType::GroupHeader)
                cb.Condition = TReportExpression::Compile(b.Condition, *this);
            if (b.Type == TReportBandType::MasterData || b.Type == TReportBandType::DetailData) {
                // A binding made by BindBand() takes precedence over the data set named in the
                // design. With neither, DataSet stays -1.
                if (E.FBindings.contains(b.Name))
                    cb.DataSet = E.FBindings.value(b.Name);
                else if (!b.DataSet.isEmpty())
                    cb.DataSet = dataSetByName(b.DataSet, b.Name);
            }
            for (const TReportObject &o : b.Objects) {
                TCompiledObject co;
                co.Object = &o;
                co.HideWhen = TReportExpression::Compile(o.HideWhen, *this);
                if (o.Type == TReportObjectType::Memo)
                    co.Text = TReportText::Compile(o.Text, *this);
                else if (o.Type == TReportObjectType::Barcode)
                    co.Text = TReportText::Compile(QLatin1Char('[') + o.Text + QLatin1Char(']'), *this);
                else if (o.Type == TReportObjectType::Picture && !o.Text.trimmed().isEmpty())
                    co.Text = TReportText::Compile(QLatin1Char('[') + o.Text + QLatin1Char(']'), *this);
                if (o.Type == TReportObjectType::Picture && !o.Picture.isEmpty()) {
                    // The byte count is checked before the image is decoded. The decoded picture
                    // is then shared by the items made from this object rather than decoded per
                    // row.
                    CheckReportPictureSize(o.Picture.size());
                    co.Picture = std::make_shared<const QImage>(QImage::fromData(o.Picture));
                }
                co.UsesTotalPages = co.Text.UsesTotalPages();
                cb.Objects.push_back(std::move(co));
            }
            Bands.push_back(std::move(cb));
        }
        // The pointers are taken once Bands is full, as a growing vector would move its elements.
        // For single bands the first of its type counts and later ones are ignored. Group headers
        // keep the design's order, outermost first.
        for (TCompiledBand &cb : Bands) {
            switch (cb.Band->Type) {
            case TReportBandType::ReportTitle:
                Title = Title ? Title : &cb;
                break;
            case TReportBandType::PageHeader:
                PageHeader = PageHeader ? PageHeader : &cb;
                break;
            case TReportBandType::ColumnHeader:
                ColumnHeader = ColumnHeader ? ColumnHeader : &cb;
                break;
            case TReportBandType::ReportSummary:
                Summary = Summary ? Summary : &cb;
                break;
            case TReportBandType::PageFooter:
                PageFooter = PageFooter ? PageFooter : &cb;
                break;
            case TReportBandType::GroupHeader:
                GroupHeaders.push_back(&cb);
                break;
            case TReportBandType::GroupFooter:
                GroupFooters.push_back(&cb);
                break;
            case TReportBandType::MasterData:
            case TReportBandType::DetailData:
                // The roles follow from the order and not from the type: the first data band is
                // the main one, the second its detail, and a third is ignored.
                if (!Main)
                    Main = &cb;
                else if (!Detail)
                    Detail = &cb;
                break;
            }
        }
        // The link needs a data set on both bands and a master field. Otherwise the indexes stay
        // at -1 and details() prints the full detail set under each main row.
        if (Detail && Detail->DataSet >= 0 && Main->DataSet >= 0 && !Detail->Band->MasterField.isEmpty()) {
            Detail->MasterField = fieldOf(Main->DataSet, Detail->Band->MasterField);
            Detail->DetailField = fieldOf(Detail->DataSet, Detail->Band->DetailField);
        }
    }
    int dataSetByName(const QString &aName, const QString &aBand) const
    {
        for (std::size_t i = 0; i < E.FDataSets.size(); ++i)
            if (!E.FDataSets[i].Name.isEmpty() && E.FDataSets[i].Name.compare(aName, Qt::CaseInsensitive) == 0)
                return int(i);
        throw Exception(QStringLiteral("Rapor tasarımının '%1' bandı için '%2' veri kümesi verilmedi.").arg(aBand, aName));
    }
    int fieldOf(int aDataSet, const QString &aField) const
    {
        const int f = E.FDataSets[std::size_t(aDataSet)].Fields.value(aField.toUpper(), -1);
        if (f < 0)
            throw Exception(QStringLiteral("Veri kümesinde '%1' alanı yok.").arg(aField));
        return f;
    }

    // --- text ---------------------------------------------------------------------
    const QFontMetricsF &metrics(int aFont)
    {
        if (std::size_t(aFont) >= Metrics.size())
            Metrics.resize(std::size_t(aFont) + 1);
        auto &m = Metrics[std::size_t(aFont)];
        if (!m)
            m.emplace(ReportText::ToQFont(Out.Fonts[std::size_t(aFont)]), &referenceDevice());
        return *m;
    }
    double lineHeight(int aFont) { return metrics(aFont).lineSpacing() * kMmPerPx; }
    // The length of the longest start of aText (at least one character)
    // whose advance is within aWidth. The advance grows with the length, so
    // a doubling search brackets it and a bisection finds it: each step
    // measures a piece about a line long, never every start of a long word.
    static qsizetype fittingLength(const QFontMetricsF &aFm, QStringView aText, double aWidth)
    {
        const auto fits = [&](qsizetype aLength) { return aFm.horizontalAdvance(aText.left(aLength).toString()) <= aWidth; };
        qsizetype good = 0, bad = aText.size() + 1; // fits(good), !fits(bad)
        for (qsizetype probe = 1;; probe *= 2) {
            if (probe >= aText.size()) {
                if (fits(aText.size()))
                    return aText.size();
                bad = aText.size();
                break;
            }
            if (!fits(probe)) {
                bad = probe;
                break;
            }
            good = probe;
        }
        while (bad - good > 1) {
            const qsizetype mid = good + (bad - good) / 2;
            (fits(mid) ? good : bad) = mid;
        }
        // At least one character is returned even if it is too wide. A cut of 0 would keep the
        // loop in wrap() from ever advancing.
        return std::max<qsizetype>(good, 1);
    }
    // Splits at line feeds and, with word wrap, also at spaces to fit the width. The result has at
    // least one line, since splitting an empty text gives one empty paragraph; render() relies on
    // this when it reads the last line.
    QStringList wrap(const QString &aText, int aFont, double aWidthMm, bool aWordWrap)
    {
        QStringList lines;
        const QStringList paragraphs = aText.split(u'\n');
        if (!aWordWrap) {
            for (const QString &p : paragraphs)
                lines << QString(p).remove(u'\r');
            return lines;
        }
        const QFontMetricsF &fm = metrics(aFont);
        // A memo narrower than its padding gives a negative width. It counts as 0, so words are
        // then broken into single characters.
        const double width = std::max(0.0, aWidthMm) / kMmPerPx;
        for (QString p : paragraphs) {
            p.remove(u'\r');
            if (fm.horizontalAdvance(p) <= width) {
                lines << p;
                continue;
            }
            QString line;
            const QStringList words = p.split(u' ');
            for (const QString &word : words) {
                const QString candidate = line.isEmpty() ? word : line + u' ' + word;
                if (fm.horizontalAdvance(candidate) <= width) {
                    line = candidate;
                    continue;
                }
                if (!line.isEmpty())
                    lines << line;
                // The word starts a new line if it fits there by itself. A single character can't
                // be broken further and is taken whatever its width.
                if (word.size() <= 1 || fm.horizontalAdvance(word) <= width) {
                    line = word;
                    continue;
                }
                // A word longer than the width is broken where it must be:
                // each piece the longest start of the rest that fits.
                qsizetype start = 0;
                for (;;) {
                    const QStringView rest = QStringView(word).mid(start);
                    const qsizetype cut = rest.size() > 1 ? fittingLength(fm, rest, width) : rest.size();
                    // The last piece is not added to the lines but becomes the current line, so
                    // the words after it can join it. If ten characters fit, a word of 25 gives
                    // two full lines and starts the next with five. The rest is never empty,
                    // because a cut that takes all of it ends the loop here.
                    if (cut == rest.size()) {
                        line = rest.toString();
                        break;
                    }
                    lines << rest.left(cut).toString();
                    start += cut;
                }
            }
            lines << line;
        }
        return lines;
    }

    // --- bands --------------------------------------------------------------------
    // The band's items at its own origin and its height; nothing when hidden.
    std::optional<double> render(const TCompiledBand &aBand, std::vector<TDisplayItem> &aItems,
                                 std::vector<std::pair<std::size_t, const TCompiledObject *>> &aDeferred)
    {
        // A hidden band is told apart from one of height 0: the callers then place nothing, keep Y
        // and ignore its NewPageAfter.
        if (!aBand.HideWhen.IsEmpty() && ReportFormat::IsTrue(aBand.HideWhen.Evaluate(*this)))
            return std::nullopt;
        double height = aBand.Band->Height;
        for (const TCompiledObject &co : aBand.Objects) {
            const TReportObject &o = *co.Object;
            if (!o.Visible || (!co.HideWhen.IsEmpty() && ReportFormat::IsTrue(co.HideWhen.Evaluate(*this))))
                continue;
            QRectF r(o.Left, o.Top, o.Width, o.Height);
            switch (o.Type) {
            case TReportObjectType::Memo: {
                TDisplayItem t;
                t.Type = TDisplayItem::Kind::Text;
                t.Font = Out.FontIndex(o.Font);
                t.HAlign = o.HAlign;
                t.VAlign = o.VAlign;
                t.Color = colour(o.Color, 0xff000000);
                const QString text = co.Text.Evaluate(*this, o.Format);
                if (co.Text.IsSingleExpression())
                    t.Value = co.Text.SingleValue(*this);
                t.Lines = wrap(text, t.Font, o.Width - 2 * ReportText::KPadding, o.WordWrap);
                const double lh = lineHeight(t.Font);
                // A stretching memo grows to its line count but never below its design height. It
                // enlarges the band just when the band stretches too; else the band keeps the
                // height that was set.
                if (o.Stretch) {
                    r.setHeight(std::max(o.Height, lh * t.Lines.size()));
                    if (aBand.Band->Stretch)
                        height = std::max(height, r.bottom());
                } else {
                    // What does not fit the memo is cut, the last kept line marked.
                    const int fit = std::max(1, int((o.Height + 0.01) / lh));
                    if (t.Lines.size() > fit) {
                        t.Lines = t.Lines.mid(0, fit);
                        t.Lines.last() = t.Lines.last() + QStringLiteral("…");
                    }
                }
                t.Rect = r;
                // The frame is an item of its own, added before the text and sharing its stretched
                // rectangle.
                if (!o.Fill.isEmpty() || o.Frame) {
                    TDisplayItem f;
                    f.Type = TDisplayItem::Kind::Frame;
                    f.Rect = r;
                    f.Sides = o.Frame;
                    f.PenWidth = o.FrameWidth;
                    f.Fill = colour(o.Fill, 0);
                    f.Color = colour(o.Color, 0xff000000);
                    aItems.push_back(f);
                }
                // The index must be taken before the text is added and after the optional frame,
                // so that it is the position the text is about to get.
                if (co.UsesTotalPages)
                    aDeferred.emplace_back(aItems.size(), &co);
                aItems.push_back(std::move(t));
                break;
            }
            case TReportObjectType::Line: {
                TDisplayItem l;
                l.Type = TDisplayItem::Kind::Line;
                l.Rect = r;
                l.PenWidth = o.FrameWidth;
                l.Color = colour(o.Color, 0xff000000);
                aItems.push_back(l);
                break;
            }
            case TReportObjectType::Rect: {
                TDisplayItem f;
                f.Type = TDisplayItem::Kind::Frame;
                f.Rect = r;
                // A rectangle without chosen sides gets all four, whereas a memo without them gets
                // no border.
                f.Sides = o.Frame ? o.Frame : FrameAll;
                f.PenWidth = o.FrameWidth;
                f.Fill = colour(o.Fill, 0);
                f.Color = colour(o.Color, 0xff000000);
                aItems.push_back(f);
                break;
            }
            case TReportObjectType::Picture: {
                // An embedded picture wins over the expression. Bytes that are empty or can't be
                // decoded produce no item, and the rest of the band is printed as usual.
                std::shared_ptr<const QImage> image = co.Picture;
                if (!image && !co.Text.IsConstant()) {
                    const QByteArray bytes = co.Text.SingleValue(*this).toByteArray();
                    CheckReportPictureSize(bytes.size());
                    if (!bytes.isEmpty())
                        image = std::make_shared<const QImage>(QImage::fromData(bytes));
                }
                if (!image || image->isNull())
                    break;
                TDisplayItem i;
                i.Type = TDisplayItem::Kind::Image;
                i.Rect = r;
                i.Image = std::move(image);
                aItems.push_back(i);
                break;
            }
            case TReportObjectType::Barcode: {
                const QString data = co.Text.Evaluate(*this, QString()).trimmed();
                if (data.isEmpty())
                    break;
                TDisplayItem s;
                s.Type = TDisplayItem::Kind::Symbol;
                s.Rect = r;
                s.Font = Out.FontIndex(o.Font);
                s.Symbol = ReportSymbol::Make(o.Symbology, data, o.ShowText);
                s.SymbolKind = o.Symbology;
                s.SymbolData = data;
                aItems.push_back(s);
                break;
            }
            }
        }
        return height;
    }

    // Moves the items from the band's origin to their place on the last page and empties them out
    // of aItems. Call it straight after render(), while Current and LineNo still hold the values
    // the band was rendered with, because they are stored for the second evaluation.
    void place(std::vector<TDisplayItem> &aItems,
               const std::vector<std::pair<std::size_t, const TCompiledObject *>> &aDeferred, double aX, double aY)
    {
        TPreparedPage &page = Out.Pages.back();
        // Turns an index within the band into one within the page: with 12 items already there,
        // the band's item 3 becomes item 15. It has to be read before the items are added.
        const std::size_t base = page.Items.size();
        // Texts with the page count are written again once it is known.
        for (const auto &[index, object] : aDeferred)
            Deferred.push_back({Out.Pages.size() - 1, base + index, object, Current, LineNo});
        for (TDisplayItem &i : aItems) {
            i.Rect.translate(aX, aY);
            page.Items.push_back(std::move(i));
        }
    }

    // With a left margin of 10, columns of 60 and a gap of 5, column 2 starts at 10 + 2 * 65 =
    // 140. Outside the data part bands start at the left margin.
    double bandX() const { return P.MarginLeft + (Flowing ? Column * (ColumnWidth + P.ColumnGap) : 0.0); }

    // Opens a page and prints its top bands: the title on the first page alone, then the page
    // header and the column header. PageRows is cleared here, so the footer of the page before
    // must already have been printed.
    void startPage()
    {
        if (Out.Pages.size() >= std::size_t(KReportMaxPages))
            throw Exception(QStringLiteral("Rapor %1 sayfayı aşıyor. Listeyi daraltıp yeniden deneyiniz.").arg(KReportMaxPages));
        TPreparedPage page;
        page.Width = P.Width;
        page.Height = P.Height;
        Out.Pages.push_back(std::move(page));
        PageRows.clear();
        Y = P.MarginTop;
        Column = 0;
        // Room for the footer is reserved by its design height, whether or not its HideWhen later
        // hides it.
        Bottom = P.Height - P.MarginBottom - (PageFooter ? PageFooter->Band->Height : 0.0);
        // The top bands are not part of the columns, so flowing is switched off for them and then
        // restored for the band that caused the page break.
        const bool flowing = Flowing;
        Flowing = false;
        if (Out.Pages.size() == 1 && Title)
            fixedBand(*Title);
        if (PageHeader)
            fixedBand(*PageHeader);
        if (ColumnHeader)
            fixedBand(*ColumnHeader);
        Flowing = flowing;
        ColumnTop = Y;
    }
    // Prints the footer at its fixed place above the bottom margin, with aggregates over the rows
    // of this page. Scope is restored because a page can end in the middle of a group, whose band
    // is then rendered again with its own scope.
    void finishPage()
    {
        if (!PageFooter)
            return;
        const TScope saved = Scope;
        Scope = {Main ? Main->DataSet : -1, &PageRows, 0, PageRows.size()};
        std::vector<TDisplayItem> items;
        std::vector<std::pair<std::size_t, const TCompiledObject *>> deferred;
        if (render(*PageFooter, items, deferred))
            place(items, deferred, P.MarginLeft, P.Height - P.MarginBottom - PageFooter->Band->Height);
        Scope = saved;
    }
    void newPage()
    {
        finishPage();
        startPage();
    }
    // A band at the top of the page, outside the columns.
    void fixedBand(const TCompiledBand &aBand)
    {
        std::vector<TDisplayItem> items;
        std::vector<std::pair<std::size_t, const TCompiledObject *>> deferred;
        if (const auto h = render(aBand, items, deferred)) {
            place(items, deferred, P.MarginLeft, Y);
            Y += *h;
            if (aBand.Band->NewPageAfter)
                PendingNewPage = true;
        }
    }
    // A band of the data part: in the current column, or the next one, or on a new page.
    void flowBand(const TCompiledBand &aBand)
    {
        if (PendingNewPage) {
            PendingNewPage = false;
            newPage();
        }
        std::vector<TDisplayItem> items;
        std::vector<std::pair<std::size_t, const TCompiledObject *>> deferred;
        auto h = render(aBand, items, deferred);
        if (!h)
            return;
        // With Bottom at 280, a band of 10 at Y 275 would end at 285 and moves on. The second
        // condition lets a band taller than the column print at the top of it, since moving on
        // would just leave an empty column behind.
        if (Y + *h > Bottom + kEps && Y > ColumnTop + kEps) {
            if (Column + 1 < P.Columns) {
                ++Column;
                Y = ColumnTop;
            } else {
                newPage();
            }
            // The band is rendered afresh because its texts and HideWhen may depend on the page
            // number, so its height can change or it can turn out hidden.
            items.clear();
            deferred.clear();
            h = render(aBand, items, deferred); // on its new page
            if (!h)
                return;
        }
        place(items, deferred, bandX(), Y);
        Y += *h;
        if (aBand.Band->NewPageAfter)
            PendingNewPage = true;
    }

    // Lists the row numbers 0 to n - 1. Without a data set n is the band's RowCount, with a
    // negative count taken as 0.
    std::vector<int> rowsOf(const TCompiledBand &aBand) const
    {
        std::vector<int> rows;
        const int n = aBand.DataSet >= 0 ? int(E.FDataSets[std::size_t(aBand.DataSet)].Data.Satirlar.size())
                                         : std::max(0, aBand.Band->RowCount);
        rows.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            rows.push_back(i);
        return rows;
    }

    // Closes the groups from the innermost level out to aFrom, each with aggregates over its rows
    // from aStarts[level] up to but not including aEnd. Scope is left changed, so the caller sets
    // it again before its next band.
    void groupFooters(std::size_t aFrom, const std::vector<std::size_t> &aStarts, std::size_t aEnd)
    {
        // Footers pair with the headers innermost first.
        for (std::size_t level = GroupHeaders.size(); level-- > aFrom;) {
            // With three headers and two footers, level 2 takes footer 0, level 1 takes footer 1,
            // and level 0 has none and is skipped.
            const std::size_t footer = GroupHeaders.size() - 1 - level;
            if (footer >= GroupFooters.size())
                continue;
            Scope = {Main->DataSet, &AllRows, aStarts[level], aEnd};
            flowBand(*GroupFooters[footer]);
        }
    }

    // Prints the rows of the main band. For each row it finds the outermost group whose value
    // changed, closes the groups from there inwards, opens them again with their headers, and then
    // prints the row and its details.
    void data()
    {
        if (!Main)
            return;
        AllRows = rowsOf(*Main);
        const std::size_t levels = GroupHeaders.size();
        std::vector<QVariant> groupValues(levels);
        std::vector<std::size_t> groupStarts(levels, 0);
        QMultiHash<QString, int> detailRows;
        const bool linked = Detail && Detail->MasterField >= 0 && Detail->DetailField >= 0;
        if (linked) {
            const TRaporVeriSeti &d = E.FDataSets[std::size_t(Detail->DataSet)].Data;
            // QMultiHash returns equal keys with the latest inserted first, so inserting from the
            // last row backwards gives the rows in data order: rows 2 and 5 are inserted as 5, 2
            // and read as 2, 5. Keys are compared as text, so a number 7 matches the string "7".
            for (int r = d.Satirlar.size(); r-- > 0;)
                detailRows.insert(d.Satirlar.at(r).value(Detail->DetailField).toString(), r);
        }
        for (std::size_t i = 0; i < AllRows.size(); ++i) {
            if (Main->DataSet >= 0)
                Current[std::size_t(Main->DataSet)] = AllRows[i];
            Scope = {Main->DataSet, &AllRows, 0, AllRows.size()};
            std::size_t changed = levels;
            for (std::size_t l = 0; l < levels; ++l) {
                const QVariant v = GroupHeaders[l]->Condition.Evaluate(*this);
                // The first row opens each level. Afterwards the smallest changed level counts:
                // going from (A, 1) to (B, 1) gives 0, so the inner group is restarted too
                // although its value is the same.
                if (i == 0 || v != groupValues[l]) {
                    changed = std::min(changed, l);
                }
                groupValues[l] = v;
            }
            if (i > 0 && changed < levels) {
                // A footer belongs to the group that just ended, so its fields must show that
                // group's last row. The current row is then set forward again for the headers.
                if (Main->DataSet >= 0)
                    Current[std::size_t(Main->DataSet)] = AllRows[i - 1];
                groupFooters(changed, groupStarts, i);
                if (Main->DataSet >= 0)
                    Current[std::size_t(Main->DataSet)] = AllRows[i];
            }
            for (std::size_t l = changed; l < levels; ++l) {
                groupStarts[l] = i;
                // A group's header sums its own rows.
                std::size_t end = i + 1;
                // Looks ahead for the end of the group, because the header is printed before its
                // rows and may already show their totals.
                while (end < AllRows.size() && groupContinues(l, end, groupValues))
                    ++end;
                Scope = {Main->DataSet, &AllRows, i, end};
                flowBand(*GroupHeaders[l]);
            }
            Scope = {Main->DataSet, &AllRows, 0, AllRows.size()};
            LineNo = int(i) + 1;
            flowBand(*Main);
            // Added after the band is placed: if the row itself caused a page break, the old
            // page's footer must not count it and startPage() has already cleared the list for the
            // new page.
            PageRows.push_back(AllRows[i]);
            if (Detail)
                details(linked, detailRows);
        }
        // No following row closes the last groups, so it is done here for all levels. An empty
        // data set prints neither headers nor footers.
        if (!AllRows.empty()) {
            if (Main->DataSet >= 0)
                Current[std::size_t(Main->DataSet)] = AllRows.back();
            groupFooters(0, groupStarts, AllRows.size());
        }
    }
    // Tells whether row aRow still belongs to the group with the given values. The outer levels
    // are compared as well, since a change there ends the inner group too. The current row is put
    // back before returning.
    bool groupContinues(std::size_t aLevel, std::size_t aRow, const std::vector<QVariant> &aValues)
    {
        if (Main->DataSet < 0)
            return true;
        const int saved = Current[std::size_t(Main->DataSet)];
        Current[std::size_t(Main->DataSet)] = AllRows[aRow];
        bool same = true;
        for (std::size_t l = 0; l <= aLevel && same; ++l)
            same = GroupHeaders[l]->Condition.Evaluate(*this) == aValues[l];
        Current[std::size_t(Main->DataSet)] = saved;
        return same;
    }
    void details(bool aLinked, const QMultiHash<QString, int> &aRows)
    {
        std::vector<int> rows;
        if (aLinked) {
            const QString key = Field(Main->DataSet, Detail->MasterField).toString();
            // Equal keys lie next to each other in the hash, so the walk stops at the first
            // different one. A main row without matches prints no details.
            for (auto it = aRows.constFind(key); it != aRows.constEnd() && it.key() == key; ++it)
                rows.push_back(it.value());
        } else {
            rows = rowsOf(*Detail);
        }
        // Detail lines count from 1 under each main row; afterwards the main row's number is
        // restored for the bands that follow.
        const int savedLine = LineNo;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (Detail->DataSet >= 0)
                Current[std::size_t(Detail->DataSet)] = rows[j];
            LineNo = int(j) + 1;
            flowBand(*Detail);
        }
        LineNo = savedLine;
    }

    void run()
    {
        compile();
        // Must be set before the data bands are placed, as bandX() uses it.
        ColumnWidth = E.FDesign.ColumnWidth();
        startPage();
        Flowing = true;
        data();
        // The last group footer has left its own range in Scope; the summary is to total the whole
        // report. It is printed even if there are no rows, and it flows in the columns like the
        // data bands.
        Scope = {Main ? Main->DataSet : -1, &AllRows, 0, AllRows.size()};
        if (Summary)
            flowBand(*Summary);
        Flowing = false;
        // newPage() finishes each page it leaves, so the last one is still without its footer
        // here. The pages are counted after this, when no more can be added.
        finishPage();
        // The page count, now that it is known.
        TotalPagesValue = int(Out.Pages.size());
        // Puts back the rows, line and page that belonged to each text before evaluating it again,
        // this time with TotalPages() giving the real count. Only the lines of the item are
        // replaced.
        for (const TDeferred &d : Deferred) {
            Current = d.Rows;
            LineNo = d.Line;
            Scope = {Main ? Main->DataSet : -1, &AllRows, 0, AllRows.size()};
            TDisplayItem &item = Out.Pages[d.Page].Items[d.Item];
            const TReportObject &o = *d.Object->Object;
            PageOverride = int(d.Page) + 1;
            item.Lines = wrap(d.Object->Text.Evaluate(*this, o.Format), item.Font, o.Width - 2 * ReportText::KPadding,
                              o.WordWrap);
            PageOverride = 0;
        }
    }
    // Page number to report during the final pass; 0 means that Page() uses the number of pages so
    // far.
    int PageOverride = 0;
};

TReportEngine::TReportEngine(TReportDesign aDesign) : FDesign(std::move(aDesign)) {}

TReportEngine::~TReportEngine() = default;

// Returns the index to pass to BindBand(). It stays valid because data sets are only appended
// here. Field names are stored in upper case for the lookups; if two columns share a name, the
// later one is found.
int TReportEngine::AddDataSet(const QString &aUserName, const TRaporVeriSeti &aData)
{
    TDataSet ds{aUserName, aData, {}};
    for (int i = 0; i < aData.Alanlar.size(); ++i)
        ds.Fields.insert(aData.Alanlar.at(i).Adi.toUpper(), i);
    FDataSets.push_back(std::move(ds));
    return int(FDataSets.size() - 1);
}

// Returns false and stores nothing when the design has no such band. A second call for the same
// band replaces the first, and the binding takes effect when Prepare() compiles the bands.
bool TReportEngine::BindBand(const QString &aBandName, int aDataSet)
{
    if (!FDesign.FindBand(aBandName))
        return false;
    FBindings.insert(aBandName, aDataSet);
    return true;
}

// Replaces the value of a name already set, compared with regard to case, or adds a new one. The
// design itself is not changed.
void TReportEngine::SetVariable(const QString &aName, const QVariant &aValue)
{
    for (auto &[name, value] : FVariables)
        if (name == aName) {
            value = aValue;
            return;
        }
    FVariables.append({aName, aValue});
}

// Each call works on a fresh run and merely reads the engine's design, data and variables, so it
// can be called again after a variable has changed. The explicit move is needed because Out is a
// member, which a return statement would otherwise copy.
TPreparedReport TReportEngine::Prepare()
{
    TRun run(*this);
    run.run();
    return std::move(run.Out);
}
