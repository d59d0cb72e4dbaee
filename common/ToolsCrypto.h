#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <memory>

// AES-128-CBC encryption of texts and files in the stored format:
//  - key block: 16 bytes, zero-filled, then the first bytes of the caller's
//    key (text methods: up to 16 bytes of the key's Windows-1254 form; file
//    methods: up to 16 bytes of the key's UTF-16LE form, so a 5-character
//    file key contributes only 2.5 characters);
//  - a fresh random 16-byte vector per encryption;
//  - the last incomplete block is filled with zero bytes, which decryption
//    gives back with the data;
//  - text form: vector then cipher bytes as upper-case hexadecimal digits;
//    file form: vector bytes then cipher bytes.
// The key always comes from the caller; none is built in here.
namespace Tools {

// Plain text is taken in Windows-1254. Empty or blank data gives an empty text.
QString EncryptData(const QString &EncryptionKey, const QString &OriginalData);
// Gives the plain text without leading and trailing characters up to the
// blank (code points 0-32), which also drops the zero padding. Empty or blank
// input gives an empty text; cipher bytes that are not a multiple of 16
// raise Exception("Invalid buffer size for decryption").
QString DecryptData(const QString &EncryptionKey, const QString &EncryptedData);

// Replaces the file's content with its encrypted form. The new content goes
// to a temporary file that replaces the original only when it was written
// completely, so a failure leaves the original as it was. Raises Exception.
void EncryptFile(const QString &EncryptionKey, const QString &aFileName);
// The decrypted content (zero padding included) in an open buffer positioned
// at its start. Raises Exception for a missing, short or malformed file.
std::unique_ptr<QBuffer> LoadAndDecryptFile(const QString &EncryptionKey, const QString &aFileName);
// nullptr when the file does not exist, else LoadAndDecryptFile.
std::unique_ptr<QBuffer> LoadEncryptedImage(const QString &aKey, const QString &aImageFilename);

// The building blocks of the format above.
namespace Aes {
constexpr int BlockSize = 16;
QByteArray TextKeyBlock(const QString &key);
QByteArray FileKeyBlock(const QString &key);
QByteArray RandomVector();
// Zero-pads the data to whole blocks and encrypts it.
QByteArray EncryptCbc(const QByteArray &keyBlock, const QByteArray &vector, const QByteArray &plain);
// The cipher must be whole blocks.
QByteArray DecryptCbc(const QByteArray &keyBlock, const QByteArray &vector, const QByteArray &cipher);
} // namespace Aes

} // namespace Tools
