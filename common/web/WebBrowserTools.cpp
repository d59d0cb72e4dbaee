#include "common/web/WebBrowserTools.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "common/web/BoundedWait.h"
#include "common/web/ToolsCookies.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cmath>

namespace WebBrowserTools {

namespace {

// A script that throws answers with this object, so that a failure is told
// apart from a script whose value is null.
const QString kFailureKey = QStringLiteral("__kalmoraScriptFailed__");

QString wrapped(const QString &script)
{
    // The completion value of a try statement is that of its block, so the
    // script's last value passes through unchanged.
    return QStringLiteral("try {\n%1\n} catch (kalmoraError) { ({ \"%2\": String(kalmoraError) }) }")
        .arg(script, kFailureKey);
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("null");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString resultText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QVariantMap:
        if (value.toMap().contains(kFailureKey))
            return {};
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    case QMetaType::QVariantList:
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

QString js(const QString &text)
{
    return JsStringContent(text);
}

// A value inside a quoted attribute selector inside a script string.
QString sel(const QString &text)
{
    return JsStringContent(CssStringContent(text));
}

QString hex(char16_t c)
{
    return QString::number(c, 16).rightJustified(4, u'0');
}

int wholeNumber(const QString &text, const QString &error)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(error);
    return n;
}

// Reads a text as a Boolean the way the page's answers come: true/false in any
// case, or a number (zero is false).
bool readBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = QLocale::c().toDouble(t, &ok);
    if (ok)
        return n != 0;
    throw EConvertError(QStringLiteral("'%1' geçerli bir mantıksal değer değil!").arg(text));
}

bool found(const QString &result)
{
    // An empty answer is a failed call, not a found element.
    return !result.isEmpty() && result != QLatin1String("null");
}

// The element creation shared by the element builders: tag, class, text, bold.
QString newElementScript(const QString &tag, const QString &innerText, const QString &innerClass)
{
    return QStringLiteral("var e = document.createElement(\"%1\"); e.className = \"%2\"; e.innerText = \"%3\"; "
                          "e.style.fontWeight = \"bold\"; ")
        .arg(js(tag), js(innerClass), js(innerText));
}

QString alignScript(const QString &align)
{
    return QStringLiteral("var a = \"%1\"; if (a != \"\") { e.style.textAlign = a; } ").arg(js(align));
}

// The paged result tables: the table whose header reads `h` (for "Barkod" the
// one whose next header reads "Adet / Periyot / Doz" as well), the last such
// table of the page, else the first table.
QString tableChoiceScript()
{
    return QStringLiteral(
        "var tables = document.getElementsByTagName(\"table\"); var chosen = tables[0]; "
        "for (var i = 0; i < tables.length; i++) { "
        "var r0 = tables[i].rows[0]; if (!r0) continue; "
        "var c1 = r0.cells[1] ? r0.cells[1].innerText.trim() : null; "
        "var c2 = r0.cells[2] ? r0.cells[2].innerText.trim() : null; "
        "if (h == \"Barkod\") { if (c1 == h && c2 == \"Adet / Periyot / Doz\") chosen = tables[i]; } "
        "else if (c2 == h) chosen = tables[i]; } ");
}

QString listVariablesScript(const QString &t, const QString &h, const QString &n, const QString &s, const QString &a)
{
    return QStringLiteral("var t = \"%1\"; var h = \"%2\"; var n = \"%3\"; var s = \"%4\"; var act = \"%5\"; "
                          "var pager = document.getElementsByName(t + \":web1__pagerWeb\")[0]; ")
        .arg(js(t), js(h), js(n), js(s), js(a));
}

} // namespace

QString JsStringContent(const QString &aText)
{
    QString out;
    out.reserve(aText.size() + 8);
    const qsizetype size = aText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = aText.at(i).unicode();
        switch (c) {
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'"': out += QLatin1String("\\\""); continue;
        case u'\'': out += QLatin1String("\\'"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(aText.at(i + 1).unicode())) {
            out += aText.at(i);
            out += aText.at(++i);
            continue;
        }
        // Control characters, the two line separators that end a line in a
        // script, and unpaired surrogates (which would not survive the trip
        // to the page's UTF-8) are written as escapes.
        if (c < 0x20 || c == 0x7f || c == 0x2028 || c == 0x2029 || QChar::isSurrogate(c))
            out += QLatin1String("\\u") + hex(c);
        else
            out += aText.at(i);
    }
    return out;
}

QString CssStringContent(const QString &aText)
{
    QString out;
    out.reserve(aText.size() + 8);
    for (const QChar ch : aText) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'"' || c == u'\'')
            out += QLatin1Char('\\') + ch;
        else if (c < 0x20 || c == 0x7f)
            // A hexadecimal escape ends at the blank after it.
            out += QLatin1Char('\\') + QString::number(c, 16) + QLatin1Char(' ');
        else
            out += ch;
    }
    return out;
}

int ScriptTimeout()
{
    return BoundedWait::TimeoutMs();
}

void SetScriptTimeout(int aMilliseconds)
{
    BoundedWait::SetTimeoutMs(aMilliseconds);
}

QString ExecuteJavaScriptSync(QWebEngineView *aWebBrowser, const QString &aScript)
{
    if (!aWebBrowser || !aWebBrowser->page())
        return {};
    // The earlier the profile's cookies are followed, the fewer are missed.
    Tools::WatchExplorerCookies(aWebBrowser);
    BoundedWait wait;
    if (!wait.Claimed()) {
        qWarning("WebBrowserTools: a page script was asked for while another one is awaited; refused");
        return {};
    }
    auto answer = wait.Answer();
    auto value = std::make_shared<QVariant>();
    const QPointer<QWebEnginePage> page = aWebBrowser->page();
    page->runJavaScript(wrapped(aScript), [answer, value](const QVariant &result) {
        *value = result;
        answer->Finish();
    });
    if (!wait.Wait(page)) {
        qWarning("WebBrowserTools: the page did not answer a script in time");
        return {};
    }
    // A page that went away while we waited answers every script with nothing.
    if (!page)
        return {};
    return resultText(*value);
}

bool ElementExistById(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    return found(ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.getElementById(\"%1\");").arg(js(aElementId))));
}

bool ElementExistByValue(QWebEngineView *aWebBrowser, const QString &aElementValue)
{
    return found(ExecuteJavaScriptSync(
        aWebBrowser, QStringLiteral("document.querySelector('input[value=\"%1\"]'); ").arg(sel(aElementValue))));
}

void FocusElementById(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.getElementById(\"%1\").focus();").arg(js(aElementId)));
}

QString GetActiveElementId(QWebEngineView *aWebBrowser)
{
    return ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.activeElement.id;"));
}

bool GetCheckBoxValue(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    return readBoolean(ExecuteJavaScriptSync(
        aWebBrowser, QStringLiteral("document.getElementById(\"%1\").checked;").arg(js(aElementId))));
}

QString GetDocumentCookie(QWebEngineView *aWebBrowser)
{
    return ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.cookie"));
}

QString GetElementInnerTextByTagName(QWebEngineView *aWebBrowser, const QString &aTagName, int aTagIndex)
{
    return ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.getElementsByTagName(\"%1\")[%2].innerText")
                                                  .arg(js(aTagName), QString::number(aTagIndex)));
}

QString GetElementValueById(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    return ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.getElementById(\"%1\").value;").arg(js(aElementId)));
}

QString GetElementValueByName(QWebEngineView *aWebBrowser, const QString &aElementName)
{
    return ExecuteJavaScriptSync(
        aWebBrowser, QStringLiteral("document.getElementsByName(\"%1\")[0].value;").arg(js(aElementName)));
}

void SetElementValueById(QWebEngineView *aWebBrowser, const QString &aElementId, const QString &aElementValue)
{
    ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.getElementById(\"%1\").value = \"%2\";")
                                           .arg(js(aElementId), js(aElementValue)));
}

void SetElementValueByName(QWebEngineView *aWebBrowser, const QString &aElementName, const QString &aElementValue)
{
    ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.getElementsByName(\"%1\")[0].value = \"%2\";")
                                           .arg(js(aElementName), js(aElementValue)));
}

QString GetTextValue(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    return ExecuteJavaScriptSync(aWebBrowser,
                                 QStringLiteral("document.getElementById(\"%1\").innerHTML;").arg(js(aElementId)));
}

double GetFloatValue(QWebEngineView *aWebBrowser, const QString &aClassName, const QString &aClassID)
{
    Q_UNUSED(aClassName)
    return Tools::myStrToFloat(GetTextValue(aWebBrowser, aClassID));
}

QString GetFormValue(QWebEngineView *aWebBrowser, const QString &aClassType, const QString &aClassName)
{
    return ExecuteJavaScriptSync(aWebBrowser,
                                 QStringLiteral("document.querySelector('input[name=\"%1\"][type=\"%2\"]').value; ")
                                     .arg(sel(aClassName), sel(aClassType)));
}

QString GetInputValue(QWebEngineView *aWebBrowser, const QString &aId, const QString &aName, const QString &aType)
{
    return ExecuteJavaScriptSync(
        aWebBrowser,
        QStringLiteral("document.querySelector('input[name=\"%1\"][type=\"%2\"][id=\"%3\"]').value; ")
            .arg(sel(aName), sel(aType), sel(aId)));
}

QString GetHTMLSource(QWebEngineView *aWebBrowser)
{
    const QString html = ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.documentElement.innerHTML;"));
    return html == QLatin1String("null") ? QString() : html;
}

int myGetTableCount(QWebEngineView *aWebBrowser)
{
    return wholeNumber(
        ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.body.getElementsByTagName(\"table\").length;")),
        QStringLiteral("Error Func : GetTableCount [ HTML Tablo Sayısı Alınamadı. ]"));
}

int myGetRowCount(QWebEngineView *aWebBrowser, int aTableIndex)
{
    return wholeNumber(
        ExecuteJavaScriptSync(aWebBrowser,
                              QStringLiteral("document.body.getElementsByTagName(\"table\")[%1].rows.length;")
                                  .arg(aTableIndex)),
        QStringLiteral("Error Func : GetTableRowCount [ HTML Tablo Satır Sayısı Alınamadı. ]"));
}

QString myGetCell(QWebEngineView *aWebBrowser, int aTableIndex, int aRowIndex, int aCellIndex)
{
    return ExecuteJavaScriptSync(
        aWebBrowser,
        QStringLiteral("document.body.getElementsByTagName(\"table\")[%1].rows[%2].cells[%3].innerText;")
            .arg(aTableIndex)
            .arg(aRowIndex)
            .arg(aCellIndex));
}

void ClickElementById(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("document.getElementById(\"%1\").click();").arg(js(aElementId)));
}

void ButtonClickById(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    ClickElementById(aWebBrowser, aElementId);
}

void SGKMenuListClick(QWebEngineView *aWebBrowser, const QString &aElementId)
{
    ClickElementById(aWebBrowser, aElementId);
}

void ButtonClickByValue(QWebEngineView *aWebBrowser, const QString &aValue)
{
    ExecuteJavaScriptSync(aWebBrowser,
                          QStringLiteral("var inputs = document.querySelectorAll('input[value=\"%1\"]'); ").arg(sel(aValue))
                              + QStringLiteral("inputs[0].click();"));
}

void SgkReceteKaydetClick(QWebEngineView *aWebBrowser)
{
    ExecuteJavaScriptSync(aWebBrowser,
                          QStringLiteral("var k = document.querySelector('input[value=\"Kaydet\"]'); "
                                         "if (k) { k.click(); } else { "
                                         "var ek = document.querySelector('input[value=\"E-Reçete Kaydet\"]'); "
                                         "if (ek) { ek.click(); } }"));
}

void CopyToClipboardByImageTag(QWebEngineView *aWebBrowser, const QString &aImgSrc)
{
    // The page selects the image; the copy itself is the browser's own copy
    // command, which a page script may not start without clipboard rights.
    const QString selected = ExecuteJavaScriptSync(
        aWebBrowser,
        QStringLiteral(
            "var word = \"%1\"; "
            "var quoted = word.replace(/[.*+?^${}()|[\\]\\\\]/g, \"\\\\$&\"); "
            "var pattern = new RegExp(\"(^|[^A-Za-z0-9_])\" + quoted + \"($|[^A-Za-z0-9_])\"); "
            "var imgs = document.getElementsByTagName(\"img\"); var picked = false; "
            "for (var i = 0; i < imgs.length && word != \"\" && !picked; i++) { "
            "if (pattern.test(imgs[i].getAttribute(\"src\") || \"\")) { "
            "var range = document.createRange(); range.selectNode(imgs[i]); "
            "var selection = window.getSelection(); selection.removeAllRanges(); selection.addRange(range); "
            "picked = true; } } picked;")
            .arg(js(aImgSrc)));
    if (selected != QLatin1String("true"))
        return;
    const QPointer<QWebEnginePage> page = aWebBrowser->page();
    {
        BoundedWait wait;
        if (!wait.Claimed())
            return;
        auto answer = wait.Answer();
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QMetaObject::Connection copied =
            QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [answer] { answer->Finish(); });
        page->triggerAction(QWebEnginePage::Copy);
        wait.Wait(page);
        QObject::disconnect(copied);
    }
    if (page)
        ExecuteJavaScriptSync(aWebBrowser, QStringLiteral("window.getSelection().removeAllRanges();"));
}

QString CreateButtonElement(QWebEngineView *aWebBrowser, const QString &aParentId, const QString &aElementId,
                            const QString &aTagName, const QString &aType, const QString &aInnerText,
                            const QString &aInnerClass, const QString &aTextAlign)
{
    return ExecuteJavaScriptSync(
        aWebBrowser,
        newElementScript(aTagName, aInnerText, aInnerClass)
            + QStringLiteral("e.id = \"%1\"; e.setAttribute(\"type\", \"%2\"); e.setAttribute(\"value\", \"%3\"); "
                             "e.style.marginLeft = \"5px\"; ")
                  .arg(js(aElementId), js(aType), js(aInnerText))
            + alignScript(aTextAlign)
            + QStringLiteral("document.getElementById(\"%1\").parentNode.appendChild(e);").arg(js(aParentId)));
}

void CreateElementAsHTMLElement(QWebEngineView *aWebBrowser, const QString &aParentNodeScript,
                                const QString &aTagName, const QString &aInnerText, const QString &aInnerClass,
                                const QString &aID, const QString &aHiza)
{
    ExecuteJavaScriptSync(aWebBrowser, newElementScript(aTagName, aInnerText, aInnerClass)
                                           + QStringLiteral("e.id = \"%1\"; ").arg(js(aID)) + alignScript(aHiza)
                                           + QStringLiteral("(%1).appendChild(e);").arg(aParentNodeScript));
}

void CreateSiraNoColElement(QWebEngineView *aWebBrowser, const QString &aParentNode, const QString &aTagName,
                            const QString &aInnerText, const QString &aInnerClass)
{
    ExecuteJavaScriptSync(aWebBrowser,
                          newElementScript(aTagName, aInnerText, aInnerClass)
                              + QStringLiteral("var row = document.getElementById(\"%1\").rows[0]; "
                                               "row.insertBefore(e, row.cells[1] || null);")
                                    .arg(js(aParentNode)));
}

void CreateSiraNoRowElement(QWebEngineView *aWebBrowser, const QString &aParentNode, const QString &aTagName,
                            const QString &aInnerText, const QString &aInnerClass, const QString &aID)
{
    ExecuteJavaScriptSync(aWebBrowser,
                          newElementScript(aTagName, aInnerText, aInnerClass)
                              + QStringLiteral("e.Id = \"%1\"; var row = document.getElementById(\"%2\").closest(\"tr\"); "
                                               "row.insertBefore(e, row.children[1] || null);")
                                    .arg(js(aID), js(aParentNode)));
}

void ListeyeKolonEkle(QWebEngineView *aWebBrowser, const QString &aTableName, const QString &aHeader,
                      const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName)
{
    ExecuteJavaScriptSync(
        aWebBrowser,
        listVariablesScript(aTableName, aHeader, aNewHeader, aElementSuffix, aActionName)
            + QStringLiteral("var th = document.createElement(\"th\"); th.className = \"headerClass\"; th.innerText = n; "
                             "document.getElementById(t).rows[0].appendChild(th); "
                             "var p = pager ? (parseInt(pager.value, 10) || 0) : 0; ")
            + tableChoiceScript()
            + QStringLiteral("for (var r = 0; r < chosen.rows.length; r++) { "
                             "var key = t + \":\" + (p * 20 + r); "
                             "var holder = document.getElementById(key + \":\" + act); if (!holder) continue; "
                             "var td = document.createElement(\"td\"); td.id = key + s; "
                             "holder.closest(\"tr\").appendChild(td); }"));
}

void ListeyeSiraNoEkle(QWebEngineView *aWebBrowser, const QString &aTableName, const QString &aHeader,
                       const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName)
{
    ExecuteJavaScriptSync(
        aWebBrowser,
        listVariablesScript(aTableName, aHeader, aNewHeader, aElementSuffix, aActionName)
            + QStringLiteral(
                "var th = document.createElement(\"th\"); th.className = \"headerClass\"; th.innerText = n; "
                "var head = document.getElementById(t).rows[0]; head.insertBefore(th, head.cells[1] || null); "
                "var p = pager ? (parseInt(pager.value, 10) || 0) : 0; var base = p * 20; "
                "if (!pager) { var pageBox = document.getElementById(\"form1:text21\"); "
                "var pageText = pageBox ? (\"value\" in pageBox ? pageBox.value : pageBox.innerText) : \"\"; "
                "base = 40 * ((parseInt(pageText, 10) || 1) - 1); } ")
            + tableChoiceScript()
            + QStringLiteral("for (var r = 0; r < chosen.rows.length; r++) { "
                             "var key = t + \":\" + (p * 20 + r); "
                             "var holder = document.getElementById(key + \":\" + act); if (!holder) continue; "
                             "var row = holder.closest(\"tr\"); var td = document.createElement(\"td\"); "
                             "td.innerText = String(base + r + 1); td.Id = key + s; "
                             "row.insertBefore(td, row.children[1] || null); }"));
}

} // namespace WebBrowserTools
