/*
 * Rounds, formats, parses and spells out numbers, mostly money. RoundDecimal() is the rounding
 * that the amount and percentage functions share; NorvikRound() takes another way, rounding just
 * the fraction as text through GetDecimal() and reading it back. The text readers differ in how
 * they find the decimal separator but end in readNumber(), which accepts one strict form.
 * Unreadable text raises EConvertError, except in StringToFloat(), which returns its default.
 * DisTutar() and DisMiktar() let a value through unchanged or throw.
 */
#include "common/ToolsNumbers.h"

#include "common/ToolsText.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>

namespace {

// U+2212 is the typographic minus sign. readNumber() takes only the ASCII one, so myStrToFloat()
// and myStrToFloatExt() strip the sign with takeSign() first.
bool isMinus(QChar c) { return c == u'-' || c == QChar(0x2212); }

// Reads "[blanks][sign]digits[<sep>digits][E[sign]digits][blanks]" with the
// given decimal separator and nothing else: no group separators, no locale.
bool readNumber(const QString &text, QChar sep, double &out)
{
    const QString s = text.trimmed();
    QByteArray plain;
    plain.reserve(s.size());
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        plain += char(s[i].unicode());
        ++i;
    }
    // Counts digits on both sides of the separator, so ",5" and "5," pass the check below when sep
    // is a comma, while a lone "," does not.
    int digits = 0;
    while (i < n && Tools::IsAsciiDigit(s[i])) {
        plain += char(s[i].unicode());
        ++i;
        ++digits;
    }
    if (i < n && s[i] == sep) {
        plain += '.';
        ++i;
        while (i < n && Tools::IsAsciiDigit(s[i])) {
            plain += char(s[i].unicode());
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            plain += char(s[i].unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && Tools::IsAsciiDigit(s[i])) {
            plain += char(s[i].unicode());
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    bool ok = false;
    out = plain.toDouble(&ok); // QByteArray reads the C format, never the locale
    return ok;
}

EConvertError conversionError(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' geçerli bir sayı değil!").arg(text));
}

double readOrThrow(const QString &text, QChar sep)
{
    double value = 0;
    if (!readNumber(text, sep, value))
        throw conversionError(text);
    return value;
}

// Splits a leading minus sign off a trimmed text.
bool takeSign(QString &s)
{
    if (!s.isEmpty() && isMinus(s.front())) {
        s.remove(0, 1);
        return true;
    }
    return false;
}

// Adds one to a text of decimal digits ("099" -> "100", "99" -> "100").
QString incrementDigits(const QString &digits)
{
    QString result = digits;
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        if (result[i] == u'9') {
            result[i] = u'0';
        } else {
            result[i] = QChar(result[i].unicode() + 1);
            return result;
        }
    }
    return QLatin1Char('1') + result;
}

const char *const Birler[] = {"", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
const char *const Onlar[] = {"", "On", "Yirmi", "Otuz", "Kırk", "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};

QString groupWords(int group)
{
    const int yuz = group / 100, on = group / 10 % 10, bir = group % 10;
    QString words;
    if (yuz == 1)
        words += QStringLiteral("Yüz");
    else if (yuz > 1)
        words += QString::fromUtf8(Birler[yuz]) + QStringLiteral("Yüz");
    words += QString::fromUtf8(Onlar[on]);
    words += QString::fromUtf8(Birler[bir]);
    return words;
}

// Words of a whole number below 10^15, empty for 0.
QString integerWords(long long value)
{
    // Padding to 15 digits gives five full groups of three; the words are then built from the
    // right, each higher group put in front. 1250 becomes 000 000 000 001 250 and reads
    // "BinİkiYüzElli", as a single thousand is written without "Bir".
    const QString digits = QString::number(value).rightJustified(15, u'0');
    int groups[5]; // trillions, billions, millions, thousands, units
    for (int g = 0; g < 5; ++g)
        groups[g] = digits.mid(g * 3, 3).toInt();
    QString words = groupWords(groups[4]);
    if (groups[3] == 1)
        words = QStringLiteral("Bin") + words;
    else if (groups[3] > 1)
        words = groupWords(groups[3]) + QStringLiteral("Bin") + words;
    if (groups[2] > 0)
        words = groupWords(groups[2]) + QStringLiteral("Milyon") + words;
    if (groups[1] > 0)
        words = groupWords(groups[1]) + QStringLiteral("Milyar") + words;
    if (groups[0] > 0)
        words = groupWords(groups[0]) + QStringLiteral("Trilyon") + words;
    return words;
}

} // namespace

namespace Tools {

double RoundDecimal(double Value, int Decimals)
{
    const double f = std::pow(10.0, Decimals);
    double v = Value * f;
    // Through 15 significant digits and back: 2.675 × 100 = 267.49999999999997 becomes 267.5.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
    std::from_chars(text, written.ptr, v);
    double whole = 0;
    // 2.675 to 2 decimals: whole is 267, fraction 0.5 and half 1, so the result is 268 / 100 =
    // 2.68. half has the sign of the value, which takes -2.675 to -2.68.
    const double fraction = std::modf(v, &whole);
    double half = 0;
    std::modf(fraction * 2, &half); // 1 from +0.5 on, -1 from -0.5 on, else 0
    return (whole + half) / f + 0.0; // + 0.0 turns -0 into 0
}

// Gives just the fraction of Value as text, with a leading 0, or 1 when rounding carries over.
// 12.3456 with 2 decimals: q is 3456, kept is "34" and next is 5, so the result is "0,35" with a
// comma as separator; ytKucuk cuts instead and gives "0,34".
QString GetDecimal(double Value, std::uint8_t Decimals, TYuvarlamaTipi YuvType)
{
    const QChar s = DecimalSeparator();
    const int decimals = Decimals;
    double whole = 0;
    const double fraction = std::modf(Value, &whole);
    const long long q = std::llrint(fraction * 10000); // ties to even: the fraction fixed to 4 decimals
    const QString zeros(decimals, u'0');
    if (q == 0)
        return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0") + s + zeros;
    // A fraction such as 0.99996 becomes a full 1 when fixed to four decimals. This is decided
    // before YuvType is looked at, so it holds for ytKucuk too.
    if (q == 10000 || q == -10000)
        return (q < 0 ? QStringLiteral("-1") : QStringLiteral("1")) + s + zeros;

    QString digits = QString::number(std::llabs(q)).rightJustified(4, u'0');
    // digits.at(decimals) below reads one digit past the kept ones, so there must be at least
    // decimals + 1 of them.
    while (digits.size() < decimals + 1)
        digits += u'0';
    const QString kept = digits.left(decimals);
    const QChar next = digits.at(decimals);
    const QString sign = q < 0 ? QStringLiteral("-") : QString();

    if (YuvType == ytKucuk || next < u'5')
        return sign + QStringLiteral("0") + s + kept;
    if (decimals == 0)
        return sign + QStringLiteral("1") + s + QStringLiteral("0");
    const QString up = incrementDigits(kept);
    // incrementDigits() grew the text, as from "99" to "100"; the extra digit is the carry into
    // the whole part.
    if (up.size() > decimals)
        return sign + QStringLiteral("1") + s + up.mid(1);
    return sign + QStringLiteral("0") + s + up;
}

double NorvikRound(double Value, int Decimals, TYuvarlamaTipi YuvType)
{
    if (Value == 0)
        return Value;
    const int decimals = std::clamp(Decimals, 0, 255);
    double whole = 0;
    std::modf(Value, &whole);
    // The text brings its own sign and carry, so a plain sum is enough: -1.999 to 2 decimals is -1
    // plus -1.00, which is -2. GetDecimal() and the reader must use the same separator.
    return whole + readOrThrow(GetDecimal(Value, std::uint8_t(decimals), YuvType), DecimalSeparator());
}

double Divide(double dividend, double denominator)
{
    // A negative denominator gives 0 just as zero does.
    return denominator <= 0 ? 0 : dividend / denominator;
}

double Percent(double number, double percent) { return number * percent / 100; }
double IncreasePercent(double number, double percent) { return number + number * percent / 100; }
double DecreasePercent(double number, double percent) { return number - number * percent / 100; }
// Takes an added percentage back out: 120 at 20 gives 100, where DecreasePercent() gives 96.
double SubtractPercent(double number, double percent) { return number / (percent / 100 + 1); }

double CalculatePercent(double number1, double number2)
{
    if (number1 == 0 || number2 == 0)
        return 0;
    return RoundDecimal((number2 - number1) / number1 * 100, 2);
}

double CalculateTotalPercent(double number1, double number2)
{
    if (number1 == 0 || number2 == 0)
        return 0;
    return RoundDecimal(number1 * 100 / number2, 2);
}

double CalculateDiscountPercent(double total, double discount)
{
    if (total == 0 || discount == 0)
        return 0;
    return RoundDecimal(100 - discount / total * 100, 2);
}

double BrutFiyattanSatisFiyatHesapla(TStokTipi aStoktipi, double aAlisfiyat, double aKdv, double aIlacDisiKarOrani)
{
    if (aStoktipi != stIlacDisi)
        return aAlisfiyat;
    // The margin comes first and the VAT is taken on the price with margin: 100 with a margin of
    // 25 and VAT of 20 goes to 125, then 150.
    return IncreasePercent(IncreasePercent(aAlisfiyat, aIlacDisiKarOrani), aKdv);
}

QString CurrToStrF(double Value)
{
    return TutarMetni(Value) + u' ' + CurrencyString();
}

QString TutarMetni(double Value)
{
    // Rounding comes before the sign is read, so -0.001 is written as zero without a minus.
    const double rounded = RoundDecimal(Value, 2);
    const QString plain = QString::number(std::fabs(rounded), 'f', 2);
    QString whole = plain.left(plain.size() - 3);
    // Going from right to left keeps the remaining positions valid after each insert: 1234567 gets
    // separators at 4 and then at 1.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, ThousandSeparator());
    const QString sign = rounded < 0 ? QStringLiteral("-") : QString();
    return sign + whole + DecimalSeparator() + plain.right(2);
}

QString NumberToWord(double Number, std::uint8_t Dec, bool isYalniz)
{
    // Whole liras and ten-thousandths, taken apart so that large amounts keep
    // their kuruş exactly; the sign is not written.
    const double amount = std::fabs(RoundDecimal(Number, Dec));
    double whole = 0;
    const double fraction = std::modf(amount, &whole);
    long long lira = static_cast<long long>(whole);
    long long kurus = std::llround(fraction * 10000);
    // With Dec of 5 or more a fraction such as 0.99996 rounds to 10000 ten-thousandths, which is a
    // whole lira and has to be carried.
    if (kurus >= 10000) {
        ++lira;
        kurus -= 10000;
    }

    QString text = integerWords(lira) + QStringLiteral(" TL ");
    if (Dec > 0 && kurus > 0) {
        // The first Dec digits are read as a number: 0.75 is 7500 ten-thousandths, and Dec 2 takes
        // "75", "YetmişBeş". The zeros in front matter: 0.05 is 0500, read as 5 and not 50.
        QString digits = QString::number(kurus).rightJustified(4, u'0') + QStringLiteral("000000");
        while (digits.size() < Dec)
            digits += u'0';
        text += integerWords(digits.left(Dec).toLongLong()) + QStringLiteral(" Kr");
    }
    if (isYalniz)
        text = QStringLiteral("Yalnız: ") + text + QStringLiteral(" dir.");
    return text;
}

double myStrToFloat(const QString &inStr, QChar aDecimalSeparator)
{
    QString s = TrimBlanks(inStr);
    if (s.isEmpty())
        return 0;
    const bool negative = takeSign(s);
    QString digits;
    bool deleted = false;
    for (const QChar c : s) {
        if (Tools::IsAsciiDigit(c))
            digits += c;
        else
            deleted = true;
    }
    // Separators in the input are dropped, not interpreted: once a non-digit was removed, the last
    // two of three or more digits are the decimals. "1.234,56" gives 1234.56 and "1234" stays
    // whole, but "12,5" gives 1.25, so a text with a separator has to carry two decimals.
    if (deleted && digits.size() > 2)
        digits.insert(digits.size() - 2, aDecimalSeparator);
    double value = 0;
    if (!readNumber(digits, aDecimalSeparator, value))
        throw conversionError(inStr);
    return negative ? -value : value;
}

double myStrToFloat(const QString &inStr)
{
    return myStrToFloat(inStr, DecimalSeparator());
}

// Takes the first non-digit after the sign as the decimal separator, so "12.5" and "12,5" both
// read as 12.5. "1.234,5" raises EConvertError, and so does an empty text, for which
// myStrToFloat() gives 0.
double myStrToFloatExt(const QString &inStr)
{
    QString s = TrimBlanks(inStr);
    const bool negative = takeSign(s);
    const QChar sep = DecimalSeparator();
    for (const QChar c : s) {
        if (!Tools::IsAsciiDigit(c)) {
            // replace() changes the string being iterated, so the loop has to end right after it.
            s.replace(c, sep, Qt::CaseInsensitive);
            break;
        }
    }
    double value = 0;
    if (!readNumber(s, sep, value))
        throw conversionError(inStr);
    return negative ? -value : value;
}

QChar FetchDecimalSeparator(const QString &aValue)
{
    for (qsizetype i = aValue.size() - 1; i >= 0; --i) {
        if (!Tools::IsAsciiDigit(aValue[i]))
            return aValue[i];
    }
    return QChar();
}

double StringToFloat(const QString &aValue, double aDefault)
{
    // The last non-digit counts as the separator, so "1.234,5" picks the comma, fails at the dot
    // and gives aDefault. For "-5" it is the minus, which readNumber() has already taken as the
    // sign.
    QChar sep = FetchDecimalSeparator(aValue);
    if (sep.isNull())
        sep = DecimalSeparator();
    double value = 0;
    return readNumber(aValue, sep, value) ? value : aDefault;
}

QString ZeroStr(std::uint8_t Dummy)
{
    return QString::number(Dummy).rightJustified(2, u'0');
}

QString FormatText(const QString &InValue, std::uint8_t Len, QChar PadChar, bool FormatToRight)
{
    if (InValue.size() >= Len)
        return InValue;
    return FormatToRight ? InValue.rightJustified(Len, PadChar) : InValue.leftJustified(Len, PadChar);
}

// The sign moves into the word, so the amount handed out is never negative: -50 gives 50 and
// "Alacak". NaN fails both comparisons and ends as 0 and "Kapalı".
void SetBalanceAndBalanceType(double aBalance, double &aBalanceOut, QString &aBalanceTypeOut)
{
    if (aBalance > 0) {
        aBalanceOut = aBalance;
        aBalanceTypeOut = QStringLiteral("Borç");
    } else if (aBalance < 0) {
        aBalanceOut = std::fabs(aBalance);
        aBalanceTypeOut = QStringLiteral("Alacak");
    } else {
        aBalanceOut = 0;
        aBalanceTypeOut = QStringLiteral("Kapalı");
    }
}

bool SayiCiftmi(int aSayi)
{
    return aSayi % 2 == 0;
}

QList<double> EsitParcalar(double aToplam, int aAdet)
{
    QList<double> parcalar;
    if (aAdet < 1)
        return parcalar;
    const double toplam = RoundDecimal(aToplam, 2);
    const double pay = RoundDecimal(toplam / aAdet, 2);
    double dagitilan = 0;
    for (int i = 1; i < aAdet; ++i) {
        parcalar.append(pay);
        // Rounded at each step so that binary noise does not build up. The last part takes what is
        // left: 100 over 3 gives 33.33, 33.33 and 33.34.
        dagitilan = RoundDecimal(dagitilan + pay, 2);
    }
    parcalar.append(RoundDecimal(toplam - dagitilan, 2));
    return parcalar;
}

QString DisSayiHatasi(double aDeger, double aSinir, const QString &aAlan, const QString &aBelge)
{
    // An empty result means the value is accepted. The limit applies to the magnitude, and a value
    // equal to it still passes.
    if (std::isfinite(aDeger) && std::fabs(aDeger) <= aSinir)
        return {};
    const QString deger = std::isnan(aDeger) ? QStringLiteral("sayı değil")
                          : std::isinf(aDeger) ? QStringLiteral("sonsuz")
                                               : QString::number(aDeger, 'g', 6);
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QString hata = QStringLiteral("%1 değeri geçersiz (%2); en çok %3 olabilir.")
                             .arg(aAlan, deger, tr.toString(qint64(aSinir)));
    return aBelge.isEmpty() ? hata : aBelge + QStringLiteral(": ") + hata;
}

double DisTutar(double aDeger, const QString &aAlan, const QString &aBelge)
{
    if (const QString hata = DisSayiHatasi(aDeger, EnBuyukDisTutar, aAlan, aBelge); !hata.isEmpty())
        throw Exception(hata);
    return aDeger;
}

double DisMiktar(double aDeger, const QString &aAlan, const QString &aBelge)
{
    if (const QString hata = DisSayiHatasi(aDeger, EnBuyukDisMiktar, aAlan, aBelge); !hata.isEmpty())
        throw Exception(hata);
    return aDeger;
}

} // namespace Tools
