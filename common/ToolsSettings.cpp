/*
 * Resolves the program's folders and reads and writes the small files kept in them: INI settings,
 * per-user settings, Windows-1254 texts, zip and XLSX files. The INI paths come from
 * GetProgramConfigPath, which makes its folder on the way, so a setting can be written on a first
 * start. No file stays open between calls: each function opens what it needs and lets it go before
 * returning. Failed text, attribute and user-setting writes raise Exception; ExtractZipFile turns
 * its own into a dialog and a false result. The path tests at the end ask the file system type of
 * the nearest existing folder.
 */
#include "common/ToolsSettings.h"

#include "common/ApplicationConsts.h"

#include "common/ApplicationExceptions.h"
#include "common/IniFile.h"
#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <xlsxwriter.h>
#include <zip.h>

namespace Tools {

namespace {

const QString kSettingsSection = QStringLiteral("Settings");
// QSettings treats the slashes as nested groups, so the last "/" must stay: the setting's own name
// is appended directly to it.
const QString kUserSettingsKey = QStringLiteral("Software/Norvik/Kalmora/User Settings/");

// Adds the slash only when it is missing, so callers can append a file name directly. An empty
// text becomes "/".
QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Leading and trailing characters up to the blank, as the program trims texts.
QString trimControls(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

// mkpath makes missing parents as well and accepts a folder that is already there, so this can run
// on every path request.
QString ensureFolder(const QString &folder)
{
    QDir().mkpath(folder);
    return withSeparator(folder);
}

QString programAyarFile()
{
    return GetProgramConfigPath() + QStringLiteral("ProgramAyar.ini");
}

// One file per computer name, so workstations that share a configuration folder keep separate
// printer choices.
QString printerFile()
{
    return ensureFolder(GetProgramConfigPath() + QStringLiteral("YazıcıAyar")) + GetComputerName() + QStringLiteral(".ini");
}

// "<location>/Kalmora/", made when missing. The fixed name keeps test
// programs and the program on one folder whatever the executable is called.
QString kalmoraFolder(QStandardPaths::StandardLocation location)
{
    return ensureFolder(QStandardPaths::writableLocation(location) + QStringLiteral("/Kalmora"));
}

// QSaveFile writes to a temporary file and puts it in place only at commit, so a failed write
// leaves the previous content of the path as it was. A short write counts as a failure, since the
// byte count must match exactly.
void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit()) {
        // Taken before cancelWriting, so the message carries the cause of the step that failed.
        const QString reason = out.errorString();
        out.cancelWriting();
        throw Exception(QStringLiteral("\"%1\" dosyasına yazılamadı: %2").arg(path, reason));
    }
}

// The two directions are not symmetrical: making a file read-only clears the write bit for owner,
// user, group and others, while making it writable gives it back to owner and user only. Group and
// others therefore do not regain a write right that was removed earlier.
void setWritable(const QString &path, bool writable)
{
    constexpr QFileDevice::Permissions writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFile file(path);
    QFileDevice::Permissions perms = file.permissions();
    if (writable)
        perms |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    else
        perms &= ~writeBits;
    // A missing file raises the same error as a refused permission change.
    if (!file.exists() || !file.setPermissions(perms))
        throw Exception(QStringLiteral("\"%1\" dosyasının öznitelikleri değiştirilemedi.").arg(path));
}

QString zipErrorText(int code)
{
    switch (code) {
    case ZIP_ER_NOENT: return QStringLiteral("Dosya bulunamadı.");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ: return QStringLiteral("Dosya okunamadı.");
    case ZIP_ER_NOZIP: return QStringLiteral("Dosya bir zip arşivi değil.");
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC: return QStringLiteral("Arşiv bozuk.");
    case ZIP_ER_MEMORY: return QStringLiteral("Bellek yetersiz.");
    // Codes without a Turkish text of their own fall back to libzip's wording. The text is copied
    // into a QString before zip_error_fini, because the error object owns the string.
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return text;
    }
    }
}

// zip_discard closes the archive without writing anything back, which suits an archive opened
// read-only.
struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// Extracts every entry; raises Exception with the cause.
void extractAll(const QString &zipFileName, const QString &folder)
{
    int errorCode = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY,
                                                       &errorCode));
    if (!archive)
        throw Exception(zipErrorText(errorCode));
    // Reads the archive's latest error at the moment of the call, so it must be called right after
    // the failing step and while the archive is still open.
    const auto archiveError = [&] { return QString::fromUtf8(zip_strerror(archive.get())); };

    const QDir target(folder);
    if (!target.mkpath(QStringLiteral(".")))
        throw Exception(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(folder));
    // The closing slash matters for the prefix test below: with root "/a/b/", the path "/a/bc/x"
    // does not match, as it would with "/a/b".
    const QString root = withSeparator(QDir::cleanPath(target.absolutePath()));

    // Entries are checked and written one by one. When a later entry raises, the files extracted
    // before it stay in the folder.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            throw Exception(archiveError());
        // Backslashes become slashes before the path is cleaned, so "..\x" is resolved and tested
        // just like "../x".
        const QString name = QString::fromUtf8(rawName).replace(u'\\', u'/');
        const QString path = QDir::cleanPath(root + name);
        const bool isFolder = name.endsWith(u'/');
        // The test runs on the cleaned path: for root "/a/b/" the name "../x" becomes "/a/x" and
        // is refused. The separator added to the path lets a folder entry that means the root
        // itself, such as "./", pass, while a file entry that resolves to the root is refused.
        if (QDir::isAbsolutePath(name) || !withSeparator(path).startsWith(root) || (!isFolder && path + u'/' == root))
            throw Exception(QStringLiteral("Arşivdeki \"%1\" girdisi hedef klasörün dışını gösteriyor.").arg(name));
        if (isFolder) {
            if (!QDir().mkpath(path))
                throw Exception(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(path));
            continue;
        }
        // An archive need not list a folder before the files in it, so the parent is made here for
        // each file.
        QDir().mkpath(QFileInfo(path).absolutePath());

        std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!entry)
            throw Exception(archiveError());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(QStringLiteral("\"%1\" dosyasına yazılamadı: %2").arg(path, out.errorString()));
        char buffer[64 * 1024];
        zip_int64_t n = 0;
        // zip_fread gives the number of bytes read, 0 at the end of the entry and a negative
        // number on an error such as a checksum mismatch. Both end the loop, so the sign has to be
        // looked at afterwards.
        while ((n = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) {
            if (out.write(buffer, n) != n)
                throw Exception(QStringLiteral("\"%1\" dosyasına yazılamadı: %2").arg(path, out.errorString()));
        }
        if (n < 0)
            throw Exception(QString::fromUtf8(zip_file_strerror(entry.get())));
        // QFile buffers its writes, so a full disk may show only here; the destructor would close
        // the file without reporting it.
        if (!out.flush())
            throw Exception(QStringLiteral("\"%1\" dosyasına yazılamadı: %2").arg(path, out.errorString()));
    }
}

// The nearest existing folder of a path, for its file system.
QStorageInfo storageOf(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    // Climbs until something exists, so a folder that is yet to be made is judged by the disk it
    // would lie on: for "/mnt/x/new/sub" with only "/mnt/x" present, that is "/mnt/x". The root
    // ends the climb.
    while (!info.exists() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return QStorageInfo(info.absoluteFilePath());
}

// The names must match exactly. A type that is not in the list counts as local, so a further
// network file system has to be added here.
bool isNetworkFileSystem(const QByteArray &type)
{
    static const QList<QByteArray> network = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "coda", "9p", "ceph", "glusterfs",
        "lustre", "gpfs", "davfs", "fuse.sshfs", "fuse.glusterfs", "fuse.davfs2", "fuse.cephfs"};
    return network.contains(type);
}

// Looks at the text alone, so the path tests can answer for a share such as "//server/data"
// without touching the disk.
bool beginsWithTwoSeparators(const QString &path)
{
    return path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\"));
}

} // namespace

QString GetRunningPath()
{
    // applicationDirPath needs the application object. Before that exists, the Linux link to the
    // running executable gives the folder, with symbolic links resolved.
    if (QCoreApplication::instance())
        return withSeparator(QCoreApplication::applicationDirPath());
    return withSeparator(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

QString GetProgramDataPath()
{
    return kalmoraFolder(QStandardPaths::GenericDataLocation);
}

QString GetProgramConfigPath()
{
    return kalmoraFolder(QStandardPaths::GenericConfigLocation);
}

QString CusInfoIniFile()
{
    return GetProgramConfigPath() + QStringLiteral("CusInfo.ini");
}

QString GetTempDirectory()
{
    return withSeparator(QDir::tempPath());
}

QString ReadIni(const QString &aFilePath, const QString &aSection, const QString &aKey)
{
    return TIniFile(aFilePath).ReadString(aSection, aKey);
}

void WriteIni(const QString &aFilePath, const QString &aSection, const QString &aKey, const QString &aValue)
{
    TIniFile(aFilePath).WriteString(aSection, aKey, aValue);
}

QString ReadProgramAyarIni(const QString &aKey)
{
    return ReadIni(programAyarFile(), kSettingsSection, aKey);
}

// The value is trimmed of blanks and control characters before it is stored; WritePrinterName, by
// contrast, stores its text as given.
void WriteProgramAyarIni(const QString &aKey, const QString &aValue)
{
    WriteIni(programAyarFile(), kSettingsSection, aKey, trimControls(aValue));
}

QString ReadPrinterName(const QString &aKey)
{
    return ReadIni(printerFile(), kSettingsSection, aKey);
}

void WritePrinterName(const QString &aPrinterName, const QString &aKey)
{
    WriteIni(printerFile(), kSettingsSection, aKey, aPrinterName);
}

QString UserRegistryFileName()
{
    return GetProgramConfigPath() + QStringLiteral("Registry.ini");
}

// Each call opens the file anew and the caller owns the object; whatever it has set is written at
// the latest when the object is destroyed.
std::unique_ptr<QSettings> OpenUserRegistry()
{
    return std::make_unique<QSettings>(UserRegistryFileName(), QSettings::IniFormat);
}

namespace {

void saveLocalSetting(const QString &key, const QVariant &value)
{
    const auto registry = OpenUserRegistry();
    registry->setValue(kUserSettingsKey + key, value);
    // QSettings writes lazily, so without sync the status would still say NoError and a failed
    // write would go unnoticed.
    registry->sync();
    if (registry->status() != QSettings::NoError)
        throw Exception(QStringLiteral("Kullanıcı ayarı kaydedilemedi: %1").arg(registry->fileName()));
}

} // namespace

void SaveLocalSettingAsString(const QString &aSettingKey, const QString &aSettingValue)
{
    saveLocalSetting(aSettingKey, aSettingValue);
}

QString LoadLocalSettingAsString(const QString &aSettingKey, const QString &aDefaultValue)
{
    const auto registry = OpenUserRegistry();
    const QVariant value = registry->value(kUserSettingsKey + aSettingKey);
    // Only an absent key gives the default; a stored empty text is returned as empty.
    return value.isValid() ? value.toString() : aDefaultValue;
}

void SaveLocalSettingAsInteger(const QString &aSettingKey, int aSettingValue)
{
    saveLocalSetting(aSettingKey, aSettingValue);
}

int LoadLocalSettingAsInteger(const QString &aSettingKey, int aDefaultValue)
{
    const auto registry = OpenUserRegistry();
    const QVariant value = registry->value(kUserSettingsKey + aSettingKey);
    bool ok = false;
    // INI values come back as text, so the number is parsed from it. A missing key yields an empty
    // text, which fails to parse and leads to the default just as "12abc" does.
    const int number = value.toString().toInt(&ok);
    return ok ? number : aDefaultValue;
}

QString ReadTextFromFile(const QString &aFilePath)
{
    QFile file(aFilePath);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(aFilePath, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so a cut-off text can be told from a whole
    // one only by asking the file.
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(aFilePath, file.errorString()));
    QString text = TextCodec::fromWindows1254(bytes);
    // Nothing takes the place of a line break: "ab\r\ncd" is returned as "abcd".
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

void WriteTextToFile(const QString &aFilePath, const QString &aText)
{
    writeWholeFile(aFilePath, TextCodec::toWindows1254(aText + QStringLiteral("\r\n")));
}

QString WriteRKBarcodeFile(const QString &aKlasor, const QString &aBarkod)
{
    static const QRegularExpression barkod(QStringLiteral("^[0-9A-Za-z]{1,64}$"));
    // Trimmed before the match, since "$" in the pattern would also accept a line break at the
    // very end.
    const QString b = aBarkod.trimmed();
    if (!barkod.match(b).hasMatch())
        throw Exception(QStringLiteral("Reçete kontrol programına yalnız harf ve rakamlardan oluşan bir barkod gönderilebilir."));
    if (aKlasor.trimmed().isEmpty())
        throw Exception(QStringLiteral("Reçete kontrol programının klasörü tanımlı değil."));
    // The folder is touched only after the barcode has passed, so a refused barcode creates
    // nothing on disk.
    QDir klasor(aKlasor);
    if (!klasor.exists() && !QDir().mkpath(klasor.absolutePath()))
        throw Exception(QStringLiteral("Reçete kontrol programının klasörü oluşturulamadı: ") + klasor.absolutePath());
    const QString yol = klasor.absoluteFilePath(QStringLiteral("RKBarcode.txt"));
    writeWholeFile(yol, TextCodec::toWindows1254(b));
    return yol;
}

void MakeFileReadOnly(const QString &aFullPath)
{
    setWritable(aFullPath, false);
}

void MakeFileWritable(const QString &aFullPath)
{
    setWritable(aFullPath, true);
}

// Only the program's Exception becomes a dialog and false; any other exception type goes on to the
// caller. Files written before the failure are left in place.
bool ExtractZipFile(const QString &aZipFileName, const QString &aPath)
{
    try {
        extractAll(aZipFileName, aPath);
        return true;
    } catch (const Exception &e) {
        MessageDialog(QStringLiteral("Hata"),
                      aZipFileName + QStringLiteral(" dosyası açılırken sorun oluştu. ") + e.Message());
        return false;
    }
}

void CreateXlsxFile(const QString &aPath)
{
    const QByteArray path = QFile::encodeName(aPath);
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        throw Exception(QStringLiteral("\"%1\" dosyası oluşturulamadı.").arg(aPath));
    workbook_add_worksheet(workbook, nullptr);
    // libxlsxwriter assembles and writes the file at closing, so a path that cannot be written is
    // reported here and not by workbook_new.
    const lxw_error error = workbook_close(workbook); // frees the workbook in every case
    if (error != LXW_NO_ERROR)
        throw Exception(QStringLiteral("\"%1\" dosyası oluşturulamadı: %2")
                            .arg(aPath, QString::fromUtf8(lxw_strerror(error))));
}

// Counts the folder's own entries without descending into sub-folders, hidden ones included. A
// missing folder gives 0.
int CountFilesInFolder(const QString &aPath, const QString &aWildcard)
{
    const QDir dir(withSeparator(aPath));
    return int(dir.entryList({aWildcard}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::NoSort)
                   .size());
}

// Not the plain opposite of IsNetworkDrive: when the storage cannot be determined, both give
// false.
bool IsLocalDrive(const QString &aDirectoryPath)
{
    if (beginsWithTwoSeparators(aDirectoryPath))
        return false;
    const QStorageInfo storage = storageOf(aDirectoryPath);
    return storage.isValid() && storage.isReady() && !isNetworkFileSystem(storage.fileSystemType());
}

bool IsNetworkDrive(const QString &aDirectoryPath)
{
    if (beginsWithTwoSeparators(aDirectoryPath))
        return true;
    const QStorageInfo storage = storageOf(aDirectoryPath);
    return storage.isValid() && isNetworkFileSystem(storage.fileSystemType());
}

// Only composes the path; whether the file is there is for the caller to find out. With WINEPREFIX
// set to "/srv/wine", the first case gives "/srv/wine/drive_c/vetis/efatura.xml". A variable that
// is set but empty counts as unset.
QString EczaDeposuPath(int aEczaDeposu)
{
    const QString onek = qEnvironmentVariableIsEmpty("WINEPREFIX") ? QDir::homePath() + QStringLiteral("/.wine")
                                                                     : qEnvironmentVariable("WINEPREFIX");
    const QString c = onek + QStringLiteral("/drive_c");
    const QString programlar = qEnvironmentVariableIsEmpty("PROGRAMFILES") ? c + QStringLiteral("/Program Files")
                                                                           : qEnvironmentVariable("PROGRAMFILES");
    switch (aEczaDeposu) {
    case cedVetIsEcza:
        return c + QStringLiteral("/vetis/efatura.xml");
    case cedVetilpaEcza:
        return programlar + QStringLiteral("/Selcuk Ecza Deposu/e-Selcuk/TMP/e-fatura.xml");
    case cedMelisEcza:
        return programlar + QStringLiteral("/Boyut/e-Depo/TMP/e-fatura.xml");
    case cedDuruItriyatEcza:
        return c + QStringLiteral("/DuruItriyat/efatura.xml");
    default:
        return {};
    }
}

} // namespace Tools
