#include "common/ApplicationExceptions.h"
#include "common/web/PortalProfili.h"
#include "common/web/ToolsCookies.h"
#include "common/web/WebBrowserTools.h"
#include "tests/common/web/WebEngineTestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using namespace WebBrowserTools;

namespace {

const QUrl kPortal(QStringLiteral("http://portal.test/"));

// A view on a private, memory-only profile, so cookies of one test never
// reach another.
struct Browser {
    QWebEngineProfile profile;
    std::unique_ptr<QWebEngineView> view = std::make_unique<QWebEngineView>();

    Browser()
    {
        view->setPage(new QWebEnginePage(&profile, view.get()));
        Tools::WatchExplorerCookies(view.get());
        view->resize(800, 600);
        view->show();
    }
    ~Browser()
    {
        // Hidden first, with the compositor's last frames handled: a shown
        // view destroyed at once can meet a frame still in flight.
        if (view) {
            view->hide();
            QTest::qWait(50);
        }
        view.reset(); // the page goes before its profile
    }

    bool load(const QString &body, const QUrl &base = kPortal)
    {
        QSignalSpy finished(view.get(), &QWebEngineView::loadFinished);
        view->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>%1</body></html>")
                          .arg(body),
                      base);
        return finished.wait(30000) && finished.first().first().toBool();
    }

    QString run(const QString &script) { return ExecuteJavaScriptSync(view.get(), script); }
    QWebEngineView *operator()() const { return view.get(); }
};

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

const QString kButtonPage = QStringLiteral(
    "<script>var clicks = [];</script>"
    "<input type=\"button\" id=\"ara\" value=\"Ara\" onclick=\"clicks.push('ara')\">"
    "<input type=\"button\" id=\"menu\" value=\"Menü\" onclick=\"clicks.push('menu')\">"
    "<input type=\"button\" value='Sorgula \"hızlı\"' onclick=\"clicks.push('sorgula')\">"
    "<input type=\"button\" value=\"Sorgula\" onclick=\"clicks.push('yanlış')\">");

} // namespace

class TestWebBrowserTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { SetScriptTimeout(10000); }

    // ---- escaping of values put into scripts -------------------------------------------

    void jsStringContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain Turkish") << QStringLiteral("İşçi Ğüö") << QStringLiteral("İşçi Ğüö");
        QTest::newRow("double quote") << QStringLiteral("a\"b") << QStringLiteral("a\\\"b");
        QTest::newRow("single quote") << QStringLiteral("a'b") << QStringLiteral("a\\'b");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
        QTest::newRow("backslash before quote") << QStringLiteral("\\\"") << QStringLiteral("\\\\\\\"");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\\r\\nb");
        QTest::newRow("line separator") << QString(QChar(0x2028)) << QStringLiteral("\\u2028");
        QTest::newRow("paragraph separator") << QString(QChar(0x2029)) << QStringLiteral("\\u2029");
        QTest::newRow("tab") << QStringLiteral("\t") << QStringLiteral("\\t");
        QTest::newRow("NUL and control") << QString(QChar(0)) + QString::fromUtf16(u"\u0001\u001f") << QStringLiteral("\\u0000\\u0001\\u001f");
        QTest::newRow("closing script tag") << QStringLiteral("</script>") << QStringLiteral("</script>");
        QTest::newRow("surrogate pair kept") << QString::fromUtf16(u"\U0001F600") << QString::fromUtf16(u"\U0001F600");
        QTest::newRow("lone surrogate") << QString(QChar(0xd83d)) + u'x' << QStringLiteral("\\ud83dx");
        QTest::newRow("empty") << QString() << QString();
    }
    void jsStringContent()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(JsStringContent(text), expected);
    }

    void cssStringContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("E-Reçete Kaydet") << QStringLiteral("E-Reçete Kaydet");
        QTest::newRow("quotes") << QStringLiteral("a\"b'c") << QStringLiteral("a\\\"b\\'c");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
        QTest::newRow("bracket stays inside the string") << QStringLiteral("x]") << QStringLiteral("x]");
        QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a\\a b");
    }
    void cssStringContent()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CssStringContent(text), expected);
    }

    // ---- the synchronous call ----------------------------------------------------------

    void executeResultText_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("string as it is") << QStringLiteral("'a\"b'") << QStringLiteral("a\"b");
        QTest::newRow("string with quotes around") << QStringLiteral("'\"x\"'") << QStringLiteral("\"x\"");
        QTest::newRow("integer") << QStringLiteral("6 * 7") << QStringLiteral("42");
        QTest::newRow("fraction") << QStringLiteral("2.5") << QStringLiteral("2.5");
        QTest::newRow("large whole number") << QStringLiteral("12345678901") << QStringLiteral("12345678901");
        QTest::newRow("true") << QStringLiteral("1 < 2") << QStringLiteral("true");
        QTest::newRow("false") << QStringLiteral("false") << QStringLiteral("false");
        QTest::newRow("null") << QStringLiteral("null") << QStringLiteral("null");
        QTest::newRow("undefined") << QStringLiteral("undefined") << QStringLiteral("null");
        QTest::newRow("missing element") << QStringLiteral("document.getElementById('yok');") << QStringLiteral("null");
        QTest::newRow("array") << QStringLiteral("[1, 'a']") << QStringLiteral("[1,\"a\"]");
        QTest::newRow("object") << QStringLiteral("({a: 1})") << QStringLiteral("{\"a\":1}");
        QTest::newRow("last statement counts") << QStringLiteral("var x = 1; x + 1;") << QStringLiteral("2");
        QTest::newRow("trailing comment") << QStringLiteral("'son' // yorum") << QStringLiteral("son");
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

    void executeWithoutBrowserGivesEmpty()
    {
        QCOMPARE(ExecuteJavaScriptSync(nullptr, QStringLiteral("1")), QString());
        QVERIFY(!ElementExistById(nullptr, QStringLiteral("x")));
        QCOMPARE(GetHTMLSource(nullptr), QString());
    }

    void scriptThatDoesNotAnswerInTimeGivesEmpty()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        SetScriptTimeout(300);
        QElapsedTimer clock;
        clock.start();
        const QString result =
            b.run(QStringLiteral("var t0 = Date.now(); while (Date.now() - t0 < 2500) {} 'geç'"));
        QCOMPARE(result, QString());
        QVERIFY2(clock.elapsed() < 2500, "the call waited for the script instead of giving up");
        // The late answer arrives into a wait that is over: nothing breaks and
        // the next call gets its own answer.
        QTest::qWait(2600);
        SetScriptTimeout(10000);
        QCOMPARE(b.run(QStringLiteral("'sonraki'")), QStringLiteral("sonraki"));
    }

    void nestedCallIsRefusedAndOuterCallAnswers()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        QString nested = QStringLiteral("not run");
        QTimer::singleShot(50, this, [&] { nested = b.run(QStringLiteral("'iç'")); });
        const QString outer = b.run(QStringLiteral("var t0 = Date.now(); while (Date.now() - t0 < 400) {} 'dış'"));
        QCOMPARE(outer, QStringLiteral("dış"));
        QCOMPARE(nested, QString());
        // Once the outer call is over, calls run again.
        QCOMPARE(b.run(QStringLiteral("'iç'")), QStringLiteral("iç"));
    }

    void browserDestroyedWhileWaiting()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        QTimer::singleShot(100, this, [&] { b.view.reset(); });
        QElapsedTimer clock;
        clock.start();
        const QString result = ExecuteJavaScriptSync(b.view.get(), QStringLiteral(
            "var t0 = Date.now(); while (Date.now() - t0 < 1500) {} 'x'"));
        QCOMPARE(result, QString());
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(!b.view);
    }

    // ---- reading the page --------------------------------------------------------------

    void readValues()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        QVERIFY(ElementExistById(b(), QStringLiteral("tc")));
        QVERIFY(!ElementExistById(b(), QStringLiteral("yok")));
        QVERIFY(ElementExistById(b(), QStringLiteral("q\"x\\y")));
        QVERIFY(ElementExistByValue(b(), QStringLiteral("12345678901")));
        QVERIFY(ElementExistByValue(b(), QStringLiteral("x\"]'y\\z")));
        QVERIFY(!ElementExistByValue(b(), QStringLiteral("x\"]")));
        QCOMPARE(GetElementValueById(b(), QStringLiteral("tc")), QStringLiteral("12345678901"));
        QCOMPARE(GetElementValueById(b(), QStringLiteral("q\"x\\y")), QStringLiteral("x\"]'y\\z"));
        QCOMPARE(GetElementValueById(b(), QStringLiteral("yok")), QString());
        QCOMPARE(GetElementValueByName(b(), QStringLiteral("tcNo")), QStringLiteral("12345678901"));
        QCOMPARE(GetTextValue(b(), QStringLiteral("yazi")), QStringLiteral("Düz <i>metin</i>"));
        QCOMPARE(GetFormValue(b(), QStringLiteral("password"), QStringLiteral("parola")), QStringLiteral("gizli123"));
        QCOMPARE(GetInputValue(b(), QStringLiteral("sifreAlt"), QStringLiteral("parola"), QStringLiteral("text")),
                 QStringLiteral("yanlis"));
        QCOMPARE(GetInputValue(b(), QStringLiteral("sifreAlt"), QStringLiteral("parola"), QStringLiteral("password")),
                 QString());
        QCOMPARE(GetElementInnerTextByTagName(b(), QStringLiteral("p"), 1), QStringLiteral("ikinci paragraf"));
        QCOMPARE(GetFloatValue(b(), QStringLiteral("sınıf"), QStringLiteral("tutar")), 1234.56);
        QVERIFY(GetHTMLSource(b()).contains(QStringLiteral("<p>ikinci paragraf</p>")));
        QCOMPARE(GetDocumentCookie(b()), QString());
    }

    void checkBoxValue()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        QVERIFY(GetCheckBoxValue(b(), QStringLiteral("onay")));
        QVERIFY(!GetCheckBoxValue(b(), QStringLiteral("red")));
        // An element without a checked state does not read as a Boolean.
        QVERIFY_THROWS_EXCEPTION(EConvertError, GetCheckBoxValue(b(), QStringLiteral("tutar")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, GetCheckBoxValue(b(), QStringLiteral("yok")));
    }

    void focusAndActiveElement()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        FocusElementById(b(), QStringLiteral("sifreAlt"));
        QCOMPARE(GetActiveElementId(b()), QStringLiteral("sifreAlt"));
        FocusElementById(b(), QStringLiteral("tc"));
        QCOMPARE(GetActiveElementId(b()), QStringLiteral("tc"));
    }

    void tables()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        QCOMPARE(myGetTableCount(b()), 2);
        QCOMPARE(myGetRowCount(b(), 0), 3);
        QCOMPARE(myGetRowCount(b(), 1), 1);
        QCOMPARE(myGetCell(b(), 0, 2, 1), QStringLiteral("Çğ"));
        QCOMPARE(myGetCell(b(), 0, 5, 0), QString());
        try {
            myGetRowCount(b(), 7);
            QFAIL("a missing table gave a row count");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Error Func : GetTableRowCount [ HTML Tablo Satır Sayısı Alınamadı. ]"));
        }
        try {
            myGetTableCount(nullptr);
            QFAIL("no page gave a table count");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Error Func : GetTableCount [ HTML Tablo Sayısı Alınamadı. ]"));
        }
    }

    void htmlSourceOfNullDocumentIsEmpty()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        // A page whose document element is gone answers null.
        b.run(QStringLiteral("document.removeChild(document.documentElement);"));
        QCOMPARE(GetHTMLSource(b()), QString());
    }

    // ---- filling fields ----------------------------------------------------------------

    void valuesRoundTripThroughField_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quote") << QStringLiteral("12\"34");
        QTest::newRow("single quote") << QStringLiteral("O'Neil");
        QTest::newRow("backslash") << QStringLiteral("C:\\yol\\dosya");
        QTest::newRow("breaks out of the string") << QStringLiteral("\"; window.injected = 1; \"");
        QTest::newRow("breaks out with single quote") << QStringLiteral("'; window.injected = 1; '");
        QTest::newRow("escaped quote trick") << QStringLiteral("\\\"; window.injected = 1; //");
        QTest::newRow("CR LF") << QStringLiteral("satır1\r\nsatır2\rson\n");
        QTest::newRow("line separators") << QString::fromUtf16(u"a\u2028b\u2029c");
        QTest::newRow("script end tag") << QStringLiteral("</script><script>window.injected = 1;</script>");
        QTest::newRow("Turkish letters") << QStringLiteral("İĞÜŞÖÇ ığüşöç");
        QTest::newRow("emoji") << QString::fromUtf16(u"\U0001F48A ilaç");
        QTest::newRow("controls") << QString::fromUtf16(u"a\tb\u0001c\u007f");
        QTest::newRow("template and dollar") << QStringLiteral("${window.injected = 1}`%1%2");
        QTest::newRow("empty") << QString();
    }
    void valuesRoundTripThroughField()
    {
        QFETCH(QString, value);
        Browser b;
        QVERIFY(b.load(kFormPage));
        SetElementValueById(b(), QStringLiteral("h"), value);
        QCOMPARE(GetElementValueById(b(), QStringLiteral("h")), value);
        QCOMPARE(b.run(QStringLiteral("document.getElementById('h').value.length")), QString::number(value.size()));
        SetElementValueByName(b(), QStringLiteral("gizli"), value + u'!');
        QCOMPARE(GetElementValueByName(b(), QStringLiteral("gizli")), value + u'!');
        QCOMPARE(b.run(QStringLiteral("typeof window.injected")), QStringLiteral("undefined"));
    }

    void setValueOfMissingElementChangesNothing()
    {
        Browser b;
        QVERIFY(b.load(kFormPage));
        SetElementValueById(b(), QStringLiteral("yok"), QStringLiteral("x"));
        SetElementValueByName(b(), QStringLiteral("yok"), QStringLiteral("x"));
        QCOMPARE(GetElementValueById(b(), QStringLiteral("tc")), QStringLiteral("12345678901"));
    }

    // ---- pressing buttons --------------------------------------------------------------

    void clicks()
    {
        Browser b;
        QVERIFY(b.load(kButtonPage));
        ClickElementById(b(), QStringLiteral("ara"));
        ButtonClickById(b(), QStringLiteral("menu"));
        SGKMenuListClick(b(), QStringLiteral("ara"));
        ClickElementById(b(), QStringLiteral("yok"));
        ButtonClickByValue(b(), QStringLiteral("Sorgula \"hızlı\""));
        ButtonClickByValue(b(), QStringLiteral("Olmayan"));
        QCOMPARE(b.run(QStringLiteral("clicks.join(',')")), QStringLiteral("ara,menu,ara,sorgula"));
    }

    void sgkReceteKaydetClick_data()
    {
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("expected");
        const QString save = QStringLiteral("<input type=\"button\" value=\"Kaydet\" onclick=\"clicks.push('k')\">");
        const QString eSave =
            QStringLiteral("<input type=\"button\" value=\"E-Reçete Kaydet\" onclick=\"clicks.push('e')\">");
        QTest::newRow("both: Kaydet") << eSave + save << QStringLiteral("k");
        QTest::newRow("only e-prescription") << eSave << QStringLiteral("e");
        QTest::newRow("none") << QString() << QString();
    }
    void sgkReceteKaydetClick()
    {
        QFETCH(QString, buttons);
        QFETCH(QString, expected);
        Browser b;
        QVERIFY(b.load(QStringLiteral("<script>var clicks = [];</script>") + buttons));
        SgkReceteKaydetClick(b());
        QCOMPARE(b.run(QStringLiteral("clicks.join(',')")), expected);
    }

    void copyImageToClipboard()
    {
        Browser b;
        QVERIFY(b.load(QStringLiteral("<img id=\"a\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=#barkodlu\">"
                                      "<img id=\"b\" src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=#barkod\">")));
        b.run(QStringLiteral("window.copied = ''; document.addEventListener('copy', function () {"
                             " var s = window.getSelection(); window.copied = s.rangeCount ?"
                             " s.getRangeAt(0).cloneContents().firstChild.id : '?'; });"));
        CopyToClipboardByImageTag(b(), QStringLiteral("barkod"));
        QCOMPARE(b.run(QStringLiteral("window.copied")), QStringLiteral("b"));
        QCOMPARE(b.run(QStringLiteral("window.getSelection().rangeCount")), QStringLiteral("0"));
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasHtml());
        QVERIFY2(data->html().contains(QStringLiteral("#barkod\"")), qPrintable(data->html()));
        QVERIFY(!data->html().contains(QStringLiteral("#barkodlu")));
        // No image of that word: the clipboard is left alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
        CopyToClipboardByImageTag(b(), QStringLiteral("barkodl"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
        QCOMPARE(b.run(QStringLiteral("window.copied")), QStringLiteral("b"));
    }

    // ---- adding elements ---------------------------------------------------------------

    void createButtonElement()
    {
        Browser b;
        QVERIFY(b.load(QStringLiteral("<div id=\"kap\"><span id=\"yer\">x</span></div>")));
        const QString result = CreateButtonElement(b(), QStringLiteral("yer"), QStringLiteral("yeni\"id"),
                                                   QStringLiteral("input"), QStringLiteral("button"),
                                                   QStringLiteral("Reçete \"Sorgula\""), QStringLiteral("btn"),
                                                   QStringLiteral("center"));
        QVERIFY(!result.isEmpty());
        QCOMPARE(b.run(QStringLiteral(
                     "var e = document.getElementById('yeni\"id'); [e.parentNode.id, e.tagName, e.className, "
                     "e.getAttribute('type'), e.getAttribute('value'), e.style.fontWeight, e.style.marginLeft, "
                     "e.style.textAlign].join('|')")),
                 QStringLiteral("kap|INPUT|btn|button|Reçete \"Sorgula\"|bold|5px|center"));
        // Without an alignment none is set; a missing anchor element gives an empty result.
        CreateButtonElement(b(), QStringLiteral("yer"), QStringLiteral("iki"), QStringLiteral("button"),
                            QStringLiteral("button"), QStringLiteral("İki"), QString(), QString());
        QCOMPARE(b.run(QStringLiteral("var e = document.getElementById('iki'); e.innerText + '|' + e.style.textAlign")),
                 QStringLiteral("İki|"));
        QCOMPARE(CreateButtonElement(b(), QStringLiteral("yok"), QStringLiteral("uc"), QStringLiteral("button"),
                                     QString(), QString(), QString(), QString()),
                 QString());
    }

    void createElementAsHTMLElement()
    {
        Browser b;
        QVERIFY(b.load(QStringLiteral("<div id=\"kutu\"><p>önce</p></div>")));
        CreateElementAsHTMLElement(b(), QStringLiteral("document.getElementById(\"kutu\")"), QStringLiteral("span"),
                                   QStringLiteral("Toplam: 'x'"), QStringLiteral("toplam"), QStringLiteral("t1"),
                                   QStringLiteral("right"));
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
        CreateSiraNoColElement(b(), QStringLiteral("liste"), QStringLiteral("th"), QStringLiteral("Sıra"),
                               QStringLiteral("headerClass"));
        CreateSiraNoRowElement(b(), QStringLiteral("liste:0:sec"), QStringLiteral("td"), QStringLiteral("1"),
                               QStringLiteral("hucre"), QStringLiteral("liste:0:no"));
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
        ListeyeKolonEkle(b(), QStringLiteral("f:liste"), QStringLiteral("Reçete No"), QStringLiteral("Durum"),
                         QStringLiteral(":durum"), QStringLiteral("goster"));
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
        ListeyeKolonEkle(b(), QStringLiteral("ilac"), QStringLiteral("Barkod"), QStringLiteral("Stok"),
                         QStringLiteral(":stok"), QStringLiteral("sil"));
        QCOMPARE(b.run(QStringLiteral("document.getElementById('ilac').rows[1].lastChild.id")),
                 QStringLiteral("ilac:0:stok"));
    }

    void listeyeSiraNoEkle_data()
    {
        QTest::addColumn<QString>("pager");
        QTest::addColumn<int>("firstKey");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("pager on page 3") << QStringLiteral("<input type=\"hidden\" name=\"l:web1__pagerWeb\" value=\"2\">")
                                         << 40 << QStringLiteral("41,42");
        QTest::newRow("no pager, page box 3") << QStringLiteral("<span id=\"form1:text21\">3</span>") << 0
                                              << QStringLiteral("81,82");
        QTest::newRow("no pager, no page box") << QString() << 0 << QStringLiteral("1,2");
    }
    void listeyeSiraNoEkle()
    {
        QFETCH(QString, pager);
        QFETCH(int, firstKey);
        QFETCH(QString, numbers);
        Browser b;
        QVERIFY(b.load(pager + QStringLiteral(
            "<table id=\"l\"><tr><th>Seç</th><th>Ad</th><th>Reçete</th></tr>"
            "<tr><td><a id=\"l:%1:ac\">a</a></td><td>A</td><td>1</td></tr>"
            "<tr><td><a id=\"l:%2:ac\">a</a></td><td>B</td><td>2</td></tr></table>")
                                     .arg(firstKey)
                                     .arg(firstKey + 1)));
        ListeyeSiraNoEkle(b(), QStringLiteral("l"), QStringLiteral("Reçete"), QStringLiteral("Sıra"),
                          QStringLiteral(":no"), QStringLiteral("ac"));
        QCOMPARE(b.run(QStringLiteral("var t = document.getElementById('l'); "
                                      "[t.rows[0].cells[1].innerText, t.rows[0].cells[1].className, "
                                      "t.rows[1].cells[1].innerText + ',' + t.rows[2].cells[1].innerText, "
                                      "t.rows[1].cells[1].Id, t.rows[1].cells[2].innerText].join('|')")),
                 QStringLiteral("Sıra|headerClass|%1|l:%2:no|A").arg(numbers).arg(firstKey));
    }

    // ---- cookies of the profile --------------------------------------------------------

    void sessionCookieComesFirst()
    {
        Browser b;
        QVERIFY(b.load(QString()));
        const QString url = kPortal.toString();
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("a=1")));
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("ASP.NET_SessionId=x9")));
        QCOMPARE(Tools::GetExplorerCookies(b(), url), QStringLiteral("ASP.NET_SessionId=x9; a=1; "));
        // Of two session cookies the later one leads.
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral(".AspNetCore.Session=s1")));
        QCOMPARE(Tools::GetExplorerCookies(b(), url),
                 QStringLiteral(".AspNetCore.Session=s1; a=1; ASP.NET_SessionId=x9; "));
        QCOMPARE(Tools::GetExplorercookies1(b(), url, QStringLiteral("a")), QStringLiteral("a=1"));
        QCOMPARE(Tools::GetExplorercookies1(b(), url, QStringLiteral("yok")), QString());
    }

    void cookiesOfPageAndHttpOnly()
    {
        Browser b;
        QVERIFY(b.load(QString()));
        const QString url = kPortal.toString();
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("oturum=gizli; HttpOnly; path=/")));
        b.run(QStringLiteral("document.cookie = 'sayfa=5; path=/'"));
        QTRY_COMPARE_WITH_TIMEOUT(Tools::GetExplorerCookies(b(), url), QStringLiteral("oturum=gizli; sayfa=5; "), 10000);
        // The page itself never sees the HTTP-only cookie.
        QCOMPARE(GetDocumentCookie(b()), QStringLiteral("sayfa=5"));
    }

    void cookieMatchesAddress()
    {
        Browser b;
        QVERIFY(b.load(QString()));
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("http://portal.test/sub/a"), QStringLiteral("p=1; path=/sub")));
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("http://portal.test/"), QStringLiteral("d=2; domain=portal.test")));
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("http://baska.test/"), QStringLiteral("o=3")));
        QVERIFY(Tools::SetExplorerCookies(b(), QStringLiteral("https://portal.test/"), QStringLiteral("s=4; Secure")));
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://portal.test/sub/x")), QStringLiteral("p=1; d=2; "));
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://portal.test/subway")), QStringLiteral("d=2; "));
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://www.portal.test/")), QStringLiteral("d=2; "));
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("https://portal.test/")), QStringLiteral("d=2; s=4; "));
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
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("a=; expires=Thu, 01 Jan 1970 00:00:00 GMT")));
        QCOMPARE(Tools::GetExplorerCookies(b(), url), QStringLiteral("b=2; "));
        // Overwriting keeps one cookie of the name.
        QVERIFY(Tools::SetExplorerCookies(b(), url, QStringLiteral("b=3")));
        QCOMPARE(Tools::GetExplorerCookies(b(), url), QStringLiteral("b=3; "));
    }

    void cookiesStayInTheirProfile()
    {
        Browser one;
        Browser two;
        QVERIFY(one.load(QString()));
        QVERIFY(two.load(QString()));
        QVERIFY(Tools::SetExplorerCookies(one(), kPortal.toString(), QStringLiteral("a=1")));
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
        QCOMPARE(Tools::GetExplorerCookies(&b.profile, url), Tools::GetExplorerCookies(b(), url));
        QCOMPARE(Tools::GetExplorercookies1(&b.profile, url, QStringLiteral("dil")), QStringLiteral("dil=tr"));
        QCOMPARE(Tools::GetExplorerCookies(static_cast<QWebEngineProfile *>(nullptr), url), QString());
    }

    // The portal's profile: one for the run, in memory only, its cookies
    // seen by a screen that never had a view of it.
    void portalProfileIsSharedAndOffTheRecord()
    {
        QWebEngineProfile *profil = Tools::ItsPortalProfili();
        QVERIFY(profil);
        QCOMPARE(Tools::ItsPortalProfili(), profil);
        QVERIFY(profil->isOffTheRecord());
        {
            QWebEngineView view;
            view.setPage(new QWebEnginePage(profil, &view));
            QSignalSpy finished(&view, &QWebEngineView::loadFinished);
            view.setHtml(QStringLiteral("<p>portal</p>"), kPortal);
            QVERIFY(finished.wait(30000));
            QVERIFY(Tools::SetExplorerCookies(&view, kPortal.toString(), QStringLiteral(".AspNetCore.Session=x9")));
        }
        QCOMPARE(Tools::GetExplorerCookies(profil, kPortal.toString()), QStringLiteral(".AspNetCore.Session=x9; "));
    }

    void badCookieRequestsAreRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("cookie");
        QTest::newRow("not an address") << QStringLiteral("portal") << QStringLiteral("a=1");
        QTest::newRow("file address") << QStringLiteral("file:///etc/passwd") << QStringLiteral("a=1");
        QTest::newRow("two cookies in one text") << kPortal.toString() << QStringLiteral("a=1\nb=2");
        QTest::newRow("empty text") << kPortal.toString() << QString();
        QTest::newRow("another site's domain") << kPortal.toString() << QStringLiteral("a=1; domain=baska.test");
    }
    void badCookieRequestsAreRefused()
    {
        QFETCH(QString, url);
        QFETCH(QString, cookie);
        Browser b;
        QVERIFY(b.load(QString()));
        SetScriptTimeout(500);
        QVERIFY(!Tools::SetExplorerCookies(b(), url, cookie));
        QCOMPARE(Tools::GetExplorerCookies(b(), kPortal.toString()), QString());
        QCOMPARE(Tools::GetExplorerCookies(b(), QStringLiteral("http://baska.test/")), QString());
        QCOMPARE(Tools::GetExplorerCookies(static_cast<QWebEngineView *>(nullptr), kPortal.toString()), QString());
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestWebBrowserTools)

#include "tst_webbrowsertools.moc"
