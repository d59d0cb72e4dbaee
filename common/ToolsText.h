#pragma once

#include "common/ApplicationExceptions.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVariant>

// An index beyond the parts of a list.
namespace Tools {

// The text without leading and trailing blanks and control characters (code points up to 32).
QString TrimBlanks(const QString &aString);
// A user's text inside a LIKE pattern: \ % and _ escaped with \.
QString EscapeLike(const QString &aText);
// One JSON string literal, quotes included, with standard escaping: for JSON
// texts written by hand where the member order matters.
QString JsonString(const QString &aValue);
bool IsEmpty(const QString &aString);
// 0 to 9 only, whatever other scripts count as digits.
inline bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
QString NullToStr(const QVariant &aString);
QString CheckStringValue(const QString &Value, const QString &Sart, const QString &DefaultValue);

// "  ALİ IŞIK " -> "Ali Işık", by Turkish casing whatever the process locale is.
QString MakeFirstLettersUpperCase(const QString &sText);
// Repairs Turkish letters whose UTF-8 bytes were read one byte per character.
QString GetUtf8(const QString &sText);

QStringList ExtractWords(const QString &aInput, QChar aSeparator);
int WordCountByDelimiter(QChar aDelimiter, const QString &aStr);
// Part aWordNum (from 0), split strictly at the delimiter; a part in double
// quotes is taken whole without its quotes. Raises EListError beyond the parts.
QString ExtractWordByDelimiter(QChar aDelimiter, const QString &aStr, int aWordNum);
// "A.B.C" -> "A.B"; empty for a code without points.
QString GetRelativeCode(const QString &aStr);
// The characters that are not digits 0-9.
QString FindAlphaNumericChars(const QString &aText);
// The digits 0-9 only.
QString DeleteAlphaNumericChars(const QString &aText);
bool isExist(int ANumber, const QVariantList &AArray);
// "RRGGBB" -> red + green × 256 + blue × 65536; raises EConvertError when a pair does not read.
int HexToColor(const QString &sColor);

// "90" and the last ten digits of a number of at least ten digits.
bool ValidatePhone(const QString &aPhoneNumber, QString &aValidatedPhoneNumber);
QString GetValidatedPhoneNumber(const QString &aPhoneNumber1, const QString &aPhoneNumber2);
bool IsEmptyTelefon(const QString &aString);

// Splits a full name: words before the last blank to Adi, the last word to SAdi.
void GetAdiSAdi(const QString &AdiSAdi, QString &Adi, QString &SAdi);

QString GenerateGuid();
QString GenerateUUID();
QString GenerateFilename(const QString &AExtension);
// A random pronounceable word of exactly that length, first letter upper case.
QString RandomWordGenerator(int aWordLenght);

// XML helpers of the e-invoice code.
QString GetNodeValue(const QDomElement &aOwnerNode, const QString &aElementName);
QString GetNodeAttrValue(const QDomElement &AOwnerNode, const QString &ANodeName, const QString &ADefault,
                         const QString &AttrName = QString());
// Returns the new child, or a null element when isText is set and the text is empty, "0" or "0.00".
QDomElement AddElementAndText(QDomElement &aNode, const QString &aElementName, const QString &aTextName, bool isText);
bool isXmlStringUbl(const QString &aXmlText);

} // namespace Tools
