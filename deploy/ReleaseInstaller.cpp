/*
 * Installs a signed release from the upgrade folder and can go back to the one before. Each
 * release lives in its own folder under releases, and the links current and previous pick among
 * them, so changing version is a link swap. Install runs Verify, then StageRelease, which copies,
 * checks and unpacks the archive under a .partial name and renames it, then SwitchLink for the
 * links. Failures are thrown, and until the last swap the running release stays current.
 */
#include "deploy/ReleaseInstaller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <memory>

namespace Deploy {

namespace {

constexpr qint64 kManifestMax = 8 * 1024 * 1024;
constexpr qint64 kSignatureMax = 4096;
constexpr qint64 kChunk = 1 << 20;

const QString kReleases = QStringLiteral("releases");
const QString kCurrent = QStringLiteral("current");
const QString kPrevious = QStringLiteral("previous");
// Marks unfinished work: StageRelease deletes every entry in releases that ends in this or in this
// plus .zip.
const QString kPartial = QStringLiteral(".partial");

QByteArray native(const QString &aPath) { return QFile::encodeName(aPath); }

[[noreturn]] void fail(const QString &aText) { throw EDeployError(aText); }

QString systemError() { return QString::fromLocal8Bit(strerror(errno)); }

// Owns one descriptor and closes it on every way out, including the throws of fail(). Copying is
// off because two owners would close the same number twice.
class TFd {
public:
    explicit TFd(int aFd) : FFd(aFd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int get() const { return FFd; }
    int release()
    {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

// Flushes the folder's own entries, so that a rename or new link in it survives a power cut. Best
// effort: a failure to open or sync is passed over.
void syncFolder(const QString &aFolder)
{
    const TFd fd(::open(native(aFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// write() may take only part of the data: of 1048576 bytes with 600000 taken, the loop goes on
// with 448576. A signal just repeats the call, and a result of 0 counts as failure so the loop
// can't spin.
bool writeAll(int aFd, const char *aData, qint64 aSize)
{
    while (aSize > 0) {
        const ssize_t n = ::write(aFd, aData, size_t(aSize));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        aData += n;
        aSize -= n;
    }
    return true;
}

// Copies the waiting archive into the root-owned staging area while hashing
// it, so what is unpacked is exactly what was checked (the upgrade folder
// stays writable by its group meanwhile).
QByteArray copyHashed(const QString &aSource, const QString &aTarget, QByteArray *aMd5)
{
    // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps the open from
    // hanging on a FIFO until fstat can reject it.
    const TFd in(::open(native(aSource).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        fail(QStringLiteral("Güncelleme arşivi açılamadı (%1): %2").arg(aSource, systemError()));
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file judged is the file read.
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        fail(QStringLiteral("Güncelleme arşivi düz bir dosya değil: %1").arg(aSource));
    const TFd out(::open(native(aTarget).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0)
        fail(QStringLiteral("Geçici dosya yazılamadı (%1): %2").arg(aTarget, systemError()));
    QCryptographicHash sha(QCryptographicHash::Sha256), md5(QCryptographicHash::Md5);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(QStringLiteral("Güncelleme arşivi okunamadı: %1").arg(systemError()));
        if (n == 0)
            break;
        sha.addData(QByteArrayView(buffer.constData(), n));
        md5.addData(QByteArrayView(buffer.constData(), n));
        if (!writeAll(out.get(), buffer.constData(), n))
            fail(QStringLiteral("Geçici dosya yazılamadı (%1): %2").arg(aTarget, systemError()));
    }
    if (aMd5)
        *aMd5 = md5.result().toHex();
    return sha.result().toHex();
}

QByteArray hashFile(const QString &aPath, QByteArray *aMd5 = nullptr)
{
    const TFd in(::open(native(aPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        fail(QStringLiteral("Güncelleme arşivi açılamadı (%1): %2").arg(aPath, systemError()));
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        fail(QStringLiteral("Güncelleme arşivi düz bir dosya değil: %1").arg(aPath));
    QCryptographicHash sha(QCryptographicHash::Sha256), md5(QCryptographicHash::Md5);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(QStringLiteral("Güncelleme arşivi okunamadı: %1").arg(systemError()));
        if (n == 0)
            break;
        sha.addData(QByteArrayView(buffer.constData(), n));
        md5.addData(QByteArrayView(buffer.constData(), n));
    }
    if (aMd5)
        *aMd5 = md5.result().toHex();
    return sha.result().toHex();
}

void checkArchiveDigests(const TReleaseManifest &aManifest, const QByteArray &aSha256, const QByteArray &aMd5)
{
    // The MD5 is tested first because its message tells the user to download again; when the
    // manifest has none, the SHA-256 decides alone.
    if (!aManifest.ArchiveMd5.isEmpty() && aMd5 != aManifest.ArchiveMd5)
        fail(QStringLiteral("Güncelleme arşivi eksik ya da bozuk indirilmiş (aktarım özeti tutmuyor); güncelleme "
                            "yapılmadı. Lütfen yeniden indirin."));
    if (aSha256 != aManifest.ArchiveSha256)
        fail(QStringLiteral("Güncelleme arşivi eksik ya da bozuk (SHA-256 özeti imzalı sürüm bilgisindekiyle "
                            "tutmuyor); güncelleme yapılmadı."));
}

// Unpacks the checked archive into aFolder: only the manifest's files, each
// checked against its digest, no link, no name leaving the folder.
void unpack(const QString &aArchive, const QString &aFolder, const TReleaseManifest &aManifest)
{
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(zip_open(native(aArchive).constData(), ZIP_RDONLY | ZIP_CHECKCONS,
                                                             &error),
                                                    &zip_discard);
    if (!z)
        fail(QStringLiteral("Güncelleme arşivi açılamadı (ZIP hatası %1).").arg(error));
    // A checklist: each unpacked file is struck off. A second entry of the same name therefore
    // fails as unknown, and whatever is left at the end is missing from the archive.
    QMap<QString, QByteArray> expected = aManifest.Files;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        QString name = rawName ? QString::fromUtf8(rawName) : QString();
        const bool isFolder = name.endsWith(u'/');
        if (isFolder)
            name.chop(1);
        if (!IsSafeRelativeName(name))
            fail(QStringLiteral("Güncelleme arşivinde güvensiz bir dosya adı var: \"%1\"; güncelleme yapılmadı.")
                     .arg(rawName ? QString::fromUtf8(rawName) : QString()));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        mode_t mode = 0644;
        if (zip_file_get_external_attributes(z.get(), zip_uint64_t(i), 0, &opsys, &attributes) == 0
            && opsys == ZIP_OPSYS_UNIX) {
            // Unix archives keep the file mode in the upper 16 bits: 0x81ED0000 shifted by 16 is
            // 0100755, a regular executable file. A mode of 0 records no type and is let through
            // with 0644.
            const mode_t unixMode = mode_t(attributes >> 16);
            if (unixMode != 0 && !S_ISREG(unixMode) && !S_ISDIR(unixMode))
                fail(QStringLiteral("Güncelleme arşivinde bağlantı ya da özel dosya var: \"%1\"; güncelleme "
                                    "yapılmadı.")
                         .arg(name));
            // Only the executable bit is carried over, as 0755; special bits such as setuid are
            // dropped.
            if (unixMode & 0111)
                mode = 0755;
        }
        if (isFolder) {
            if (!QDir().mkpath(aFolder + u'/' + name))
                fail(QStringLiteral("Klasör oluşturulamadı: %1").arg(name));
            continue;
        }
        if (!expected.contains(name))
            fail(QStringLiteral("Güncelleme arşivinde sürüm bilgisinde olmayan bir dosya var: \"%1\"; güncelleme "
                                "yapılmadı.")
                     .arg(name));
        const QString target = aFolder + u'/' + name;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            fail(QStringLiteral("Klasör oluşturulamadı: %1").arg(QFileInfo(target).absolutePath()));
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(z.get(), zip_uint64_t(i), 0),
                                                             &zip_fclose);
        if (!in)
            fail(QStringLiteral("Güncelleme arşivinden \"%1\" okunamadı.").arg(name));
        // O_EXCL stops an entry from overwriting something already unpacked. The umask may narrow
        // the mode given here, so fchmod sets it again once the digest holds.
        const TFd out(::open(native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (out.get() < 0)
            fail(QStringLiteral("\"%1\" yazılamadı: %2").arg(name, systemError()));
        QCryptographicHash sha(QCryptographicHash::Sha256);
        for (;;) {
            const zip_int64_t n = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)
                fail(QStringLiteral("Güncelleme arşivinden \"%1\" okunamadı.").arg(name));
            if (n == 0)
                break;
            sha.addData(QByteArrayView(buffer.constData(), n));
            if (!writeAll(out.get(), buffer.constData(), n))
                fail(QStringLiteral("\"%1\" yazılamadı: %2").arg(name, systemError()));
        }
        // The bytes are written before they are judged; a mismatch throws and StageRelease deletes
        // the whole partial folder.
        if (sha.result().toHex() != expected.value(name))
            fail(QStringLiteral("\"%1\" dosyası imzalı sürüm bilgisindekiyle tutmuyor (değiştirilmiş); güncelleme "
                                "yapılmadı.")
                     .arg(name));
        ::fchmod(out.get(), mode);
        ::fdatasync(out.get());
        expected.remove(name);
    }
    if (!expected.isEmpty())
        fail(QStringLiteral("Güncelleme arşivinde \"%1\" dosyası eksik; güncelleme yapılmadı.")
                 .arg(expected.firstKey()));
}

} // namespace

// Accepts a real folder owned by root or by the effective user and not writable by everyone; group
// write is allowed. lstat looks at the path itself, so a link is seen as a link and not as its
// target.
void CheckUpgradeFolder(const QString &aFolder)
{
    struct stat st {};
    if (::lstat(native(aFolder).constData(), &st) != 0)
        fail(QStringLiteral("Güncelleme klasörü bulunamadı: %1").arg(aFolder));
    if (S_ISLNK(st.st_mode))
        fail(QStringLiteral("Güncelleme klasörü bir bağlantı (symlink); güvenli değil: %1").arg(aFolder));
    if (!S_ISDIR(st.st_mode))
        fail(QStringLiteral("Güncelleme klasörü bir klasör değil: %1").arg(aFolder));
    if (st.st_mode & S_IWOTH)
        fail(QStringLiteral("Güncelleme klasörüne herkes yazabiliyor; güvenli değil, güncelleme yapılmadı: %1")
                 .arg(aFolder));
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        fail(QStringLiteral("Güncelleme klasörünün sahibi başka bir kullanıcı; güncelleme yapılmadı: %1").arg(aFolder));
}

QByteArray ReadUpgradeFile(const QString &aPath, qint64 aMaxBytes)
{
    const TFd fd(::open(native(aPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ELOOP)
            fail(QStringLiteral("Güncelleme dosyası bir bağlantı (symlink); güvenli değil: %1").arg(aPath));
        fail(QStringLiteral("Güncelleme dosyası okunamadı (%1): %2").arg(aPath, systemError()));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        fail(QStringLiteral("Güncelleme dosyası düz bir dosya değil: %1").arg(aPath));
    if (st.st_size > aMaxBytes)
        fail(QStringLiteral("Güncelleme dosyası çok büyük: %1").arg(aPath));
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 done = 0;
    // Reads at most the size seen by fstat. If the file shrinks meanwhile or a read fails, the
    // data is cut to what arrived, and the signature check in Verify then judges those bytes.
    while (done < data.size()) {
        const ssize_t n = ::read(fd.get(), data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    data.truncate(qsizetype(done));
    return data;
}

TReleaseInstaller::TReleaseInstaller(const QString &aInstallRoot, const QByteArray &aPublisherKey)
    : FInstallRoot(QDir::cleanPath(aInstallRoot)), FPublisherKey(aPublisherKey)
{
}

// A link to releases/1.4.0 gives 1.4.0. A missing link, a plain file or a last part that is no
// version gives an empty string, which the callers take as no such release; whether the target
// exists is not looked at.
QString TReleaseInstaller::LinkVersion(const QString &aLinkName) const
{
    const QString target = QFile::symLinkTarget(FInstallRoot + u'/' + aLinkName);
    if (target.isEmpty())
        return {};
    const QString name = QFileInfo(target).fileName();
    return IsVersion(name) ? name : QString();
}

QString TReleaseInstaller::CurrentVersion() const { return LinkVersion(kCurrent); }
QString TReleaseInstaller::PreviousVersion() const { return LinkVersion(kPrevious); }

// Each check rests on the ones before: folder, manifest, signature, versions, archive digests.
// ENothingNewer tells the caller that no update is due, apart from real failures. Nothing is
// changed on disk.
TReleaseManifest TReleaseInstaller::Verify(const QString &aUpgradeFolder) const
{
    // No upgrade folder (a tree run where it was unpacked, a machine whose
    // data folder was moved): nothing waits, which is no failure to tell.
    struct stat folder {};
    // Only ENOENT means nothing waits; any other lstat error goes on to CheckUpgradeFolder, which
    // reports it.
    if (::lstat(native(aUpgradeFolder).constData(), &folder) != 0 && errno == ENOENT)
        throw ENothingNewer(QStringLiteral("Bekleyen bir güncelleme yok."));
    CheckUpgradeFolder(aUpgradeFolder);
    const QString manifestFile = aUpgradeFolder + u'/' + TReleaseManifest::ManifestFileName;
    struct stat st {};
    if (::lstat(native(manifestFile).constData(), &st) != 0 && errno == ENOENT)
        throw ENothingNewer(QStringLiteral("Bekleyen bir güncelleme yok."));
    const QByteArray json = ReadUpgradeFile(aUpgradeFolder + u'/' + TReleaseManifest::ManifestFileName, kManifestMax);
    const QByteArray signature =
        ReadUpgradeFile(aUpgradeFolder + u'/' + TReleaseManifest::SignatureFileName, kSignatureMax);
    // Nothing of the manifest is read before its signature holds.
    RequireSignature(json, signature, FPublisherKey);
    const TReleaseManifest manifest = TReleaseManifest::Parse(json);
    const QString installed = CurrentVersion();
    // On a first install there is no version to compare, so neither rule applies. With 1.4.0
    // installed, a waiting 1.4.0 or 1.3.0 raises ENothingNewer, and a 2.0.0 whose MinimumVersion
    // is 1.5.0 fails.
    if (!installed.isEmpty()) {
        if (CompareVersions(manifest.Version, installed) <= 0)
            throw ENothingNewer(QStringLiteral("Bekleyen sürüm (%1) kurulu sürümden (%2) yeni değil; eski bir sürüme "
                                "dönülmez, güncelleme yapılmadı.")
                                   .arg(manifest.Version, installed));
        if (CompareVersions(installed, manifest.MinimumVersion) < 0)
            fail(QStringLiteral("Kurulu sürüm (%1) bu güncelleme için çok eski; önce %2 sürümü kurulmalı.")
                     .arg(installed, manifest.MinimumVersion));
    }
    QByteArray md5;
    // An early check in place, which spares staging a damaged archive; StageRelease hashes its own
    // copy again, because the folder can change in between.
    const QByteArray sha = hashFile(aUpgradeFolder + u'/' + manifest.ArchiveName, &md5);
    checkArchiveDigests(manifest, sha, md5);
    return manifest;
}

// Lists the files the update would add or change, by comparing the digest of each manifest file
// with the one under current. An added file has an empty old version; files that only the
// installed release has are not listed.
QList<TReleaseInstaller::TUpdateRow> TReleaseInstaller::UpdateRows(const TReleaseManifest &aManifest) const
{
    QList<TUpdateRow> rows;
    const QString running = FInstallRoot + u'/' + kCurrent + u'/';
    const QString installed = CurrentVersion();
    for (auto it = aManifest.Files.begin(); it != aManifest.Files.end(); ++it) {
        const QString file = running + it.key();
        const bool present = QFileInfo(file).isFile();
        // O_NOFOLLOW in hashFile concerns the last part of the path alone, so going through the
        // current link works.
        if (present && hashFile(file) == it.value())
            continue;
        rows.append({it.key(), present ? installed : QString(), aManifest.Version});
    }
    return rows;
}

// Returns the link target relative to the install root, such as releases/1.5.0, and leaves the
// links alone. Verify must have run first, as the manifest is taken as checked here.
QString TReleaseInstaller::StageRelease(const TReleaseManifest &aManifest, const QString &aUpgradeFolder)
{
    const QString releases = FInstallRoot + u'/' + kReleases;
    if (!QDir().mkpath(releases))
        fail(QStringLiteral("Sürüm klasörü oluşturulamadı: %1").arg(releases));
    // What an interrupted run left behind.
    const QStringList stale = QDir(releases).entryList({u'*' + kPartial, u'*' + kPartial + QStringLiteral(".zip")},
                                                      QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &name : stale) {
        const QString path = releases + u'/' + name;
        // isDir follows links, so a link is itself removed and its target is not emptied.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    const QString partial = releases + u'/' + aManifest.Version + kPartial;
    const QString archiveCopy = partial + QStringLiteral(".zip");
    // Set up before the copy starts, so the archive copy goes away on success and on every throw,
    // even one from inside copyHashed.
    struct ArchiveCopyGuard {
        QString path;
        ~ArchiveCopyGuard() { QFile::remove(path); }
    } guard{archiveCopy};
    QByteArray md5;
    const QByteArray sha = copyHashed(aUpgradeFolder + u'/' + aManifest.ArchiveName, archiveCopy, &md5);
    checkArchiveDigests(aManifest, sha, md5);
    if (::mkdir(native(partial).constData(), 0755) != 0)
        fail(QStringLiteral("Sürüm klasörü oluşturulamadı (%1): %2").arg(partial, systemError()));
    try {
        unpack(archiveCopy, partial, aManifest);
    } catch (...) {
        QDir(partial).removeRecursively();
        throw;
    }
    syncFolder(partial);
    const QString final = releases + u'/' + aManifest.Version;
    if (QFileInfo::exists(final) || QFileInfo(final).isSymLink()) {
        // Left by an earlier run that stopped before its switch (never the
        // current release: that one is not older than this).
        if (QFileInfo(final).isSymLink() || !QFileInfo(final).isDir())
            QFile::remove(final);
        else
            QDir(final).removeRecursively();
    }
    // Both names are in releases, so the rename is one step: the version's folder appears with its
    // unpacked files or not at all.
    if (::rename(native(partial).constData(), native(final).constData()) != 0) {
        const QString why = systemError();
        QDir(partial).removeRecursively();
        fail(QStringLiteral("Yeni sürüm yerine konamadı: %1").arg(why));
    }
    syncFolder(releases);
    return kReleases + u'/' + aManifest.Version;
}

// symlink() can't replace a name that exists, so the link is made as current.new, say, and renamed
// over the old one. A reader finds the old target or the new one, with no gap between.
void TReleaseInstaller::SwitchLink(const QString &aLinkName, const QString &aTarget) const
{
    const QString link = FInstallRoot + u'/' + aLinkName;
    const QString fresh = link + QStringLiteral(".new");
    ::unlink(native(fresh).constData());
    if (::symlink(native(aTarget).constData(), native(fresh).constData()) != 0)
        fail(QStringLiteral("Sürüm bağlantısı oluşturulamadı (%1): %2").arg(fresh, systemError()));
    if (::rename(native(fresh).constData(), native(link).constData()) != 0) {
        const QString why = systemError();
        ::unlink(native(fresh).constData());
        fail(QStringLiteral("Sürüm değiştirilemedi (%1): %2").arg(link, why));
    }
    syncFolder(FInstallRoot);
}

QString TReleaseInstaller::Install(const QString &aUpgradeFolder)
{
    const TReleaseManifest manifest = Verify(aUpgradeFolder);
    const QString installed = CurrentVersion();
    const QString oldTarget = installed.isEmpty() ? QString() : kReleases + u'/' + installed;
    const QString target = StageRelease(manifest, aUpgradeFolder);
    // The last point where a throw changes no link; the staged folder then stays, and the next run
    // for that version replaces it.
    if (BeforeSwitch)
        BeforeSwitch();
    // previous goes first: from 1.4.0 to 1.5.0, a stop between the two swaps leaves both links on
    // 1.4.0, which is still current. On a first install previous is not touched.
    if (!oldTarget.isEmpty())
        SwitchLink(kPrevious, oldTarget);
    SwitchLink(kCurrent, target);
    return manifest.Version;
}

void TReleaseInstaller::Rollback()
{
    const QString previous = PreviousVersion();
    // The link alone isn't enough, since the release folder it names may have been deleted.
    if (previous.isEmpty() || !QFileInfo(FInstallRoot + u'/' + kReleases + u'/' + previous).isDir())
        fail(QStringLiteral("Dönülecek önceki bir sürüm yok."));
    // Read before the swap, which would otherwise hide it. The two links trade places, so a second
    // Rollback returns to the release left by the first.
    const QString current = CurrentVersion();
    SwitchLink(kCurrent, kReleases + u'/' + previous);
    if (!current.isEmpty())
        SwitchLink(kPrevious, kReleases + u'/' + current);
}

} // namespace Deploy
