#pragma once

#include <QString>

class QWebEngineView;

// Small page scripts with which the portal screens read and drive the pages
// of government and insurer portals shown in an embedded browser. The script
// texts are the contract with those pages; every caller value put into one is
// escaped as the content of the string it sits in.
namespace WebBrowserTools {

// Runs the script in the page and waits for its last value, as text: a string
// as it is, numbers and Booleans as in JSON, null and undefined as "null",
// arrays and objects as compact JSON. A script that throws, a missing view, a
// wait that passes the bound, and a call made while another call waits give an
// empty text; nothing is raised.
QString ExecuteJavaScriptSync(QWebEngineView *aWebBrowser, const QString &aScript);

bool ElementExistById(QWebEngineView *aWebBrowser, const QString &aElementId);
bool ElementExistByValue(QWebEngineView *aWebBrowser, const QString &aElementValue);
void FocusElementById(QWebEngineView *aWebBrowser, const QString &aElementId);
QString GetActiveElementId(QWebEngineView *aWebBrowser);
// Raises EConvertError when the answer does not read as a Boolean.
bool GetCheckBoxValue(QWebEngineView *aWebBrowser, const QString &aElementId);
QString GetDocumentCookie(QWebEngineView *aWebBrowser);
QString GetElementInnerTextByTagName(QWebEngineView *aWebBrowser, const QString &aTagName, int aTagIndex);
QString GetElementValueById(QWebEngineView *aWebBrowser, const QString &aElementId);
QString GetElementValueByName(QWebEngineView *aWebBrowser, const QString &aElementName);
void SetElementValueById(QWebEngineView *aWebBrowser, const QString &aElementId, const QString &aElementValue);
void SetElementValueByName(QWebEngineView *aWebBrowser, const QString &aElementName, const QString &aElementValue);
QString GetTextValue(QWebEngineView *aWebBrowser, const QString &aElementId);
// Raises EConvertError when the inner HTML does not read as a number.
double GetFloatValue(QWebEngineView *aWebBrowser, const QString &aClassName, const QString &aClassID);
QString GetFormValue(QWebEngineView *aWebBrowser, const QString &aClassType, const QString &aClassName);
QString GetInputValue(QWebEngineView *aWebBrowser, const QString &aId, const QString &aName, const QString &aType);
QString GetHTMLSource(QWebEngineView *aWebBrowser);
// Both raise Exception when the page does not answer with a whole number.
int myGetTableCount(QWebEngineView *aWebBrowser);
int myGetRowCount(QWebEngineView *aWebBrowser, int aTableIndex);
QString myGetCell(QWebEngineView *aWebBrowser, int aTableIndex, int aRowIndex, int aCellIndex);
void ClickElementById(QWebEngineView *aWebBrowser, const QString &aElementId);
void ButtonClickById(QWebEngineView *aWebBrowser, const QString &aElementId);
void SGKMenuListClick(QWebEngineView *aWebBrowser, const QString &aElementId);
void ButtonClickByValue(QWebEngineView *aWebBrowser, const QString &aValue);
void SgkReceteKaydetClick(QWebEngineView *aWebBrowser);
void CopyToClipboardByImageTag(QWebEngineView *aWebBrowser, const QString &aImgSrc);
// Answers "{}" (the appended element) once the element is in place, empty when it is not.
QString CreateButtonElement(QWebEngineView *aWebBrowser, const QString &aParentId, const QString &aElementId,
                            const QString &aTagName, const QString &aType, const QString &aInnerText,
                            const QString &aInnerClass, const QString &aTextAlign);
// aParentNodeScript is a script expression of the caller that yields the parent
// node; it is run as written, so it must never carry outside input.
void CreateElementAsHTMLElement(QWebEngineView *aWebBrowser, const QString &aParentNodeScript,
                                const QString &aTagName, const QString &aInnerText, const QString &aInnerClass,
                                const QString &aID, const QString &aHiza);
void CreateSiraNoColElement(QWebEngineView *aWebBrowser, const QString &aParentNode, const QString &aTagName,
                            const QString &aInnerText, const QString &aInnerClass);
void CreateSiraNoRowElement(QWebEngineView *aWebBrowser, const QString &aParentNode, const QString &aTagName,
                            const QString &aInnerText, const QString &aInnerClass, const QString &aID);
// Columns added to the paged result tables of the social-security pharmacy pages.
void ListeyeKolonEkle(QWebEngineView *aWebBrowser, const QString &aTableName, const QString &aHeader,
                      const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName);
void ListeyeSiraNoEkle(QWebEngineView *aWebBrowser, const QString &aTableName, const QString &aHeader,
                       const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName);

// The content of a JavaScript string literal holding `aText` (either quote
// character may delimit it): backslash, both quotes, line breaks of every kind
// and other control characters are escaped.
QString JsStringContent(const QString &aText);
// The content of a double- or single-quoted CSS string (as in an attribute
// selector) holding `aText`.
QString CssStringContent(const QString &aText);

// The bound of a synchronous call, in milliseconds (10 s unless set).
int ScriptTimeout();
void SetScriptTimeout(int aMilliseconds);

} // namespace WebBrowserTools
