/*
 * Feeds scanned and built GS1 texts through the Tools functions and compares the barcode, serial,
 * batch and expiry that come back. fetchBarcode works from a table whose rows hold a raw scan, a
 * reading mode and the four expected outputs. builtCodesReadBack joins the two directions: what
 * KarekodOlustur writes, FetchBarcode has to read again. karekodOlustur pins the exact text built,
 * so a changed layout shows there even when the round trip still passes. The rest checks
 * upper-casing under several locales and the digit tests; upperCasing changes process-wide locale
 * settings that the other tests share.
 */
#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"

#include <QtTest>

#include <clocale>
#include <string>

namespace {

// The last digit is not the GS1 check digit, which would be 2 for these twelve leading digits. The
// expectations here therefore hold only while check digits are not verified.
const QString B = QStringLiteral("8699123456789"); // the pack's 13-digit barcode
const QString GS(QChar(0x1D));
const QString DC1(QChar(0x11));

// "010" is the identifier 01 plus a padding zero: the identifier takes 14 digits and B has 13. The
// result is 16 characters long, and a reader has to drop that zero to give B back.
QString gtin() { return QStringLiteral("010") + B; }

} // namespace

class TestGS1 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Values are streamed in the order of the columns, and fetchBarcode fetches them by these
    // column names, so a renamed, added or moved column has to be followed in the rows and in the
    // QFETCH lines.
    void fetchBarcode_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QDate>("expiry");
        const QDate none = Tools::EmptyDate();
        const QDate d261231(2026, 12, 31);
        // Held as an int because Qt Test checks the type of a streamed value against its column;
        // the int(...) casts in the mode rows further down serve the same end.
        const int hepsi = otipHepsi;

        // Plain barcodes come back whole.
        QTest::newRow("plain EAN-13") << B << hepsi << B << "" << "" << none;
        QTest::newRow("short text") << QStringLiteral("abc12") << hepsi << "ABC12" << "" << "" << none;
        QTest::newRow("long text not a code") << QStringLiteral("9912345678901234") << hepsi << "9912345678901234"
                                              << "" << "" << none;

        // Separators after the serial, as scanners and keyboard layouts send them.
        QTest::newRow("group separator") << gtin() + "21SERIAL1" + GS + "17261231" + "10BATCH9" << hepsi << B
                                         << "SERIAL1" << "BATCH9" << d261231;
        // Here the hyphen ends the serial, yet the batch LOT-2024/7 below keeps its own. A hyphen
        // therefore cannot simply be removed or turned into a separator throughout the scan.
        QTest::newRow("hyphen") << gtin() + "21SERIAL1-17261231" + "10BATCH9" << hepsi << B << "SERIAL1" << "BATCH9"
                                << d261231;
        // The separator is two characters here, and both have to go: a leftover İ would end up in
        // the serial or stand in front of the 17.
        QTest::newRow("DC1 and İ") << gtin() + "21SERIAL1" + DC1 + QStringLiteral("İ") + "17261231" + "10BATCH9"
                                   << hepsi << B << "SERIAL1" << "BATCH9" << d261231;
        QTest::newRow("backquote") << gtin() + "21SERIAL1`17261231" + "10BATCH9" << hepsi << B << "SERIAL1" << "BATCH9"
                                   << d261231;
        QTest::newRow("DC1") << gtin() + "21SERIAL1" + DC1 + "17261231" + "10BATCH9" << hepsi << B << "SERIAL1"
                             << "BATCH9" << d261231;
        QTest::newRow("DC1 and lower i") << gtin() + "21SERIAL1" + DC1 + "i17261231" + "10BATCH9" << hepsi << B
                                         << "SERIAL1" << "BATCH9" << d261231;
        QTest::newRow("brace") << gtin() + "21SERIAL1{17261231" + "10BATCH9" << hepsi << B << "SERIAL1" << "BATCH9"
                               << d261231;
        // With no separator the serial's end has to be found from the expiry: in SERIAL117261231
        // the 17 at index 7 is followed by the valid date 261231, which leaves SERIAL1.
        QTest::newRow("no separator") << gtin() + "21SERIAL117261231" + "10BATCH9" << hepsi << B << "SERIAL1"
                                      << "BATCH9" << d261231;
        // The leading separator must not hide the 01 at the start, and the scanner's line end must
        // not become part of the batch.
        QTest::newRow("leading FNC1 and line end") << GS + gtin() + "21SERIAL1" + GS + "17261231" + "10BATCH9\r\n"
                                                   << hepsi << B << "SERIAL1" << "BATCH9" << d261231;

        // Variable-length fields.
        QTest::newRow("long serial and batch") << gtin() + "21ABCDEFGHIJ0123456789" + GS + "17261231" + "10LOT-2024/7"
                                               << hepsi << B << "ABCDEFGHIJ0123456789" << "LOT-2024/7" << d261231;
        // The first 17 is followed by 999999, which has month 99, so it belongs to the serial even
        // though a 10 comes right after it. The search has to go on to 17261231, leaving the 14
        // characters AB1799999910CD.
        QTest::newRow("serial holds 17 and a bad date")
            << gtin() + "21AB1799999910CD17261231" + "10B" << hepsi << B << "AB1799999910CD" << "B" << d261231;
        QTest::newRow("blank inside unseparated serial") << gtin() + "21SER IAL17261231" + "10B" << hepsi << B
                                                         << "SERIAL" << "B" << d261231;
        QTest::newRow("no batch") << gtin() + "21SERIAL1" + GS + "17261231" << hepsi << B << "SERIAL1" << ""
                                  << d261231;
        // The text after the DC1 is dropped, not joined to the batch.
        QTest::newRow("batch cut at DC1") << gtin() + "21S" + GS + "17261231" + "10BATCH9" + DC1 + "XYZ" << hepsi << B
                                          << "S" << "BATCH9" << d261231;

        // Identifiers in any order once separated.
        QTest::newRow("batch before expiry")
            << gtin() + "21SERIAL1" + GS + "10BATCH9" + GS + "17261231" << hepsi << B << "SERIAL1" << "BATCH9" << d261231;
        QTest::newRow("batch first") << gtin() + "10BATCH9" + GS + "21SERIAL1" + GS + "17261231" << hepsi << B
                                     << "SERIAL1" << "BATCH9" << d261231;
        // An expiry has a fixed length of six digits, so the next identifier may follow it
        // directly; the serial varies in length and needs the separator before the batch.
        QTest::newRow("expiry first") << gtin() + "17261231" + "21SERIAL1" + GS + "10BATCH9" << hepsi << B << "SERIAL1"
                                      << "BATCH9" << d261231;
        QTest::newRow("expiry then batch") << gtin() + "17261231" + "10BATCH9" << hepsi << B << "" << "BATCH9"
                                           << d261231;
        QTest::newRow("expiry batch serial") << gtin() + "17261231" + "10BATCH9" + GS + "21SERIAL1" << hepsi << B
                                             << "SERIAL1" << "BATCH9" << d261231;

        // Expiry forms.
        QTest::newRow("day 00 leap February") << gtin() + "21S" + GS + "17240200" + "10B" << hepsi << B << "S" << "B"
                                              << QDate(2024, 2, 29);
        // Day 00 stands for the last day of the month, so 230200 reads as 28 February 2023, while
        // 240200 in the row above gives the 29th because 2024 is a leap year.
        QTest::newRow("day 00 February") << gtin() + "21S" + GS + "17230200" + "10B" << hepsi << B << "S" << "B"
                                         << QDate(2023, 2, 28);
        QTest::newRow("day 00 November") << gtin() + "21S" + GS + "17241100" + "10B" << hepsi << B << "S" << "B"
                                         << QDate(2024, 11, 30);
        // The date test that finds the end of an unseparated serial has to accept day 00 too;
        // otherwise 17240200 would not be seen as an expiry and SER would not be cut off.
        QTest::newRow("unseparated serial day 00") << gtin() + "21SER17240200" + "10B" << hepsi << B << "SER" << "B"
                                                   << QDate(2024, 2, 29);

        // An expiry that does not read stays empty; the batch is still read.
        QTest::newRow("bad day") << gtin() + "21S" + GS + "17261232" + "10B" << hepsi << B << "S" << "B" << none;
        QTest::newRow("bad month") << gtin() + "21S" + GS + "17261331" + "10B" << hepsi << B << "S" << "B" << none;
        QTest::newRow("29 Feb of common year") << gtin() + "21S" + GS + "17230229" + "10B" << hepsi << B << "S" << "B"
                                               << none;
        // The symbology identifier of a GS1 data-matrix that many 2D scanners send first.
        QTest::newRow("symbology identifier") << "]d2" + gtin() + "21SERIAL1" + GS + "17261231" + "10BATCH9" << hepsi
                                              << B << "SERIAL1" << "BATCH9" << d261231;
        // Both prefixes have to be taken off, the identifier first and then the separator behind
        // it, before the 01 stands at the start.
        QTest::newRow("identifier and FNC1") << "]d2" + GS + gtin() + "21SERIAL1" + GS + "17261231" + "10BATCH9"
                                             << hepsi << B << "SERIAL1" << "BATCH9" << d261231;
        // The identifier is matched in either case, but that must not be done by upper-casing the
        // scan, since Serial1 has to come back as sent.
        QTest::newRow("identifier upper-cased") << "]D2" + gtin() + "21Serial1" + GS + "17261231" + "10BATCH9"
                                                << hepsi << B << "Serial1" << "BATCH9" << d261231;
        QTest::newRow("GS1-128 identifier") << "]C1" + gtin() + "21SERIAL1" + GS + "17261231" + "10BATCH9" << hepsi
                                            << B << "SERIAL1" << "BATCH9" << d261231;
        QTest::newRow("GS1-128 identifier, lower case") << "]c1" + GS + gtin() + "21s" + GS + "17261231" + "10B"
                                                        << hepsi << B << "s" << "B" << d261231;

        // The unreadable date still takes up its six characters, 26AB31, so reading goes on at 10B
        // and the batch is found.
        QTest::newRow("letters in date") << gtin() + "21S" + GS + "1726AB31" + "10B" << hepsi << B << "S" << "B" << none;
        // Only four characters follow the 17, so the text ends inside the date: no expiry, and
        // nothing left for a batch.
        QTest::newRow("short date at end") << gtin() + "21S" + GS + "172612" << hepsi << B << "S" << "" << none;

        // Case and reading mode.
        // A serial and batch keep their case (a pack is told by them exactly); a plain code is upper-cased.
        QTest::newRow("lower case") << gtin() + "21serial1" + GS + "17261231" + "10batch9" << hepsi << B << "serial1"
                                    << "batch9" << d261231;
        QTest::newRow("mixed case") << gtin() + "21SeRi4l" + GS + "17261231" + "10LoT7" << hepsi << B << "SeRi4l"
                                    << "LoT7" << d261231;
        QTest::newRow("lower case, no separator") << gtin() + "21abc1x17261231" + "10b" << hepsi << B << "abc1x"
                                                  << "b" << d261231;
        // An extra 8 stands before the 01. Only this mode skips it and splits the code; the next
        // two rows expect the same kind of text to be left whole.
        QTest::newRow("801 in mode 0") << "8" + gtin() + "21S" + GS + "17261231" + "10B" << int(otipOkumaTip0) << B
                                       << "S" << "B" << d261231;
        // Left whole, the text is treated as a plain code: s and b come back as S and B, the
        // separator stays inside, and the other three outputs are empty.
        QTest::newRow("801 in mode all") << "8" + gtin() + "21s" + GS + "17261231" + "10b" << hepsi
                                         << "8" + gtin() + "21S" + GS + "17261231" + "10B" << "" << "" << none;
        QTest::newRow("801 in mode 1") << "8" + gtin() + "21S" + GS + "17261231" + "10B" << int(otipOkumaTip1)
                                       << "8" + gtin() + "21S" + GS + "17261231" + "10B" << "" << "" << none;
    }
    void fetchBarcode()
    {
        QFETCH(QString, scan);
        QFETCH(int, mode);
        QFETCH(QString, barcode);
        QFETCH(QString, serial);
        QFETCH(QString, batch);
        QFETCH(QDate, expiry);
        // The outputs start with stale values, and the expiry with today, so a FetchBarcode that
        // leaves one of them untouched fails the rows that expect it empty.
        QString outBarcode = QStringLiteral("old"), outSerial = QStringLiteral("old"), outBatch = QStringLiteral("old");
        QDate outExpiry = QDate::currentDate();
        Tools::FetchBarcode(scan, mode, outBarcode, outSerial, outBatch, outExpiry);
        QCOMPARE(outBarcode, barcode);
        QCOMPARE(outSerial, serial);
        QCOMPARE(outBatch, batch);
        QCOMPARE(outExpiry, expiry);
    }

    // Uses month 99 and day 99 to rule out today's date as a fallback for an unreadable expiry,
    // which would look like a real one to a caller.
    void badExpiryIsNeverToday()
    {
        QString barcode, serial, batch;
        QDate expiry;
        Tools::FetchBarcode(gtin() + "21S" + GS + "17999999" + "10B", otipHepsi, barcode, serial, batch, expiry);
        QVERIFY(expiry != QDate::currentDate());
        QVERIFY(Tools::IsNullDate(expiry));
    }

    void builtCodesReadBack_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("hyphen") << QStringLiteral("-");
        QTest::newRow("group separator") << GS;
    }
    // The date goes out as text and comes back as a QDate, so DateToStrKarekodFormat has to write
    // the year, month, day order that FetchBarcode reads: 270630 for this expiry.
    void builtCodesReadBack()
    {
        QFETCH(QString, separator);
        const QDate expiry(2027, 6, 30);
        const QString code = Tools::KarekodOlustur(B, QStringLiteral("SN0001"), QStringLiteral("LOT7"),
                                                   Tools::DateToStrKarekodFormat(expiry), separator);
        QString barcode, serial, batch;
        QDate readExpiry;
        Tools::FetchBarcode(code, otipHepsi, barcode, serial, batch, readExpiry);
        QCOMPARE(barcode, B);
        QCOMPARE(serial, QStringLiteral("SN0001"));
        QCOMPARE(batch, QStringLiteral("LOT7"));
        QCOMPARE(readExpiry, expiry);
    }

    void karekodOlustur()
    {
        // A short barcode is padded with blanks to 13 characters, here 123 and ten blanks. With an
        // empty separator and the date 251217 a w follows the serial; the next case differs only
        // in its date, 251216, and has none.
        QCOMPARE(Tools::KarekodOlustur(QStringLiteral("123"), QStringLiteral("S"), QStringLiteral("B"),
                                       QStringLiteral("251217"), QString()),
                 QStringLiteral("010123          21Sw1725121710B"));
        QCOMPARE(Tools::KarekodOlustur(QStringLiteral("123"), QStringLiteral("S"), QStringLiteral("B"),
                                       QStringLiteral("251216"), QString()),
                 QStringLiteral("010123          21S1725121610B"));
        // The same date 251217 with a real separator: the hyphen takes its place after the serial
        // and no w is added.
        QCOMPARE(Tools::KarekodOlustur(B, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("251217"),
                                       QStringLiteral("-")),
                 QStringLiteral("010") + B + QStringLiteral("21S-1725121710B"));
        // A 14-digit barcode is cut to its first 13 digits, so the final 0 is lost and the zero
        // after 01 is still written.
        QCOMPARE(Tools::KarekodOlustur(QStringLiteral("86991234567890"), QStringLiteral("S"), QStringLiteral("B"),
                                       QStringLiteral("251231"), QStringLiteral("-")),
                 QStringLiteral("0108699123456789") + QStringLiteral("21S-1725123110B"));
        QVERIFY(Tools::KarekodOlustur(QString(), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("251231"),
                                      QStringLiteral("-"))
                    .isEmpty());
    }

    void upperCasing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("karekod");
        QTest::addColumn<QString>("turkish");
        QTest::newRow("i letters") << QStringLiteral("iıIİ") << QStringLiteral("IIIİ") << QStringLiteral("İIIİ");
        QTest::newRow("Turkish letters") << QStringLiteral("çöüğş") << QStringLiteral("ÇÖÜĞŞ") << QStringLiteral("ÇÖÜĞŞ");
        QTest::newRow("ASCII") << QStringLiteral("abz 09-xy") << QStringLiteral("ABZ 09-XY") << QStringLiteral("ABZ 09-XY");
        // Neither function may hand the text to QString::toUpper, which would turn é into É and ß
        // into SS.
        QTest::newRow("others unchanged") << QStringLiteral("éàß") << QStringLiteral("éàß") << QStringLiteral("éàß");
    }
    // Runs both functions under C, English and Turkish settings, since the result must depend on
    // the function called and not on the machine's locale.
    void upperCasing()
    {
        QFETCH(QString, text);
        QFETCH(QString, karekod);
        QFETCH(QString, turkish);
        const QLocale savedDefault;
        const char *current = std::setlocale(LC_ALL, nullptr);
        // Copied into a string because later setlocale calls may overwrite the buffer that the
        // returned pointer refers to.
        const std::string savedC = current ? current : "C";
        const std::pair<QLocale, const char *> locales[] = {
            {QLocale::c(), "C"}, {QLocale(QLocale::English), "en_US.UTF-8"}, {QLocale(QLocale::Turkish), "tr_TR.UTF-8"}};
        // Both the Qt default and the C library locale are switched, as either could influence
        // case conversion. Where a system lacks a named C locale, setlocale leaves the earlier one
        // in force and only the Qt default changes.
        for (const auto &[locale, cName] : locales) {
            QLocale::setDefault(locale);
            std::setlocale(LC_ALL, cName);
            QCOMPARE(Tools::MakeKarekodUpperCase(text), karekod);
            QCOMPARE(Tools::MakeTurkLettersUpperCase(text), turkish);
        }
        QLocale::setDefault(savedDefault);
        std::setlocale(LC_ALL, savedC.c_str());
    }

    // An EAN barcode has 8 or 13 digits. IsAllCharsAreNumber accepts an empty text, so
    // IsEANBarcode cannot rely on it alone and needs its length test to refuse one.
    void barcodeTests()
    {
        QVERIFY(Tools::IsEANBarcode(QStringLiteral("12345678")));
        QVERIFY(Tools::IsEANBarcode(B));
        QVERIFY(!Tools::IsEANBarcode(QStringLiteral("123456789012")));
        QVERIFY(!Tools::IsEANBarcode(QStringLiteral("86991234567a9")));
        QVERIFY(!Tools::IsEANBarcode(QString()));
        QVERIFY(Tools::IsAllCharsAreNumber(QString()));
        QVERIFY(Tools::IsAllCharsAreNumber(QStringLiteral("0123")));
        QVERIFY(!Tools::IsAllCharsAreNumber(QStringLiteral("12a")));
        // QChar::isDigit accepts these characters, so the check has to compare with 0 to 9 itself.
        QVERIFY(!Tools::IsAllCharsAreNumber(QStringLiteral("１２"))); // full-width digits
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGS1)
#include "tst_gs1.moc"
