/*
 * Keeps the font table of a prepared report and turns its pages into text. Display items carry
 * only a font's index, so the lookup that hands out indices and the listing that resolves them
 * must work on the same report. The listing covers items of each kind, while the page search takes
 * text items alone.
 */
#include "report/PreparedReport.h"

namespace {

// One fixed decimal hides tiny layout differences: 12.34 and 12.31 both read "12.3".
QString n1(double aValue)
{
    return QString::number(aValue, 'f', 1);
}

QString rect(const QRectF &r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(n1(r.x()), n1(r.y()), n1(r.width()), n1(r.height()));
}

} // namespace

// Equal fonts share one entry, found by a linear search. New ones go at the end, so indices
// already held by items stay valid; reordering Fonts would break them.
int TPreparedReport::FontIndex(const TReportFont &aFont)
{
    for (std::size_t i = 0; i < Fonts.size(); ++i)
        if (Fonts[i] == aFont)
            return int(i);
    Fonts.push_back(aFont);
    return int(Fonts.size() - 1);
}

QString TPreparedReport::Dump() const
{
    QString out;
    for (std::size_t p = 0; p < Pages.size(); ++p) {
        const TPreparedPage &page = Pages[p];
        // Pages are listed from 1, whereas PageTexts counts from 0.
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(n1(page.Width), n1(page.Height));
        for (const TDisplayItem &i : page.Items) {
            switch (i.Type) {
            case TDisplayItem::Kind::Text: {
                const TReportFont &f = Fonts[std::size_t(i.Font)];
                out += QStringLiteral(" text %1 \"%2\" %3%4\n")
                           .arg(rect(i.Rect), i.Lines.join(u'|'))
                           .arg(f.Size)
                           .arg(f.Bold ? QStringLiteral(" bold") : QString());
                break;
            }
            case TDisplayItem::Kind::Line:
                out += QStringLiteral(" line %1\n").arg(rect(i.Rect));
                break;
            case TDisplayItem::Kind::Frame:
                out += QStringLiteral(" frame %1 sides %2\n").arg(rect(i.Rect)).arg(i.Sides);
                break;
            case TDisplayItem::Kind::Image:
                out += QStringLiteral(" image %1\n").arg(rect(i.Rect));
                break;
            case TDisplayItem::Kind::Symbol:
                out += QStringLiteral(" symbol %1 %2 \"%3\"\n").arg(rect(i.Rect), i.SymbolKind, i.SymbolData);
                break;
            }
        }
    }
    return out;
}

QStringList TPreparedReport::PageTexts(int aPage) const
{
    QStringList texts;
    // A page outside the report gives an empty list, not an error.
    if (aPage < 0 || aPage >= int(Pages.size()))
        return texts;
    for (const TDisplayItem &i : Pages[std::size_t(aPage)].Items)
        if (i.Type == TDisplayItem::Kind::Text)
            texts << i.Lines.join(u' ');
    return texts;
}
