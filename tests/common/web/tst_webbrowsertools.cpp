/*
 * Drives page helpers, string escapers and cookie functions against small HTML pages in a web
 * engine and checks what the page or the profile then holds. The helpers do not act at once: they
 * add steps to a TPageChain, and answers arrive through callbacks when the chain runs. Here drive
 * tells whether a chain got to its end and leaves the error text in failure, ask hands back the
 * answer, and run evaluates a script directly, so a result can be checked apart from the helper
 * that made it. Cookie writes reach the store later, so those tests poll before they compare.
 */
#include "common/ApplicationExceptions.h"
#include "common/ToolsJavaScript.h"
#include "common/web/PageDriver.h"
#include "common/web/PortalProfili.h"
#include "common/web/ToolsCookies.h"
#include "common/web/WebBrowserTools.h"
#include "tests/common/web/TestBrowser.h"
#include "tests/common/web/WebEngineTestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using namespace WebBrowserTools;
using Browser = kalmora::test::TestBrowser;

namespace {

// Plain http matters here: a cookie marked Secure must be refused for this address, which
// badCookieRequestsAreRefused relies on.
const QUrl kPortal(QStringLiteral("http://portal.test/"));

// The page has deliberate near-misses. Two inputs share the name parola and differ in type and id,
// one input has a quote and a backslash in both id and value, and the tables have three rows and
// one row. The entity &#39; is decoded by the HTML parser, so that input's value in the page is
// x"]'y\z. Several tests count or index these elements, so adding a table or paragraph in front
// changes their expected numbers.
const QString kFormPage = QStringLiteral(
    "<input type=\"text\" id=\"tc\" name=\"tcNo\" value=\"12345678901\">"
    "<input type=\"hidden\" id=\"h\" name=\"gizli\" value=\"\">"
    "<input type=\"checkbox\" id=\"onay\" checked><input type=\"checkbox\" id=\"red\">"
    "<input type=\"password\" id=\"sifre\" name=\"parola\" value=\"gizli123\">"
    "<input type=\"text\" id=\"sifreAlt\" name=\"parola\" value=\"yanlis\">"
    "<input type=\"text\" id='q\"x\\y' value='x\"]&#39;y\\z'>"
    "<div id=\"tutar\"><b>1.234,56</b></div><div id=\"yazi\">Düz <i>metin</i></div>"
    "<span id=\"tarih\">03.05.2024</span><p>ilk</p><p>ikinci paragraf</p>"
    "<table><tr><td>A1</td><td>A2</td></tr><tr><td>B1</td><td>B2</td></tr><tr><td>C1</td><td>Çğ</td></tr></table>"
    "<table><tr><td>tek</td></tr></table>");

// Each button adds its own word to the page's clicks array, so a test can read back which buttons
// were pressed and in what order. The plain Sorgula button is a decoy: its word shows up if a
// value with quotes in it is cut short at the first quote.
const QString kButtonPage = QStringLiteral(
    "<script>var clicks = [];</script>"
    "<input type=\"button\" id=\"ara\" value=\"Ara\" onclick=\"clicks.push('ara')\">"
    "<input type=\"button\" id=\"menu\" value=\"Menü\" onclick=\"clicks.push('menu')\">"
    "<input type=\"button\" value='Sorgula \"hızlı\"' onclick=\"clicks.push('sorgula')\">"
    "<input type=\"button\" value=\"Sorgula\" onclick=\"clicks.push('yanlış')\">");

} // namespace

// Tests that need a page build their own browser, so scripts and changes to one page do not carry
// over to the next test. The clipboard and the portal profile are shared by the whole process and
// outlive the test that uses them.
class TestWebBrowserTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- escaping of values put into scripts -------------------------------------------

    void jsStringContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain Turkish") << QStringLiteral("İşçi Ğüö") << QStringLiteral("İşçi Ğüö");
        QTest::newRow("double quote") << QStringLiteral("a\"b") << QStringLiteral("a\\\"b");
        QTest::newRow("single quote") << QStringLiteral("a'b") << QStringLiteral("a\\'b");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
        // Order of escaping shows here. The two characters \" must become the four characters
        // \\\". Escaping the quote first and the backslashes afterwards would double the quote's
        // own backslash too, leaving the quote bare so that it ends the string.
        QTest::newRow("backslash before quote") << QStringLiteral("\\\"") << QStringLiteral("\\\\\\\"");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\\r\\nb");
        // Older JavaScript rules treat U+2028 and U+2029 as line ends, which may not stand inside
        // a quoted string, so both are written as escapes.
        QTest::newRow("line separator") << QString(QChar(0x2028)) << QStringLiteral("\\u2028");
        QTest::newRow("paragraph separator") << QString(QChar(0x2029)) << QStringLiteral("\\u2029");
        QTest::newRow("tab") << QStringLiteral("\t") << QStringLiteral("\\t");
        // The NUL is added as a QChar because fromUtf16 without a length stops at the first zero
        // unit. A zero inside the literal would cut the input to nothing.
        QTest::newRow("NUL and control") << QString(QChar(0)) + QString::fromUtf16(u"\u0001\u001f") << QStringLiteral("\\u0000\\u0001\\u001f");
        // The tag is left as it is, so the result suits a script that is run directly. Inside an
        // inline script element of an HTML page the parser would end the script at this text.
        QTest::newRow("closing script tag") << QStringLiteral("</script>") << QStringLiteral("</script>");
        QTest::newRow("surrogate pair kept") << QString::fromUtf16(u"\U0001F600") << QString::fromUtf16(u"\U0001F600");
        // Half of a surrogate pair has no valid UTF-8 form, so it is written as an escape, while
        // the whole pair in the row above passes unchanged. The escape takes exactly four hex
        // digits, so the x after it stays a character of its own.
        QTest::newRow("lone surrogate") << QString(QChar(0xd83d)) + u'x' << QStringLiteral("\\ud83dx");
        QTest::newRow("empty") << QString() << QString();
    }
    void jsStringContent()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Tools::JsStringContent(text), expected);
    }

    void cssStringContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("E-Reçete Kaydet") << QStringLiteral("E-Reçete Kaydet");
        QTest::newRow("quotes") << QStringLiteral("a\"b'c") << QStringLiteral("a\\\"b\\'c");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
        QTest::newRow("bracket stays inside the string") << QStringLiteral("x]") << QStringLiteral("x]");
        // The space after \a belongs to the escape and ends it. Without it the b, also a hex
        // digit, would be taken in, and \ab would be read as the single character U+00AB.
        QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a\\a b");
    }
    void cssStringContent()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Tools::CssStringContent(text), expected);
    }

    // ---- a script's answer -------------------------------------------------------------

    void executeResultText_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("string as it is") << QStringLiteral("'a\"b'") << QStringLiteral("a\"b");
        QTest::newRow("string with quotes around") << QStringLiteral("'\"x\"'") << QStringLiteral("\"x\"");
        QTest::newRow("integer") << QStringLiteral("6 * 7") << QStringLiteral("42");
        QTest::newRow("fraction") << QStringLiteral("2.5") << QStringLiteral("2.5");
        // This number does not fit in 32 bits, so it must neither overflow nor turn into exponent
        // form on its way to text. Identity numbers of eleven digits, like the one in the form
        // page, have this size.
        QTest::newRow("large whole number") << QStringLiteral("12345678901") << QStringLiteral("12345678901");
        QTest::newRow("true") << QStringLiteral("1 < 2") << QStringLiteral("true");
        QTest::newRow("false") << QStringLiteral("false") << QStringLiteral("false");
        QTest::newRow("null") << QStringLiteral("null") << QStringLiteral("null");
        // Both undefined and null read as the text null, so a caller cannot tell a missing
        // property from a null one.
        QTest::newRow("undefined") << QStringLiteral("undefined") << QStringLiteral("null");
        QTest::newRow("missing element") << QStringLiteral("document.getElementById('yok');") << QStringLiteral("null");
        // Arrays and objects come back as compact JSON, without spaces after commas or colons,
        // whatever spacing the script used.
        QTest::newRow("array") << QStringLiteral("[1, 'a']") << QStringLiteral("[1,\"a\"]");
        QTest::newRow("object") << QStringLiteral("({a: 1})") << QStringLiteral("{\"a\":1}");
        // The answer is the value of the last statement, as with eval, so scripts need no return.
        QTest::newRow("last statement counts") << QStringLiteral("var x = 1; x + 1;") << QStringLiteral("2");
        // If the script were wrapped in other code, anything put behind it on the same line would
        // be swallowed by this comment.
        QTest::newRow("trailing comment") << QStringLiteral("'son' // yorum") << QStringLiteral("son");
        // A script that throws gives empty text, while a missing element that is merely looked up
        // gives null. checkBoxValue depends on this difference for its two error texts.
        QTest::newRow("thrown error") << QStringLiteral("document.getElementById('yok').value;") << QString();
        QTest::newRow("thrown value") << QStringLiteral("throw 'hata';") << QString();
    }
    void executeResultText()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        Browser b;
        QVERIFY(b.load(kFormPage));
        QCOMPARE(b.run(script), expected);
    }

    // Without a page a helper's chain fails, naming its step; it answers nothing.
    void withoutPageTheChainFails()
    {
        TPageDriver driver(nullptr);
        // This flag must stay false: it shows that the answer callback is skipped altogether on
        // failure, and not called with a default such as false, which would look like a real
        // answer of "not there".
        bool answered = false;
        TPageFailure failure;
        TPageChain chain;
        ElementExistById(chain, QStringLiteral("x"), [&answered](bool) { answered = true; });
        chain.OnFailed([&failure](const TPageFailure &aFailure) { failure = aFailure; });
        // The spy is set up before Start so that the signal cannot be missed. wait counts only
        // signals sent while it is waiting, so the test also needs the failure to be reported
        // after Start has returned, from the event loop.
        QSignalSpy failed(&driver, &TPageDriver::Failed);
        driver.Start(std::move(chain));
        QVERIFY(failed.wait(10000));
        // The failure carries the name of the step that stopped, and the message repeats that name
        // after its own text, so both change together if the step is renamed.
        QCOMPARE(failure.Step, QStringLiteral("sayfa betiği"));
        QCOMPARE(failure.Message, QStringLiteral("Sayfa açık değil: sayfa betiği"));
        QVERIFY(!answered);
    }

    // ---- reading the page --------------------------------------------------------------

    void readValues()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        // The builder lambda runs inside ask, before ask returns the answer, so taking the
        // arguments by reference is enough here and in the other wrappers below.
        auto exists = [&b](const QString &id) {
            return b.ask<bool>([&id](TPageChain &c, auto a) { ElementExistById(c, id, a); });
        };
        auto existsByValue = [&b](const QString &value) {
            return b.ask<bool>([&value](TPageChain &c, auto a) { ElementExistByValue(c, value, a); });
        };
        auto valueById = [&b](const QString &id) {
            return b.ask<QString>([&id](TPageChain &c, auto a) { GetElementValueById(c, id, a); });
        };
        QVERIFY(exists(QStringLiteral("tc")));
        QVERIFY(!exists(QStringLiteral("yok")));
        // The id q"x\y is found only if the quote and the backslash are escaped on the way into
        // the script.
        QVERIFY(exists(QStringLiteral("q\"x\\y")));
        QVERIFY(existsByValue(QStringLiteral("12345678901")));
        QVERIFY(existsByValue(QStringLiteral("x\"]'y\\z")));
        // Values are compared whole: x"] is the beginning of the existing value x"]'y\z and still
        // does not match it.
        QVERIFY(!existsByValue(QStringLiteral("x\"]")));
        QCOMPARE(valueById(QStringLiteral("tc")), QStringLiteral("12345678901"));
        QCOMPARE(valueById(QStringLiteral("q\"x\\y")), QStringLiteral("x\"]'y\\z"));
        // Reading a missing element gives empty text and the chain goes on, so an empty answer
        // does not prove that the element is there.
        QCOMPARE(valueById(QStringLiteral("yok")), QString());
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetElementValueByName(c, QStringLiteral("tcNo"), a); }),
                 QStringLiteral("12345678901"));
        // The inner markup comes back with its tags, here <i>, and not as plain text.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetTextValue(c, QStringLiteral("yazi"), a); }),
                 QStringLiteral("Düz <i>metin</i>"));
        // Two inputs bear the name parola, and the type decides between them. Asked for the
        // password type, the helper must pass over the text input.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) {
                     GetFormValue(c, QStringLiteral("password"), QStringLiteral("parola"), a);
                 }),
                 QStringLiteral("gizli123"));
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) {
                     GetInputValue(c, QStringLiteral("sifreAlt"), QStringLiteral("parola"), QStringLiteral("text"), a);
                 }),
                 QStringLiteral("yanlis"));
        // Id, name and type have to agree together. This id exists, but its input is of type text,
        // so asking for the password type gives empty text and not the other input that shares the
        // name.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) {
                     GetInputValue(c, QStringLiteral("sifreAlt"), QStringLiteral("parola"), QStringLiteral("password"), a);
                 }),
                 QString());
        // The index counts from zero, so 1 is the second paragraph.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetElementInnerTextByTagName(c, QStringLiteral("p"), 1, a); }),
                 QStringLiteral("ikinci paragraf"));
        // The text is read in Turkish number form: the dot groups thousands and the comma starts
        // the fraction, so 1.234,56 becomes 1234.56. The page has nothing called sınıf, so the
        // element is found by its id tutar, and the number sits one level deeper in a <b>.
        QCOMPARE(b.ask<double>([](TPageChain &c, auto a) {
                     GetFloatValue(c, QStringLiteral("sınıf"), QStringLiteral("tutar"), a);
                 }),
                 1234.56);
        QVERIFY(b.ask<QString>([](TPageChain &c, auto a) { GetHTMLSource(c, a); })
                    .contains(QStringLiteral("<p>ikinci paragraf</p>")));
        // No cookie has been set, which must read as empty text and not as an error.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetDocumentCookie(c, a); }), QString());
    }

    void checkBoxValue()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        auto checked = [&b](const QString &id) {
            return b.ask<bool>([&id](TPageChain &c, auto a) { GetCheckBoxValue(c, id, a); });
        };
        QVERIFY(checked(QStringLiteral("onay")));
        // An unchecked box is a proper answer of false, unlike the two cases below, which end the
        // chain.
        QVERIFY(!checked(QStringLiteral("red")));
        // An element without a checked state does not read as a Boolean: the
        // chain ends with the conversion's error.
        QVERIFY(!b.drive([](TPageChain &c) { GetCheckBoxValue(c, QStringLiteral("tutar"), {}); }));
        // The div exists but has no checked property, so the script gives undefined, which reads
        // as null, and that text is what the conversion rejects.
        QCOMPARE(b.failure, QStringLiteral("'null' geçerli bir mantıksal değer değil!"));
        // Here the element itself is missing, so the script throws and its answer is empty text.
        // The chain fails in the same conversion, but with empty quotes in the message.
        QVERIFY(!b.drive([](TPageChain &c) { GetCheckBoxValue(c, QStringLiteral("yok"), {}); }));
        QCOMPARE(b.failure, QStringLiteral("'' geçerli bir mantıksal değer değil!"));
    }

    void focusAndActiveElement()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        auto active = [&b] { return b.ask<QString>([](TPageChain &c, auto a) { GetActiveElementId(c, a); }); };
        QVERIFY(b.drive([](TPageChain &c) { FocusElementById(c, QStringLiteral("sifreAlt")); }));
        QCOMPARE(active(), QStringLiteral("sifreAlt"));
        // Moving the focus a second time shows that the answer follows the page and is not simply
        // the element that happened to have the focus before.
        QVERIFY(b.drive([](TPageChain &c) { FocusElementById(c, QStringLiteral("tc")); }));
        QCOMPARE(active(), QStringLiteral("tc"));
    }

    void tables()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        // The empty callback {} passed to the same helpers further down is enough where a chain is
        // expected to fail, since no answer is delivered there.
        auto rows = [&b](int table) { return b.ask<int>([table](TPageChain &c, auto a) { myGetRowCount(c, table, a); }); };
        auto cell = [&b](int t, int r, int k) {
            return b.ask<QString>([t, r, k](TPageChain &c, auto a) { myGetCell(c, t, r, k, a); });
        };
        QCOMPARE(b.ask<int>([](TPageChain &c, auto a) { myGetTableCount(c, a); }), 2);
        QCOMPARE(rows(0), 3);
        QCOMPARE(rows(1), 1);
        // Table, row and cell count from zero: 0, 2, 1 is the second cell in the third row of the
        // first table.
        QCOMPARE(cell(0, 2, 1), QStringLiteral("Çğ"));
        // A row past the end gives empty text, whereas a missing table, below, ends the chain with
        // an error. Callers that loop over rows need the row count to know where to stop.
        QCOMPARE(cell(0, 5, 0), QString());
        QVERIFY2(!b.drive([](TPageChain &c) { myGetRowCount(c, 7, {}); }), "a missing table gave a row count");
        QCOMPARE(b.failure, QStringLiteral("Error Func : GetTableRowCount [ HTML Tablo Satır Sayısı Alınamadı. ]"));
        // A page without a body answers no count.
        b.run(QStringLiteral("document.documentElement.removeChild(document.body);"));
        QVERIFY2(!b.drive([](TPageChain &c) { myGetTableCount(c, {}); }), "no body gave a table count");
        // The count comes from the body, so without one there is no number to give, and the chain
        // fails instead of answering zero. A page with a body but no tables is a different case.
        QCOMPARE(b.failure, QStringLiteral("Error Func : GetTableCount [ HTML Tablo Sayısı Alınamadı. ]"));
    }

    void htmlSourceOfNullDocumentIsEmpty()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        // A page whose document element is gone answers null.
        b.run(QStringLiteral("document.removeChild(document.documentElement);"));
        // The null answer has to become empty text. Taken over directly it would be the word null,
        // as executeResultText shows, and pass for page source.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetHTMLSource(c, a); }), QString());
    }

    // ---- filling fields ----------------------------------------------------------------

    void valuesRoundTripThroughField_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quote") << QStringLiteral("12\"34");
        QTest::newRow("single quote") << QStringLiteral("O'Neil");
        QTest::newRow("backslash") << QStringLiteral("C:\\yol\\dosya");
        // Each of the values that try to break out would set window.injected if a quote ended the
        // string early. The last check of the test looks for that variable.
        QTest::newRow("breaks out of the string") << QStringLiteral("\"; window.injected = 1; \"");
        QTest::newRow("breaks out with single quote") << QStringLiteral("'; window.injected = 1; '");
        QTest::newRow("escaped quote trick") << QStringLiteral("\\\"; window.injected = 1; //");
        // Line breaks survive only because the field is a hidden input; a text input strips them
        // from its value, and the comparison would then fail for a reason that has nothing to do
        // with escaping.
        QTest::newRow("CR LF") << QStringLiteral("satır1\r\nsatır2\rson\n");
        QTest::newRow("line separators") << QString::fromUtf16(u"a\u2028b\u2029c");
        QTest::newRow("script end tag") << QStringLiteral("</script><script>window.injected = 1;</script>");
        QTest::newRow("Turkish letters") << QStringLiteral("İĞÜŞÖÇ ığüşöç");
        QTest::newRow("emoji") << QString::fromUtf16(u"\U0001F48A ilaç");
        QTest::newRow("controls") << QString::fromUtf16(u"a\tb\u0001c\u007f");
        // The %1%2 part would be replaced if the script were put together with QString::arg after
        // the value had been inserted, and ${ } would be evaluated inside a template string.
        QTest::newRow("template and dollar") << QStringLiteral("${window.injected = 1}`%1%2");
        QTest::newRow("empty") << QString();
    }
    void valuesRoundTripThroughField()
    {
        QFETCH(QString, value);
        Browser b;
        QVERIFY(b.load(kFormPage));
        QVERIFY(b.drive([&value](TPageChain &c) { SetElementValueById(c, QStringLiteral("h"), value); }));
        // Reading back by the same kind of helper could hide an error that both directions share,
        // so the length is also checked by a script of its own.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetElementValueById(c, QStringLiteral("h"), a); }), value);
        // QString and JavaScript both count UTF-16 units, so the lengths agree even outside the
        // basic plane: the emoji row has 2 units for the pill and 5 for the rest, 7 in both.
        QCOMPARE(b.run(QStringLiteral("document.getElementById('h').value.length")), QString::number(value.size()));
        // The extra exclamation mark makes the second value differ from the first. Without it a
        // setter by name that did nothing would go unnoticed, as the field already holds the value
        // written by id.
        QVERIFY(b.drive([&value](TPageChain &c) { SetElementValueByName(c, QStringLiteral("gizli"), value + u'!'); }));
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetElementValueByName(c, QStringLiteral("gizli"), a); }),
                 value + u'!');
        // An unset property has the type undefined; anything else means that part of a value ran
        // as code.
        QCOMPARE(b.run(QStringLiteral("typeof window.injected")), QStringLiteral("undefined"));
    }

    void setValueOfMissingElementChangesNothing()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        // Setting a field that does not exist is not an error: drive must report success for both
        // setters. A caller that needs to know has to ask for the element first.
        QVERIFY(b.drive([](TPageChain &c) {
            SetElementValueById(c, QStringLiteral("yok"), QStringLiteral("x"));
            SetElementValueByName(c, QStringLiteral("yok"), QStringLiteral("x"));
        }));
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetElementValueById(c, QStringLiteral("tc"), a); }),
                 QStringLiteral("12345678901"));
    }

    // ---- pressing buttons --------------------------------------------------------------

    void clicks()
    {
        Browser b;
        QVERIFY(b.load(kButtonPage));
        // A click on a missing element does nothing and the chain goes on.
        QVERIFY(b.drive([](TPageChain &c) {
            ClickElementById(c, QStringLiteral("ara"));
            ButtonClickById(c, QStringLiteral("menu"));
            // This helper takes an element id like the two above, so ara is pressed a second time
            // and appears twice in the expected list.
            SGKMenuListClick(c, QStringLiteral("ara"));
            ClickElementById(c, QStringLiteral("yok"));
            // The value has to match whole, with its quotes. Matching only the first word would
            // press the plain Sorgula button and record the decoy's word.
            ButtonClickByValue(c, QStringLiteral("Sorgula \"hızlı\""));
            ButtonClickByValue(c, QStringLiteral("Olmayan"));
        }));
        // Six calls leave four words, since the two that name missing buttons record nothing and
        // do not stop the steps behind them.
        QCOMPARE(b.run(QStringLiteral("clicks.join(',')")), QStringLiteral("ara,menu,ara,sorgula"));
    }

    void sgkReceteKaydetClick_data()
    {
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("expected");
        const QString save = QStringLiteral("<input type=\"button\" value=\"Kaydet\" onclick=\"clicks.push('k')\">");
        const QString eSave =
            QStringLiteral("<input type=\"button\" value=\"E-Reçete Kaydet\" onclick=\"clicks.push('e')\">");
        // The e-prescription button comes first in the page and still loses to Kaydet, so the
        // choice follows the helper's preference and not the order in the page. Its label also
        // ends in Kaydet, so a match on part of the label would press the wrong one. A single k
        // shows that just one button is pressed.
        QTest::newRow("both: Kaydet") << eSave + save << QStringLiteral("k");
        QTest::newRow("only e-prescription") << eSave << QStringLiteral("e");
        // With neither button there, the chain still succeeds and nothing is pressed.
        QTest::newRow("none") << QString() << QString();
    }
    void sgkReceteKaydetClick()
    {
        QFETCH(QString, buttons);
        QFETCH(QString, expected);
        Browser b;
        QVERIFY(b.load(QStringLiteral("<script>var clicks = [];</script>") + buttons));
        QVERIFY(b.drive([](TPageChain &c) { SgkReceteKaydetClick(c); }));
        QCOMPARE(b.run(QStringLiteral("clicks.join(',')")), expected);
    }

    void copyImageToClipboard()
    {
        // Both images have the same data and differ only in the fragment at the end of the
        // address. The first one starts with the wanted word and goes on, so a search for the word
        // anywhere in the address would pick the wrong image.
        Browser b;
        QVERIFY(b.load(QStringLiteral("<img id=\"a\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=#barkodlu\">"
                                      "<img id=\"b\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=#barkod\">")));
        // The listener notes the id of the first selected node at the moment of copying, because
        // the helper clears the selection afterwards and it can no longer be read. A copy with
        // nothing selected is noted as a question mark.
        b.run(QStringLiteral("window.copied = ''; document.addEventListener('copy', function () {"
                             " var s = window.getSelection(); window.copied = s.rangeCount ?"
                             " s.getRangeAt(0).cloneContents().firstChild.id : '?'; });"));
        QVERIFY2(b.drive([](TPageChain &c) { CopyToClipboardByImageTag(c, QStringLiteral("barkod")); }),
                 qPrintable(b.failure));
        QCOMPARE(b.run(QStringLiteral("window.copied")), QStringLiteral("b"));
        // No selection may be left behind, or the user would see the image marked.
        QCOMPARE(b.run(QStringLiteral("window.getSelection().rangeCount")), QStringLiteral("0"));
        // The clipboard owns this object and may drop it when its content changes, so it is read
        // completely before setText below.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasHtml());
        // The closing quote is part of the search text: #barkod" cannot match inside #barkodlu".
        QVERIFY2(data->html().contains(QStringLiteral("#barkod\"")), qPrintable(data->html()));
        QVERIFY(!data->html().contains(QStringLiteral("#barkodlu")));
        // No image of that word: the clipboard is left alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
        // barkodl is the start of one image's word but not the end of any address, so nothing
        // matches. The chain succeeds all the same.
        QVERIFY(b.drive([](TPageChain &c) { CopyToClipboardByImageTag(c, QStringLiteral("barkodl")); }));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
        // Still b: no copy took place without a selection, which would have left a question mark
        // here.
        QCOMPARE(b.run(QStringLiteral("window.copied")), QStringLiteral("b"));
    }

    // ---- adding elements ---------------------------------------------------------------

    void createButtonElement()
    {
        Browser b;
        // The anchor is a span inside kap. The new button's parent must turn out to be kap, so the
        // button is placed beside the anchor and not inside it.
        QVERIFY(b.load(QStringLiteral("<div id=\"kap\"><span id=\"yer\">x</span></div>")));
        const QString result = b.ask<QString>([](TPageChain &c, auto a) {
            CreateButtonElement(c, QStringLiteral("yer"), QStringLiteral("yeni\"id"), QStringLiteral("input"),
                                QStringLiteral("button"), QStringLiteral("Reçete \"Sorgula\""), QStringLiteral("btn"),
                                QStringLiteral("center"), a);
        });
        // Only the presence of a result is checked, since an empty one is how the helper tells
        // that the anchor was not found.
        QVERIFY(!result.isEmpty());
        // The id with a quote in it is looked up from a single-quoted script string. Bold type and
        // the 5px margin are not among the arguments; the helper sets them itself, whereas the
        // text alignment comes from the caller.
        QCOMPARE(b.run(QStringLiteral(
                     "var e = document.getElementById('yeni\"id'); [e.parentNode.id, e.tagName, e.className, "
                     "e.getAttribute('type'), e.getAttribute('value'), e.style.fontWeight, e.style.marginLeft, "
                     "e.style.textAlign].join('|')")),
                 QStringLiteral("kap|INPUT|btn|button|Reçete \"Sorgula\"|bold|5px|center"));
        // Without an alignment none is set; a missing anchor element gives an empty result.
        QVERIFY(b.drive([](TPageChain &c) {
            CreateButtonElement(c, QStringLiteral("yer"), QStringLiteral("iki"), QStringLiteral("button"),
                                QStringLiteral("button"), QStringLiteral("İki"), QString(), QString());
        }));
        // For a button element the caption becomes its inner text, whereas for the input above it
        // is the value attribute. An empty last field means that no alignment was set.
        QCOMPARE(b.run(QStringLiteral("var e = document.getElementById('iki'); e.innerText + '|' + e.style.textAlign")),
                 QStringLiteral("İki|"));
        // The chain does not fail here, as ask still gets an answer. The caller has to test for
        // empty text to learn that no button was made.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) {
                     CreateButtonElement(c, QStringLiteral("yok"), QStringLiteral("uc"), QStringLiteral("button"),
                                         QString(), QString(), QString(), QString(), a);
                 }),
                 QString());
    }

    void createElementAsHTMLElement()
    {
        Browser b;
        QVERIFY(b.load(QStringLiteral("<div id=\"kutu\"><p>önce</p></div>")));
        QVERIFY(b.drive([](TPageChain &c) {
            // The second argument is a script expression that yields the parent element, not an
            // id, so its quotes must reach the script as they are. The caption, in contrast, is a
            // value, and its quotes must come out as text.
            CreateElementAsHTMLElement(c, QStringLiteral("document.getElementById(\"kutu\")"), QStringLiteral("span"),
                                       QStringLiteral("Toplam: 'x'"), QStringLiteral("toplam"), QStringLiteral("t1"),
                                       QStringLiteral("right"));
        }));
        // lastChild shows that the element is added behind the existing paragraph. Bold type is
        // again set by the helper.
        QCOMPARE(b.run(QStringLiteral("var e = document.getElementById('kutu').lastChild; "
                                      "[e.id, e.tagName, e.className, e.innerText, e.style.fontWeight, "
                                      "e.style.textAlign].join('|')")),
                 QStringLiteral("t1|SPAN|toplam|Toplam: 'x'|bold|right"));
    }

    void createSiraNoElements()
    {
        Browser b;
        QVERIFY(b.load(QStringLiteral(
            "<table id=\"liste\"><tr><th>Seç</th><th>Ad</th></tr>"
            "<tr><td><a id=\"liste:0:sec\">s</a></td><td>Ali</td></tr></table>")));
        QVERIFY(b.drive([](TPageChain &c) {
            // The header helper is given the id of the table, while the row helper is given the id
            // of the link in the row's first cell and finds the row from there.
            CreateSiraNoColElement(c, QStringLiteral("liste"), QStringLiteral("th"), QStringLiteral("Sıra"),
                                   QStringLiteral("headerClass"));
            CreateSiraNoRowElement(c, QStringLiteral("liste:0:sec"), QStringLiteral("td"), QStringLiteral("1"),
                                   QStringLiteral("hucre"), QStringLiteral("liste:0:no"));
        }));
        // Both new cells must land at index 1, behind the first column, so that Ad and Ali move on
        // to index 2 and header and number stay in one column. Script names are case-sensitive: Id
        // is a property of its own here and not the element's id, which listeyeKolonEkle reads.
        QCOMPARE(b.run(QStringLiteral("var t = document.getElementById('liste'); "
                                      "[t.rows[0].cells[1].innerText, t.rows[0].cells[1].className, "
                                      "t.rows[0].cells[1].style.fontWeight, t.rows[0].cells[2].innerText, "
                                      "t.rows[1].cells[1].innerText, t.rows[1].cells[1].Id, "
                                      "t.rows[1].cells[2].innerText].join('|')")),
                 QStringLiteral("Sıra|headerClass|bold|Ad|1|liste:0:no|Ali"));
    }

    void listeyeKolonEkle()
    {
        Browser b;
        // Page 2 of a result list (pager 1): row ids count on from 20. The
        // first table only looks alike; the list is the last matching one.
        QVERIFY(b.load(QStringLiteral(
            "<table id=\"dis\"><tr><td>a</td><td>b</td><td>Reçete No</td></tr></table>"
            "<input type=\"hidden\" name=\"f:liste:web1__pagerWeb\" value=\"1\">"
            "<table id=\"f:liste\"><tr><th>Seç</th><th>Tarih</th><th>Reçete No</th></tr>"
            "<tr><td><a id=\"f:liste:20:goster\">g</a></td><td>1</td><td>R1</td></tr>"
            "<tr><td><a id=\"f:liste:21:goster\">g</a></td><td>2</td><td>R2</td></tr></table>")));
        // The arguments are the list id, the header text that identifies the list, the new header,
        // the ending for new cell ids and the ending of the link ids already there. Row 20 is
        // found through f:liste:20:goster, and its new cell is called f:liste:20:durum.
        QVERIFY(b.drive([](TPageChain &c) {
            ListeyeKolonEkle(c, QStringLiteral("f:liste"), QStringLiteral("Reçete No"), QStringLiteral("Durum"),
                             QStringLiteral(":durum"), QStringLiteral("goster"));
        }));
        // The column goes to the end, so the rows grow from three cells to four. If the pager were
        // ignored and counting began at 0, no link id would match and the rows would get no cell.
        QCOMPARE(b.run(QStringLiteral("var t = document.getElementById('f:liste'); "
                                      "[t.rows[0].lastChild.tagName, t.rows[0].lastChild.className, "
                                      "t.rows[0].lastChild.innerText, t.rows[1].lastChild.id, "
                                      "t.rows[2].lastChild.id, t.rows[1].cells.length].join('|')")),
                 QStringLiteral("TH|headerClass|Durum|f:liste:20:durum|f:liste:21:durum|4"));
    }

    void listeyeKolonEkleBarkod()
    {
        Browser b;
        // For "Barkod" the list is the table whose next header is the dose.
        QVERIFY(b.load(QStringLiteral(
            "<table id=\"ilac\"><tr><th>Seç</th><th>Barkod</th><th>Adet / Periyot / Doz</th></tr>"
            "<tr><td><a id=\"ilac:0:sil\">s</a></td><td>869</td><td>1</td></tr></table>"
            "<table><tr><th>x</th><th>Barkod</th><th>Başka</th></tr></table>")));
        // The second table also has a Barkod header and comes later, so taking the last match
        // alone would choose it. There is no pager field, and the row ids begin at 0.
        QVERIFY(b.drive([](TPageChain &c) {
            ListeyeKolonEkle(c, QStringLiteral("ilac"), QStringLiteral("Barkod"), QStringLiteral("Stok"),
                             QStringLiteral(":stok"), QStringLiteral("sil"));
        }));
        QCOMPARE(b.run(QStringLiteral("document.getElementById('ilac').rows[1].lastChild.id")),
                 QStringLiteral("ilac:0:stok"));
    }

    void listeyeSiraNoEkle_data()
    {
        QTest::addColumn<QString>("pager");
        // This is the row number used in the link ids, which is not the same as the number shown
        // to the user.
        QTest::addColumn<int>("firstKey");
        QTest::addColumn<QString>("numbers");
        // Pager value 2 goes with row ids from 40, and the shown numbers are one higher: row 40 is
        // number 41 and row 41 is number 42.
        QTest::newRow("pager on page 3") << QStringLiteral("<input type=\"hidden\" name=\"l:web1__pagerWeb\" value=\"2\">")
                                         << 40 << QStringLiteral("41,42");
        // Without a pager the row ids start at 0 on each page, so they cannot give the running
        // number. It comes from the page box instead, and ids and numbers drift apart: row 0 is
        // shown as 81.
        QTest::newRow("no pager, page box 3") << QStringLiteral("<span id=\"form1:text21\">3</span>") << 0
                                              << QStringLiteral("81,82");
        // With neither source the count starts at 1, as on a first page.
        QTest::newRow("no pager, no page box") << QString() << 0 << QStringLiteral("1,2");
    }
    void listeyeSiraNoEkle()
    {
        QFETCH(QString, pager);
        QFETCH(int, firstKey);
        QFETCH(QString, numbers);
        Browser b;
        // The two arg calls bind to the table text alone, before the pager is put in front. For
        // the first data row they give the link ids l:40:ac and l:41:ac.
        QVERIFY(b.load(pager + QStringLiteral(
            "<table id=\"l\"><tr><th>Seç</th><th>Ad</th><th>Reçete</th></tr>"
            "<tr><td><a id=\"l:%1:ac\">a</a></td><td>A</td><td>1</td></tr>"
            "<tr><td><a id=\"l:%2:ac\">a</a></td><td>B</td><td>2</td></tr></table>")
                                     .arg(firstKey)
                                     .arg(firstKey + 1)));
        QVERIFY(b.drive([](TPageChain &c) {
            ListeyeSiraNoEkle(c, QStringLiteral("l"), QStringLiteral("Reçete"), QStringLiteral("Sıra"),
                              QStringLiteral(":no"), QStringLiteral("ac"));
        }));
        // The numbers go in as the second column, so the name A moves to index 2. The id keeps the
        // row's own key: for the first data row the cell shows 41 but is called l:40:no.
        QCOMPARE(b.run(QStringLiteral("var t = document.getElementById('l'); "
                                      "[t.rows[0].cells[1].innerText, t.rows[0].cells[1].className, "
                                      "t.rows[1].cells[1].innerText + ',' + t.rows[2].cells[1].innerText, "
                                      "t.rows[1].cells[1].Id, t.rows[1].cells[2].innerText].join('|')")),
                 QStringLiteral("Sıra|headerClass|%1|l:%2:no|A").arg(numbers).arg(firstKey));
    }

    // ---- cookies of the profile --------------------------------------------------------
    // The store takes a cookie in a moment: each read waits until it shows.

    void sessionCookieComesFirst()
    {
        Browser b;
        // An empty page is enough: the cookie functions need a view with a profile behind it, not
        // any content.
        QVERIFY(b.load(QString()));
        const QString url = kPortal.toString();
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("a=1")));
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("ASP.NET_SessionId=x9")));
        // The session cookie was stored second and is listed first. Each entry ends with a
        // semicolon and a space, the last one too, so the text can be put straight in front of
        // further cookies.
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url), QStringLiteral("ASP.NET_SessionId=x9; a=1; "), 10000);
        // Of two session cookies the later one leads.
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral(".AspNetCore.Session=s1")));
        // Just one session cookie is moved to the front. The earlier one falls back to its place
        // in the stored order, behind a=1.
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url),
                                  QStringLiteral(".AspNetCore.Session=s1; a=1; ASP.NET_SessionId=x9; "), 10000);
        // The lookup by name gives the pair without the closing separator, unlike the full list,
        // and empty text for an unknown name.
        QCOMPARE(Tools::GetExplorercookies1(b(), url, QStringLiteral("a")), QStringLiteral("a=1"));
        QCOMPARE(Tools::GetExplorercookies1(b(), url, QStringLiteral("yok")), QString());
    }

    void cookiesOfPageAndHttpOnly()
    {
        Browser b;
        QVERIFY(b.load(QString()));
        const QString url = kPortal.toString();
        // The functions reach HTTP-only cookies because they work on the profile's store and not
        // through the page's scripts.
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("oturum=gizli; HttpOnly; path=/")));
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url), QStringLiteral("oturum=gizli; "), 10000);
        // A cookie set by a script in the page ends up in the same store, so both kinds are listed
        // together.
        b.run(QStringLiteral("document.cookie = 'sayfa=5; path=/'"));
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url), QStringLiteral("oturum=gizli; sayfa=5; "), 10000);
        // The page itself never sees the HTTP-only cookie.
        QCOMPARE(b.ask<QString>([](TPageChain &c, auto a) { GetDocumentCookie(c, a); }), QStringLiteral("sayfa=5"));
    }

    void cookieMatchesAddress()
    {
        Browser b;
        QVERIFY(b.load(QString()));
        // The four cookies differ in one respect each: p has a narrower path, d names a domain and
        // so covers subdomains, o belongs to another host, and s is limited to https.
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("http://portal.test/sub/a"), QStringLiteral("p=1; path=/sub")));
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("http://portal.test/"), QStringLiteral("d=2; domain=portal.test")));
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("http://baska.test/"), QStringLiteral("o=3")));
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("https://portal.test/"), QStringLiteral("s=4; Secure")));
        // The last one stored: all four are in the store.
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), QStringLiteral("https://portal.test/")),
                                  QStringLiteral("d=2; s=4; "), 10000);
        // Under /sub the path cookie joins in, while s is left out because the address is plain
        // http.
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://portal.test/sub/x")), QStringLiteral("p=1; d=2; "));
        // Paths match by whole segments: /subway starts with the same letters as /sub but lies
        // outside it.
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://portal.test/subway")), QStringLiteral("d=2; "));
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://www.portal.test/")), QStringLiteral("d=2; "));
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://baska.test/x")), QStringLiteral("o=3; "));
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://yok.test/")), QString());
    }

    void deleteCookie()
    {
        Browser b;
        QVERIFY(b.load(QString()));
        const QString url = kPortal.toString();
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("a=1")));
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("b=2")));
        // Both cookies must have arrived before the deletion, or an empty place in the list could
        // simply mean that a=1 was not stored yet.
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url), QStringLiteral("a=1; b=2; "), 10000);
        // A cookie is removed by storing one of the same name with an expiry in the past. The call
        // is accepted like any other write, so its result does not tell whether there was
        // something to remove.
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("a=; expires=Thu, 01 Jan 1970 00:00:00 GMT")));
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url), QStringLiteral("b=2; "), 10000);
        // Overwriting keeps one cookie of the name.
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("b=3")));
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url), QStringLiteral("b=3; "), 10000);
    }

    void cookiesStayInTheirProfile()
    {
        Browser one;
        Browser two;
        QVERIFY(one.load(QString()));
        QVERIFY(two.load(QString()));
        QVERIFY(Tools::SetExplorerCookies(one(), kPortal.toString(), QStringLiteral("a=1")));
        // Waiting until the first profile shows the cookie gives the check of the second its
        // meaning; read too early, it would be empty in any case.
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(one(), kPortal.toString()), QStringLiteral("a=1; "), 10000);
        QCOMPARE(Tools::GetExplorerCookies(two(), kPortal.toString()), QString());
    }

    // Another screen reads the cookies of the profile a view shows its pages on.
    void cookiesOfAProfile()
    {
        Browser b;
        QVERIFY(b.load(QString()));
        const QString url = kPortal.toString();
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("ASP.NET_SessionId=s1; HttpOnly")));
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("dil=tr")));
        // Waiting for the cookie stored last, so that the two full lists compared next are not
        // caught halfway.
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorercookies1(b(), url, QStringLiteral("dil")), QStringLiteral("dil=tr"),
                                  10000);
        QCOMPARE(Tools::GetExplorerCookies(&b.profile, url), Tools::GetExplorerCookies(b(), url));
        QCOMPARE(Tools::GetExplorercookies1(&b.profile, url, QStringLiteral("dil")), QStringLiteral("dil=tr"));
        // A bare nullptr would fit both the view and the profile overload, so the cast picks one.
        // A null profile gives empty text.
        QCOMPARE(Tools::GetExplorerCookies(static_cast<QWebEngineProfile *>(nullptr), url), QString());
    }

    // The portal's profile: one for the run, in memory only, its cookies
    // seen by a screen that never had a view of it.
    void portalProfileIsSharedAndOffTheRecord()
    {
        QWebEngineProfile *profil = Tools::ItsPortalProfili();
        QVERIFY(profil);
        // The same pointer on a second call is what lets separate screens share one login.
        QCOMPARE(Tools::ItsPortalProfili(), profil);
        QVERIFY(profil->isOffTheRecord());
        {
            // The inner block ends the view before the cookies are read, so they must come from
            // the profile itself. The page is a child of the view and goes with it, which keeps to
            // the engine's rule that a page must not outlive its profile.
            QWebEngineView view;
            view.setPage(new QWebEnginePage(profil, &view));
            // The spy has to exist before setHtml, as loading finishes later in the event loop.
            // The base address gives the page the portal's origin.
            QSignalSpy finished(&view, &QWebEngineView::loadFinished);
            view.setHtml(QStringLiteral("<p>portal</p>"), kPortal);
            QVERIFY(finished.wait(30000));
            QVERIFY(Tools::SetExplorerCookies(&view, kPortal.toString(), QStringLiteral(".AspNetCore.Session=x9")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(profil, kPortal.toString()),
                                  QStringLiteral(".AspNetCore.Session=x9; "), 10000);
    }

    void badCookieRequestsAreRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("cookie");
        // The word has neither scheme nor host, so there is no site the cookie could belong to.
        QTest::newRow("not an address") << QStringLiteral("portal") << QStringLiteral("a=1");
        QTest::newRow("file address") << QStringLiteral("file:///etc/passwd") << QStringLiteral("a=1");
        // A line break separates cookies in this form, and a text with two of them is refused
        // whole instead of storing the first.
        QTest::newRow("two cookies in one text") << kPortal.toString() << QStringLiteral("a=1\nb=2");
        QTest::newRow("empty text") << kPortal.toString() << QString();
        // A page may set cookies for its own domain or a parent of it; portal.test is not part of
        // baska.test. The test reads that other address as well, since a wrongly accepted cookie
        // would show up there.
        QTest::newRow("another site's domain") << kPortal.toString() << QStringLiteral("a=1; domain=baska.test");
        QTest::newRow("secure over plain http") << kPortal.toString() << QStringLiteral("a=1; Secure");
    }
    void badCookieRequestsAreRefused()
    {
        QFETCH(QString, url);
        QFETCH(QString, cookie);
        Browser b;
        QVERIFY(b.load(QString()));
        // Refusal is reported by the return value at once, so there is nothing to wait for, and
        // the reads below compare directly.
        QVERIFY(!Tools::SetExplorerCookies(b(), url, cookie));
        QCOMPARE(Tools::GetExplorerCookies(b(), kPortal.toString()), QString());
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://baska.test/")), QString());
        // Reading through a null view gives empty text, as with the null profile in
        // cookiesOfAProfile; the cast again chooses the overload.
        QCOMPARE(Tools::GetExplorerCookies(static_cast<QWebEngineView *>(nullptr), kPortal.toString()), QString());
    }
};

// Supplies the main function. The moc file has to be included after the class because Q_OBJECT is
// used in a source file and not in a header.
KALMORA_WEBENGINE_TEST_MAIN(TestWebBrowserTools)

#include "tst_webbrowsertools.moc"
