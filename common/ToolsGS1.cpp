#include "common/ToolsGS1.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"
#include "common/ToolsText.h"

namespace {

const QChar GroupSeparator(0x1D); // FNC1 as sent by the scanner
const QChar Dc1(0x11);            // what some keyboard layouts make of the group separator

// Upper-cases a-z and the Turkish letters one character at a time; dotted
// lower i becomes dottedI, everything else stays as it is.
QString upperLetters(const QString &text, QChar dottedI)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (u == u'i')
            c = dottedI;
        else if (u >= u'a' && u <= u'z')
            c = QChar(u - u'a' + u'A');
        else if (u == u'ı')
            c = QChar(u'I');
        else if (u == u'ç')
            c = QChar(u'Ç');
        else if (u == u'ö')
            c = QChar(u'Ö');
        else if (u == u'ü')
            c = QChar(u'Ü');
        else if (u == u'ğ')
            c = QChar(u'Ğ');
        else if (u == u'ş')
            c = QChar(u'Ş');
    }
    return result;
}

// yymmdd: year 2000 + yy; day 00 is the last day of the month. Null when it does not read.
QDate karekodDate(const QString &text)
{
    if (text.size() != 6)
        return QDate();
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return QDate();
    }
    const int year = 2000 + text.left(2).toInt();
    const int month = text.mid(2, 2).toInt();
    const int day = text.mid(4, 2).toInt();
    if (month < 1 || month > 12)
        return QDate();
    const QDate first(year, month, 1);
    return day == 0 ? QDate(year, month, first.daysInMonth()) : QDate(year, month, day);
}

// The end of a serial: the first group separator, or failing that the first
// of each stand-in in this order.
bool findSerialSeparator(const QString &t, qsizetype &pos, qsizetype &length)
{
    const QString separators[] = {QString(GroupSeparator), QStringLiteral("-"), QString(Dc1) + QChar(u'İ'),
                                  QStringLiteral("`"), QString(Dc1), QStringLiteral("{")};
    for (const QString &separator : separators) {
        pos = t.indexOf(separator);
        if (pos >= 0) {
            length = separator.size();
            return true;
        }
    }
    return false;
}

// A serial without separator ends where "17", a valid date and "10" follow;
// blanks and control characters are left out of it.
void scanSerial(QString &t, QString &serial, QDate &expiry, bool &expiryRead)
{
    for (qsizetype p = 0; p < t.size(); ++p) {
        if (p + 9 < t.size() && t[p] == u'1' && t[p + 1] == u'7' && t[p + 8] == u'1' && t[p + 9] == u'0') {
            const QDate date = karekodDate(t.mid(p + 2, 6));
            if (date.isValid()) {
                expiry = date;
                expiryRead = true;
                t.remove(0, p + 8);
                return;
            }
        }
        if (t[p].unicode() > 32)
            serial += t[p];
    }
    t.clear();
}

// The end of a batch: characters that never occur in a GS1 field.
qsizetype findBatchEnd(const QString &t, qsizetype &length)
{
    for (qsizetype p = 0; p < t.size(); ++p) {
        const QChar c = t[p];
        if (c == GroupSeparator || c == Dc1 || c == u'`' || c == u'{') {
            length = (c == Dc1 && p + 1 < t.size() && t[p + 1] == u'İ') ? 2 : 1;
            return p;
        }
    }
    length = 0;
    return t.size();
}

} // namespace

namespace Tools {

QString KarekodOnEkleriniAt(const QString &aScan)
{
    QString t = aScan;
    qsizetype start = 0;
    while (start < t.size() && t[start] == u' ')
        ++start;
    // The GS1 data-matrix's and GS1-128's identifiers, as a scanner or a
    // keyboard's case sends them.
    const QString identifier = t.mid(start, 3);
    if (identifier.compare(u"]d2", Qt::CaseInsensitive) == 0 || identifier.compare(u"]C1", Qt::CaseInsensitive) == 0)
        start += 3;
    while (start < t.size() && t[start] == GroupSeparator)
        ++start;
    return t.mid(start);
}

QString KarekodTamponunuAyikla(const QString &aBuffer)
{
    QString t = aBuffer;
    const qsizetype dc4 = t.indexOf(QChar(20));
    if (dc4 >= 0)
        t.remove(0, dc4 + 1);
    // Only a pack code is cut to its "010": from there it holds at least the
    // identifier and the 14-digit product number. A plain barcode that has
    // "010" inside (8690000001001) stays whole.
    const qsizetype start = t.indexOf(u"010");
    if (start > 0 && t.size() - start >= 16)
        t.remove(0, start);
    return t;
}

QString MakeKarekodUpperCase(const QString &sText)
{
    return upperLetters(sText, QChar(u'I'));
}

QString MakeTurkLettersUpperCase(const QString &sText)
{
    return upperLetters(sText, QChar(u'İ'));
}

bool IsAllCharsAreNumber(const QString &aStr)
{
    for (const QChar c : aStr) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool IsEANBarcode(const QString &aStr)
{
    return (aStr.size() == 8 || aStr.size() == 13) && IsAllCharsAreNumber(aStr);
}

QString KarekodOlustur(const QString &_Barkod, const QString &_SeriNo, const QString &_PartiNo,
                       const QString &_MiadTarihi, const QString &_Ayirac)
{
    QString separator = _Ayirac;
    if (separator.isEmpty() && _MiadTarihi.mid(4, 2) == u"17")
        separator = QStringLiteral("w");
    if (_Barkod.isEmpty())
        return QString();
    return QStringLiteral("010") + _Barkod.leftJustified(13, u' ', true) + QStringLiteral("21") + _SeriNo + separator
        + QStringLiteral("17") + _MiadTarihi + QStringLiteral("10") + _PartiNo;
}

void FetchBarcode(const QString &InCode, int aBarkodOkumaTipi, QString &Barcode, QString &SerialNo, QString &PartNo,
                  QDate &ExpireDate)
{
    Barcode.clear();
    SerialNo.clear();
    PartNo.clear();
    ExpireDate = EmptyDate();

    // A pack's serial and batch are read as printed: their case is part of
    // them. Only a plain product code is compared in upper case.
    QString t = TrimBlanks(KarekodOnEkleriniAt(InCode));
    Barcode = MakeKarekodUpperCase(t);
    if (t.size() <= 13)
        return;
    if (!t.startsWith(u"01")) {
        if (t.startsWith(u"801") && aBarkodOkumaTipi == otipOkumaTip0)
            t.remove(0, 1);
        else
            return;
    }

    Barcode = t.mid(2, 14);
    if (Barcode.startsWith(u'0'))
        Barcode.remove(0, 1);
    t.remove(0, 16);

    // The remaining identifiers may come in any order; each is read once.
    bool serialRead = false, expiryRead = false, batchRead = false, first = true;
    while (!t.isEmpty()) {
        if (!serialRead && t.startsWith(u"21")) {
            serialRead = true;
            t.remove(0, 2);
            qsizetype pos = 0, length = 0;
            if (findSerialSeparator(t, pos, length)) {
                SerialNo = t.left(pos);
                t.remove(0, pos + length);
                // Whatever a scanner put between the separator and the expiry goes.
                if (!SerialNo.isEmpty() && !t.startsWith(u"17") && !t.startsWith(u"10")) {
                    const qsizetype expiry = t.indexOf(u"17");
                    if (expiry > 0)
                        t.remove(0, expiry);
                }
            } else {
                scanSerial(t, SerialNo, ExpireDate, expiryRead);
            }
        } else if (!expiryRead && t.startsWith(u"17")) {
            expiryRead = true;
            const QString date = t.mid(2, 6);
            t.remove(0, 2 + date.size());
            // An expiry that does not read stays empty: never a made-up date on a pack.
            const QDate expiry = karekodDate(date);
            ExpireDate = expiry.isValid() ? expiry : EmptyDate();
        } else if (!batchRead && t.startsWith(u"10")) {
            batchRead = true;
            t.remove(0, 2);
            qsizetype length = 0;
            const qsizetype end = findBatchEnd(t, length);
            PartNo = t.left(end);
            t.remove(0, end + length);
        } else if (first) {
            // No identifier after the GTIN: read a serial up to "17", a date and "10".
            serialRead = true;
            scanSerial(t, SerialNo, ExpireDate, expiryRead);
        } else {
            break;
        }
        first = false;
    }
}

} // namespace Tools
