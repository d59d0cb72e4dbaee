// The report engine: a design's XML read and written back unchanged, bad
// designs refused with a message, the expressions, and the band layout as
// golden listings of the prepared pages.

#include "ReportTestSupport.h"
#include "common/ApplicationExceptions.h"
#include "report/ReportEngine.h"
#include "report/ReportExpression.h"
#include "report/ReportJob.h"

#include <QFontMetricsF>
#include <QImage>
#include <QtTest>

using namespace reporttest;

namespace {

// Names for expression tests: variables "Baslik" (0) and "Sayi" (1), the
// dataset "Urun" with the fields "Adi" and "Fiyat".
struct TNames : IReportNames, IReportValues {
    // An unknown name gives -1 instead of an exception; TReportText::Compile turns that into the
    // "tanımlı değil" message badExpressions expects.
    int VariableIndex(const QString &aName) const override
    {
        return aName == QLatin1String("Baslik") ? 0 : (aName == QLatin1String("Sayi") ? 1 : -1);
    }
    // Returns the dataset's index and the field's. Unlike VariableIndex it throws for an unknown
    // name, and badExpressions_data looks for exactly these texts, so the compiler has to let the
    // exception through.
    std::pair<int, int> FieldIndex(const QString &aDataSet, const QString &aField) const override
    {
        if (aDataSet != QLatin1String("Urun"))
            throw Exception(QStringLiteral("veri kümesi yok: ") + aDataSet);
        if (aField == QLatin1String("Adi"))
            return {0, 0};
        if (aField == QLatin1String("Fiyat"))
            return {0, 1};
        throw Exception(QStringLiteral("alan yok: ") + aField);
    }
    // The text carries an apostrophe to show that a value is never read again as expression
    // source. The number 12 makes {Sayi} - 12 zero for the division row.
    QVariant Variable(int aIndex) const override
    {
        return aIndex == 0 ? QVariant(QStringLiteral("O'Neil Eczanesi")) : QVariant(12);
    }
    // The dataset index is ignored because there is only one dataset. The dotted capital İ and the
    // fraction let the rows check Turkish letters and Turkish number formats.
    QVariant Field(int, int aField) const override
    {
        return aField == 0 ? QVariant(QStringLiteral("İyot Tablet")) : QVariant(1234.5);
    }
    // Page, total and line are three different numbers, so an expression that takes the wrong one
    // shows in the result.
    int Page() const override { return 3; }
    int TotalPages() const override { return 9; }
    int Line() const override { return 7; }
    // Behaves like four rows with equal values: Count is 4, and any other kind gives four times
    // its argument, so Sum({Sayi}) is 12 * 4 = 48. Count() is written without an argument, so that
    // branch leaves aArgument untouched.
    QVariant Aggregate(TReportAggregate aKind, const TReportExpression *aArgument) override
    {
        return aKind == TReportAggregate::Count ? QVariant(4) : aArgument->Evaluate(*this).toDouble() * 4;
    }
};

// Runs a design from XML to listing. aSetup is called after the datasets are set and before
// LoadDesign, so the options it sets are in place when the design is loaded. In the listing each
// page has a line with its number and size, followed by a line per item with left, top, width,
// height, text and font size, measured in millimetres from the page's edge.
QString calistir(const QByteArray &aDesign, const QList<TRaporVeriSeti> &aSets, const QStringList &aNames,
                 const std::function<void(TReportJob &)> &aSetup = {})
{
    TReportJob job;
    job.SetReportDatasets(aSets, aNames);
    if (aSetup)
        aSetup(job);
    job.LoadDesign(aDesign);
    return job.Prepare().Dump();
}

// Listings compared line by line, so that a failure names the line.
#define COMPARE_DUMP(actual, expected) QCOMPARE(QString(actual).split(u'\n'), QString(expected).split(u'\n'))

// aExtra goes in as raw attributes: it needs its own leading space and its own escaping, such as
// &lt; in a condition. The text is escaped here. Height is fixed at 5, which the expected
// positions in the listings count on.
QString memo(const QString &aName, double aLeft, double aTop, double aWidth, const QString &aText,
             const QString &aExtra = QString())
{
    // The last arg() call takes two strings and replaces both markers in one pass, so a percent
    // sign with a digit in the extra attributes is not mistaken for the marker of the text.
    return QStringLiteral(R"(<memo name="%1" left="%2" top="%3" width="%4" height="5"%5>%6</memo>)")
        .arg(aName)
        .arg(aLeft)
        .arg(aTop)
        .arg(aWidth)
        .arg(aExtra, aText.toHtmlEscaped());
}

// Cells follow the field order Adi, Grup. The rows of group A stand next to each other, as a group
// ends where its condition changes.
const QList<QVariantList> kUrunler = {{QStringLiteral("Aspirin"), QStringLiteral("A")},
                                      {QStringLiteral("Bepanthen"), QStringLiteral("A")},
                                      {QStringLiteral("Calpol"), QStringLiteral("B")}};

} // namespace

// The expression tests compile text against TNames and need no design; the layout tests build a
// small design with tasarim() and memo() and run it through a TReportJob. No state is kept in the
// class, so each test can run alone.
class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void badDesigns_data();
    void badDesigns();
    void expressions_data();
    void expressions();
    void badExpressions_data();
    void badExpressions();
    void detailDataBinding_data();
    void detailDataBinding();
    void threeDatasets();
    void variablePrecedence_data();
    void variablePrecedence();
    void hiddenAndVisibleFields_data();
    void hiddenAndVisibleFields();
    void groupsAndAggregates();
    void columnsAndPages();
    void newPageAfterBand();
    void stretchWrapAndHide();
    void longWords_data();
    void longWords();
    void rowCounts();
    void missingData_data();
    void missingData();
};

// The text has to be exactly what ToXml writes, including attribute order, one-space indents,
// escapes and the final line break. Changing how the writer orders, formats or omits an attribute
// therefore changes this expectation too.
void TestReportEngine::roundTrip()
{
    const QByteArray canonical = R"(<?xml version="1.0" encoding="UTF-8"?>
<report formatVersion="1" name="Deneme">
 <page width="80" height="31.5" left="2" top="2" right="2" bottom="2" columns="2" columnGap="1.5"/>
 <variable name="Rapor Baslik" value="Başlık 'tırnaklı'"/>
 <band type="MasterData" name="DetailData1" height="27.5" dataset="Rapor Hareketleri" newPageAfter="1">
  <memo name="RaporHareketleriHesapUnvani" left="0" top="0" width="76" height="5" size="9" bold="1" align="center" stretch="1" hideWhen="{Rapor Hareketleri.HesapUnvani} = ''" frame="15">[{Rapor Hareketleri.HesapUnvani}] &lt;&amp;&gt;</memo>
  <line left="0" top="6" width="76" height="0"/>
  <barcode left="0" top="7" width="30" height="12" symbology="ean13" showText="0">{Rapor Hareketleri.Barkod}</barcode>
  <rect left="0" top="0" width="76" height="27.5" frameWidth="0.5"/>
 </band>
</report>
)";
    const TReportDesign d = TReportDesign::FromXml(canonical);
    QCOMPARE(d.Page.Columns, 2);
    // The memo, line, barcode and rect of the band, kept in one list in file order, which the
    // comparison below also relies on.
    QCOMPARE(d.Bands.front().Objects.size(), std::size_t(4));
    QCOMPARE(d.Variables.front().Value, QStringLiteral("Başlık 'tırnaklı'"));
    QCOMPARE(QString::fromUtf8(d.ToXml()), QString::fromUtf8(canonical));
}

void TestReportEngine::badDesigns_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    // A readable design to cut: without its last 20 bytes the closing tag of the root element is
    // gone, so the reader runs into the end of the text.
    const QByteArray good = tasarim(memo(QStringLiteral("M"), 0, 0, 10, QStringLiteral("x")));
    QTest::newRow("truncated") << good.left(good.size() - 20) << QStringLiteral("eksik veya bozuk");
    QTest::newRow("newer version") << QByteArray(R"(<report formatVersion="2"><page/></report>)")
                                   << QStringLiteral("daha yeni bir sürümüyle");
    QTest::newRow("no version") << QByteArray(R"(<report><page/></report>)") << QStringLiteral("biçim sürümü yok");
    // The hex escape ends before the "g", which is no hex digit, so the literal holds the intended
    // bytes.
    QTest::newRow("not a design") << QByteArray("PK\x03\x04garbage") << QStringLiteral("okunamadı");
    QTest::newRow("unknown band") << tasarim(QStringLiteral(R"(<band type="Foo" height="5"/>)"))
                                  << QStringLiteral("bilinmeyen bant türü: Foo");
    QTest::newRow("no page") << QByteArray(R"(<report formatVersion="1"></report>)")
                             << QStringLiteral("sayfa tanımı yok");
    // Base64 writes 3 bytes as 4 letters. 52,428,800 / 3 gives 17,476,266, times 4 makes
    // 69,905,064 letters, which decode to 52,428,798 bytes. Dividing first keeps the length a
    // multiple of 4, so the text is valid without padding.
    QTest::newRow("picture 50 MB")
        << tasarim(QStringLiteral(R"(<band type="ReportTitle" height="5"><picture left="0" top="0" width="5" height="5">)")
                   + QString(50 * 1024 * 1024 / 3 * 4, u'A') + QStringLiteral("</picture></band>"))
        << QStringLiteral("resim çok büyük (50 MB)");
    // Numbers: finite, within range, whole where they count something.
    const auto nesne = [](const char *aAttributes) {
        // Puts the attributes on a single memo in a title band, so that the tested number is the
        // only thing wrong. The attributes go through QLatin1String and have to stay ASCII.
        return tasarim(QStringLiteral(R"(<band type="ReportTitle" height="5"><memo name="M" %1>x</memo></band>)")
                           .arg(QLatin1String(aAttributes)));
    };
    // Replaces the page element and leaves the report without bands, so the message can only come
    // from the page's own attributes.
    const auto sayfa = [](const char *aAttributes) {
        return tasarim(QString(), QStringLiteral("<page %1/>").arg(QLatin1String(aAttributes)));
    };
    // NaN compares false with both ends of a range, so a plain range check would let it pass. It
    // needs the separate "sayı değil" refusal, which the infinities share.
    QTest::newRow("width nan") << nesne(R"(left="0" top="0" width="nan" height="5")") << QStringLiteral("'width' sayı değil: nan");
    QTest::newRow("left infinite") << nesne(R"(left="-inf" top="0" width="5" height="5")") << QStringLiteral("'left' sayı değil: -inf");
    // A value this large does not fit an int, and converting it is undefined in C++, so the range
    // has to be checked while it is still a double.
    QTest::newRow("frame 8.4e79") << nesne(R"(left="0" top="0" width="5" height="5" frame="8.4e79")")
                                  << QStringLiteral("'frame' değeri 0 ile 15 arasında olmalı: 8.4e79");
    // 2.5 lies inside 0 to 15, so only the rule that this attribute is a whole number can refuse
    // it.
    QTest::newRow("frame a fraction") << nesne(R"(left="0" top="0" width="5" height="5" frame="2.5")")
                                      << QStringLiteral("'frame' tam sayı olmalı: 2.5");
    QTest::newRow("font size 0") << nesne(R"(left="0" top="0" width="5" height="5" size="0")")
                                 << QStringLiteral("'size' değeri 1 ile 1000 arasında olmalı: 0");
    QTest::newRow("frame width 1e300") << nesne(R"(left="0" top="0" width="5" height="5" frameWidth="1e300")")
                                       << QStringLiteral("'frameWidth' değeri 0 ile 100 arasında olmalı: 1e300");
    // 1e7 mm is 10 km. Sizes of objects may be negative down to -2000, while page and band sizes
    // start at 0.
    QTest::newRow("object 10 km wide") << nesne(R"(left="0" top="0" width="1e7" height="5")")
                                       << QStringLiteral("'width' değeri -2000 ile 2000 arasında olmalı: 1e7");
    QTest::newRow("page height inf") << sayfa(R"(width="210" height="inf")") << QStringLiteral("'height' sayı değil: inf");
    QTest::newRow("page width 1e6") << sayfa(R"(width="1e6" height="297")")
                                    << QStringLiteral("'width' değeri 0 ile 2000 arasında olmalı: 1e6");
    // The same attribute name has its own range on each element: a page's left margin may not be
    // negative.
    QTest::newRow("negative margin") << sayfa(R"(width="210" height="297" left="-5")")
                                     << QStringLiteral("'left' değeri 0 ile 2000 arasında olmalı: -5");
    QTest::newRow("no columns") << sayfa(R"(width="210" height="297" columns="0")")
                                << QStringLiteral("'columns' değeri 1 ile 100 arasında olmalı: 0");
    // 2^40 has 32 zero bits at its low end, so cutting it to 32 bits would give 0 instead of the
    // number in the file. The refusal has to come from the full value.
    QTest::newRow("columns 2^40") << sayfa(R"(width="210" height="297" columns="1099511627776")")
                                  << QStringLiteral("'columns' değeri 1 ile 100 arasında olmalı");
    QTest::newRow("column gap nan") << sayfa(R"(width="210" height="297" columnGap="NaN")")
                                    << QStringLiteral("'columnGap' sayı değil");
    QTest::newRow("band height -1") << tasarim(QStringLiteral(R"(<band type="ReportTitle" height="-1"/>)"))
                                    << QStringLiteral("'height' değeri 0 ile 2000 arasında olmalı: -1");
    // An exponent is an accepted way to write a whole number; it is the upper bound of 100000 that
    // refuses this one.
    QTest::newRow("row count 1e9") << tasarim(QStringLiteral(R"(<band type="MasterData" height="5" rowCount="1e9"/>)"))
                                   << QStringLiteral("'rowCount' değeri 0 ile 100000 arasında olmalı: 1e9");
    // The value has 49 digits; the message quotes the first 40 and an ellipsis, so a long
    // attribute cannot blow up a message box.
    QTest::newRow("a long number") << nesne(R"(left="0" top="0" width="5" height="5" size="1234567890123456789012345678901234567890123456789")")
                                   << QStringLiteral("'size' değeri 1 ile 1000 arasında olmalı: 1234567890123456789012345678901234567890…");
}
void TestReportEngine::badDesigns()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    // Just the expected part of the message is compared, as the reader may add where it stood. An
    // exception of another type is not caught here and fails the test.
    try {
        TReportDesign::FromXml(xml);
        QFAIL("refused nothing");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
    }
}

void TestReportEngine::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("variable with a quote") << "[{Baslik}]" << "" << "O'Neil Eczanesi";
    QTest::newRow("field and literal") << "Ürün: [{Urun.Adi}]" << "" << "Ürün: İyot Tablet";
    // The format applies to the value of the bracketed expression, and the literal " ₺" is left
    // alone. 1234.5 gets a point for thousands and a comma for decimals.
    QTest::newRow("memo format") << "[{Urun.Fiyat}] ₺" << "#,##0.00" << "1.234,50 ₺";
    QTest::newRow("plain double") << "[{Urun.Fiyat}]" << "" << "1234,5";
    QTest::newRow("left") << "[Left({Urun.Adi}, 4)]" << "" << "İyot";
    QTest::newRow("iif") << "[IIf({Urun.Fiyat} > 1000, 'pahalı', 'ucuz')]" << "" << "pahalı";
    QTest::newRow("quoted literal") << "[IIf(true, 'O''Neil', '')]" << "" << "O'Neil";
    QTest::newRow("arithmetic") << "[{Sayi} * 2 + 1]" << "" << "25";
    // 12 - 12 is 0. The quotient becomes empty text rather than an error or "inf", so one bad row
    // does not stop a printout; the angle brackets make the emptiness visible.
    QTest::newRow("division by zero is empty") << "<[{Urun.Fiyat} / ({Sayi} - 12)]>" << "" << "<>";
    QTest::newRow("page of pages") << "Sayfa [Page] / [TotalPages]" << "" << "Sayfa 3 / 9";
    QTest::newRow("aggregates") << "[Count()] [Sum({Sayi})]" << "" << "4 48";
    QTest::newRow("format float") << "[FormatFloat('0.00', 2.5)]" << "" << "2,50";
    // FormatFloat gives "1.234,50", 8 characters; Left keeps 8 - 3 = 5 of them, "1.234". The next
    // row takes the other 3.
    QTest::newRow("whole part of a price")
        << "[Left(FormatFloat('#,##0.00', {Urun.Fiyat}), Length(FormatFloat('#,##0.00', {Urun.Fiyat})) - 3)]" << ""
        << "1.234";
    QTest::newRow("decimals of a price") << "[Right(FormatFloat('#,##0.00', {Urun.Fiyat}), 3)]" << "" << ",50";
    // In Turkish i becomes İ. A conversion that ignores the language would give IYOT.
    QTest::newRow("turkish upper case") << "[UpperCase('iyot')]" << "" << "İYOT";
    // Positions count from 1: the space in "İyot Tablet" is at 5, so the copy starts at 6. Asking
    // for 10 characters where 6 are left gives those 6.
    QTest::newRow("copy and pos") << "[Copy({Urun.Adi}, Pos(' ', {Urun.Adi}) + 1, 10)]" << "" << "Tablet";
    // A doubled opening bracket stands for one literal bracket, and the closing bracket after it
    // is then ordinary text. The second bracket pair is an expression, and its truth value prints
    // as "Evet".
    QTest::newRow("brackets") << "[[1] [1 = 1]" << "" << "[1] Evet";
    QTest::newRow("and or not") << "[not (1 = 2) and (1 = 1 or 1 = 2)]" << "" << "Evet";
    // This row and the three after it are long but within the depth bound of 256, so they guard
    // against a limit set too low. badExpressions_data holds their refused counterparts.
    QTest::newRow("200 parentheses") << "[" + QString(200, u'(') + "7" + QString(200, u')') + "]" << "" << "7";
    QTest::newRow("200 signs") << "[" + QString(200, u'-') + "7]" << "" << "7";
    QTest::newRow("100 calls") << "[" + QStringLiteral("Trim(").repeated(100) + "'a'" + QString(100, u')') + "]" << ""
                               << "a";
    QTest::newRow("200 additions") << "[1" + QStringLiteral(" + 1").repeated(199) + "]" << "" << "200";
}
void TestReportEngine::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    TNames names;
    // One object plays both parts: Compile resolves names to indexes through IReportNames, and
    // Evaluate fetches the values by those indexes through IReportValues.
    const TReportText t = TReportText::Compile(text, names);
    QCOMPARE(t.Evaluate(names, format), expected);
}

void TestReportEngine::badExpressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown variable") << "[{Yok}]" << "'Yok' değişkeni tanımlı değil";
    QTest::newRow("missing dataset") << "[{Stok.Adi}]" << "veri kümesi yok: Stok";
    QTest::newRow("missing field") << "[{Urun.Barkod}]" << "alan yok: Barkod";
    QTest::newRow("unknown function") << "[Sistem('rm')]" << "bilinmeyen ad: Sistem";
    QTest::newRow("unclosed") << "[Left('a', 1]" << "')' eksik";
    QTest::newRow("no closing bracket") << "abc [1 + 2" << "']' eksik";
    // Inside a quoted text the bracket is an ordinary character. The text swallows it, and what is
    // reported missing is the bracket, not the quote.
    QTest::newRow("unclosed text") << "['abc]" << "']' eksik";
    // Nested deeper than the bound: refused, named by its beginning.
    const QString derin = QStringLiteral("ifade çok derin: en fazla 256 düzey iç içe olabilir");
    QTest::newRow("30,000 parentheses") << "[" + QString(30000, u'(') + "1" + QString(30000, u')') + "]" << derin;
    // Exactly 256 parentheses are already too many, while 200 pass in expressions_data; the bound
    // lies between the two rows.
    QTest::newRow("256 parentheses") << "[" + QString(256, u'(') + "1" + QString(256, u')') + "]" << derin;
    QTest::newRow("30,000 signs") << "[" + QString(30000, u'-') + "1]" << derin;
    QTest::newRow("30,000 nots") << "[" + QStringLiteral("not ").repeated(30000) + "true]" << derin;
    QTest::newRow("30,000 calls") << "[" + QStringLiteral("Trim(").repeated(30000) + "'a'" + QString(30000, u')') + "]"
                                  << derin;
    // A chain of additions has no visible nesting but counts towards the depth as well, since each
    // sum is the left operand of the next. 200 terms pass, 30,001 do not.
    QTest::newRow("30,000 additions") << "[1" + QStringLiteral("+1").repeated(30000) + "]" << derin;
    QTest::newRow("30,000 aggregates") << "[" + QStringLiteral("Sum(").repeated(30000) + "1" + QString(30000, u')') + "]"
                                       << derin;
}
void TestReportEngine::badExpressions()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    TNames names;
    try {
        // Compiling alone has to find all of these mistakes; nothing is evaluated, so a broken
        // design is refused before any row is read.
        TReportText::Compile(text, names);
        QFAIL("compiled");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message().left(400)));
        // A message box names an expression by its beginning, however long it is.
        QVERIFY2(e.Message().size() < 400, qPrintable(e.Message().left(400)));
    }
}

// The last dataset goes to the band "DetailData1"; with SetNilToDetailData
// the band prints once, unbound, and a named dataset shows its first row.
void TestReportEngine::detailDataBinding_data()
{
    QTest::addColumn<bool>("nil");
    QTest::addColumn<QString>("golden");
    QTest::newRow("bound") << false
                           << "page 1 100.0x60.0\n"
                              " text 5.0 5.0 40.0 5.0 \"Aspirin\" 10\n"
                              " text 5.0 10.0 40.0 5.0 \"Bepanthen\" 10\n"
                              " text 5.0 15.0 40.0 5.0 \"Calpol\" 10\n";
    QTest::newRow("unbound") << true
                             << "page 1 100.0x60.0\n"
                                " text 5.0 5.0 40.0 5.0 \"Aspirin\" 10\n";
}
void TestReportEngine::detailDataBinding()
{
    QFETCH(bool, nil);
    QFETCH(QString, golden);
    // The band has no dataset attribute, so it gets its rows through the name DetailData1 alone.
    const QByteArray d = tasarim(QStringLiteral(R"(<band type="MasterData" name="DetailData1" height="5">)")
                                 + memo(QStringLiteral("M"), 0, 0, 40, QStringLiteral("[{Urunler.Adi}]"))
                                 + QStringLiteral("</band>"));
    // The dataset's own name, "x", plays no part: expressions reach it as "Urunler", the name
    // given beside it in the list.
    const QString dump = calistir(d, {veriSeti(QStringLiteral("x"), {QStringLiteral("Adi"), QStringLiteral("Grup")}, kUrunler)},
                                  {QStringLiteral("Urunler")}, [&](TReportJob &j) { j.SetNilToDetailData = nil; });
    COMPARE_DUMP(dump, golden);
}

// Three datasets, two user names: the third, unnamed, feeds DetailData1;
// the named ones are read at their first row.
void TestReportEngine::threeDatasets()
{
    // The band repeats for the two rows of the third dataset, although its memo shows nothing from
    // it. [Line] counts those rows from 1, and the two named datasets stay on their first row
    // throughout.
    const QByteArray d = tasarim(
        QStringLiteral(R"(<band type="ReportTitle" name="Baslik" height="5">)")
        + memo(QStringLiteral("H"), 0, 0, 90, QStringLiteral("[{Hasta.Adi}] / [{Kurum.Unvan}]"))
        + QStringLiteral(R"(</band><band type="MasterData" name="DetailData1" height="5">)")
        + memo(QStringLiteral("S"), 0, 0, 40, QStringLiteral("[Line]. [{Hasta.Adi}] [{Kurum.Unvan}]"))
        + QStringLiteral("</band>"));
    TReportJob job;
    job.SetReportDatasets({veriSeti(QStringLiteral("h"), {QStringLiteral("Adi")}, {{QStringLiteral("Ayşe")}}),
                           veriSeti(QStringLiteral("k"), {QStringLiteral("Unvan")}, {{QStringLiteral("SGK")}}),
                           veriSeti(QStringLiteral("s"), {QStringLiteral("Seri")},
                                    {{QStringLiteral("1")}, {QStringLiteral("2")}})},
                          {QStringLiteral("Hasta"), QStringLiteral("Kurum")});
    job.LoadDesign(d);
    COMPARE_DUMP(job.Prepare().Dump(), QStringLiteral("page 1 100.0x60.0\n"
                                                  " text 5.0 5.0 90.0 5.0 \"Ayşe / SGK\" 10\n"
                                                  " text 5.0 10.0 40.0 5.0 \"1. Ayşe SGK\" 10\n"
                                                  " text 5.0 15.0 40.0 5.0 \"2. Ayşe SGK\" 10\n"));
    // The unnamed dataset cannot be named by an expression.
    job.LoadDesign(tasarim(QStringLiteral(R"(<band type="ReportTitle" height="5">)")
                           + memo(QStringLiteral("X"), 0, 0, 10, QStringLiteral("[{s.Seri}]")) + QStringLiteral("</band>")));
    // Loading stands outside the try block, so the design must load without complaint; it is
    // Prepare that looks up the datasets and refuses.
    try {
        job.Prepare();
        QFAIL("prepared");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("Rapor tasarımının kullandığı 's' veri kümesi verilmedi."));
    }
}

// The design's value, then the title and dates, then the caller's variables.
void TestReportEngine::variablePrecedence_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("override");
    QTest::addColumn<QString>("expected");
    // An empty title does not replace the design's value. The start date is set neither by the
    // design nor by the job here, and it prints as nothing instead of being refused as unknown.
    QTest::newRow("design value") << "" << false << "Tasarımdaki | ";
    QTest::newRow("title with a quote") << "Hasta'nın İlaçları" << false << "Hasta'nın İlaçları | 01.03.2027";
    QTest::newRow("variables win") << "Başlık" << true << "Sözlükten | 02.04.2028";
}
void TestReportEngine::variablePrecedence()
{
    QFETCH(QString, title);
    QFETCH(bool, override);
    QFETCH(QString, expected);
    const QByteArray d = tasarim(QStringLiteral(R"(<band type="ReportTitle" height="5">)")
                                     + memo(QStringLiteral("T"), 0, 0, 90, QStringLiteral("[{Rapor Baslik}] | [{Baslangic Tarih}]"))
                                     + QStringLiteral("</band>"),
                                 QStringLiteral(R"(<page width="100" height="60" left="5" top="5" right="5" bottom="5"/>)"),
                                 QStringLiteral(R"(<variable name="Rapor Baslik" value="Tasarımdaki"/>)"));
    const QString dump = calistir(d, {}, {}, [&](TReportJob &j) {
        j.RaporBaslik = title;
        // The date is left unset along with the title, so the first row sees the design's values
        // untouched.
        if (!title.isEmpty())
            j.RaporBaslangicTarih = QDateTime(QDate(2027, 3, 1), QTime(0, 0));
        // Both names also have a value from the title and date fields at this point, so the row
        // shows which source wins. A QDate prints in the same form as the QDateTime above.
        if (override)
            j.Variables = {{QStringLiteral("Rapor Baslik"), QStringLiteral("Sözlükten")},
                           {QStringLiteral("Baslangic Tarih"), QDate(2028, 4, 2)}};
    });
    // Takes the text between the first two double quotes of the listing, which is the single memo;
    // the apostrophe in the title does not disturb this.
    QCOMPARE(dump.section(u'"', 1, 1), expected);
}

// A field's data cell "RaporHareketleri"+N and its heading N; a name in
// both lists is shown, a name without memos changes nothing.
void TestReportEngine::hiddenAndVisibleFields_data()
{
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("texts");
    QTest::newRow("none") << QStringList() << QStringList() << "Fiyat|Adı|10,5|Aspirin";
    // Hiding Fiyat removes both the heading "Fiyat" and the cell "RaporHareketleriFiyat". "Yok"
    // matches no memo and must pass silently.
    QTest::newRow("hidden") << QStringList{"Fiyat", "Yok"} << QStringList() << "Adı|Aspirin";
    QTest::newRow("in both lists") << QStringList{"Fiyat"} << QStringList{"Fiyat"} << "Fiyat|Adı|10,5|Aspirin";
    // The heading is marked visible="0" in the design, and the list overrides that. It has no data
    // cell, so just one text is added, in its place among the headings.
    QTest::newRow("shown by the list") << QStringList() << QStringList{"Gizli"} << "Fiyat|Adı|Gizli|10,5|Aspirin";
}
void TestReportEngine::hiddenAndVisibleFields()
{
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, visible);
    QFETCH(QString, texts);
    const QByteArray d = tasarim(
        QStringLiteral(R"(<band type="ColumnHeader" height="5">)") + memo(QStringLiteral("Fiyat"), 0, 0, 20, QStringLiteral("Fiyat"))
        + memo(QStringLiteral("Adi"), 20, 0, 20, QStringLiteral("Adı"))
        + memo(QStringLiteral("Gizli"), 40, 0, 20, QStringLiteral("Gizli"), QStringLiteral(R"( visible="0")"))
        + QStringLiteral(R"(</band><band type="MasterData" name="DetailData1" height="5">)")
        + memo(QStringLiteral("RaporHareketleriFiyat"), 0, 0, 20, QStringLiteral("[{Rapor Hareketleri.Fiyat}]"))
        + memo(QStringLiteral("RaporHareketleriAdi"), 20, 0, 20, QStringLiteral("[{Rapor Hareketleri.Adi}]"))
        + QStringLiteral("</band>"));
    TRaporVeriSeti v = veriSeti(QStringLiteral("r"), {QStringLiteral("Adi")}, {});
    // Added by hand to get a Double column, which prints as "10,5". Each row has to hold its cells
    // in the order of Alanlar: Adi first, then Fiyat.
    v.Alanlar << TRaporVeriAlani{QStringLiteral("Fiyat"), QMetaType::Double, 0};
    v.Satirlar = {{QStringLiteral("Aspirin"), 10.5}};
    TReportJob job;
    job.SetReportDatasets({v}, {QStringLiteral("Rapor Hareketleri")});
    job.HiddenFieldsList = hidden;
    job.VisibleFieldsList = visible;
    job.LoadDesign(d);
    // PageTexts gives the texts of the first page in printing order without positions, so the test
    // does not depend on whether the remaining memos move.
    QCOMPARE(job.Prepare().PageTexts(0).join(u'|'), texts);
}

// Groups with their footers' sums and counts, the summary over every row.
void TestReportEngine::groupsAndAggregates()
{
    // The group header prints Count() above its rows, so the engine has to know the size of a
    // group before printing it. The footer covers its own group and the summary all rows: 1000 +
    // 250.25 = 1250.25 for group A and 1254.25 in total.
    const QByteArray d = tasarim(
        QStringLiteral(R"(<band type="GroupHeader" height="5" condition="{R.Grup}">)")
        + memo(QStringLiteral("G"), 0, 0, 60, QStringLiteral("Grup [{R.Grup}] ([Count()])"))
        + QStringLiteral(R"(</band><band type="MasterData" height="5" dataset="R">)")
        + memo(QStringLiteral("A"), 5, 0, 40, QStringLiteral("[{R.Adi}] [{R.Tutar}]"))
        + QStringLiteral(R"(</band><band type="GroupFooter" height="5">)")
        + memo(QStringLiteral("F"), 0, 0, 60, QStringLiteral("Toplam [Sum({R.Tutar})]"), QStringLiteral(R"( format="#,##0.00")"))
        + QStringLiteral(R"(</band><band type="ReportSummary" height="5">)")
        + memo(QStringLiteral("S"), 0, 0, 90, QStringLiteral("Genel [Sum({R.Tutar})] / [Count()] / ort [Avg({R.Tutar})]"),
               QStringLiteral(R"( format="0.0")"))
        + QStringLiteral("</band>"),
        QStringLiteral(R"(<page width="100" height="100" left="5" top="5" right="5" bottom="5"/>)"));
    TRaporVeriSeti v = veriSeti(QStringLiteral("r"), {QStringLiteral("Adi"), QStringLiteral("Grup")}, kUrunler);
    // The third field is declared here and its cells are appended below, one to each row, so that
    // fields and cells stay in step.
    v.Alanlar << TRaporVeriAlani{QStringLiteral("Tutar"), QMetaType::Double, 0};
    v.Satirlar[0] << 1000.0;
    v.Satirlar[1] << 250.25;
    v.Satirlar[2] << 4.0;
    // The summary's format "0.0" applies to every expression in the memo, so the count 3 prints as
    // "3,0". 1254.25 rounds up to 1254,3, and the average 418.083 gives 418,1.
    COMPARE_DUMP(calistir(d, {v}, {QStringLiteral("R")}),
             QStringLiteral("page 1 100.0x100.0\n"
                            " text 5.0 5.0 60.0 5.0 \"Grup A (2)\" 10\n"
                            " text 10.0 10.0 40.0 5.0 \"Aspirin 1000\" 10\n"
                            " text 10.0 15.0 40.0 5.0 \"Bepanthen 250,25\" 10\n"
                            " text 5.0 20.0 60.0 5.0 \"Toplam 1.250,25\" 10\n"
                            " text 5.0 25.0 60.0 5.0 \"Grup B (1)\" 10\n"
                            " text 10.0 30.0 40.0 5.0 \"Calpol 4\" 10\n"
                            " text 5.0 35.0 60.0 5.0 \"Toplam 4,00\" 10\n"
                            " text 5.0 40.0 90.0 5.0 \"Genel 1254,3 / 3,0 / ort 418,1\" 10\n"));
}

// Rows flow down the first column, then the second, then to a new page;
// the page header repeats, the footer carries page of pages.
void TestReportEngine::columnsAndPages()
{
    // Nine rows fill the first page and leave a second one partly used: four fit on page 1, where
    // the title takes space, and five go to page 2, which has room for six.
    QList<QVariantList> rows;
    for (int i = 1; i <= 9; ++i)
        rows << QVariantList{QStringLiteral("Ürün %1").arg(i)};
    // The usable width of 50 less the gap of 2 makes columns of 24, so the second starts at 5 + 24
    // + 2 = 31. The footer takes 40 to 45. Rows on page 1 run from 15 to 40, two of 10 per column;
    // without the title, page 2 has 10 to 40, three per column.
    const QByteArray d = tasarim(
        QStringLiteral(R"(<band type="ReportTitle" height="5">)") + memo(QStringLiteral("T"), 0, 0, 50, QStringLiteral("Liste"))
        + QStringLiteral(R"(</band><band type="PageHeader" height="5">)")
        + memo(QStringLiteral("H"), 0, 0, 50, QStringLiteral("Başlık [Page]"))
        + QStringLiteral(R"(</band><band type="MasterData" height="10" dataset="R">)")
        + memo(QStringLiteral("A"), 0, 0, 20, QStringLiteral("[{R.Adi}]"))
        + QStringLiteral(R"(</band><band type="PageFooter" height="5">)")
        + memo(QStringLiteral("F"), 0, 0, 50, QStringLiteral("Sayfa [Page] / [TotalPages]"))
        + QStringLiteral("</band>"),
        QStringLiteral(R"(<page width="60" height="50" left="5" top="5" right="5" bottom="5" columns="2" columnGap="2"/>)"));
    const QString dump = calistir(d, {veriSeti(QStringLiteral("r"), {QStringLiteral("Adi")}, rows)},
                                  {QStringLiteral("R")});
    // Page 1 already prints "1 / 2", so the total has to be filled in after all pages are laid
    // out.
    COMPARE_DUMP(dump, QStringLiteral("page 1 60.0x50.0\n"
                                  " text 5.0 5.0 50.0 5.0 \"Liste\" 10\n"
                                  " text 5.0 10.0 50.0 5.0 \"Başlık 1\" 10\n"
                                  " text 5.0 15.0 20.0 5.0 \"Ürün 1\" 10\n"
                                  " text 5.0 25.0 20.0 5.0 \"Ürün 2\" 10\n"
                                  " text 31.0 15.0 20.0 5.0 \"Ürün 3\" 10\n"
                                  " text 31.0 25.0 20.0 5.0 \"Ürün 4\" 10\n"
                                  " text 5.0 40.0 50.0 5.0 \"Sayfa 1 / 2\" 10\n"
                                  "page 2 60.0x50.0\n"
                                  " text 5.0 5.0 50.0 5.0 \"Başlık 2\" 10\n"
                                  " text 5.0 10.0 20.0 5.0 \"Ürün 5\" 10\n"
                                  " text 5.0 20.0 20.0 5.0 \"Ürün 6\" 10\n"
                                  " text 5.0 30.0 20.0 5.0 \"Ürün 7\" 10\n"
                                  " text 31.0 10.0 20.0 5.0 \"Ürün 8\" 10\n"
                                  " text 31.0 20.0 20.0 5.0 \"Ürün 9\" 10\n"
                                  " text 5.0 40.0 50.0 5.0 \"Sayfa 2 / 2\" 10\n"));
}

// One label a page: a new page after each row, none after the last.
void TestReportEngine::newPageAfterBand()
{
    // The band fills the page exactly: 31.5 - 2 - 2 = 27.5. A full page and newPageAfter therefore
    // both ask for a break at the same place, and together they may produce just one, with no
    // empty page between labels.
    const QByteArray d = tasarim(QStringLiteral(R"(<band type="MasterData" height="27.5" dataset="R" newPageAfter="1">)")
                                     + memo(QStringLiteral("A"), 0, 0, 76, QStringLiteral("[{R.Adi}]"),
                                            QStringLiteral(R"( bold="1")"))
                                     + QStringLiteral("</band>"),
                                 QStringLiteral(R"(<page width="80" height="31.5" left="2" top="2" right="2" bottom="2"/>)"));
    const QString dump = calistir(d, {veriSeti(QStringLiteral("r"), {QStringLiteral("Adi"), QStringLiteral("Grup")}, kUrunler)},
                                  {QStringLiteral("R")});
    COMPARE_DUMP(dump, QStringLiteral("page 1 80.0x31.5\n"
                                  " text 2.0 2.0 76.0 5.0 \"Aspirin\" 10 bold\n"
                                  "page 2 80.0x31.5\n"
                                  " text 2.0 2.0 76.0 5.0 \"Bepanthen\" 10 bold\n"
                                  "page 3 80.0x31.5\n"
                                  " text 2.0 2.0 76.0 5.0 \"Calpol\" 10 bold\n"));
}

// A stretched memo wraps and grows its band; a fixed one keeps its size
// and marks what it had to cut; hide-when leaves an object out.
void TestReportEngine::stretchWrapAndHide()
{
    const QString uzun = QStringLiteral("Bu ürünün adı bir satıra sığmayacak kadar uzun yazılmıştır");
    // A and B print the same text side by side, one stretching and one fixed. C is hidden where
    // the name is shorter than 20 characters, so it appears beside the long name and not beside
    // "Kısa". The condition is passed as a raw attribute, hence the &lt;.
    const QByteArray d = tasarim(
        QStringLiteral(R"(<band type="MasterData" height="5" dataset="R" stretch="1">)")
        + memo(QStringLiteral("A"), 0, 0, 30, QStringLiteral("[{R.Adi}]"), QStringLiteral(R"( stretch="1")"))
        + memo(QStringLiteral("B"), 30, 0, 30, QStringLiteral("[{R.Adi}]"))
        + memo(QStringLiteral("C"), 60, 0, 20, QStringLiteral("kısa"), QStringLiteral(R"( hideWhen="Length({R.Adi}) &lt; 20")"))
        + QStringLiteral("</band>"),
        QStringLiteral(R"(<page width="100" height="100" left="5" top="5" right="5" bottom="5"/>)"));
    TReportJob job;
    job.SetReportDatasets({veriSeti(QStringLiteral("r"), {QStringLiteral("Adi")}, {{uzun}, {QStringLiteral("Kısa")}})},
                          {QStringLiteral("R")});
    job.LoadDesign(d);
    // The items are examined directly instead of through a golden listing, because where the lines
    // break depends on the font's widths.
    const TPreparedReport r = job.Prepare();
    const std::vector<TDisplayItem> &items = r.Pages.at(0).Items;
    // Three memos for the first row and two for the second, in the order of the design; the
    // indexes below rest on this count.
    QCOMPARE(items.size(), std::size_t(5));
    const TDisplayItem &stretched = items[0];
    QVERIFY(stretched.Lines.size() >= 3);
    // Joining the lines with spaces gives back the text, so wrapping breaks at spaces and drops
    // nothing else.
    QCOMPARE(stretched.Lines.join(u' '), uzun);
    QVERIFY(stretched.Rect.height() > 10);
    const TDisplayItem &fixed = items[1];
    // The band grows with its neighbour, but a memo without stretch keeps its own height.
    QCOMPARE(fixed.Rect.height(), 5.0);
    QCOMPARE(fixed.Lines.size(), 1);
    QVERIFY(fixed.Lines.first().endsWith(QStringLiteral("…")));
    QCOMPARE(items[2].Lines.first(), QStringLiteral("kısa"));
    // The second row starts below the grown band, without the hidden memo.
    QCOMPARE(items[3].Rect.y(), stretched.Rect.bottom());
    QCOMPARE(items[3].Lines, QStringList{QStringLiteral("Kısa")});
}

// A word longer than its memo is broken into pieces, each the longest start
// of the rest that fits the memo; the words around it wrap as before.
void TestReportEngine::longWords_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("after");
    QTest::addColumn<double>("width");
    const QString harfler = QStringLiteral("KarekodİçeriğiŞÜÖçğıWMil0189");
    QString uzun;
    // The pattern has 28 characters, so 358 copies give 10,024, cut to 10,000 below. Without a
    // space there is no place for an ordinary wrap, and the mix of wide and narrow letters makes
    // pieces of differing length.
    while (uzun.size() < 10000)
        uzun += harfler;
    uzun.truncate(10000);
    QTest::newRow("10,000 letters in 80 mm") << QString() << uzun << QString() << 80.0;
    QTest::newRow("words around 3,000 letters") << QStringLiteral("Ürün adı:") << uzun.left(3000)
                                                << QStringLiteral("son iki") << 80.0;
    // Not even one W fits here. Each line still has to take one letter, or the breaking would
    // never get to the end of the word.
    QTest::newRow("memo narrower than a letter") << QString() << QString(300, u'W') << QString() << 1.5;
    QTest::newRow("a line and one letter") << QString() << uzun.left(41) << QString() << 30.0;
}
void TestReportEngine::longWords()
{
    QFETCH(QString, before);
    QFETCH(QString, word);
    QFETCH(QString, after);
    QFETCH(double, width);
    // The empty parts leave a space at either end, which trimmed() removes, so the memo begins and
    // ends with a real word.
    const QString text = QStringList{before, word, after}.join(u' ').trimmed();
    // The page is 2000 mm high so that even 10,000 letters stay on one page, and the lines can be
    // read from a single item. The text is inserted unescaped, which works because the rows hold
    // no markup characters.
    const QByteArray d = tasarim(
        QStringLiteral(R"(<band type="ReportTitle" height="5" stretch="1">)")
            + QStringLiteral(R"(<memo name="M" left="0" top="0" width="%1" height="5" stretch="1">%2</memo></band>)")
                  .arg(width)
                  .arg(text),
        QStringLiteral(R"(<page width="100" height="2000" left="5" top="5" right="5" bottom="5"/>)"));
    TReportJob job;
    job.LoadDesign(d);
    const TPreparedReport r = job.Prepare();
    QCOMPARE(r.Pages.size(), std::size_t(1));
    const QStringList lines = r.Pages.front().Items.at(0).Lines;

    // Measured as the engine measures: its font on a 720 dpi device.
    QImage device(1, 1, QImage::Format_RGB32);
    // The resolution has to be set before the font metrics are built, since they take it from the
    // device. 720 / 0.0254 is about 28,346 dots per metre.
    device.setDotsPerMeterX(int(720 / 0.0254));
    device.setDotsPerMeterY(int(720 / 0.0254));
    const QFontMetricsF fm(ReportText::ToQFont(TReportFont()), &device);
    // Converts the memo's width to dots, less the padding on both sides: one dot is 25.4 / 720 mm,
    // so 80 mm are about 2,268 dots before padding.
    const double px = (width - 2 * ReportText::KPadding) / (25.4 / 720);

    // Nothing lost: the lines hold the words and the pieces of the long one.
    QStringList expected;
    if (!before.isEmpty())
        expected << before;
    // The words in front stay on a line of their own; the long word starts on the next line
    // instead of filling up the rest of this one.
    QCOMPARE(lines.mid(0, expected.size()), expected);
    QString pieces;
    qsizetype first = expected.size(), last = first;
    // Collects lines until they hold at least as many characters as the word. The last of them may
    // also hold following words, hence startsWith() and not equality below.
    while (last < lines.size() && pieces.size() < word.size())
        pieces += lines.at(last++);
    QVERIFY(pieces.startsWith(word));
    // What stands behind the word on its last line, together with any line after it, must be
    // exactly the words that followed.
    const QString rest = (pieces.mid(word.size()) + lines.mid(last).join(u' ')).trimmed();
    QCOMPARE(rest, after);
    QVERIFY2(lines.size() - last <= 1, qPrintable(lines.mid(last).join(u'|')));
    // Each piece fits, and is the longest that does: one letter more is too wide.
    for (qsizetype i = first; i < last; ++i) {
        const QString &line = lines.at(i);
        QVERIFY(!line.isEmpty());
        // A line of one letter is exempt, as it may be wider than the memo when nothing narrower
        // is possible.
        if (line.size() > 1)
            QVERIFY2(fm.horizontalAdvance(line) <= px, qPrintable(QStringLiteral("line %1").arg(i)));
        // The last piece is left out: it ends because the word ends, not because the line is full.
        // For the others, adding the first letter of the next piece must exceed the width.
        if (i + 1 < last)
            QVERIFY2(fm.horizontalAdvance(line + lines.at(i + 1).front()) > px, qPrintable(QStringLiteral("line %1").arg(i)));
    }
}

// No rows: title and summary alone; far too many rows: a message, no crash.
void TestReportEngine::rowCounts()
{
    const QByteArray d = tasarim(QStringLiteral(R"(<band type="MasterData" height="5" dataset="R">)")
                                 + memo(QStringLiteral("A"), 0, 0, 30, QStringLiteral("[{R.Adi}]"))
                                 + QStringLiteral(R"(</band><band type="ReportSummary" height="5">)")
                                 + memo(QStringLiteral("S"), 0, 0, 30, QStringLiteral("[Count()] satır"))
                                 + QStringLiteral("</band>"));
    // The summary sits at the top margin, so a band without rows takes up no height, and Count()
    // over nothing is 0 rather than empty.
    QCOMPARE(calistir(d, {veriSeti(QStringLiteral("r"), {QStringLiteral("Adi")}, {})}, {QStringLiteral("R")}),
             QStringLiteral("page 1 100.0x60.0\n text 5.0 5.0 30.0 5.0 \"0 satır\" 10\n"));
    TRaporVeriSeti many = veriSeti(QStringLiteral("r"), {QStringLiteral("Adi")}, {});
    // fill() also resizes the list to a million rows. At 5 mm each, a 60 mm page holds 12 at the
    // very most, which makes over 83,000 pages, far past the limit of 5000.
    many.Satirlar.fill(QVariantList{QStringLiteral("x")}, 1000000);
    try {
        calistir(d, {many}, {QStringLiteral("R")});
        QFAIL("prepared a million rows");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("Rapor 5000 sayfayı aşıyor. Listeyi daraltıp yeniden deneyiniz."));
    }
}

// A design naming a dataset or field the caller did not give.
void TestReportEngine::missingData_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("message");
    // The message names the band as well as the dataset, so that whoever edits the design can find
    // the place.
    QTest::newRow("band's dataset") << R"(<band type="MasterData" name="Veri" height="5" dataset="Yok"/>)"
                                    << "Rapor tasarımının 'Veri' bandı için 'Yok' veri kümesi verilmedi.";
    QTest::newRow("field") << R"(<band type="ReportTitle" height="5"><memo left="0" top="0" width="5" height="5">[{R.Barkod}]</memo></band>)"
                           << "'R' veri kümesinde 'Barkod' alanı yok.";
    // A barcode's content is an expression without brackets, so the quotes make it a literal text
    // and are not part of the code.
    QTest::newRow("ean13 letters")
        << R"(<band type="ReportTitle" height="5"><barcode left="0" top="0" width="30" height="5" symbology="ean13">'86900A0000001'</barcode></band>)"
        << "EAN-13 barkodu yalnız rakamlardan oluşmalıdır: '86900A0000001'";
    // The first twelve digits are weighted 1 and 3 in turn: 8 + 18 + 9 = 35, and 5 are missing to
    // the next multiple of ten. The last digit has to be 5, and here it is 4.
    QTest::newRow("ean13 check digit")
        << R"(<band type="ReportTitle" height="5"><barcode left="0" top="0" width="30" height="5" symbology="ean13">'8690000000004'</barcode></band>)"
        << "EAN-13 barkodunun kontrol hanesi hatalı: '8690000000004' (olması gereken 5)";
}
void TestReportEngine::missingData()
{
    QFETCH(QString, band);
    QFETCH(QString, message);
    try {
        // The dataset R has one row and just the field Adi. Loading and preparing both happen
        // inside calistir, so the test does not say which of the two refuses; the whole message is
        // compared.
        calistir(tasarim(band), {veriSeti(QStringLiteral("r"), {QStringLiteral("Adi")}, {{QStringLiteral("a")}})},
                 {QStringLiteral("R")});
        QFAIL("prepared");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
}

// Laying out text needs fonts, and those need a GUI application object, which QTEST_MAIN creates
// and the guiless variant does not.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
