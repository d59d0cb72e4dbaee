// The Medula pipe packet, the chat JSON records and the rendered sharing message.

#include "common/ToolsMessages.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray packetBytes(const TMessagePacket &p)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    p.SaveToStream(buffer);
    return buffer.data();
}

QByteArray int32le(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// Takes the length as given and does not check it, so the tests can write values SaveToStream
// would refuse.
QByteArray header(qint32 id, qint32 p1, qint32 p2, qint32 n)
{
    return int32le(id) + int32le(p1) + int32le(p2) + int32le(n);
}

// A device that hands out only what "arrived" so far, as a socket does.
class ArrivedBytes : public QIODevice {
public:
    explicit ArrivedBytes(const QByteArray &bytes) : m_bytes(bytes) { open(ReadOnly); }
    // A sequential device has no usable size or seek, so a reader has to rely on what it actually
    // receives.
    bool isSequential() const override { return true; }
    // QIODevice may already have moved bytes into its own buffer; the base call adds those,
    // otherwise they would seem lost.
    qint64 bytesAvailable() const override { return m_bytes.size() - m_pos + QIODevice::bytesAvailable(); }

protected:
    // Hands out at most what is left and returns 0 once all is taken, which on a sequential device
    // means nothing for now and not an error.
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = qMin(max, qint64(m_bytes.size()) - m_pos);
        memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
};

// size is the width of the cell in characters, and last marks the cell that ends its line.
TPaylasimMessageItemDto item(const QString &v, int size, bool last)
{
    return TPaylasimMessageItemDto(v, size, last);
}

} // namespace

class TestMessagePacket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wireFormIsByteForByte()
    {
        const TMessagePacket p = Tools::BuildMessagePacket(ApplicationConsts::midLoadRecete, 15, 0, QStringLiteral("AB"));
        // Four little-endian 32-bit numbers, then the text as UTF-16: 0f is 15, the fourth number
        // 2 counts characters and not bytes, and 4100 4200 are A and B.
        QCOMPARE(packetBytes(p), QByteArray::fromHex("01000000" "0f000000" "00000000" "02000000" "41004200"));
        const TMessagePacket empty = Tools::BuildMessagePacket(ApplicationConsts::midLoadPerakende, -2, 70000, {});
        // Negative numbers travel as two's complement, so -2 is feffffff; 70000 is 0x11170 and so
        // 70110100. An empty text adds nothing after the header.
        QCOMPARE(packetBytes(empty), QByteArray::fromHex("04000000" "feffffff" "70110100" "00000000"));
    }

    void roundTrips_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("param1");
        QTest::addColumn<int>("param2");
        QTest::addColumn<QString>("data");
        QTest::newRow("barcodes") << int(ApplicationConsts::midLoadRecete) << 15 << 0
                                  << QStringLiteral("8699514090083;8699546090105");
        QTest::newRow("empty text") << int(ApplicationConsts::midCloseRecete) << 0 << 0 << QString();
        QTest::newRow("Turkish letters") << int(ApplicationConsts::midRefreshRecete) << 1 << 2
                                         << QStringLiteral("İĞÜŞÖÇ ığüşöç");
        // The length is 6 units: a, two for the emoji, b, the NUL and c. A NUL must not end the
        // text, and a count by visible characters would come out one short.
        QTest::newRow("surrogate pair and NUL") << int(ApplicationConsts::midNone) << 0 << 0
                                                << (QStringLiteral("a\U0001F600b") + QChar(0) + u'c');
        QTest::newRow("extreme numbers") << int(ApplicationConsts::midLoadPerakende) << int(INT_MIN) << int(INT_MAX)
                                         << QStringLiteral("x");
        // Exactly at the cap, which is still allowed; one character more is refused in the tests
        // below.
        QTest::newRow("longest text") << 1 << 0 << 0 << QString(TMessagePacket::MaxDataLength, u'Z');
    }
    void roundTrips()
    {
        QFETCH(int, id);
        QFETCH(int, param1);
        QFETCH(int, param2);
        QFETCH(QString, data);
        const TMessagePacket out =
            Tools::BuildMessagePacket(ApplicationConsts::TMessageIdTypes(id), param1, param2, data);
        QCOMPARE(out.Id, id);
        // Two packets back to back: the reader stops exactly at the end of the first.
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        out.SaveToStream(buffer);
        Tools::BuildMessagePacket(ApplicationConsts::midCloseRecete, 9, 8, QStringLiteral("son")).SaveToStream(buffer);
        // Two headers, the row's text at 2 bytes per character, and 6 bytes for "son". For the
        // text "x" that is 32 + 2 + 6 = 40.
        QCOMPARE(buffer.size(), qint64(2 * TMessagePacket::HeaderSize + 2 * data.size() + 6));
        // Writing left the position at the end of the buffer, so reading has to start over from
        // the front.
        buffer.seek(0);
        TMessagePacket in;
        // The old text makes the empty-text row meaningful: loading has to clear Data, not just
        // leave it alone when the length is 0.
        in.Data = QStringLiteral("önceki");
        in.LoadFromStream(buffer);
        QCOMPARE(in.Id, id);
        QCOMPARE(in.Param1, param1);
        QCOMPARE(in.Param2, param2);
        QCOMPARE(in.Data, data);
        TMessagePacket second;
        second.LoadFromStream(buffer);
        QCOMPARE(second.Id, 2);
        QCOMPARE(second.Data, QStringLiteral("son"));
        QVERIFY(buffer.atEnd());
    }

    void malformedPacketsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QByteArray() << QStringLiteral("Mesaj paketi eksik: başlık 16 bayt yerine 0 bayt.");
        // One byte short of a header: the numbers must not be used until all 16 bytes are there.
        QTest::newRow("short header") << header(1, 2, 3, 0).left(15)
                                      << QStringLiteral("Mesaj paketi eksik: başlık 16 bayt yerine 15 bayt.");
        QTest::newRow("negative length") << header(1, 0, 0, -1) + QByteArray(8, 'a')
                                         << QStringLiteral("Mesaj paketi bozuk: metin uzunluğu -1 geçersiz.");
        QTest::newRow("most negative length") << header(1, 0, 0, INT_MIN)
                                              << QStringLiteral("Mesaj paketi bozuk: metin uzunluğu -2147483648 geçersiz.");
        QTest::newRow("length above the cap") << header(1, 0, 0, TMessagePacket::MaxDataLength + 1)
                                              << QStringLiteral("Mesaj paketi bozuk: metin uzunluğu 1048577 geçersiz.");
        // The 64 bytes present do not matter: the length is refused as a number before any text is
        // read. Doubling it to bytes would also overflow a 32-bit int.
        QTest::newRow("huge length") << header(1, 0, 0, INT_MAX) + QByteArray(64, 'a')
                                     << QStringLiteral("Mesaj paketi bozuk: metin uzunluğu 2147483647 geçersiz.");
        // 3 characters need 6 bytes and 4 are there. The message counts bytes, while the header
        // counts characters.
        QTest::newRow("text cut short") << header(1, 0, 0, 3) + QByteArray("A\0B\0", 4)
                                        << QStringLiteral("Mesaj paketi eksik: metin 6 bayt yerine 4 bayt.");
        QTest::newRow("odd byte missing") << header(1, 0, 0, 1) + QByteArray("A", 1)
                                          << QStringLiteral("Mesaj paketi eksik: metin 2 bayt yerine 1 bayt.");
    }
    void malformedPacketsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Each malformed packet is read twice, from a buffer that knows its size and from a device
        // that behaves like a socket, and both have to give the same message.
        for (const bool sequential : {false, true}) {
            QBuffer buffer(&bytes);
            ArrivedBytes arrived(bytes);
            if (!sequential)
                buffer.open(QIODevice::ReadOnly);
            QIODevice &device = sequential ? static_cast<QIODevice &>(arrived) : buffer;
            // Filled with recognisable values, so a load that stored some fields before it failed
            // would show in the checks after the catch.
            TMessagePacket p = Tools::BuildMessagePacket(ApplicationConsts::midRefreshRecete, 5, 6, QStringLiteral("eski"));
            try {
                p.LoadFromStream(device);
                QFAIL("a malformed packet was read");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), message);
            }
            // The packet keeps what it held.
            QCOMPARE(p.Id, 3);
            QCOMPARE(p.Param1, 5);
            QCOMPARE(p.Param2, 6);
            QCOMPARE(p.Data, QStringLiteral("eski"));
        }
    }

    void aTextAboveTheCapIsNotWritten()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const TMessagePacket p = Tools::BuildMessagePacket(ApplicationConsts::midLoadRecete, 0, 0,
                                                           QString(TMessagePacket::MaxDataLength + 1, u'a'));
        QVERIFY_THROWS_EXCEPTION(Exception, p.SaveToStream(buffer));
        // The length is checked before the header goes out; a header without its text would put
        // the reader at the other end out of step.
        QCOMPARE(buffer.size(), 0);
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        // A failed write has to raise as well, so the caller does not take an unsent packet for a
        // sent one.
        QVERIFY_THROWS_EXCEPTION(Exception, Tools::BuildMessagePacket(ApplicationConsts::midNone, 0, 0, {}).SaveToStream(readOnly));
    }

    void chatJsonKeepsMemberOrder_data()
    {
        QTest::addColumn<int>("senderId");
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("messageText");
        QTest::addColumn<QString>("json");
        QTest::newRow("plain") << 7 << QStringLiteral("Ali") << QStringLiteral("Merhaba")
                               << QStringLiteral("{\"senderId\":7,\"senderName\":\"Ali\",\"messageText\":\"Merhaba\"}");
        QTest::newRow("empty") << 0 << QString() << QString()
                               << QStringLiteral("{\"senderId\":0,\"senderName\":\"\",\"messageText\":\"\"}");
        QTest::newRow("quotes, backslash, line break")
            << -1 << QStringLiteral("Ayşe \"Eczacı\"") << QStringLiteral("a\\b\nc\td")
            << QStringLiteral("{\"senderId\":-1,\"senderName\":\"Ayşe \\\"Eczacı\\\"\",\"messageText\":\"a\\\\b\\nc\\td\"}");
    }
    void chatJsonKeepsMemberOrder()
    {
        QFETCH(int, senderId);
        QFETCH(QString, senderName);
        QFETCH(QString, messageText);
        QFETCH(QString, json);
        const QString text = Tools::chatMessageToJson({senderId, senderName, messageText});
        // Compared as text, so the order of members counts. QJsonObject sorts its keys and would
        // put messageText first, so building the text through it would fail here.
        QCOMPARE(text, json);
        const TChatMessage back = Tools::jsonToChatMessage(text);
        QCOMPARE(back.senderId, senderId);
        QCOMPARE(back.senderName, senderName);
        QCOMPARE(back.messageText, messageText);
    }

    void authInfoJson()
    {
        const QString text = Tools::authInfoToJson({QStringLiteral("Admin"), QStringLiteral("gi\"zli")});
        QCOMPARE(text, QStringLiteral("{\"username\":\"Admin\",\"password\":\"gi\\\"zli\"}"));
        const TAuthInfo back = Tools::jsonToAuthInfo(text);
        QCOMPARE(back.username, QStringLiteral("Admin"));
        QCOMPARE(back.password, QStringLiteral("gi\"zli"));
        // Members in another order, missing or of another type; extra ones ignored.
        const TAuthInfo loose = Tools::jsonToAuthInfo(QStringLiteral("{\"password\":5,\"x\":1,\"username\":\"Veli\"}"));
        // A password given as the number 5 is read as an empty string, not as "5", and does not
        // raise.
        QCOMPARE(loose.username, QStringLiteral("Veli"));
        QCOMPARE(loose.password, QString());
        const TChatMessage partial = Tools::jsonToChatMessage(QStringLiteral("{\"messageText\":\"yalnız metin\"}"));
        // Missing members fall back to 0 and empty text, so a caller cannot tell them from members
        // sent with those values.
        QCOMPARE(partial.senderId, 0);
        QCOMPARE(partial.senderName, QString());
        QCOMPARE(partial.messageText, QStringLiteral("yalnız metin"));
    }

    void badJsonRaises_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty") << QString();
        QTest::newRow("cut off") << QStringLiteral("{\"senderId\":7,\"senderName\":\"Al");
        QTest::newRow("not JSON") << QStringLiteral("merhaba");
        // This is valid JSON, but its top level is not an object, and that raises just like broken
        // text. A missing member inside an object does not.
        QTest::newRow("array") << QStringLiteral("[{\"senderId\":7}]");
    }
    void badJsonRaises()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(Exception, Tools::jsonToChatMessage(json));
        QVERIFY_THROWS_EXCEPTION(Exception, Tools::jsonToAuthInfo(json));
    }

    void sharingMessageText()
    {
        TPaylasimMessageDto m;
        m.SetHeader(QStringLiteral("Borç Listesi"));
        // Columns and rows are flat lists of cells; a line of the table ends where a cell has last
        // set to true, not after a fixed number of cells.
        m.Columns() << item(QStringLiteral("İlaç"), 6, false) << item(QStringLiteral("Adetler"), 4, true);
        // The row cells show the cutting rule: width 10 keeps 5 of the 12 letters and adds 5
        // blanks, width 8 keeps "12" and adds 6, and widths 5 and 3 leave nothing but blanks.
        // Column titles differ: "Adetler" stays whole although its width is 4.
        m.Rows() << item(QStringLiteral("ABCDEFGHIJKL"), 10, false) << item(QStringLiteral("12"), 8, true)
                 << item(QStringLiteral("XYZ"), 3, false) << item(QStringLiteral("Q"), 5, true);
        m.SetFooter(QStringLiteral(" Toplam: 2"));
        const QString M = QStringLiteral("```");
        // Two characters, a backslash and an n, and not a line break. The last check of this test
        // makes sure no real line break gets into the message.
        const QString br = QStringLiteral("\\n");
        QCOMPARE(Tools::ConvertPaylasimMessage(m),
                 QStringLiteral("*Borç Listesi*") + br + br
                     + M + QStringLiteral("İlaç  ") + M + M + QStringLiteral("Adetler") + M + br
                     + M + QStringLiteral("ABCDE     ") + M + M + QStringLiteral("12      ") + M + br
                     + M + QStringLiteral("   ") + M + M + QStringLiteral("     ") + M + br
                     + QStringLiteral(" Toplam: 2"));
        QVERIFY(!Tools::ConvertPaylasimMessage(m).contains(u'\n'));
    }

    void blankHeaderAndFooterAreLeftOut()
    {
        TPaylasimMessageDto m;
        m.SetHeader(QStringLiteral("  \t"));
        m.Columns() << item(QStringLiteral("A"), 2, true);
        m.SetFooter(QStringLiteral("   "));
        // A header of blanks drops out together with its asterisks and the breaks after it, and a
        // blank footer adds no spaces. What remains is the one title, padded to width 2.
        QCOMPARE(Tools::ConvertPaylasimMessage(m), QStringLiteral("```A ```\\n"));
        QCOMPARE(Tools::ConvertPaylasimMessage(TPaylasimMessageDto()), QString());
    }
};

QTEST_GUILESS_MAIN(TestMessagePacket)
#include "tst_messagepacket.moc"
