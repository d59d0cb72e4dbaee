#include "common/web/WebBrowserTools.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsJavaScript.h"
#include "common/ToolsNumbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include <memory>

namespace WebBrowserTools {

namespace {

QString js(const QString &text)
{
    return Tools::JsStringContent(text);
}

// A value inside a quoted attribute selector inside a script string.
QString sel(const QString &text)
{
    return Tools::JsStringContent(Tools::CssStringContent(text));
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

// The answer as text, to a callback that may be empty.
TPageChain &text(TPageChain &chain, const QString &script, TText answer)
{
    return chain.Run(script, std::move(answer));
}

// A script whose value nobody reads.
TPageChain &act(TPageChain &chain, const QString &script)
{
    return chain.Run(script);
}

TPageChain &flag(TPageChain &chain, const QString &script, TFlag answer)
{
    return chain.Run(script, [answer = std::move(answer)](const QString &value) {
        if (answer)
            answer(found(value));
    });
}

TPageChain &count(TPageChain &chain, const QString &script, const QString &error, TCount answer)
{
    return chain.Run(script, [error, answer = std::move(answer)](const QString &value) {
        const int n = wholeNumber(value, error);
        if (answer)
            answer(n);
    });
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

TPageChain &ElementExistById(TPageChain &aChain, const QString &aElementId, TFlag aAnswer)
{
    return flag(aChain, QStringLiteral("document.getElementById(\"%1\");").arg(js(aElementId)), std::move(aAnswer));
}

TPageChain &ElementExistByValue(TPageChain &aChain, const QString &aElementValue, TFlag aAnswer)
{
    return flag(aChain, QStringLiteral("document.querySelector('input[value=\"%1\"]'); ").arg(sel(aElementValue)),
                std::move(aAnswer));
}

TPageChain &FocusElementById(TPageChain &aChain, const QString &aElementId)
{
    return act(aChain, QStringLiteral("document.getElementById(\"%1\").focus();").arg(js(aElementId)));
}

TPageChain &GetActiveElementId(TPageChain &aChain, TText aAnswer)
{
    return text(aChain, QStringLiteral("document.activeElement.id;"), std::move(aAnswer));
}

TPageChain &GetCheckBoxValue(TPageChain &aChain, const QString &aElementId, TFlag aAnswer)
{
    return aChain.Run(QStringLiteral("document.getElementById(\"%1\").checked;").arg(js(aElementId)),
                      [answer = std::move(aAnswer)](const QString &value) {
                          const bool checked = readBoolean(value);
                          if (answer)
                              answer(checked);
                      });
}

TPageChain &GetDocumentCookie(TPageChain &aChain, TText aAnswer)
{
    return text(aChain, QStringLiteral("document.cookie"), std::move(aAnswer));
}

TPageChain &GetElementInnerTextByTagName(TPageChain &aChain, const QString &aTagName, int aTagIndex, TText aAnswer)
{
    return text(aChain,
                QStringLiteral("document.getElementsByTagName(\"%1\")[%2].innerText")
                    .arg(js(aTagName), QString::number(aTagIndex)),
                std::move(aAnswer));
}

TPageChain &GetElementValueById(TPageChain &aChain, const QString &aElementId, TText aAnswer)
{
    return text(aChain, QStringLiteral("document.getElementById(\"%1\").value;").arg(js(aElementId)), std::move(aAnswer));
}

TPageChain &GetElementValueByName(TPageChain &aChain, const QString &aElementName, TText aAnswer)
{
    return text(aChain, QStringLiteral("document.getElementsByName(\"%1\")[0].value;").arg(js(aElementName)),
                std::move(aAnswer));
}

TPageChain &SetElementValueById(TPageChain &aChain, const QString &aElementId, const QString &aElementValue)
{
    return act(aChain, QStringLiteral("document.getElementById(\"%1\").value = \"%2\";")
                           .arg(js(aElementId), js(aElementValue)));
}

TPageChain &SetElementValueByName(TPageChain &aChain, const QString &aElementName, const QString &aElementValue)
{
    return act(aChain, QStringLiteral("document.getElementsByName(\"%1\")[0].value = \"%2\";")
                           .arg(js(aElementName), js(aElementValue)));
}

TPageChain &GetTextValue(TPageChain &aChain, const QString &aElementId, TText aAnswer)
{
    return text(aChain, QStringLiteral("document.getElementById(\"%1\").innerHTML;").arg(js(aElementId)),
                std::move(aAnswer));
}

TPageChain &GetFloatValue(TPageChain &aChain, const QString &aClassName, const QString &aClassID, TNumber aAnswer)
{
    Q_UNUSED(aClassName)
    return GetTextValue(aChain, aClassID, [answer = std::move(aAnswer)](const QString &value) {
        const double n = Tools::myStrToFloat(value);
        if (answer)
            answer(n);
    });
}

TPageChain &GetFormValue(TPageChain &aChain, const QString &aClassType, const QString &aClassName, TText aAnswer)
{
    return text(aChain,
                QStringLiteral("document.querySelector('input[name=\"%1\"][type=\"%2\"]').value; ")
                    .arg(sel(aClassName), sel(aClassType)),
                std::move(aAnswer));
}

TPageChain &GetInputValue(TPageChain &aChain, const QString &aId, const QString &aName, const QString &aType,
                          TText aAnswer)
{
    return text(aChain,
                QStringLiteral("document.querySelector('input[name=\"%1\"][type=\"%2\"][id=\"%3\"]').value; ")
                    .arg(sel(aName), sel(aType), sel(aId)),
                std::move(aAnswer));
}

TPageChain &GetHTMLSource(TPageChain &aChain, TText aAnswer)
{
    return aChain.Run(QStringLiteral("document.documentElement.innerHTML;"),
                      [answer = std::move(aAnswer)](const QString &html) {
                          if (answer)
                              answer(html == QLatin1String("null") ? QString() : html);
                      });
}

TPageChain &myGetTableCount(TPageChain &aChain, TCount aAnswer)
{
    return count(aChain, QStringLiteral("document.body.getElementsByTagName(\"table\").length;"),
                 QStringLiteral("Error Func : GetTableCount [ HTML Tablo Sayısı Alınamadı. ]"), std::move(aAnswer));
}

TPageChain &myGetRowCount(TPageChain &aChain, int aTableIndex, TCount aAnswer)
{
    return count(aChain,
                 QStringLiteral("document.body.getElementsByTagName(\"table\")[%1].rows.length;").arg(aTableIndex),
                 QStringLiteral("Error Func : GetTableRowCount [ HTML Tablo Satır Sayısı Alınamadı. ]"),
                 std::move(aAnswer));
}

TPageChain &myGetCell(TPageChain &aChain, int aTableIndex, int aRowIndex, int aCellIndex, TText aAnswer)
{
    return text(aChain,
                QStringLiteral("document.body.getElementsByTagName(\"table\")[%1].rows[%2].cells[%3].innerText;")
                    .arg(aTableIndex)
                    .arg(aRowIndex)
                    .arg(aCellIndex),
                std::move(aAnswer));
}

TPageChain &ClickElementById(TPageChain &aChain, const QString &aElementId)
{
    return act(aChain, QStringLiteral("document.getElementById(\"%1\").click();").arg(js(aElementId)));
}

TPageChain &ButtonClickById(TPageChain &aChain, const QString &aElementId)
{
    return ClickElementById(aChain, aElementId);
}

TPageChain &SGKMenuListClick(TPageChain &aChain, const QString &aElementId)
{
    return ClickElementById(aChain, aElementId);
}

TPageChain &ButtonClickByValue(TPageChain &aChain, const QString &aValue)
{
    return act(aChain, QStringLiteral("var inputs = document.querySelectorAll('input[value=\"%1\"]'); ").arg(sel(aValue))
                           + QStringLiteral("inputs[0].click();"));
}

TPageChain &SgkReceteKaydetClick(TPageChain &aChain)
{
    return act(aChain, QStringLiteral("var k = document.querySelector('input[value=\"Kaydet\"]'); "
                                      "if (k) { k.click(); } else { "
                                      "var ek = document.querySelector('input[value=\"E-Reçete Kaydet\"]'); "
                                      "if (ek) { ek.click(); } }"));
}

TPageChain &CopyToClipboardByImageTag(TPageChain &aChain, const QString &aImgSrc)
{
    // The page selects the image; the copy itself is the browser's own copy
    // command, which a page script may not start without clipboard rights.
    struct TCopy {
        bool Picked = false;
        bool Copied = false;
        // Ends the clipboard's connection when the chain lets go of it.
        std::unique_ptr<QObject> Context;
    };
    auto copy = std::make_shared<TCopy>();
    aChain.Run(QStringLiteral(
                   "var word = \"%1\"; "
                   "var quoted = word.replace(/[.*+?^${}()|[\\]\\\\]/g, \"\\\\$&\"); "
                   "var pattern = new RegExp(\"(^|[^A-Za-z0-9_])\" + quoted + \"($|[^A-Za-z0-9_])\"); "
                   "var imgs = document.getElementsByTagName(\"img\"); var picked = false; "
                   "for (var i = 0; i < imgs.length && word != \"\" && !picked; i++) { "
                   "if (pattern.test(imgs[i].getAttribute(\"src\") || \"\")) { "
                   "var range = document.createRange(); range.selectNode(imgs[i]); "
                   "var selection = window.getSelection(); selection.removeAllRanges(); selection.addRange(range); "
                   "picked = true; } } picked;")
                   .arg(js(aImgSrc)),
               [copy](const QString &value) { copy->Picked = value == QLatin1String("true"); });
    return aChain.Do([copy](TPageChain &aNext) {
        if (!copy->Picked)
            return;
        copy->Context = std::make_unique<QObject>();
        TCopy *state = copy.get();
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, copy->Context.get(),
                         [state] { state->Copied = true; });
        aNext.Action(QWebEnginePage::Copy)
            .WaitUntil([copy] { return copy->Copied; })
            .Named(QStringLiteral("pano"))
            .Run(QStringLiteral("window.getSelection().removeAllRanges();"), [copy](const QString &) {
                copy->Context.reset();
            });
    });
}

TPageChain &CreateButtonElement(TPageChain &aChain, const QString &aParentId, const QString &aElementId,
                                const QString &aTagName, const QString &aType, const QString &aInnerText,
                                const QString &aInnerClass, const QString &aTextAlign, TText aAnswer)
{
    return text(aChain,
                newElementScript(aTagName, aInnerText, aInnerClass)
                    + QStringLiteral("e.id = \"%1\"; e.setAttribute(\"type\", \"%2\"); e.setAttribute(\"value\", \"%3\"); "
                                     "e.style.marginLeft = \"5px\"; ")
                          .arg(js(aElementId), js(aType), js(aInnerText))
                    + alignScript(aTextAlign)
                    + QStringLiteral("document.getElementById(\"%1\").parentNode.appendChild(e);").arg(js(aParentId)),
                std::move(aAnswer));
}

TPageChain &CreateElementAsHTMLElement(TPageChain &aChain, const QString &aParentNodeScript, const QString &aTagName,
                                       const QString &aInnerText, const QString &aInnerClass, const QString &aID,
                                       const QString &aHiza)
{
    return act(aChain, newElementScript(aTagName, aInnerText, aInnerClass) + QStringLiteral("e.id = \"%1\"; ").arg(js(aID))
                           + alignScript(aHiza) + QStringLiteral("(%1).appendChild(e);").arg(aParentNodeScript));
}

TPageChain &CreateSiraNoColElement(TPageChain &aChain, const QString &aParentNode, const QString &aTagName,
                                   const QString &aInnerText, const QString &aInnerClass)
{
    return act(aChain, newElementScript(aTagName, aInnerText, aInnerClass)
                           + QStringLiteral("var row = document.getElementById(\"%1\").rows[0]; "
                                            "row.insertBefore(e, row.cells[1] || null);")
                                 .arg(js(aParentNode)));
}

TPageChain &CreateSiraNoRowElement(TPageChain &aChain, const QString &aParentNode, const QString &aTagName,
                                   const QString &aInnerText, const QString &aInnerClass, const QString &aID)
{
    return act(aChain, newElementScript(aTagName, aInnerText, aInnerClass)
                           + QStringLiteral("e.Id = \"%1\"; var row = document.getElementById(\"%2\").closest(\"tr\"); "
                                            "row.insertBefore(e, row.children[1] || null);")
                                 .arg(js(aID), js(aParentNode)));
}

TPageChain &ListeyeKolonEkle(TPageChain &aChain, const QString &aTableName, const QString &aHeader,
                             const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName)
{
    return act(aChain,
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

TPageChain &ListeyeSiraNoEkle(TPageChain &aChain, const QString &aTableName, const QString &aHeader,
                              const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName)
{
    return act(aChain,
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
