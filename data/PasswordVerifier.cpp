/*
 * Turns a password into a text that holds all that is needed to check it later, and checks
 * passwords against such a text. Create stores scheme, iteration count, salt and hash side by
 * side, so Matches can repeat the same derivation from the stored text alone. Both go through
 * Derive, and nothing is kept between calls.
 */
#include "data/PasswordVerifier.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int Iterations = 100000;
constexpr int SaltLength = 16;
constexpr int HashLength = 32;

QByteArray Derive(const QString &aSifre, const QByteArray &salt, int iterations)
{
    const QByteArray password = aSifre.toUtf8();
    QByteArray hash(HashLength, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), HashLength, reinterpret_cast<unsigned char *>(hash.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hash;
}

} // namespace

namespace PasswordVerifier {

QString Create(const QString &aSifre)
{
    QByteArray salt(SaltLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltLength) != 1)
        throw std::runtime_error("no random bytes for a password salt");
    return QStringLiteral("$%1$%2$%3$%4")
        .arg(Scheme)
        .arg(Iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(Derive(aSifre, salt, Iterations).toBase64()));
}

bool IsVerifier(const QString &aStored)
{
    // The leading '$' makes the first part empty, so four fields give five parts. toInt() yields 0
    // for text that is not a number, which the > 0 test turns down.
    const QStringList parts = aStored.split(QLatin1Char('$'));
    return parts.size() == 5 && parts.at(0).isEmpty() && parts.at(1) == Scheme && parts.at(2).toInt() > 0
        && !parts.at(3).isEmpty() && !parts.at(4).isEmpty();
}

bool Matches(const QString &aSifre, const QString &aStored)
{
    if (!IsVerifier(aStored))
        return false;
    const QStringList parts = aStored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts.at(3).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(4).toLatin1());
    if (expected.size() != HashLength)
        return false;
    // The count comes from the stored text, not from Iterations, so changing the constant leaves
    // existing verifiers usable.
    const QByteArray actual = Derive(aSifre, salt, parts.at(2).toInt());
    // The comparison takes the same time wherever the bytes differ; the size check above
    // guarantees HashLength bytes to read.
    return CRYPTO_memcmp(actual.constData(), expected.constData(), HashLength) == 0;
}

} // namespace PasswordVerifier
