/*
 * Encrypts and decrypts texts and whole files by passing both through one OpenSSL routine, runCbc,
 * which works on whole blocks only. The public functions turn the caller's key into a 16-byte
 * block, put a new random vector in front of the cipher when writing and split it off again when
 * reading. Texts and files derive the key block differently, so data of one form must not be read
 * with the other form's key function. No state is kept between calls, and failures surface as
 * Exception.
 */
#include "common/ToolsCrypto.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Tools {

namespace {

const QString kInvalidBufferSize = QStringLiteral("Invalid buffer size for decryption");

// Lets the unique_ptr in runCbc free the context on the exception path as well as on return.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

QByteArray runCbc(bool encrypt, const QByteArray &keyBlock, const QByteArray &vector, const QByteArray &input)
{
    // Q_ASSERT is gone from release builds, so the callers must bring a 16-byte key, a 16-byte
    // vector and whole blocks themselves.
    Q_ASSERT(keyBlock.size() == Aes::BlockSize && vector.size() == Aes::BlockSize);
    Q_ASSERT(input.size() % Aes::BlockSize == 0);
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    QByteArray out(input.size() + Aes::BlockSize, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    const auto *key = reinterpret_cast<const unsigned char *>(keyBlock.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(vector.constData());
    auto *outPtr = reinterpret_cast<unsigned char *>(out.data());
    // The chain stops at the first step that fails, a null context included, and all failures end
    // in the same Exception. With padding off, OpenSSL neither adds nor removes bytes: 32 bytes in
    // give 32 bytes out, and zero filling stays the job of EncryptCbc.
    const bool ok = ctx
        && EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) == 1
        && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1
        && EVP_CipherUpdate(ctx.get(), outPtr, &written,
                            reinterpret_cast<const unsigned char *>(input.constData()), int(input.size())) == 1
        && EVP_CipherFinal_ex(ctx.get(), outPtr + written, &finalWritten) == 1;
    if (!ok)
        throw Exception(QStringLiteral("AES işlemi başarısız oldu."));
    out.truncate(written + finalWritten);
    return out;
}

QByteArray keyBlockFrom(const QByteArray &keyBytes)
{
    QByteArray block(Aes::BlockSize, '\0');
    const qsizetype n = std::min<qsizetype>(keyBytes.size(), Aes::BlockSize);
    std::copy_n(keyBytes.constData(), n, block.data());
    return block;
}

bool isBlank(const QString &text)
{
    // all_of is true for an empty range, so an empty text counts as blank too.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; });
}

QByteArray trimControlBytes(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    // The unsigned cast matters where char is signed: a letter such as Ş (0xDE) would otherwise be
    // negative, compare below 32 and be cut off the text.
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32)
        --end;
    return bytes.mid(begin, end - begin);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Two digits per byte; a pair that is not hexadecimal counts as 0 and a last
// single digit is a byte of its own, as stored texts were always read.
QByteArray hexToBytes(QStringView digits)
{
    QByteArray out;
    out.reserve(digits.size() / 2 + 1);
    // Example: "1F4G7" gives the bytes 1F, 00 and 07.
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const QStringView pair = digits.mid(i, 2);
        int value = 0;
        for (QChar c : pair) {
            // The range test comes before the narrowing to char; without it U+0141 would shrink to
            // 0x41 and pass as the digit A.
            const int d = c.unicode() < 128 ? hexDigit(char(c.unicode())) : -1;
            if (d < 0) {
                // Drops a valid first digit as well, so "4G" gives 0 and not 4.
                value = 0;
                break;
            }
            value = value * 16 + d;
        }
        out.append(char(value));
    }
    return out;
}

QString fileError(const QString &fileName, const QString &reason)
{
    return QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(fileName, reason);
}

QByteArray readWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(fileError(fileName, file.errorString()));
    QByteArray data = file.readAll();
    // readAll returns what it got even when reading breaks off, so only error() tells a partial
    // read from a complete one.
    if (file.error() != QFileDevice::NoError)
        throw Exception(fileError(fileName, file.errorString()));
    return data;
}

} // namespace

namespace Aes {

QByteArray TextKeyBlock(const QString &key)
{
    return keyBlockFrom(TextCodec::toWindows1254(key));
}

QByteArray FileKeyBlock(const QString &key)
{
    QByteArray utf16le;
    utf16le.reserve(key.size() * 2);
    // Low byte first, then high byte. "ABCDE" is cut to 41 00 42 00 43 and filled with eleven
    // zeros; from 16 characters up, the first eight fill the block. Changing the cut would make
    // existing files unreadable.
    for (QChar c : key) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    // One byte per character of the key, as stored files were made.
    return keyBlockFrom(utf16le.left(key.size()));
}

QByteArray RandomVector()
{
    QByteArray vector(BlockSize, Qt::Uninitialized);
    // The buffer starts uninitialized, so a failed call must raise and never hand the vector on.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(vector.data()), BlockSize) != 1)
        throw Exception(QStringLiteral("Şifreleme için rastgele sayı üretilemedi."));
    return vector;
}

QByteArray EncryptCbc(const QByteArray &keyBlock, const QByteArray &vector, const QByteArray &plain)
{
    QByteArray padded = plain;
    // 20 bytes leave a rest of 4 and get 12 zeros, making 32; data that already ends on a block
    // boundary gets none.
    if (const qsizetype rest = padded.size() % BlockSize; rest != 0)
        padded.append(BlockSize - rest, '\0');
    return runCbc(true, keyBlock, vector, padded);
}

QByteArray DecryptCbc(const QByteArray &keyBlock, const QByteArray &vector, const QByteArray &cipher)
{
    // Stored data may have any length, so this is checked at run time and not left to the
    // assertion in runCbc.
    if (cipher.size() % BlockSize != 0)
        throw Exception(kInvalidBufferSize);
    return runCbc(false, keyBlock, vector, cipher);
}

} // namespace Aes

QString EncryptData(const QString &EncryptionKey, const QString &OriginalData)
{
    if (isBlank(OriginalData))
        return {};
    const QByteArray vector = Aes::RandomVector();
    const QByteArray cipher = Aes::EncryptCbc(Aes::TextKeyBlock(EncryptionKey), vector,
                                              TextCodec::toWindows1254(OriginalData));
    // A three-letter text becomes one cipher block; with the vector that is 32 bytes, or 64
    // digits.
    return QString::fromLatin1((vector + cipher).toHex().toUpper());
}

QString DecryptData(const QString &EncryptionKey, const QString &EncryptedData)
{
    if (isBlank(EncryptedData))
        return {};
    const QStringView digits(EncryptedData);
    // The first 32 digits are the vector. A shorter text gives a vector filled up with zeros and
    // an empty cipher.
    const QByteArray vector = hexToBytes(digits.left(32)).leftJustified(Aes::BlockSize, '\0');
    const QByteArray cipher = hexToBytes(digits.mid(std::min<qsizetype>(32, digits.size())));
    const QByteArray plain = Aes::DecryptCbc(Aes::TextKeyBlock(EncryptionKey), vector, cipher);
    return TextCodec::fromWindows1254(trimControlBytes(plain));
}

// Nothing marks a file as encrypted, so a second call encrypts the encrypted content again. A file
// of 100 bytes grows to 128: 112 of cipher and 16 of vector.
void EncryptFile(const QString &EncryptionKey, const QString &aFileName)
{
    const QByteArray plain = readWholeFile(aFileName);
    const QByteArray vector = Aes::RandomVector();
    const QByteArray cipher = Aes::EncryptCbc(Aes::FileKeyBlock(EncryptionKey), vector, plain);

    // Unbuffered: a short write (disk full, size limit) shows in write()'s
    // count; a buffered QSaveFile can commit a truncated file in that case.
    const QByteArray content = vector + cipher;
    QSaveFile out(aFileName);
    // The order matters: commit, which replaces the original, is reached only after the full count
    // was written.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(content) != content.size()
        || !out.commit()) {
        // Taken before cancelWriting, so that the message keeps the cause of the failure.
        const QString reason = out.errorString();
        out.cancelWriting();
        throw Exception(QStringLiteral("\"%1\" dosyası şifrelenemedi: %2").arg(aFileName, reason));
    }
}

std::unique_ptr<QBuffer> LoadAndDecryptFile(const QString &EncryptionKey, const QString &aFileName)
{
    const QByteArray content = readWholeFile(aFileName);
    if (content.size() < Aes::BlockSize)
        throw Exception(fileError(aFileName, QStringLiteral("dosya beklenenden kısa")));
    // A body that is not whole blocks raises from DecryptCbc, with a message that does not name
    // the file.
    const QByteArray plain = Aes::DecryptCbc(Aes::FileKeyBlock(EncryptionKey), content.left(Aes::BlockSize),
                                             content.mid(Aes::BlockSize));
    auto buffer = std::make_unique<QBuffer>();
    // QBuffer ignores setData while it is open, so the data goes in first.
    buffer->setData(plain);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

std::unique_ptr<QBuffer> LoadEncryptedImage(const QString &aKey, const QString &aImageFilename)
{
    if (!QFileInfo::exists(aImageFilename))
        return nullptr;
    return LoadAndDecryptFile(aKey, aImageFilename);
}

} // namespace Tools
