/*
 * Checks the number helpers: rounding, percentages, sale price and invoice profit, amounts as text
 * or in Turkish words, and reading typed numbers. Most tests are tables, where a _data slot
 * supplies rows and its partner runs once for each. The rounding rows pin how halves, carries and
 * negative values behave. The reading rows pin how three parsers treat the same kinds of text
 * differently, two of them raising an error and one returning a default.
 */
#include "common/ToolsNumbers.h"

#include <QtTest>

#include <clocale>
#include <memory>
#include <vector>

namespace {

// A movement line as the stock documents give it to the profit helper.
struct Line {
    // The rows below fill this struct by position, so the order of the fields matters. The profit
    // helper reads the fields by name from whatever line type it is given.
    int StokTipi;
    double BrutFiyat, KdvOrani, KarOrani, Fiyat, Miktar, MalFazlasi;
};

} // namespace

class TestToolsNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // Products whose binary form falls just below the half.
        QTest::newRow("2.675") << 2.675 << 2 << 2.68;
        QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
        QTest::newRow("0.125") << 0.125 << 2 << 0.13;
        QTest::newRow("1.005") << 1.005 << 2 << 1.01;
        QTest::newRow("8.325") << 8.325 << 2 << 8.33;
        QTest::newRow("0.285") << 0.285 << 2 << 0.29;
        QTest::newRow("-1.115") << -1.115 << 2 << -1.12;
        QTest::newRow("below half") << 1.0049 << 2 << 1.0;
        QTest::newRow("negative below half") << -1.0049 << 2 << -1.0;
        // Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
        QTest::newRow("2.5 whole") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.5 whole") << -2.5 << 0 << -3.0;
        QTest::newRow("1.4999 whole") << 1.4999 << 0 << 1.0;
        QTest::newRow("three decimals") << 1234.5675 << 3 << 1234.568;
        // 0.00005 sits at half of the last kept place and must become 0.0001, not vanish to zero.
        QTest::newRow("four decimals") << 0.00005 << 4 << 0.0001;
        QTest::newRow("large amount") << 123456789.125 << 2 << 123456789.13;
        QTest::newRow("already round") << 19.9 << 2 << 19.9;
    }
    void roundDecimal()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QCOMPARE(Tools::RoundDecimal(value, decimals), expected);
    }

    void roundDecimalNeverNegativeZero()
    {
        const double r = Tools::RoundDecimal(-0.004, 2);
        QCOMPARE(r, 0.0);
        // 0.0 and -0.0 compare as equal, so only the sign bit shows whether a minus sign could
        // reach a printed amount.
        QVERIFY(!std::signbit(r));
    }

    void roundDecimalIgnoresProcessLocale()
    {
        // The round trip through text must not depend on LC_NUMERIC.
        const char *previous = std::setlocale(LC_NUMERIC, nullptr);
        // The returned pointer may be overwritten by the next setlocale call, so the name is
        // copied before the loop changes the locale.
        const std::string saved = previous ? previous : "C";
        for (const char *name : {"de_DE.UTF-8", "tr_TR.UTF-8", "C.UTF-8"}) {
            std::setlocale(LC_NUMERIC, name); // may not exist here; then the C locale stays
            // German and Turkish write a decimal comma. Text conversion that followed the process
            // locale would misread "2.675" here.
            QCOMPARE(Tools::RoundDecimal(2.675, 2), 2.68);
            QCOMPARE(Tools::NorvikRound(12.345, 2, ytNormal), 12.35);
        }
        std::setlocale(LC_NUMERIC, saved.c_str());
    }

    void norvikRound_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("expected");
        // ytNormal, ytHepsi and ytYuvarlama round halves up alike in these rows, while ytKucuk
        // cuts the surplus digits off.
        QTest::newRow("half up normal") << 12.345 << 2 << int(ytNormal) << 12.35;
        QTest::newRow("half up hepsi") << 12.345 << 2 << int(ytHepsi) << 12.35;
        QTest::newRow("half up yuvarlama") << 12.345 << 2 << int(ytYuvarlama) << 12.35;
        QTest::newRow("kucuk truncates") << 12.349 << 2 << int(ytKucuk) << 12.34;
        // The fraction .995 rounds to 1.00, which has to be carried into the whole part.
        QTest::newRow("carry into whole") << 12.995 << 2 << int(ytNormal) << 13.0;
        QTest::newRow("negative") << -3.456 << 2 << int(ytNormal) << -3.46;
        // Cutting goes towards zero, so -3.456 becomes -3.45 and not -3.46.
        QTest::newRow("negative kucuk") << -3.456 << 2 << int(ytKucuk) << -3.45;
        QTest::newRow("zero") << 0.0 << 2 << int(ytBuyuk) << 0.0;
        // Despite differing from ytNormal by name, ytBuyuk does not always round up: 5.12341 stays
        // at 5.12 and only the half at 5.125 moves up.
        QTest::newRow("buyuk below half") << 5.12341 << 2 << int(ytBuyuk) << 5.12;
        QTest::newRow("buyuk half") << 5.125 << 2 << int(ytBuyuk) << 5.13;
        QTest::newRow("whole one at 4 decimals") << 99.999999 << 2 << int(ytNormal) << 100.0;
        // The fraction is first brought to four decimals, where .99996 becomes 1.0000. That is why
        // even the cutting kind gives -3 here, although 12.349 above is cut to 12.34.
        QTest::newRow("negative whole one kucuk") << -2.99996 << 2 << int(ytKucuk) << -3.0;
        QTest::newRow("unit price 4 decimals") << 1.23456 << 4 << int(ytNormal) << 1.2346;
        QTest::newRow("no decimals up") << 7.5 << 0 << int(ytNormal) << 8.0;
        QTest::newRow("no decimals down") << 7.4 << 0 << int(ytNormal) << 7.0;
        QTest::newRow("no decimals kucuk") << 7.9 << 0 << int(ytKucuk) << 7.0;
        QTest::newRow("small fraction") << 0.094 << 2 << int(ytNormal) << 0.09;
        QTest::newRow("small fraction up") << 0.095 << 2 << int(ytNormal) << 0.1;
        QTest::newRow("whole number") << 5.0 << 2 << int(ytNormal) << 5.0;
    }
    void norvikRound()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, kind);
        QFETCH(double, expected);
        QCOMPARE(Tools::NorvikRound(value, decimals, TYuvarlamaTipi(kind)), expected);
    }

    void getDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // The result is the fraction alone: the whole part 12 is left out and the text starts with
        // 0.
        QTest::newRow("up") << 12.345 << 2 << int(ytNormal) << "0,35";
        // When the fraction rounds up to a whole one, the text shows 1,00. A caller that joins it
        // to the whole part has to add that one itself.
        QTest::newRow("carry") << 12.995 << 2 << int(ytNormal) << "1,00";
        // The sign of the number goes in front of the fraction text.
        QTest::newRow("negative") << -3.456 << 2 << int(ytNormal) << "-0,46";
        QTest::newRow("no fraction") << 5.0 << 2 << int(ytNormal) << "0,00";
        QTest::newRow("no fraction no decimals") << 5.0 << 0 << int(ytNormal) << "0";
        QTest::newRow("whole one") << 0.99996 << 2 << int(ytKucuk) << "1,00";
        QTest::newRow("negative whole one") << -0.99996 << 3 << int(ytNormal) << "-1,000";
        // With no decimals the text takes three forms: "0" without a fraction, "1,0" when the
        // fraction rounds up and "0," when it rounds down.
        QTest::newRow("no decimals up") << 0.5 << 0 << int(ytNormal) << "1,0";
        QTest::newRow("no decimals down") << 0.4 << 0 << int(ytNormal) << "0,";
        QTest::newRow("leading zero kept") << 0.094 << 2 << int(ytNormal) << "0,09";
        // The fraction is filled with zeros up to the number of decimals asked for.
        QTest::newRow("more decimals than four") << 0.25 << 6 << int(ytNormal) << "0,250000";
        QTest::newRow("kucuk") << 0.129 << 2 << int(ytKucuk) << "0,12";
    }
    void getDecimal()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(Tools::GetDecimal(value, std::uint8_t(decimals), TYuvarlamaTipi(kind)), expected);
    }

    void percentHelpers()
    {
        // A negative divisor gives 0 just as zero does, so the result is not the arithmetic
        // quotient.
        QCOMPARE(Tools::Divide(10, -2), 0.0);
        QCOMPARE(Tools::Divide(10, 0), 0.0);
        QCOMPARE(Tools::Divide(10, 4), 2.5);
        QCOMPARE(Tools::Percent(200, 18), 36.0);
        QCOMPARE(Tools::IncreasePercent(100, 8), 108.0);
        QCOMPARE(Tools::DecreasePercent(100, 8), 92.0);
        // Takes out a percentage already contained in the amount, 118 / 1.18 = 100.
        // DecreasePercent instead takes the percentage off the amount given.
        QCOMPARE(Tools::SubtractPercent(118, 18), 100.0);
        // The change from the first value to the second, measured on the first: (100 - 80) / 80 =
        // 25 %. Swapped, the same figures give -20 %.
        QCOMPARE(Tools::CalculatePercent(80, 100), 25.0);
        QCOMPARE(Tools::CalculatePercent(100, 80), -20.0);
        // A starting value of 0 gives 0 instead of a division by zero.
        QCOMPARE(Tools::CalculatePercent(0, 80), 0.0);
        QCOMPARE(Tools::CalculatePercent(3, 4), 33.33);
        QCOMPARE(Tools::CalculateTotalPercent(1, 3), 33.33);
        // The share of the first value in the second, rounded to two decimals; a total of 0 gives
        // 0.
        QCOMPARE(Tools::CalculateTotalPercent(2, 3), 66.67);
        QCOMPARE(Tools::CalculateTotalPercent(5, 0), 0.0);
        // The reduction is measured on the first price: (200 - 150) / 200 = 25 %.
        QCOMPARE(Tools::CalculateDiscountPercent(200, 150), 25.0);
        QCOMPARE(Tools::CalculateDiscountPercent(0, 150), 0.0);
        QCOMPARE(Tools::CalculateDiscountPercent(3, 1), 66.67);
    }

    void salePriceAndInvoiceProfit()
    {
        // For stIlacDisi the VAT and then the margin are added: 100 × 1.20 × 1.25 = 150. The other
        // two types return the gross price unchanged.
        QCOMPARE(Tools::BrutFiyattanSatisFiyatHesapla(stIlacDisi, 100, 20, 25), 150.0);
        QCOMPARE(Tools::BrutFiyattanSatisFiyatHesapla(stIlac, 100, 20, 25), 100.0);
        QCOMPARE(Tools::BrutFiyattanSatisFiyatHesapla(stHepsi, 100, 20, 25), 100.0);

        // (150 − 90) × 3 without 20 % VAT = 150; (50 − 40) × 1 without 10 % VAT = 9.0909…
        const std::vector<Line> lines = {{stIlacDisi, 100, 20, 25, 90, 2, 1}, {stIlac, 50, 10, 30, 40, 1, 0}};
        const double expected = 150 + 10 / 1.1;
        QCOMPARE(Tools::FaturaKdvHaricKarlilikHesaplaDto(lines), expected);

        // The helper must accept lines held directly and lines held through pointers, and give the
        // same total for both.
        std::vector<std::unique_ptr<Line>> owned;
        for (const Line &line : lines)
            owned.push_back(std::make_unique<Line>(line));
        QCOMPARE(Tools::FaturaKdvHaricKarlilikHesaplaDto(owned), expected);
        // An invoice without lines has a profit of 0.
        QCOMPARE(Tools::FaturaKdvHaricKarlilikHesaplaDto(std::vector<Line>{}), 0.0);
    }

    void currToStrF_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands") << 1234.5 << QStringLiteral("1.234,50 ₺");
        QTest::newRow("millions negative") << -1234567.891 << QStringLiteral("-1.234.567,89 ₺");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0,00 ₺");
        // The amount is rounded before the sign is decided, so -0.001 shows as 0,00 without a
        // minus.
        QTest::newRow("no negative zero") << -0.001 << QStringLiteral("0,00 ₺");
        QTest::newRow("half rounds up") << 2.675 << QStringLiteral("2,68 ₺");
        // Rounding can add a digit, so grouping has to come after it: 999.999 becomes 1.000,00.
        QTest::newRow("hundreds") << 999.999 << QStringLiteral("1.000,00 ₺");
    }
    void currToStrF()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Tools::CurrToStrF(value), expected);
        // Messages show the same figure without the sign.
        QCOMPARE(Tools::TutarMetni(value), expected.chopped(2));
    }

    void numberToWord_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("dec");
        QTest::addColumn<bool>("yalniz");
        QTest::addColumn<QString>("expected");
        QTest::newRow("invoice total") << 1234.50 << 2 << true << QStringLiteral("Yalnız: BinİkiYüzOtuzDört TL Elli Kr dir.");
        // Two thousand and above name the digit before Bin, but a single thousand is just Bin, as
        // in the row above. Million, milliard and trillion do keep Bir.
        QTest::newRow("two thousand") << 2000.0 << 2 << false << QStringLiteral("İkiBin TL ");
        QTest::newRow("one million") << 1000000.0 << 2 << false << QStringLiteral("BirMilyon TL ");
        // An amount below one TL leaves the whole part without words, so two blanks stand before
        // TL: one from the prefix and one from the unit.
        QTest::newRow("kurus only") << 0.75 << 2 << true << QStringLiteral("Yalnız:  TL YetmişBeş Kr dir.");
        QTest::newRow("thousand one") << 1001.0 << 0 << false << QStringLiteral("BinBir TL ");
        // A single hundred is Yüz without Bir, and without kuruş the text ends in a blank after
        // TL.
        QTest::newRow("hundred") << 100.0 << 2 << false << QStringLiteral("Yüz TL ");
        QTest::newRow("five kurus") << 2.05 << 2 << false << QStringLiteral("İki TL Beş Kr");
        // The number is rounded to the given decimals before it is split, so .567 is read as 57
        // kuruş.
        QTest::newRow("rounded first") << 1234.567 << 2 << false << QStringLiteral("BinİkiYüzOtuzDört TL ElliYedi Kr");
        QTest::newRow("no decimals rounds") << 12.5 << 0 << false << QStringLiteral("OnÜç TL ");
        // The 1 is left out only when the thousands group is exactly one; 11 thousand keeps its
        // Bir.
        QTest::newRow("eleven thousand") << 11000.0 << 2 << false << QStringLiteral("OnBirBin TL ");
        QTest::newRow("trillion") << 1000000000000.0 << 0 << false << QStringLiteral("BirTrilyon TL ");
        // Fills every group up to milliard, so a group given the wrong name or dropped would show.
        QTest::newRow("all groups")
            << 999999999999.99 << 2 << false
            << QStringLiteral("DokuzYüzDoksanDokuzMilyarDokuzYüzDoksanDokuzMilyonDokuzYüzDoksanDokuzBin"
                              "DokuzYüzDoksanDokuz TL DoksanDokuz Kr");
        QTest::newRow("zero") << 0.0 << 2 << false << QStringLiteral(" TL ");
        QTest::newRow("words for every ten")
            << 1234567890.0 << 0 << false
            << QStringLiteral("BirMilyarİkiYüzOtuzDörtMilyonBeşYüzAltmışYediBinSekizYüzDoksan TL ");
        QTest::newRow("forty seventy eighty") << 740080.0 << 0 << false << QStringLiteral("YediYüzKırkBinSeksen TL ");
    }
    void numberToWord()
    {
        QFETCH(double, number);
        QFETCH(int, dec);
        QFETCH(bool, yalniz);
        QFETCH(QString, expected);
        QCOMPARE(Tools::NumberToWord(number, std::uint8_t(dec), yalniz), expected);
    }

    void myStrToFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<double>("expected");
        QTest::newRow("thousands and comma") << "1.250,75" << QChar(u',') << 1250.75;
        // Only two digits remain after the comma is dropped, too few to split off decimals, so the
        // value is 55.
        QTest::newRow("two digits stay whole") << "5,5" << QChar(u',') << 55.0;
        QTest::newRow("comma") << "12,50" << QChar(u',') << 12.5;
        QTest::newRow("dot") << "12.50" << QChar(u',') << 12.5;
        // Where a separator is present, the last two of three or more digits are the decimals:
        // 12.5 leaves 125 and gives 1.25.
        QTest::newRow("one decimal taken as two") << "12.5" << QChar(u',') << 1.25;
        QTest::newRow("digits only") << "1250" << QChar(u',') << 1250.0;
        QTest::newRow("blanks around") << "  7,00 " << QChar(u',') << 7.0;
        // Letters after the amount are skipped, so a text with its currency can be read.
        QTest::newRow("currency text") << "1.234,56 TL" << QChar(u',') << 1234.56;
        QTest::newRow("empty") << "" << QChar(u',') << 0.0;
        QTest::newRow("blank") << "   " << QChar(u',') << 0.0;
        QTest::newRow("dot separator") << "1.234,56" << QChar(u'.') << 1234.56;
        // The sign is kept; it is no separator.
        QTest::newRow("negative comma") << "-12,50" << QChar(u',') << -12.5;
        // The typographic minus U+2212 is accepted as well as the ASCII hyphen.
        QTest::newRow("negative minus sign") << QStringLiteral("−12,50") << QChar(u',') << -12.5;
        QTest::newRow("negative one digit") << "-5" << QChar(u',') << -5.0;
        QTest::newRow("negative digits only") << "-1250" << QChar(u',') << -1250.0;
        QTest::newRow("negative thousands") << " -1.250,75" << QChar(u',') << -1250.75;
    }
    void myStrToFloat()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(double, expected);
        QCOMPARE(Tools::myStrToFloat(text, separator), expected);
        // Without a second argument the function uses Tools::DecimalSeparator(), so the short call
        // can be compared only in rows with that separator.
        if (separator == Tools::DecimalSeparator())
            QCOMPARE(Tools::myStrToFloat(text), expected);
    }

    void myStrToFloatExt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("dot") << "1234.56" << 1234.56;
        QTest::newRow("comma") << "1234,56" << 1234.56;
        QTest::newRow("digits") << "12" << 12.0;
        // Any single non-digit between the digits acts as the decimal separator, here a blank.
        // Blanks at the ends are trimmed first.
        QTest::newRow("blank separator") << " 12 5 " << 12.5;
        // The letter is a separator too and not an exponent, so 12e5 is 12.5 and not 1200000.
        QTest::newRow("letter either case") << "12e5" << 12.5;
        QTest::newRow("negative whole") << "-5" << -5.0;
        QTest::newRow("negative dot") << "-12.5" << -12.5;
        QTest::newRow("negative minus sign") << QStringLiteral("−12,50") << -12.5;
    }
    void myStrToFloatExt()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Tools::myStrToFloatExt(text), expected);
    }

    void readersRaiseOnUnreadableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ext");
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("sign only") << "-" << false;
        QTest::newRow("ext letters") << "abc" << true;
        QTest::newRow("ext two separators") << "1.234,56" << true;
        // Empty text raises here, whereas myStrToFloat reads it as 0.
        QTest::newRow("ext empty") << "" << true;
        QTest::newRow("ext sign only") << "-" << true;
    }
    void readersRaiseOnUnreadableText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ext);
        try {
            if (ext)
                Tools::myStrToFloatExt(text);
            else
                Tools::myStrToFloat(text);
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            // The message must quote the rejected text. For the empty row this holds for any
            // message, so that row only proves that an exception came.
            QVERIFY(e.Message().contains(text));
        }
    }

    void stringToFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("dot") << "12.50" << 12.5;
        QTest::newRow("comma") << "12,50" << 12.5;
        QTest::newRow("digits") << "1250" << 1250.0;
        // A point before three digits is still the decimal separator here: 1.250 is 1.25, not
        // 1250.
        QTest::newRow("last non-digit is the separator") << "1.250" << 1.25;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("negative comma") << "-5,25" << -5.25;
        QTest::newRow("letters give default") << "abc" << -1.0;
        // A text with two separators is not sorted out as thousands and decimals; the default
        // comes back.
        QTest::newRow("two separators give default") << "1.234,56" << -1.0;
        QTest::newRow("empty gives default") << "" << -1.0;
    }
    void stringToFloat()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // -1 is the default passed in. No row expects it as a parsed value, so a fallback cannot
        // be mistaken for a result.
        QCOMPARE(Tools::StringToFloat(text, -1), expected);
    }

    void fetchDecimalSeparator()
    {
        // The last non-digit wins, so the thousands point is passed over.
        QCOMPARE(Tools::FetchDecimalSeparator(QStringLiteral("1.234,56")), QChar(u','));
        QCOMPARE(Tools::FetchDecimalSeparator(QStringLiteral("12.5")), QChar(u'.'));
        // A text of digits only, like an empty one, gives a null QChar, which callers have to test
        // for.
        QVERIFY(Tools::FetchDecimalSeparator(QStringLiteral("123")).isNull());
        QVERIFY(Tools::FetchDecimalSeparator(QString()).isNull());
    }

    void smallTextHelpers()
    {
        QCOMPARE(Tools::ZeroStr(5), QStringLiteral("05"));
        QCOMPARE(Tools::ZeroStr(0), QStringLiteral("00"));
        QCOMPARE(Tools::ZeroStr(12), QStringLiteral("12"));
        // Two is the least width, not a fixed one: longer numbers keep all their digits.
        QCOMPARE(Tools::ZeroStr(255), QStringLiteral("255"));
        // The width only pads and never cuts, so six characters stay six when four are asked for.
        // The last argument chooses the side: true fills on the left, false on the right.
        QCOMPARE(Tools::FormatText(QStringLiteral("abcdef"), 4, u'0', true), QStringLiteral("abcdef"));
        QCOMPARE(Tools::FormatText(QStringLiteral("12"), 5, u'0', true), QStringLiteral("00012"));
        QCOMPARE(Tools::FormatText(QStringLiteral("ab"), 4, u' ', false), QStringLiteral("ab  "));
        QCOMPARE(Tools::FormatText(QStringLiteral("abcd"), 4, u'*', false), QStringLiteral("abcd"));
    }

    void balanceAndEvenNumbers()
    {
        // Starts at a value that no call below may return, so an output left unwritten would be
        // noticed.
        double balance = -1;
        QString kind;
        Tools::SetBalanceAndBalanceType(10.5, balance, kind);
        QCOMPARE(balance, 10.5);
        QCOMPARE(kind, QStringLiteral("Borç"));
        // The sign moves into the kind and the balance itself is always positive: -10.5 gives 10.5
        // with Alacak. Zero has a kind of its own.
        Tools::SetBalanceAndBalanceType(-10.5, balance, kind);
        QCOMPARE(balance, 10.5);
        QCOMPARE(kind, QStringLiteral("Alacak"));
        Tools::SetBalanceAndBalanceType(0, balance, kind);
        QCOMPARE(balance, 0.0);
        QCOMPARE(kind, QStringLiteral("Kapalı"));

        QVERIFY(Tools::SayiCiftmi(0));
        QVERIFY(Tools::SayiCiftmi(-4));
        // In C++ -3 % 2 is -1, so a test for a remainder of 1 would take negative odd numbers for
        // even.
        QVERIFY(!Tools::SayiCiftmi(-3));
        QVERIFY(!Tools::SayiCiftmi(7));
    }
};

QTEST_GUILESS_MAIN(TestToolsNumbers)
#include "tst_toolsnumbers.moc"
