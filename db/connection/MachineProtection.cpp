/*
 * Encrypts and decrypts texts with AES-256-GCM under a key kept in a file. Protect gets the key
 * through LoadOrCreateKey, which makes a missing file; Unprotect uses ReadKey alone, since a new
 * key could not open an older value. Both directions share one layout, nonce, cipher text, tag,
 * and the same size constants. The object keeps only the path, so the key is read from disk at
 * each call.
 */
#include "db/connection/MachineProtection.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stored values are recognised by this text; with another prefix, existing ones would count as
// unprotected.
const QString kPrefix = QStringLiteral("KMP1:");
constexpr int kKeySize = 32;
// 12 bytes is the nonce length OpenSSL assumes for GCM, which is why no call sets it.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// Frees the context on every way out, including when failProtection throws.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

[[noreturn]] void failProtection(const QString &detail)
{
    throw EMachineKey(QStringLiteral("Makine anahtarı kullanılamadı: %1").arg(detail));
}

// Writes all bytes or fails; the descriptor stays open.
bool writeAll(int fd, const QByteArray &bytes)
{
    // write may take only a part: if 20 of 32 bytes are accepted, the next round starts at offset
    // 20 with 12 left.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

MachineProtection::MachineProtection(const QString &keyFile) : m_keyFile(keyFile) {}

MachineProtection::MachineProtection() : MachineProtection(DeploymentSettings::MachineKeyFile()) {}

bool MachineProtection::IsProtected(const QString &text) { return text.startsWith(kPrefix); }

QByteArray MachineProtection::ReadKey() const
{
    const QByteArray path = QFile::encodeName(m_keyFile);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the one case that gives an empty key, and callers test for it with
        // isEmpty(); every other problem raises.
        if (errno == ENOENT)
            return {};
        failProtection(QStringLiteral("%1 okunamadı.").arg(m_keyFile));
    }
    struct stat st {};
    // One byte more than a key, so that a file that is too long shows: a 40-byte file reads as 33
    // bytes and is refused as damaged.
    QByteArray key(kKeySize + 1, '\0');
    ssize_t n = -1;
    const bool statOk = ::fstat(fd, &st) == 0;
    // The checks use the open descriptor, so they describe the very file that is read, even if the
    // path is replaced meanwhile. The errors are raised further down, after the descriptor is
    // closed.
    if (statOk && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
        n = ::read(fd, key.data(), size_t(key.size()));
    ::close(fd);
    if (!statOk || !S_ISREG(st.st_mode))
        failProtection(QStringLiteral("%1 bir dosya değil.").arg(m_keyFile));
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        failProtection(QStringLiteral("%1 yalnızca sahibi tarafından okunabilir olmalıdır.").arg(m_keyFile));
    if (n != kKeySize)
        failProtection(QStringLiteral("%1 bozuk.").arg(m_keyFile));
    key.truncate(kKeySize);
    return key;
}

QByteArray MachineProtection::LoadOrCreateKey() const
{
    QByteArray key = ReadKey();
    if (!key.isEmpty())
        return key;

    const QFileInfo info(m_keyFile);
    const QString dir = info.absolutePath();
    if (!QDir(dir).exists()) {
        if (!QDir().mkpath(dir))
            failProtection(QStringLiteral("%1 klasörü oluşturulamadı.").arg(dir));
        // Only a folder made here is closed to others; an existing one keeps its permissions.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    key.resize(kKeySize);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeySize) != 1)
        failProtection(QStringLiteral("rastgele anahtar üretilemedi."));

    // Write a private temporary file, then link it into place: two programs
    // starting at once end up with the same key, and no one sees half a file.
    QByteArray tmp = QFile::encodeName(m_keyFile + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        failProtection(QStringLiteral("%1 yazılamadı.").arg(m_keyFile));
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const bool written = writeAll(fd, key) && ::fsync(fd) == 0;
    ::close(fd);
    const QByteArray path = QFile::encodeName(m_keyFile);
    // link fails when the name is already taken, where rename would replace the other program's
    // key and leave values protected with it unreadable.
    const bool linked = written && ::link(tmp.constData(), path.constData()) == 0;
    // Kept now because unlink may change errno.
    const int linkErrno = errno;
    ::unlink(tmp.constData());
    // EEXIST means another program created the key first, which is as good as success. It counts
    // only when written is true, since otherwise link was not called and errno belongs to
    // something else.
    if (!linked && !(written && linkErrno == EEXIST))
        failProtection(QStringLiteral("%1 yazılamadı.").arg(m_keyFile));
    // Read back instead of returning the local key: when the other program came first, the key in
    // the file is the valid one.
    return ReadKey();
}

QString MachineProtection::Protect(const QString &plain) const
{
    const QByteArray key = LoadOrCreateKey();
    const QByteArray in = plain.toUtf8();
    // A new nonce for each call, because GCM loses its protection when one repeats under the same
    // key. The same text therefore gives a different result each time.
    QByteArray nonce(kNonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceSize) != 1)
        failProtection(QStringLiteral("rastgele değer üretilemedi."));

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // GCM cipher text is as long as the plain text; the extra room takes the tag.
    QByteArray out(in.size() + kTagSize, '\0');
    int len = 0;
    int total = 0;
    bool ok = ctx
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) == 1
        && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len,
                             reinterpret_cast<const unsigned char *>(in.constData()), int(in.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    total += len;
    // The tag exists only after the final step, and is placed directly behind the cipher text.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                                   reinterpret_cast<unsigned char *>(out.data()) + total) == 1;
    if (!ok)
        failProtection(QStringLiteral("şifreleme yapılamadı."));
    out.resize(total + kTagSize);
    // A 10-byte text gives 12 + 10 + 16 = 38 bytes, 52 Base64 characters, and 57 with the prefix.
    return kPrefix + QString::fromLatin1((nonce + out).toBase64());
}

std::optional<QString> MachineProtection::Unprotect(const QString &text) const
{
    if (!IsProtected(text))
        return std::nullopt;
    const QString damaged = QStringLiteral("korumalı değer %1 ile çözülemedi (başka bir bilgisayarda ya da başka bir "
                                           "anahtarla yazılmış, ya da bozuk).")
                                .arg(m_keyFile);
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 28 bytes is allowed: that is a protected empty text.
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize)
        failProtection(damaged);
    const QByteArray &blob = decoded.decoded;
    const QByteArray key = ReadKey();
    if (key.isEmpty())
        failProtection(QStringLiteral("%1 bulunamadı; korumalı değer çözülemedi.").arg(m_keyFile));
    const QByteArray nonce = blob.left(kNonceSize);
    // In a blob of 38 bytes the cipher text is the 10 bytes from offset 12.
    const QByteArray cipher = blob.mid(kNonceSize, blob.size() - kNonceSize - kTagSize);
    QByteArray tag = blob.right(kTagSize);

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    QByteArray out(cipher.size() + 16, '\0');
    int len = 0;
    int total = 0;
    bool ok = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len,
                             reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size())) == 1;
    total = len;
    // The tag must be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so nothing is returned earlier.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    // A wrong key and altered data fail the tag check alike, hence one message naming both.
    if (!ok)
        failProtection(damaged);
    total += len;
    out.resize(total);
    return QString::fromUtf8(out);
}
