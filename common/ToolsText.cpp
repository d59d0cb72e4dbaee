/*
 * Offers text helpers that carry no state from call to call: trimming and Turkish casing,
 * splitting, phone and colour parsing, random names, and small XML and JSON pieces. Several build
 * on each other: TrimBlanks decides what counts as blank for the emptiness tests and the casing,
 * and the digit filter feeds the phone check. Unusable input mostly yields an empty text or false,
 * while a bad part index or colour code raises.
 */
#include "common/ToolsText.h"

#include "common/ToolsNumbers.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUuid>

namespace {

// Turkish casing of one letter: the dotted and dotless i pair up on their own,
// every other letter follows Unicode. No locale of the process is consulted.
QChar turkishLower(QChar c)
{
    // Unicode's default lowercase of "I" is "i", so the two Turkish pairs have to be caught before
    // toLower.
    if (c == u'I')
        return QChar(u'ı');
    if (c == u'İ')
        return QChar(u'i');
    return c.toLower();
}

QChar turkishUpper(QChar c)
{
    if (c == u'i')
        return QChar(u'İ');
    if (c == u'ı')
        return QChar(u'I');
    return c.toUpper();
}

} // namespace

namespace Tools {

// Puts a backslash before the wildcards of SQL LIKE and before the backslash itself: "50%_a"
// becomes "50\%\_a". The query must use the backslash as its escape character, and wildcards of
// its own must be added after this call.
QString EscapeLike(const QString &aText)
{
    QString escaped;
    escaped.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// Cuts every character up to code 32 from both ends, control characters included. A no-break space
// (code 160) stays, unlike with QString::trimmed.
QString TrimBlanks(const QString &aString)
{
    qsizetype begin = 0, end = aString.size();
    while (begin < end && aString[begin].unicode() <= 32)
        ++begin;
    while (end > begin && aString[end - 1].unicode() <= 32)
        --end;
    return aString.mid(begin, end - begin);
}

bool IsEmpty(const QString &aString)
{
    return TrimBlanks(aString).isEmpty();
}

QString NullToStr(const QVariant &aString)
{
    if (aString.isNull() || !aString.isValid())
        return QString();
    return aString.toString();
}

QString CheckStringValue(const QString &Value, const QString &Sart, const QString &DefaultValue)
{
    return Value == Sart ? DefaultValue : Value;
}

// Lowers the whole text first, then raises the first letter and each letter after a space: "AYŞE
// ILGIN" gives "Ayşe Ilgın". Other separators such as "-" do not start a new word.
QString MakeFirstLettersUpperCase(const QString &sText)
{
    QString lower = sText;
    for (QChar &c : lower)
        c = turkishLower(c);
    QString result = TrimBlanks(lower);
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1] == u' ')
            result[i] = turkishUpper(result[i]);
    }
    return result;
}

QString GetUtf8(const QString &sText)
{
    struct Repair {
        char16_t first, second, letter;
    };
    // Each row pairs two characters with the Turkish letter they stand for, as when UTF-8 bytes
    // were read one character per byte: "ü" is C3 BC in UTF-8. Some letters have several rows for
    // different misreadings. Text without such pairs is returned unchanged.
    static constexpr Repair repairs[] = {
        {0xC4, 0xB1, u'ı'},   {0xC4, 0xB0, u'İ'},   {0xC4, 0x178, u'ğ'},  {0xC4, 0x9E, u'Ğ'},
        {0xC3, 0xBC, u'ü'},   {0xC3, 0x3F, u'Ü'},   {0xC3, 0x153, u'Ü'},  {0xC5, 0x178, u'ş'},
        {0xC5, 0x9E, u'Ş'},   {0xC3, 0xB6, u'ö'},   {0xC3, 0x2013, u'Ö'}, {0xC3, 0xA7, u'ç'},
        {0xC3, 0x2021, u'Ç'}, {0xC3, 0x9C, u'Ü'},   {0xC3, 0x87, u'Ç'},   {0xC5, 0x178, u'ş'},
    };
    QString result = sText;
    for (const Repair &r : repairs) {
        const QChar pair[2] = {QChar(r.first), QChar(r.second)};
        result.replace(QString(pair, 2), QString(QChar(r.letter)), Qt::CaseInsensitive);
    }
    return result;
}

// A blank text gives no words, where a plain split would give one. Empty words between separators
// are kept.
QStringList ExtractWords(const QString &aInput, QChar aSeparator)
{
    if (IsEmpty(aInput))
        return {};
    return aInput.split(aSeparator);
}

// Counts delimiters without regard to quotes, so an empty text counts as 1 and a delimiter inside
// quotes adds one.
int WordCountByDelimiter(QChar aDelimiter, const QString &aStr)
{
    return int(aStr.count(aDelimiter)) + 1;
}

// aWordNum starts at 0. For a;"b;c";d split at ";" the parts are a, b;c and d, so 1 gives b;c. An
// empty text has no parts, and even index 0 raises EListError.
QString ExtractWordByDelimiter(QChar aDelimiter, const QString &aStr, int aWordNum)
{
    // Strict delimited-text reading: only the delimiter splits; a part that
    // begins with a double quote runs to the closing quote ("" is one quote).
    QStringList parts;
    const qsizetype n = aStr.size();
    qsizetype p = 0;
    while (p < n) {
        QString part;
        if (aStr[p] == u'"') {
            ++p;
            while (p < n) {
                if (aStr[p] == u'"') {
                    // A doubled quote is taken as one character and reading goes on; a single one
                    // closes the part. When no closing quote follows, the part runs to the end of
                    // the text.
                    if (p + 1 < n && aStr[p + 1] == u'"') {
                        part += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                part += aStr[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < n && aStr[p] != aDelimiter)
                ++p;
            part = aStr.mid(start, p - start);
        }
        parts << part;
        if (p < n && aStr[p] == aDelimiter) {
            ++p;
            // A delimiter at the very end opens one more, empty part, which the loop itself would
            // never reach: "a;" has two parts.
            if (p == n)
                parts << QString();
        }
    }
    if (aWordNum < 0 || aWordNum >= parts.size())
        throw EListError(QStringLiteral("Liste indeksi sınırların dışında (%1)").arg(aWordNum));
    return parts.at(aWordNum);
}

// Drops the last dotted level: "120.01.005" gives "120.01", and a code without a dot gives an
// empty text.
QString GetRelativeCode(const QString &aStr)
{
    const qsizetype dot = aStr.lastIndexOf(u'.');
    return dot < 0 ? QString() : aStr.left(dot);
}

// Returns the text without its ASCII digits; everything else stays in order, blanks and
// punctuation included.
QString FindAlphaNumericChars(const QString &aText)
{
    QString result;
    for (const QChar c : aText) {
        if (!Tools::IsAsciiDigit(c))
            result += c;
    }
    return result;
}

// Keeps the ASCII digits alone, in order. ValidatePhone relies on this to drop brackets, blanks
// and a plus sign.
QString DeleteAlphaNumericChars(const QString &aText)
{
    QString result;
    for (const QChar c : aText) {
        if (Tools::IsAsciiDigit(c))
            result += c;
    }
    return result;
}

// Compares as double, so 5.5 does not match 5 while the text "5" does. Items that do not convert
// to a number are skipped.
bool isExist(int ANumber, const QVariantList &AArray)
{
    for (const QVariant &item : AArray) {
        bool ok = false;
        const double value = item.toDouble(&ok);
        if (ok && value == ANumber)
            return true;
    }
    return false;
}

int HexToColor(const QString &sColor)
{
    auto pair = [&sColor](int index) {
        const QString text = sColor.mid(index * 2, 2);
        bool ok = false;
        const int value = text.toInt(&ok, 16);
        // toInt would accept a sign, so "+5" has to be refused explicitly. A text that is too
        // short fails as well, since its missing pair is empty.
        if (!ok || text.startsWith(u'+') || text.startsWith(u'-'))
            throw EConvertError(QStringLiteral("'%1' geçerli bir renk kodu değil!").arg(sColor));
        return value;
    };
    const int red = pair(0), green = pair(1), blue = pair(2);
    // Red sits in the lowest byte: "FF8000" gives 255 + 128 × 256 + 0 = 33023.
    return red + green * 256 + blue * 65536;
}

// Takes the last ten digits and puts 90 before them, so a leading 0 or country code falls away:
// "0532 000 00 00" gives "905320000000". On false the output keeps its previous value, which lets
// GetValidatedPhoneNumber try a second number with the same variable.
bool ValidatePhone(const QString &aPhoneNumber, QString &aValidatedPhoneNumber)
{
    const QString digits = DeleteAlphaNumericChars(aPhoneNumber);
    if (digits.size() < 10)
        return false;
    aValidatedPhoneNumber = QStringLiteral("90") + digits.right(10);
    return true;
}

QString GetValidatedPhoneNumber(const QString &aPhoneNumber1, const QString &aPhoneNumber2)
{
    QString validated;
    if (ValidatePhone(aPhoneNumber1, validated) || ValidatePhone(aPhoneNumber2, validated))
        return validated;
    return QString();
}

// An unfilled input mask counts as empty: "0(___) ___-____" shrinks to "0", and one leading zero
// is not taken as a number.
bool IsEmptyTelefon(const QString &aString)
{
    QString s = aString;
    s.remove(u'(').remove(u')').remove(u'-').remove(u'_');
    s = TrimBlanks(s);
    if (s.startsWith(u'0'))
        s.remove(0, 1);
    return s.isEmpty();
}

// The last word becomes the surname and the words before it the name: "Ayşe Nur Kaya" gives "Ayşe
// Nur" and "Kaya". A single word goes to Adi and leaves SAdi untouched. Adi is appended to, so it
// must come in empty.
void GetAdiSAdi(const QString &AdiSAdi, QString &Adi, QString &SAdi)
{
    QString rest = AdiSAdi;
    qsizetype blank;
    while ((blank = rest.indexOf(u' ')) >= 0) {
        if (!Adi.isEmpty())
            Adi += u' ';
        Adi += rest.left(blank).trimmed();
        rest.remove(0, blank + 1);
    }
    if (!Adi.trimmed().isEmpty())
        SAdi = rest.trimmed();
    else
        Adi = rest.trimmed();
}

QString GenerateGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString GenerateUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString GenerateFilename(const QString &AExtension)
{
    return GenerateGuid() + AExtension;
}

QString RandomWordGenerator(int aWordLenght)
{
    static const QString consonants = QStringLiteral("abcçdefgğhjklmnprqsştvwyz");
    static const QString vowels = QStringLiteral("aeıioöuü");
    if (aWordLenght <= 0)
        return QString();
    QRandomGenerator *random = QRandomGenerator::global();
    QString word;
    while (word.size() < aWordLenght) {
        word += consonants.at(random->bounded(int(consonants.size())));
        word += vowels.at(random->bounded(int(vowels.size())));
    }
    // Letters are added in pairs, so an odd length overshoots by one: for 5 the loop stops at 6
    // and this cuts one off.
    word.truncate(aWordLenght);
    // Turkish first capital, so a word may begin with Ç, Ğ or Ş as well.
    word[0] = turkishUpper(word[0]);
    return word;
}

QString GetNodeValue(const QDomElement &aOwnerNode, const QString &aElementName)
{
    const QDomElement child = aOwnerNode.firstChildElement(aElementName);
    return child.isNull() ? QString() : child.text().trimmed();
}

// ADefault stands in only for a missing element. An element without the attribute gives an empty
// text. An empty AttrName means "schemeID".
QString GetNodeAttrValue(const QDomElement &AOwnerNode, const QString &ANodeName, const QString &ADefault,
                         const QString &AttrName)
{
    const QDomElement child = AOwnerNode.firstChildElement(ANodeName);
    if (child.isNull())
        return GetUtf8(ADefault);
    const QString attribute = AttrName.isEmpty() ? QStringLiteral("schemeID") : AttrName;
    return GetUtf8(child.attribute(attribute));
}

QDomElement AddElementAndText(QDomElement &aNode, const QString &aElementName, const QString &aTextName, bool isText)
{
    // With isText set, empty and zero texts add no element, and the caller gets a null element.
    // The comparison is literal, so "0.0" is still written.
    if (isText && (aTextName.isEmpty() || aTextName == u"0" || aTextName == u"0.00"))
        return QDomElement();
    QDomDocument document = aNode.ownerDocument();
    QDomElement element = document.createElement(aElementName);
    element.appendChild(document.createTextNode(aTextName));
    aNode.appendChild(element);
    return element;
}

// A plain text search, without parsing: it needs the usual "cbc" prefix and a tag without
// attributes, in any letter case.
bool isXmlStringUbl(const QString &aXmlText)
{
    return aXmlText.toLower().contains(QStringLiteral("<cbc:profileid>"));
}

// The escaping of QJsonDocument (quote, backslash and control characters;
// everything else as it is), without building a document per string.
QString JsonString(const QString &aValue)
{
    QString out;
    out.reserve(aValue.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : aValue) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace Tools
