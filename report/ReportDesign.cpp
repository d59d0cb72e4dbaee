/*
 * Turns a report design into XML and back, and finds bands and objects in a loaded one. Reading
 * moves a single QXmlStreamReader forward through the page, variable and band elements, and
 * readBand hands each object on to readObject. Attributes are fetched from the element the stream
 * stands on, so they have to be taken before it moves. Writing walks the same tree and leaves out
 * optional values equal to their defaults, which reading fills in again. Refused input raises
 * Exception, so a caller never receives a half-read design.
 */
#include "report/ReportDesign.h"

#include "common/ApplicationExceptions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <cmath>

namespace {

// These tables are indexed by the enum values of the header, in both directions: "MasterData"
// stands at index 4, as TReportBandType::MasterData does. A new enum value needs its name at the
// same place here, and a changed name makes stored designs unreadable.
constexpr std::array<const char *, 9> kBandNames = {"ReportTitle", "PageHeader",  "ColumnHeader",
                                                     "GroupHeader", "MasterData",  "DetailData",
                                                     "GroupFooter", "ReportSummary", "PageFooter"};
constexpr std::array<const char *, 5> kObjectNames = {"memo", "line", "rect", "picture", "barcode"};
constexpr std::array<const char *, 3> kHAligns = {"left", "center", "right"};
constexpr std::array<const char *, 3> kVAligns = {"top", "center", "bottom"};

// The match is exact, case included: "Memo" does not find "memo". A missing name gives -1, which
// callers must check before using the result as an enum.
template <std::size_t N>
int indexOf(const std::array<const char *, N> &aNames, QStringView aName)
{
    for (std::size_t i = 0; i < N; ++i)
        if (aName == QLatin1String(aNames[i]))
            return int(i);
    return -1;
}

// Millimetres with at most two decimals and no trailing zeros.
QString mm(double aValue)
{
    // Formatting with a fixed two decimals guarantees a decimal point, which stops the chopping of
    // zeros: 12.50 becomes "12.5", and 100.00 becomes "100." and then "100", not "1". A tiny
    // negative such as -0.001 would come out as "-0" and is written as "0".
    QString s = QString::number(aValue, 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Never returns, so callers go on after the check without a return of their own. The reason is
// filled in last, because a "%1" inside it would otherwise be taken for a placeholder.
[[noreturn]] void bozuk(const QXmlStreamReader &aXml, const QString &aReason)
{
    throw Exception(QStringLiteral("Rapor tasarımı okunamadı (satır %1): %2").arg(aXml.lineNumber()).arg(aReason));
}

// The ranges of a design's numbers besides lengths and font sizes.
constexpr double kMinFontSize = 1;
constexpr double kMaxFrameWidth = 100;
constexpr int kMaxColumns = 100;
constexpr int kMaxRowCount = 100000;

// Holds the stream by reference and keeps no attributes itself, so one reader made at the root
// element also serves the page and variable elements reached later.
class TReader {
public:
    explicit TReader(QXmlStreamReader &aXml) : FXml(aXml) {}

    // The default stands in only for a missing attribute; one that is present but empty gives an
    // empty string. number and flag, in contrast, treat both cases as missing.
    QString text(const char *aName, const QString &aDefault = {}) const
    {
        const QXmlStreamAttributes a = FXml.attributes();
        return a.hasAttribute(QLatin1String(aName)) ? a.value(QLatin1String(aName)).toString() : aDefault;
    }
    // A number that is finite and within [aMin, aMax]; anything else
    // refuses the design, naming the attribute.
    double number(const char *aName, double aDefault, double aMin, double aMax) const
    {
        const QString s = text(aName);
        if (s.isEmpty())
            return aDefault;
        bool ok = false;
        const double v = s.toDouble(&ok);
        // Keeps a damaged attribute of great length from flooding the message.
        const QString shown = s.size() > 40 ? s.left(40) + QStringLiteral("…") : s;
        if (!ok || !std::isfinite(v))
            bozuk(FXml, QStringLiteral("'%1' sayı değil: %2").arg(QLatin1String(aName), shown));
        if (v < aMin || v > aMax)
            bozuk(FXml, QStringLiteral("'%1' değeri %2 ile %3 arasında olmalı: %4")
                            .arg(QLatin1String(aName), mm(aMin), mm(aMax), shown));
        return v;
    }
    // A whole number within [aMin, aMax].
    int whole(const char *aName, int aDefault, int aMin, int aMax) const
    {
        // Goes through number, so "3.0" is accepted as 3 while "2.5" is refused. The int bounds
        // already checked there make the final cast safe from overflow.
        const double v = number(aName, aDefault, aMin, aMax);
        if (v != std::floor(v))
            bozuk(FXml, QStringLiteral("'%1' tam sayı olmalı: %2").arg(QLatin1String(aName), text(aName).left(40)));
        return int(v);
    }
    // A length in millimetres; positions and sizes of objects may be
    // negative (a line drawn upwards), those of pages and bands not.
    double length(const char *aName, double aDefault, bool aSigned = false) const
    {
        return number(aName, aDefault, aSigned ? -KReportMaxLength : 0, KReportMaxLength);
    }
    // Only "1" means true; any other non-empty text reads as false.
    bool flag(const char *aName, bool aDefault) const
    {
        const QString s = text(aName);
        return s.isEmpty() ? aDefault : s == QLatin1String("1");
    }

private:
    QXmlStreamReader &FXml;
};

// Attributes go to the element started last, so these methods have to be called after
// writeStartElement and before any text, child element or end of element is written.
class TWriter {
public:
    explicit TWriter(QXmlStreamWriter &aXml) : FXml(aXml) {}
    void text(const char *aName, const QString &aValue, const QString &aDefault = {})
    {
        if (aValue != aDefault)
            FXml.writeAttribute(QLatin1String(aName), aValue);
    }
    // The comparison uses the full value, and rounding to two decimals happens only in the written
    // text.
    void number(const char *aName, double aValue, double aDefault)
    {
        if (aValue != aDefault)
            FXml.writeAttribute(QLatin1String(aName), mm(aValue));
    }
    // For geometry, which is written even when it is 0.
    void always(const char *aName, double aValue) { FXml.writeAttribute(QLatin1String(aName), mm(aValue)); }
    void flag(const char *aName, bool aValue, bool aDefault)
    {
        if (aValue != aDefault)
            FXml.writeAttribute(QLatin1String(aName), aValue ? QStringLiteral("1") : QStringLiteral("0"));
    }

private:
    QXmlStreamWriter &FXml;
};

// Expects the stream on the object's start element and leaves it on the matching end element, so
// that readBand's loop can go on with the next object.
TReportObject readObject(QXmlStreamReader &aXml, TReportObjectType aType)
{
    const TReader r(aXml);
    TReportObject o;
    // A default object supplies the font and frame defaults, as in writeObject, so that an omitted
    // attribute reads back as the value that caused its omission. Changing a default in the header
    // therefore changes stored designs that leave the attribute out.
    const TReportObject d;
    o.Type = aType;
    o.Name = r.text("name");
    o.Left = r.length("left", 0, true);
    o.Top = r.length("top", 0, true);
    o.Width = r.length("width", 0, true);
    o.Height = r.length("height", 0, true);
    o.Font.Name = r.text("font", d.Font.Name);
    o.Font.Size = r.number("size", d.Font.Size, kMinFontSize, KReportMaxFontSize);
    o.Font.Bold = r.flag("bold", false);
    o.Font.Italic = r.flag("italic", false);
    o.Font.Underline = r.flag("underline", false);
    const QString h = r.text("align");
    // An absent or empty attribute keeps the left alignment of a new object. An unknown name gives
    // -1 from indexOf, which is caught here before the value can index kHAligns in writeObject.
    if (!h.isEmpty() && (o.HAlign = TReportHAlign(indexOf(kHAligns, h))) == TReportHAlign(-1))
        bozuk(aXml, QStringLiteral("bilinmeyen hizalama: ") + h);
    const QString v = r.text("valign");
    if (!v.isEmpty() && (o.VAlign = TReportVAlign(indexOf(kVAligns, v))) == TReportVAlign(-1))
        bozuk(aXml, QStringLiteral("bilinmeyen dikey hizalama: ") + v);
    o.WordWrap = r.flag("wordWrap", true);
    o.Stretch = r.flag("stretch", false);
    o.Visible = r.flag("visible", true);
    o.HideWhen = r.text("hideWhen");
    o.Format = r.text("format");
    // A sum of side bits: 9 is left and bottom (1 + 8), and 15 is all four sides.
    o.Frame = r.whole("frame", 0, 0, FrameAll);
    o.FrameWidth = r.number("frameWidth", d.FrameWidth, 0, kMaxFrameWidth);
    o.Color = r.text("color");
    o.Fill = r.text("fill");
    o.Symbology = r.text("symbology");
    o.ShowText = r.flag("showText", true);
    // Moves the stream past the attributes, so all of them must have been read by now. A child
    // element inside an object counts as an error.
    const QString body = aXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (aXml.hasError())
        bozuk(aXml, aXml.errorString());
    if (aType == TReportObjectType::Picture && !body.isEmpty()) {
        // Four base64 characters hold three bytes, so the size is judged before anything is
        // decoded: 14,000,000 characters give 10,500,000 bytes, over the limit of 10,485,760.
        CheckReportPictureSize(body.size() / 4 * 3);
        o.Picture = QByteArray::fromBase64(body.toLatin1());
    } else {
        o.Text = body;
    }
    return o;
}

// The order of the calls is the order of the attributes in the file, so moving one changes the
// text of every design saved afterwards. A new attribute needs the same name and default here and
// in readObject.
void writeObject(QXmlStreamWriter &aXml, const TReportObject &o)
{
    const TReportObject d;
    TWriter w(aXml);
    aXml.writeStartElement(QLatin1String(kObjectNames[std::size_t(o.Type)]));
    w.text("name", o.Name);
    w.always("left", o.Left);
    w.always("top", o.Top);
    w.always("width", o.Width);
    w.always("height", o.Height);
    // The other types leave out font, alignment, wrapping and stretching, and so read back with
    // the defaults for these.
    if (o.Type == TReportObjectType::Memo || o.Type == TReportObjectType::Barcode) {
        w.text("font", o.Font.Name, d.Font.Name);
        w.number("size", o.Font.Size, d.Font.Size);
        w.flag("bold", o.Font.Bold, false);
        w.flag("italic", o.Font.Italic, false);
        w.flag("underline", o.Font.Underline, false);
        w.text("align", QLatin1String(kHAligns[std::size_t(o.HAlign)]), QStringLiteral("left"));
        w.text("valign", QLatin1String(kVAligns[std::size_t(o.VAlign)]), QStringLiteral("top"));
        w.flag("wordWrap", o.WordWrap, true);
        w.flag("stretch", o.Stretch, false);
    }
    w.flag("visible", o.Visible, true);
    w.text("hideWhen", o.HideWhen);
    w.text("format", o.Format);
    w.number("frame", o.Frame, 0);
    w.number("frameWidth", o.FrameWidth, d.FrameWidth);
    w.text("color", o.Color);
    w.text("fill", o.Fill);
    w.text("symbology", o.Symbology);
    w.flag("showText", o.ShowText, true);
    if (o.Type == TReportObjectType::Picture && !o.Picture.isEmpty())
        aXml.writeCharacters(QString::fromLatin1(o.Picture.toBase64()));
    else if (!o.Text.isEmpty())
        aXml.writeCharacters(o.Text);
    aXml.writeEndElement();
}

// Reads the band's own attributes first, since the loop over its objects moves the stream away
// from them.
TReportBand readBand(QXmlStreamReader &aXml)
{
    const TReader r(aXml);
    TReportBand b;
    const int type = indexOf(kBandNames, r.text("type"));
    if (type < 0)
        bozuk(aXml, QStringLiteral("bilinmeyen bant türü: ") + r.text("type"));
    b.Type = TReportBandType(type);
    b.Name = r.text("name");
    b.Height = r.length("height", 0);
    b.DataSet = r.text("dataset");
    // Zero is allowed and differs from a missing attribute, which means one row.
    b.RowCount = r.whole("rowCount", 1, 0, kMaxRowCount);
    b.Condition = r.text("condition");
    b.MasterField = r.text("masterField");
    b.DetailField = r.text("detailField");
    b.Stretch = r.flag("stretch", false);
    b.NewPageAfter = r.flag("newPageAfter", false);
    b.HideWhen = r.text("hideWhen");
    // The loop ends at the band's end element but also on a parse error. The error is not examined
    // here: it stays set in the stream, and FromXml finds it after its own loop.
    while (aXml.readNextStartElement()) {
        const int kind = indexOf(kObjectNames, aXml.name());
        if (kind < 0)
            bozuk(aXml, QStringLiteral("bilinmeyen nesne: ") + aXml.name().toString());
        b.Objects.push_back(readObject(aXml, TReportObjectType(kind)));
    }
    return b;
}

// Mirrors readBand: each default passed here has to equal the one used there. Objects come after
// all attributes, because the first child closes the band's start tag.
void writeBand(QXmlStreamWriter &aXml, const TReportBand &b)
{
    TWriter w(aXml);
    aXml.writeStartElement(QStringLiteral("band"));
    aXml.writeAttribute(QStringLiteral("type"), QLatin1String(kBandNames[std::size_t(b.Type)]));
    w.text("name", b.Name);
    w.always("height", b.Height);
    w.text("dataset", b.DataSet);
    w.number("rowCount", b.RowCount, 1);
    w.text("condition", b.Condition);
    w.text("masterField", b.MasterField);
    w.text("detailField", b.DetailField);
    w.flag("stretch", b.Stretch, false);
    w.flag("newPageAfter", b.NewPageAfter, false);
    w.text("hideWhen", b.HideWhen);
    for (const TReportObject &o : b.Objects)
        writeObject(aXml, o);
    aXml.writeEndElement();
}

} // namespace

// The limit itself is allowed: 10,485,760 bytes pass and one more raises.
void CheckReportPictureSize(qsizetype aBytes)
{
    if (aBytes > KReportMaxPictureBytes)
        throw Exception(QStringLiteral("Rapordaki resim çok büyük (%1 MB); en fazla %2 MB olabilir.")
                            .arg(qRound(double(aBytes) / (1024 * 1024)))
                            .arg(KReportMaxPictureBytes / (1024 * 1024)));
}

// The version is checked before any content, so a design from a newer program gets the advice to
// update and not a complaint about an element unknown here. Unknown elements are refused, whereas
// unknown attributes are simply not looked at.
TReportDesign TReportDesign::FromXml(const QByteArray &aXml)
{
    QXmlStreamReader xml(aXml);
    TReportDesign d;
    // An empty or non-XML input ends here with the parser's own error; well-formed XML with
    // another root gets the message about the missing element.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        bozuk(xml, xml.hasError() ? xml.errorString() : QStringLiteral("'report' öğesi yok"));
    const TReader r(xml);
    bool ok = false;
    d.FormatVersion = r.text("formatVersion").toInt(&ok);
    if (!ok || d.FormatVersion < 1)
        bozuk(xml, QStringLiteral("biçim sürümü yok"));
    if (d.FormatVersion > KReportFormatVersion)
        throw Exception(QStringLiteral("Bu rapor tasarımı programın daha yeni bir sürümüyle kaydedilmiş (biçim sürümü %1). "
                                       "Açmak için programı güncelleyiniz.")
                            .arg(d.FormatVersion));
    d.Name = r.text("name");
    bool pageSeen = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("page")) {
            TReportPage &p = d.Page;
            // Attributes left out keep the size and margins of a new page, 210 by 297 with margins
            // of 10.
            p.Width = r.length("width", p.Width);
            p.Height = r.length("height", p.Height);
            p.MarginLeft = r.length("left", p.MarginLeft);
            p.MarginTop = r.length("top", p.MarginTop);
            p.MarginRight = r.length("right", p.MarginRight);
            p.MarginBottom = r.length("bottom", p.MarginBottom);
            p.Columns = r.whole("columns", 1, 1, kMaxColumns);
            p.ColumnWidth = r.length("columnWidth", 0);
            p.ColumnGap = r.length("columnGap", 0);
            // length lets 0 through, since bands and margins may be 0, but a page needs a real
            // extent.
            if (p.Width <= 0 || p.Height <= 0)
                bozuk(xml, QStringLiteral("sayfa boyutu geçersiz"));
            pageSeen = true;
            // Moves to the page's end element; without it the loop would stop at that end element
            // and leave the variables and bands after it unread.
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("variable")) {
            d.Variables << TReportVariable{r.text("name"), r.text("value")};
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("band")) {
            d.Bands.push_back(readBand(xml));
        } else {
            bozuk(xml, QStringLiteral("bilinmeyen öğe: ") + xml.name().toString());
        }
    }
    // Reading stops at the end of <report>: anything short of it is a truncated file.
    if (xml.hasError())
        bozuk(xml, QStringLiteral("tasarım eksik veya bozuk (%1)").arg(xml.errorString()));
    // The page may stand before or after the bands, so its absence is certain only once the whole
    // report has been read.
    if (!pageSeen)
        bozuk(xml, QStringLiteral("sayfa tanımı yok"));
    return d;
}

// Variables and bands are written in their stored order, which reading keeps.
QByteArray TReportDesign::ToXml() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("formatVersion"), QString::number(FormatVersion));
    TWriter w(xml);
    w.text("name", Name);
    xml.writeStartElement(QStringLiteral("page"));
    w.always("width", Page.Width);
    w.always("height", Page.Height);
    w.always("left", Page.MarginLeft);
    w.always("top", Page.MarginTop);
    w.always("right", Page.MarginRight);
    w.always("bottom", Page.MarginBottom);
    // Column counts pass through the same two-decimal formatting as lengths; whole numbers come
    // out without a decimal point, and a single column is left out.
    w.number("columns", Page.Columns, 1);
    w.number("columnWidth", Page.ColumnWidth, 0);
    w.number("columnGap", Page.ColumnGap, 0);
    xml.writeEndElement();
    for (const TReportVariable &v : Variables) {
        xml.writeStartElement(QStringLiteral("variable"));
        xml.writeAttribute(QStringLiteral("name"), v.Name);
        xml.writeAttribute(QStringLiteral("value"), v.Value);
        xml.writeEndElement();
    }
    for (const TReportBand &b : Bands)
        writeBand(xml, b);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Of several bands with the same name the first is returned, nullptr if there is none. The pointer
// leads into Bands, so adding or removing bands may invalidate it.
TReportBand *TReportDesign::FindBand(const QString &aName)
{
    for (TReportBand &b : Bands)
        if (b.Name == aName)
            return &b;
    return nullptr;
}

// Searches band by band in stored order and returns the first match. The pointer is valid only
// while neither Bands nor that band's Objects is resized.
TReportObject *TReportDesign::FindObject(const QString &aName)
{
    for (TReportBand &b : Bands)
        for (TReportObject &o : b.Objects)
            if (o.Name == aName)
                return &o;
    return nullptr;
}

bool TReportDesign::SetObjectVisible(const QString &aName, bool aVisible)
{
    // Objects without a name attribute have an empty name, so searching for an empty one would
    // change the first unnamed object.
    TReportObject *o = aName.isEmpty() ? nullptr : FindObject(aName);
    if (o)
        o->Visible = aVisible;
    return o != nullptr;
}

// A width set in the design wins; otherwise the columns share what the margins and gaps leave.
// With a page of 210, margins of 10, two columns and a gap of 4, that is (190 - 4) / 2 = 93.
// Columns must be at least 1, which FromXml ensures for designs it reads.
double TReportDesign::ColumnWidth() const
{
    if (Page.ColumnWidth > 0)
        return Page.ColumnWidth;
    const double printable = Page.Width - Page.MarginLeft - Page.MarginRight;
    return (printable - Page.ColumnGap * (Page.Columns - 1)) / Page.Columns;
}
