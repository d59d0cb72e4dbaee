/*
 * Create makes a random password, has MachineProtection encrypt it and puts the result in a file
 * beside the cluster folder; Load reads that file and decrypts it. Both find the file through
 * FileName, so they must be given the same cluster folder and a protection using the same key
 * file.
 */
#include "db/connection/LocalServerSecret.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/MachineProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failUnreadableSecret(const QString &fileName)
{
    throw Exception(QStringLiteral("Veritabanı sunucusunun yönetici parolası saklanamadı: %1").arg(fileName));
}

} // namespace

QString TLocalServerSecret::FileName(const QString &clusterFolder)
{
    // cleanPath drops a trailing slash: "/a/pg/" and "/a/pg" both give "/a/pg.secret", beside the
    // folder and not inside it.
    return QDir::cleanPath(clusterFolder) + QStringLiteral(".secret");
}

QString TLocalServerSecret::Create(const QString &clusterFolder, const MachineProtection &protection)
{
    QByteArray random(24, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(random.data()), int(random.size())) != 1)
        throw Exception(QStringLiteral("Rastgele parola üretilemedi."));
    // 24 bytes become 48 hex digits, so the password needs no quoting or escaping.
    const QString password = QString::fromLatin1(random.toHex());
    // Encrypted before the disk is touched for the secret: when the key cannot be used, an older
    // secret file stays unchanged.
    const QByteArray text = protection.Protect(password).toLatin1();

    const QString fileName = FileName(clusterFolder);
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        failUnreadableSecret(fileName);
    // A private temporary file renamed into place: never readable by others,
    // never half written.
    QByteArray tmp = QFile::encodeName(fileName + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        failUnreadableSecret(fileName);
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    // close stands left of && so that it runs after a failed write too.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.constData(), QFile::encodeName(fileName).constData()) == 0;
    if (!ok) {
        ::unlink(tmp.constData());
        failUnreadableSecret(fileName);
    }
    return password;
}

std::optional<QString> TLocalServerSecret::Load(const QString &clusterFolder, const MachineProtection &protection)
{
    const QString fileName = FileName(clusterFolder);
    QFile file(fileName);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Veritabanı sunucusunun yönetici parolası okunamadı: %1").arg(fileName));
    const QString text = QString::fromLatin1(file.readAll()).trimmed();
    const std::optional<QString> password = protection.Unprotect(text);
    // Text without the protected prefix comes back as nullopt and is refused here, so a plain
    // password in the file is not accepted.
    if (!password || password->isEmpty())
        throw Exception(QStringLiteral("Veritabanı sunucusunun yönetici parolası okunamadı: %1").arg(fileName));
    return password;
}
