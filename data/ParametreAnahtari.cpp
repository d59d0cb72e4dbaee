#include "data/ParametreAnahtari.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kKeyLength = 16;     // the text encryption uses 16 key bytes
constexpr int kMaxFileSize = 1024; // a key file is a short line

[[noreturn]] void fail(const QString &detail)
{
    throw Exception(QStringLiteral("Parametre anahtarı kullanılamadı: %1").arg(detail));
}

// The key text; empty when the file does not exist.
QString readKey(const QString &file)
{
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        fail(QStringLiteral("%1 okunamadı.").arg(file));
    }
    struct stat st {};
    QByteArray bytes(kMaxFileSize, '\0');
    ssize_t n = -1;
    const bool statOk = ::fstat(fd, &st) == 0;
    const bool regular = statOk && S_ISREG(st.st_mode);
    const bool private_ = statOk && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
    if (regular && private_)
        n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    if (!regular)
        fail(QStringLiteral("%1 bir dosya değil.").arg(file));
    if (!private_)
        fail(QStringLiteral("%1 yalnızca sahibi tarafından okunabilir olmalıdır.").arg(file));
    const QString key = n > 0 ? QString::fromLatin1(bytes.left(n)).trimmed() : QString();
    if (key.size() < kKeyLength)
        fail(QStringLiteral("%1 bozuk.").arg(file));
    return key;
}

// 16 printable ASCII characters (about 105 bits): the key passes unchanged
// through the Windows-1254 form that the text encryption takes.
QByteArray newKey()
{
    QByteArray key;
    while (key.size() < kKeyLength) {
        unsigned char b = 0;
        if (RAND_bytes(&b, 1) != 1)
            fail(QStringLiteral("rastgele anahtar üretilemedi."));
        if (b < 188) // 2 × 94: no bias
            key += char(33 + b % 94);
    }
    return key;
}

QString createKey(const QString &file)
{
    const QString dir = QFileInfo(file).absolutePath();
    if (!QDir(dir).exists() && !QDir().mkpath(dir))
        fail(QStringLiteral("%1 klasörü oluşturulamadı.").arg(dir));
    // A private temporary file linked into place: two programs starting at
    // once end up with the same key, and no one reads half a file.
    QByteArray tmp = QFile::encodeName(file + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        fail(QStringLiteral("%1 yazılamadı.").arg(file));
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const QByteArray key = newKey() + '\n';
    const bool written = ::write(fd, key.constData(), size_t(key.size())) == key.size() && ::fsync(fd) == 0;
    ::close(fd);
    const QByteArray path = QFile::encodeName(file);
    const bool linked = written && ::link(tmp.constData(), path.constData()) == 0;
    const int linkErrno = errno;
    ::unlink(tmp.constData());
    if (!linked && !(written && linkErrno == EEXIST))
        fail(QStringLiteral("%1 yazılamadı.").arg(file));
    return readKey(file);
}

} // namespace

QString TParametreAnahtari::KeyFile()
{
    QString name = DeploymentSettings::Value(QStringLiteral("ParameterKeyFile"));
    if (name.isEmpty())
        name = QStringLiteral("parameter.key");
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return DeploymentSettings::DataFolder() + u'/' + name;
}

QString TParametreAnahtari::Key() { return Key(KeyFile()); }

QString TParametreAnahtari::Key(const QString &aKeyFile)
{
    const QString key = readKey(aKeyFile);
    return key.isEmpty() ? createKey(aKeyFile) : key;
}
