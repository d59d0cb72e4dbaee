/*
 * Checks conversion between QString and Windows-1254 bytes in both directions, and the listing of
 * characters that have no byte in that code page. Qt Test runs a slot once per row of the table
 * its _data partner fills, and QFETCH reads the columns back by name and type. Mappable rows are
 * compared both ways; unmappable ones only on encoding, since a '?' no longer tells which
 * character it replaced.
 */
#include "common/TextCodec.h"

#include <QTest>

class TestTextCodec : public QObject {
    Q_OBJECT

private slots:
    void knownBytes_data();
    void knownBytes();
    void unmappable_data();
    void unmappable();
    void everyByteRoundTrips();
    void emptyInput();
};

void TestTextCodec::knownBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << QStringLiteral("Settings=Ip 8181") << QByteArray("Settings=Ip 8181");
    QTest::newRow("turkish lower") << QStringLiteral("çğıöşü") << QByteArray("\xE7\xF0\xFD\xF6\xFE\xFC");
    QTest::newRow("turkish upper") << QStringLiteral("ÇĞİÖŞÜ") << QByteArray("\xC7\xD0\xDD\xD6\xDE\xDC");
    QTest::newRow("dotless/dotted i pairs") << QStringLiteral("Iıİi") << QByteArray("I\xFD\xDDi");
    QTest::newRow("circumflex vowels") << QStringLiteral("âîûÂÎÛ") << QByteArray("\xE2\xEE\xFB\xC2\xCE\xDB");
    // These map into 0x80 to 0x9F, where byte and code point differ: U+20AC becomes 0x80.
    QTest::newRow("euro and typography")
        << QStringLiteral("€ „“”‘’–—…™‰") << QByteArray("\x80 \x84\x93\x94\x91\x92\x96\x97\x85\x99\x89");
    QTest::newRow("latin-1 part") << QStringLiteral("£§©®°±µ¶·×÷") << QByteArray("\xA3\xA7\xA9\xAE\xB0\xB1\xB5\xB6\xB7\xD7\xF7");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xFDc"
    // would be read as one escape.
    QTest::newRow("folder name") << QStringLiteral("YazıcıAyar") << QByteArray("Yaz\xFD" "c\xFD" "Ayar");
    QTest::newRow("line breaks kept") << QStringLiteral("a\r\nğ\n") << QByteArray("a\r\n\xF0\n");
    // The explicit length 2 is needed; without it QByteArray would stop at the zero byte and be
    // empty.
    QTest::newRow("zero byte kept") << QString(QChar(0)) + QStringLiteral("Ş") << QByteArray("\0\xDE", 2);
}

void TestTextCodec::knownBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TextCodec::toWindows1254(text), bytes);
    QCOMPARE(TextCodec::fromWindows1254(bytes), text);
    QCOMPARE(TextCodec::unencodableCharacters(text), QStringList());
}

void TestTextCodec::unmappable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("characters"); // those without a form, each once

    QTest::newRow("cyrillic") << QStringLiteral("Жa") << QByteArray("?a") << QStringList{"Ж"};
    QTest::newRow("chinese between turkish") << QStringLiteral("ş中ğ") << QByteArray("\xFE?\xF0") << QStringList{"中"};
    // Each emoji is two QChars (a surrogate pair) but must give a single '?', and the repeat is
    // listed once.
    QTest::newRow("emoji is one character") << QStringLiteral("a😀b😀") << QByteArray("a?b?") << QStringList{"😀"};
    QTest::newRow("azerbaijani schwa") << QStringLiteral("Əə") << QByteArray("??") << QStringList{"Ə", "ə"};
    // The Greek mu here is U+03BC and has no form, unlike the micro sign U+00B5, which encodes to
    // 0xB5.
    QTest::newRow("greek in a database name") << QStringLiteral("eczane_Ωμέγα") << QByteArray("eczane_?????")
                                              << QStringList{"Ω", "μ", "έ", "γ", "α"};
    // An unpaired surrogate is reported as U+FFFD, not as itself.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << QStringList{QString(QChar(0xFFFD))};
}

void TestTextCodec::unmappable()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, characters);
    QCOMPARE(TextCodec::toWindows1254(text), bytes);
    QCOMPARE(TextCodec::unencodableCharacters(text), characters);
}

// Legacy files may hold any byte, also the few the code page leaves
// undefined: reading and writing back must not change them.
void TestTextCodec::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = TextCodec::fromWindows1254(all);
    // One QChar per byte, so the index into text below equals the byte value.
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x81), QChar(0x81));
    QCOMPARE(text.at(0x9E), QChar(0x9E));
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(TextCodec::toWindows1254(text), all);
}

void TestTextCodec::emptyInput()
{
    // isEmpty() accepts null and empty results alike.
    QVERIFY(TextCodec::fromWindows1254({}).isEmpty());
    QVERIFY(TextCodec::toWindows1254({}).isEmpty());
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
