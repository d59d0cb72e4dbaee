/*
 * Checks the text and file encryption helpers at three levels: how a key becomes a 16-byte block,
 * the raw CBC calls against fixed vectors, and the calls that store or load data. Qt Test runs
 * each _data slot first and then its partner once per row. Stored text and stored files share one
 * layout, a 16-byte vector followed by the cipher, so many checks cut off the first 16 bytes and
 * encrypt again with them. The file tests share one temporary directory and keep apart by using
 * different file names.
 */
#include "common/ApplicationExceptions.h"
#include "common/ToolsCrypto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

// Expected cipher bytes were computed outside this program with
//   openssl enc -aes-128-cbc -K <key block> -iv <vector> -nopad
// on the zero-padded plain bytes.
namespace {

QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

// Hands the data back so that a test can create the file and keep its expected content in one
// step. A failed write ends the whole program through qFatal, because every later check would run
// on wrong input.
QByteArray writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write test file %s", qPrintable(path));
    return data;
}

// A file that cannot be opened reads as empty, so a comparison with non-empty expected bytes fails
// instead of passing unnoticed.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The bytes count up from 0 and wrap after 255, so byte 256 is 0 again. Neighbouring blocks within
// one run of 256 differ, which would expose swapped or repeated blocks.
QByteArray byteRange(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out.append(char(i));
    return out;
}

} // namespace

class TestToolsCrypto : public QObject {
    Q_OBJECT

private slots:
    void keyBlocks_data();
    void keyBlocks();
    void knownAnswers_data();
    void knownAnswers();
    void decryptKnownText_data();
    void decryptKnownText();
    void encryptDataRoundTrip_data();
    void encryptDataRoundTrip();
    void encryptDataLayout();
    void blankInput_data();
    void blankInput();
    void wrongKeyGivesOtherText();
    void malformedCipherRaises_data();
    void malformedCipherRaises();
    void decryptKnownFile();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void fileErrors();
    void encryptFileFailureKeepsOriginal();
    void encryptedImage();

private:
    // Lives as long as the test object and is removed with it. A test that lists a whole directory
    // needs one of its own, since files from other tests stay here.
    QTemporaryDir m_dir;
};

void TestToolsCrypto::keyBlocks_data()
{
    QTest::addColumn<bool>("fileKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("block");

    // Text keys are taken as Windows-1254 bytes, cut at 16 and filled up with zero bytes. Ş
    // becomes the single byte DE here, where UTF-8 would need two.
    QTest::newRow("text short") << false << QStringLiteral("Kalmora") << hex("4B616C6D6F7261000000000000000000");
    QTest::newRow("text turkish in 1254") << false << QStringLiteral("Şifreİçin") << hex("DE69667265DDE7696E00000000000000");
    QTest::newRow("text longer than 16") << false << QStringLiteral("0123456789ABCDEFXYZ") << QByteArray("0123456789ABCDEF");
    QTest::newRow("text empty") << false << QString() << QByteArray(16, '\0');
    // One byte of the UTF-16LE form per character: 5 characters give 2.5.
    QTest::newRow("file 5 chars") << true << QStringLiteral("Resim") << hex("52006500730000000000000000000000");
    // Seventeen characters would allow 17 bytes, but the block ends at 16. At two bytes per
    // character only the first eight, ÜrünResm, have a part in the key.
    QTest::newRow("file 17 chars") << true << QStringLiteral("ÜrünResmiAnahtarı") << hex("DC007200FC006E005200650073006D00");
    QTest::newRow("file 10 chars") << true << QStringLiteral("ABCDEFGHIJ") << hex("41004200430044004500000000000000");
}

void TestToolsCrypto::keyBlocks()
{
    QFETCH(bool, fileKey);
    QFETCH(QString, key);
    QFETCH(QByteArray, block);
    QCOMPARE(fileKey ? Tools::Aes::FileKeyBlock(key) : Tools::Aes::TextKeyBlock(key), block);
}

void TestToolsCrypto::knownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("vector");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");

    // These rows use ready key blocks, so a failure here points at the cipher step and not at the
    // key conversion.
    QTest::newRow("3 bytes, one padded block")
        << hex("4B616C6D6F7261000000000000000000") << hex("000102030405060708090A0B0C0D0E0F") << QByteArray("abc")
        << hex("04A6B650816FB0970326037FB725CA5F");
    QTest::newRow("turkish 1254 bytes")
        << hex("DE69667265DDE7696E00000000000000") << hex("F0E1D2C3B4A5968778695A4B3C2D1E0F")
        << hex("45637A616E652047FC6E65FE") << hex("9735FC2764B225E668C8137A3F697C42");
    // A text that fills its block exactly gets no padding block: 16 bytes in, 16 bytes out.
    QTest::newRow("exact block, no extra block")
        << QByteArray("0123456789ABCDEF") << hex("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF") << QByteArray("1234567890123456")
        << hex("05ADB315C89BCD03D8C15E2D60503017");
    // 33 bytes need three blocks, 48 bytes. The second and third depend on the cipher block before
    // them, which the one-block rows cannot show.
    QTest::newRow("33 bytes, chained blocks")
        << hex("4B616C6D6F7261000000000000000000") << hex("00112233445566778899AABBCCDDEEFF")
        << QByteArray("abcdefghijklmnopqrstuvwxyz0123456")
        << hex("F8E59A43FD629A27D7FAD69E7486BAEE36CE39E26A721989C3AAAF4239AE73B1"
               "0A6222771A3E9E961AFDB138348172EC");
}

void TestToolsCrypto::knownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, vector);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    // Both sides are turned into hex so that a mismatch prints readable digits.
    QCOMPARE(Tools::Aes::EncryptCbc(key, vector, plain).toHex().toUpper(), cipher.toHex().toUpper());
    QByteArray padded = plain;
    // Works out the zero bytes up to the next block: 3 bytes need 13, 33 need 15. The outer % 16
    // turns the 16 that a full block would give into 0.
    padded.append((16 - plain.size() % 16) % 16, '\0');
    // DecryptCbc returns whole blocks with the zero padding still on them. Removing it is left to
    // the text call above this level.
    QCOMPARE(Tools::Aes::DecryptCbc(key, vector, cipher), padded);
}

void TestToolsCrypto::decryptKnownText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");

    // The stored text is the vector and cipher of the first knownAnswers row joined together. The
    // result must be exactly "abc", so the 13 padding zeros have to be gone.
    QTest::newRow("ascii") << QStringLiteral("Kalmora")
                           << QStringLiteral("000102030405060708090A0B0C0D0E0F04A6B650816FB0970326037FB725CA5F")
                           << QStringLiteral("abc");
    QTest::newRow("turkish key and text")
        << QStringLiteral("Şifreİçin")
        << QStringLiteral("F0E1D2C3B4A5968778695A4B3C2D1E0F9735FC2764B225E668C8137A3F697C42")
        << QStringLiteral("Eczane Güneş");
    QTest::newRow("lower-case digits read too")
        << QStringLiteral("Kalmora")
        << QStringLiteral("000102030405060708090a0b0c0d0e0f04a6b650816fb0970326037fb725ca5f") << QStringLiteral("abc");
    // Only the first 16 key bytes count, so the tail "-ignored" changes nothing and the text still
    // opens.
    QTest::newRow("key beyond 16 ignored")
        << QStringLiteral("0123456789ABCDEF-ignored")
        << QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF05ADB315C89BCD03D8C15E2D60503017")
        << QStringLiteral("1234567890123456");
}

void TestToolsCrypto::decryptKnownText()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    QCOMPARE(Tools::DecryptData(key, stored), plain);
}

void TestToolsCrypto::encryptDataRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("expected");
    // Length of the stored hex text: 32 digits for the vector and 32 more for each cipher block.
    QTest::addColumn<int>("digits");

    QTest::newRow("3 chars") << QStringLiteral("abc") << QStringLiteral("xyz") << QStringLiteral("xyz") << 64;
    QTest::newRow("turkish") << QStringLiteral("anahtarŞ") << QStringLiteral("Işıl Çağrı Öğüt")
                             << QStringLiteral("Işıl Çağrı Öğüt") << 64;
    QTest::newRow("blanks trimmed") << QStringLiteral("k") << QStringLiteral("  parola\t\r\n")
                                    << QStringLiteral("parola") << 64;
    // İ is one byte in 1254, which keeps this text at 16 bytes and one block. In UTF-8 it would be
    // 17 bytes and give 96 digits.
    QTest::newRow("16 bytes no extra block") << QStringLiteral("k") << QStringLiteral("ABCDEFGHİJKLMNOP")
                                             << QStringLiteral("ABCDEFGHİJKLMNOP") << 64;
    QTest::newRow("17 bytes two blocks") << QStringLiteral("k") << QStringLiteral("ABCDEFGHİJKLMNOPR")
                                         << QStringLiteral("ABCDEFGHİJKLMNOPR") << 96;
    QTest::newRow("euro") << QStringLiteral("€") << QStringLiteral("100 €") << QStringLiteral("100 €") << 64;
    QTest::newRow("empty key") << QString() << QStringLiteral("şifre") << QStringLiteral("şifre") << 64;
}

void TestToolsCrypto::encryptDataRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, plain);
    QFETCH(QString, expected);
    QFETCH(int, digits);
    const QString first = Tools::EncryptData(key, plain);
    const QString second = Tools::EncryptData(key, plain);
    QCOMPARE(first.size(), digits);
    // Same key and same text must still give different results, which requires a new vector on
    // each call. Both must decrypt to the same text.
    QVERIFY(first != second);
    QCOMPARE(Tools::DecryptData(key, first), expected);
    QCOMPARE(Tools::DecryptData(key, second), expected);
}

// The text form is the vector, then the cipher of the 1254 bytes under that vector.
void TestToolsCrypto::encryptDataLayout()
{
    // The vector changes from call to call, so no fixed result can be written down. The test takes
    // the vector from the output and repeats the encryption with it.
    const QString stored = Tools::EncryptData(QStringLiteral("Şifreİçin"), QStringLiteral("Eczane Güneş"));
    QCOMPARE(stored, stored.toUpper());
    const QByteArray bytes = QByteArray::fromHex(stored.toLatin1());
    QCOMPARE(Tools::Aes::EncryptCbc(hex("DE69667265DDE7696E00000000000000"), bytes.left(16),
                                    hex("45637A616E652047FC6E65FE")),
             bytes.mid(16));
}

void TestToolsCrypto::blankInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces") << QStringLiteral("   ");
    QTest::newRow("controls") << QStringLiteral("\t\r\n");
}

// Text that is blank after trimming is stored as an empty string, not as a vector with a padded
// block, and an empty stored value reads back as empty.
void TestToolsCrypto::blankInput()
{
    QFETCH(QString, text);
    QCOMPARE(Tools::EncryptData(QStringLiteral("k"), text), QString());
    QCOMPARE(Tools::DecryptData(QStringLiteral("k"), text), QString());
}

// A wrong key is not reported as an error: the call returns normally and only its text differs.
void TestToolsCrypto::wrongKeyGivesOtherText()
{
    const QString stored = Tools::EncryptData(QStringLiteral("doğru"), QStringLiteral("gizli metin"));
    QVERIFY(Tools::DecryptData(QStringLiteral("yanlış"), stored) != QStringLiteral("gizli metin"));
}

void TestToolsCrypto::malformedCipherRaises_data()
{
    QTest::addColumn<QString>("stored");
    // 48 digits are 24 bytes: the vector and 8 cipher bytes, which is no whole block.
    QTest::newRow("half block") << QStringLiteral("000102030405060708090A0B0C0D0E0F0102030405060708");
    // The odd 65th digit counts as one more byte, so 17 cipher bytes remain and the length check
    // fails. It is not dropped silently.
    QTest::newRow("last single digit is a byte")
        << QStringLiteral("000102030405060708090A0B0C0D0E0F04A6B650816FB0970326037FB725CA5F7");
    // A stored value is not trimmed before decryption, so a line break left at its end raises too.
    QTest::newRow("trailing line break") << QStringLiteral(
        "000102030405060708090A0B0C0D0E0F04A6B650816FB0970326037FB725CA5F\r\n");
}

void TestToolsCrypto::malformedCipherRaises()
{
    QFETCH(QString, stored);
    try {
        Tools::DecryptData(QStringLiteral("Kalmora"), stored);
        // QFAIL leaves the test function when nothing was thrown. The message is compared as well,
        // so that an exception with another cause does not pass.
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("Invalid buffer size for decryption"));
    }
}

void TestToolsCrypto::decryptKnownFile()
{
    const QString path = m_dir.filePath(QStringLiteral("known.jpg"));
    writeFile(path, hex("A0A1A2A3A4A5A6A7A8A9AAABACADAEAF"
                        "9ACBDB612088C9E1EED5640F266C03FB18FFD2593BCF1C99C3B28709834762B8"));
    const auto stream = Tools::LoadAndDecryptFile(QStringLiteral("ÜrünResmiAnahtarı"), path);
    QVERIFY(stream);
    // The stream must be handed over at its start, because callers read from the current position.
    QCOMPARE(stream->pos(), 0);
    QCOMPARE(stream->readAll(), byteRange(32));
}

void TestToolsCrypto::fileRoundTrip_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("encryptedSize");
    // An empty file still gets its vector, so 16 bytes are stored. 33 bytes become 16 + 48 = 64,
    // and 1000 become 16 + 1008 = 1024.
    QTest::newRow("empty") << 0 << 16;
    QTest::newRow("32 bytes") << 32 << 48;
    QTest::newRow("33 bytes") << 33 << 64;
    QTest::newRow("1000 bytes") << 1000 << 1024;
}

void TestToolsCrypto::fileRoundTrip()
{
    QFETCH(int, size);
    QFETCH(int, encryptedSize);
    const QString key = QStringLiteral("Resim");
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.bin"));
    const QByteArray plain = writeFile(path, byteRange(size));
    // The file is encrypted in place, so the plain bytes must be kept in memory beforehand for the
    // comparisons below.
    Tools::EncryptFile(key, path);
    const QByteArray stored = readFile(path);
    QCOMPARE(stored.size(), encryptedSize);
    QCOMPARE(Tools::Aes::EncryptCbc(hex("52006500730000000000000000000000"), stored.left(16), plain), stored.mid(16));

    const auto stream = Tools::LoadAndDecryptFile(key, path);
    QByteArray expected = plain;
    // Unlike text, file content comes back with its padding: the 33-byte row returns 48 bytes, the
    // last 15 of them zero. Code that needs the exact size cannot take it from the stream.
    expected.append(encryptedSize - 16 - size, '\0');
    QCOMPARE(stream->readAll(), expected);
}

void TestToolsCrypto::fileErrors()
{
    const QString missing = m_dir.filePath(QStringLiteral("yok.bin"));
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::EncryptFile(QStringLiteral("k"), missing));
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::LoadAndDecryptFile(QStringLiteral("k"), missing));
    // The failed calls must not have created the file they were asked for.
    QVERIFY(!QFile::exists(missing));

    const QString shortFile = m_dir.filePath(QStringLiteral("short.bin"));
    // Ten bytes cannot even hold the 16-byte vector.
    writeFile(shortFile, QByteArray(10, 'x'));
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::LoadAndDecryptFile(QStringLiteral("k"), shortFile));

    const QString ragged = m_dir.filePath(QStringLiteral("ragged.bin"));
    // The vector is complete here, but the 20 bytes after it are no multiple of 16.
    writeFile(ragged, QByteArray(16 + 20, 'x'));
    try {
        Tools::LoadAndDecryptFile(QStringLiteral("k"), ragged);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("Invalid buffer size for decryption"));
    }
}

// A write that cannot complete (here: the file-size limit, which binds root
// too) must leave the original content and no temporary file behind.
void TestToolsCrypto::encryptFileFailureKeepsOriginal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("resim.jpg"));
    const QByteArray original = writeFile(path, QByteArray(1000, 'q'));

    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
    // EncryptFile can turn into an exception.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // The original's 1000 bytes fit the limit, but the encrypted form needs 1024, so the write
    // must fail near its end. Only the soft limit is lowered, which allows it to be raised again
    // afterwards.
    tight.rlim_cur = 1000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    bool raised = false;
    try {
        Tools::EncryptFile(QStringLiteral("k"), path);
    } catch (const Exception &) {
        raised = true;
    }
    // Limit and handler are put back before the checks, since a failing QVERIFY returns at once
    // and would leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(raised);
    QCOMPARE(readFile(path), original);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("resim.jpg")});
}

void TestToolsCrypto::encryptedImage()
{
    // A missing image gives a null result, where LoadAndDecryptFile raises an exception.
    QVERIFY(!Tools::LoadEncryptedImage(QStringLiteral("Resim"), m_dir.filePath(QStringLiteral("8690000000001.jpg"))));
    const QString path = m_dir.filePath(QStringLiteral("8690000000002.jpg"));
    writeFile(path, QByteArray("\xFF\xD8\xFF\xE0 picture", 13));
    Tools::EncryptFile(QStringLiteral("Resim"), path);
    const auto stream = Tools::LoadEncryptedImage(QStringLiteral("Resim"), path);
    QVERIFY(stream);
    // The 13 bytes, counting the literal's closing zero, come back padded to 16, so only the
    // beginning can be compared.
    QVERIFY(stream->data().startsWith(QByteArray("\xFF\xD8\xFF\xE0 picture", 13)));
}

QTEST_GUILESS_MAIN(TestToolsCrypto)
#include "tst_toolscrypto.moc"
