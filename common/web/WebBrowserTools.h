#pragma once

#include "common/web/PageDriver.h"

#include <QString>

#include <functional>

// Small page scripts with which the portal screens read and drive the pages
// of government and insurer portals shown in an embedded browser. The script
// texts are the contract with those pages; every caller value put into one is
// escaped as the content of the string it sits in (Tools::JsStringContent).
//
// Each helper adds its step to a chain of the page driver (TPageDriver) and
// answers, where it reads something, through its callback once the page has
// answered; nothing waits for the page. A script that throws reads as an
// empty text, as the driver's Run gives it. A helper that "raises" fails the
// chain with that message instead.
namespace WebBrowserTools {

using TText = std::function<void(const QString &aValue)>;
using TFlag = std::function<void(bool aValue)>;
using TNumber = std::function<void(double aValue)>;
using TCount = std::function<void(int aValue)>;

TPageChain &ElementExistById(TPageChain &aChain, const QString &aElementId, TFlag aAnswer);
TPageChain &ElementExistByValue(TPageChain &aChain, const QString &aElementValue, TFlag aAnswer);
TPageChain &FocusElementById(TPageChain &aChain, const QString &aElementId);
TPageChain &GetActiveElementId(TPageChain &aChain, TText aAnswer);
// An answer that does not read as a Boolean fails the chain (EConvertError's text).
TPageChain &GetCheckBoxValue(TPageChain &aChain, const QString &aElementId, TFlag aAnswer);
TPageChain &GetDocumentCookie(TPageChain &aChain, TText aAnswer);
TPageChain &GetElementInnerTextByTagName(TPageChain &aChain, const QString &aTagName, int aTagIndex, TText aAnswer);
TPageChain &GetElementValueById(TPageChain &aChain, const QString &aElementId, TText aAnswer);
TPageChain &GetElementValueByName(TPageChain &aChain, const QString &aElementName, TText aAnswer);
TPageChain &SetElementValueById(TPageChain &aChain, const QString &aElementId, const QString &aElementValue);
TPageChain &SetElementValueByName(TPageChain &aChain, const QString &aElementName, const QString &aElementValue);
TPageChain &GetTextValue(TPageChain &aChain, const QString &aElementId, TText aAnswer);
// An inner HTML that does not read as a number fails the chain (EConvertError's text).
TPageChain &GetFloatValue(TPageChain &aChain, const QString &aClassName, const QString &aClassID, TNumber aAnswer);
TPageChain &GetFormValue(TPageChain &aChain, const QString &aClassType, const QString &aClassName, TText aAnswer);
TPageChain &GetInputValue(TPageChain &aChain, const QString &aId, const QString &aName, const QString &aType,
                          TText aAnswer);
TPageChain &GetHTMLSource(TPageChain &aChain, TText aAnswer);
// Both fail the chain when the page does not answer with a whole number.
TPageChain &myGetTableCount(TPageChain &aChain, TCount aAnswer);
TPageChain &myGetRowCount(TPageChain &aChain, int aTableIndex, TCount aAnswer);
TPageChain &myGetCell(TPageChain &aChain, int aTableIndex, int aRowIndex, int aCellIndex, TText aAnswer);
TPageChain &ClickElementById(TPageChain &aChain, const QString &aElementId);
TPageChain &ButtonClickById(TPageChain &aChain, const QString &aElementId);
TPageChain &SGKMenuListClick(TPageChain &aChain, const QString &aElementId);
TPageChain &ButtonClickByValue(TPageChain &aChain, const QString &aValue);
TPageChain &SgkReceteKaydetClick(TPageChain &aChain);
// Selects the image, copies it with the browser's own copy command, waits for
// the clipboard to change (step "pano") and clears the selection.
TPageChain &CopyToClipboardByImageTag(TPageChain &aChain, const QString &aImgSrc);
// Answers "{}" (the appended element) once the element is in place, empty when it is not.
TPageChain &CreateButtonElement(TPageChain &aChain, const QString &aParentId, const QString &aElementId,
                                const QString &aTagName, const QString &aType, const QString &aInnerText,
                                const QString &aInnerClass, const QString &aTextAlign, TText aAnswer = {});
// aParentNodeScript is a script expression of the caller that yields the parent
// node; it is run as written, so it must never carry outside input.
TPageChain &CreateElementAsHTMLElement(TPageChain &aChain, const QString &aParentNodeScript, const QString &aTagName,
                                       const QString &aInnerText, const QString &aInnerClass, const QString &aID,
                                       const QString &aHiza);
TPageChain &CreateSiraNoColElement(TPageChain &aChain, const QString &aParentNode, const QString &aTagName,
                                   const QString &aInnerText, const QString &aInnerClass);
TPageChain &CreateSiraNoRowElement(TPageChain &aChain, const QString &aParentNode, const QString &aTagName,
                                   const QString &aInnerText, const QString &aInnerClass, const QString &aID);
// Columns added to the paged result tables of the social-security pharmacy pages.
TPageChain &ListeyeKolonEkle(TPageChain &aChain, const QString &aTableName, const QString &aHeader,
                             const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName);
TPageChain &ListeyeSiraNoEkle(TPageChain &aChain, const QString &aTableName, const QString &aHeader,
                              const QString &aNewHeader, const QString &aElementSuffix, const QString &aActionName);

} // namespace WebBrowserTools
