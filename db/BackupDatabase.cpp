/*
 * Takes, restores, lists and rotates database backups, with PgArchive doing the work on the
 * archives and databases. BackupDatabase and RestoreDatabase settle the connection settings, then
 * hand over to an installed window or run the operation here with a question and logged progress.
 * A restore first takes a safety backup when it asks for confirmation and the database exists,
 * then loads into a staging database, swaps it in and upgrades the result. The automatic rule
 * reads the backup list, which must be oldest first, to decide whether a backup is due and which
 * one to drop.
 */
#include "db/BackupDatabase.h"

#include "common/ApplicationExceptions.h"
#include "common/IniFile.h"
#include "common/OzelDosya.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/Interaction.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "db/PgArchive.h"
#include "db/connection/DBConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace {

// Accepts a folder with or without its final slash, so callers can append a name directly: "data"
// and "data/" both give "data/".
QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A run without a window: the question, then the work with logged progress.
bool runUnattended(const QString &caption, bool confirm, const QString &question,
                   const std::function<void(const TPgArchive::TProgress &)> &work)
{
    // A refusal returns before the progress display is opened. Callers that have already asked
    // pass confirm as false.
    if (confirm && !Tools::ConfirmationDialog(QStringLiteral("Onay"), question, mbNo))
        return false;
    const std::unique_ptr<IProgress> progress = Tools::Interaction().BeginProgress(caption, QString(), 100, true);
    try {
        work([&progress](int percent, const QString &line) {
            // A negative percent carries no position, so the display stays as it is, but the abort
            // state is still reported back to the work.
            if (percent >= 0)
                progress->Update(percent, line);
            return !progress->Aborted();
        });
    } catch (const Exception &e) {
        // Turns a raised Exception into a message and false, so callers only test the result.
        // Other exception types pass through.
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        return false;
    }
    return true;
}

} // namespace

const QString TDatabaseBackup::BackupQuestion =
    QStringLiteral("Veritabanınız sabit diskinize yedeklenecektir. Devam etmek istiyor musunuz?");
const QString TDatabaseBackup::RestoreQuestion =
    QStringLiteral("Güncel datanız korunarak yedek dosyası yüklenecektir. Devam etmek istiyor musunuz?");

void TDatabaseBackup::CheckUserMayBackup()
{
    // With nobody logged in the check passes. A user without a role needs BackupDB, because
    // isSuperKullanici counts only together with a role.
    const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    if (!k || k->BackupDB() || (k->Rol() && k->isSuperKullanici()))
        return;
    throw EYetkiYok(QStringLiteral("Yedek alma ve geri yükleme yetkiniz yok!"));
}

QString TDatabaseBackup::ActiveUserCode()
{
    const TKullanici *user = TAppManager::GetInstance().AktifKullanici();
    // Empty when nobody is logged in, so the backup then carries an empty set name.
    return user ? user->Kod() : QString();
}



void TDatabaseBackup::UpgradeRestored(const TConnectionConfiguration &settings)
{
    // The restored data is brought up to date in its final place, the
    // configured database (the registered routine runs the ladder in a
    // worker thread on a connection of its own). An upgrade that fails
    // leaves the restored data at its own version, which the next start
    // offers to upgrade again.
    if (const auto &upgrade = *UpgradeDatabase; upgrade && !upgrade(settings))
        throw Exception(QStringLiteral("Yedek yüklendi ancak veritabanı güncellemesi başarısız oldu. Program bir "
                                       "sonraki açılışta güncellemeyi yeniden deneyecektir."));
}

// --- file names and entry points --------------------------------------------

QString TDatabaseBackup::GenerateBackupFilename(const QString &prefix, const QDateTime &at)
{
    // The day comes first in the name (5 March starts with 0503), so name order is not time order.
    // GetBackupList therefore sorts by the creation time in the archive header. It also lists only
    // names starting with KALMORA_, so a backup made with another prefix is neither listed nor
    // counted by the automatic rule.
    const QString p = prefix.isEmpty() ? QStringLiteral("KALMORA") : prefix;
    return p + u'_' + at.toString(QStringLiteral("ddMMyyyy")) + u'_' + at.toString(QStringLiteral("HHmmss"))
        + TPgArchive::Extension();
}

QString TDatabaseBackup::NewBackupPath(const QString &aFolder)
{
    const QString name = GenerateBackupFilename();
    const QString folder = withSlash(aFolder);
    QString path = folder + name;
    // The counter is always added to this bare stem, so a third attempt ends in "_3" and not in
    // "_2_3".
    const QString stem = name.chopped(TPgArchive::Extension().size());
    // A name also counts as taken while a ".part" file of that name exists, even if the archive
    // itself does not.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".part")); ++n)
        path = folder + stem + u'_' + QString::number(n) + TPgArchive::Extension();
    return path;
}

QString TDatabaseBackup::BackupFolder() { return withSlash(TDBConnection::DataFolder()) + QStringLiteral("Backup/"); }
QString TDatabaseBackup::SetupBackupFolder()
{
    return withSlash(TDBConnection::DataFolder()) + QStringLiteral("SetupBackup/");
}
QString TDatabaseBackup::SafetyBackupFolder() { return withSlash(TDBConnection::DataFolder()); }

QString TDatabaseBackup::YedekIniFileName()
{
    return Tools::GetProgramConfigPath() + QStringLiteral("Yedek.ini");
}

namespace {
// Runs the call with the caller's settings, or with settings loaded for this call alone. The
// loaded object lives until the call returns, so the call must not keep the pointer. A failed load
// is shown to the user and ends in false.
template <typename F>
bool withSettings(const TConnectionConfiguration *settings, F call)
{
    if (settings)
        return call(settings);
    std::unique_ptr<TConnectionConfiguration> loaded;
    try {
        loaded = TDBConnection::LoadConnectionConfiguration();
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        return false;
    }
    return call(loaded.get());
}
} // namespace

bool TDatabaseBackup::BackupDatabase(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                                     bool autoStart, bool autoClose, bool copy)
{
    if (fileName.isEmpty())
        return false;
    return withSettings(settings, [&](const TConnectionConfiguration *s) {
        // An installed window takes over the whole run, including the question. autoStart and
        // autoClose matter only there; the path below does not use them.
        if (Windows->Backup)
            return Windows->Backup(s, fileName, confirm, autoStart, autoClose, copy);
        return runUnattended(QStringLiteral("Yedek Alma"), confirm, BackupQuestion,
                             [&](const TPgArchive::TProgress &progress) {
                                 Backup(*s, fileName, ActiveUserCode(), copy, progress);
                             });
    });
}

bool TDatabaseBackup::RestoreDatabase(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                                      bool autoStart, bool autoClose)
{
    if (fileName.isEmpty())
        return false;
    return withSettings(settings, [&](const TConnectionConfiguration *s) {
        if (Windows->Restore)
            return Windows->Restore(s, fileName, confirm, autoStart, autoClose);
        // A server that cannot be asked stops the restore here (an error, not
        // "no database"), so the safety backup is never skipped by mistake.
        bool exists = false;
        try {
            exists = TDBConnection::DatabaseExists(*s);
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
            return false;
        }
        // With confirm false neither the question nor the safety backup takes place, and the same
        // holds when there is no database to lose.
        if (exists && confirm) {
            if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), RestoreQuestion, mbNo))
                return false;
            // The user has already agreed, so this backup asks nothing, and it is not copied to
            // the further folders. If it fails or is cancelled, the restore does not start.
            if (!BackupDatabase(s, NewBackupPath(SafetyBackupFolder()), false, true, true, false))
                return false;
        }
        if (!runUnattended(QStringLiteral("Yedek Geri Yükleme"), false, QString(),
                           [&](const TPgArchive::TProgress &progress) { RestoreStaged(*s, fileName, progress); }))
            return false;
        // By now the restored data has replaced the old database. False from here means that the
        // upgrade failed, not that the old data is still in place.
        try {
            UpgradeRestored(*s);
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
            return false;
        }
        return true;
    });
}

// --- the operations ---------------------------------------------------------------

void TDatabaseBackup::Backup(const TConnectionConfiguration &settings, const QString &fileName, const QString &setName,
                             bool aCopy, const TPgArchive::TProgress &progress)
{
    const TIniFile yedek(YedekIniFileName());
    const QString directory2 = yedek.ReadString(QStringLiteral("Settings"), QStringLiteral("BackupDirectory2"));
    const QString directory3 = yedek.ReadString(QStringLiteral("Settings"), QStringLiteral("BackupDirectory3"));

    // A folder made for the backup is the program's user's alone.
    const QString folder = QFileInfo(fileName).absolutePath();
    // Only a folder created here gets restricted rights; an existing one keeps the rights it has.
    if (!QDir(folder).exists())
        Tools::OzelKlasor(folder);
    // An exception from the dump leaves the method here, so no copy is made of a backup that did
    // not succeed.
    TPgArchive::Dump(settings, fileName, setName, progress);
    if (!aCopy)
        return;
    // A copy that fails is ignored: the backup itself is there.
    for (const QString &dir : {directory2, directory3}) {
        if (dir.trimmed().isEmpty())
            continue;
        // The set name is kept in a file beside the archive, so both travel together. An archive
        // without that file is copied alone.
        for (const QString &src : {fileName, TPgArchive::SetNameFileName(fileName)}) {
            if (!QFileInfo::exists(src))
                continue;
            const QString target = QDir(dir).filePath(QFileInfo(src).fileName());
            // QFile::copy does not overwrite, so an earlier file of the same name has to go first.
            QFile::remove(target);
            if (QFile::copy(src, target))
                Tools::OzelDosya(target);
        }
    }
}

void TDatabaseBackup::RestoreStaged(const TConnectionConfiguration &settings, const QString &fileName,
                                    const TPgArchive::TProgress &progress)
{
    // The time and a random number from 0 to 99999 keep two restores started in the same second
    // from sharing a staging database.
    const QString staging = QStringLiteral("kalmora_yukleme_%1_%2")
                                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
                                .arg(QRandomGenerator::global()->bounded(100000));
    // The configured database is not touched while the archive loads. An error here leaves before
    // the swap is tried.
    TPgArchive::RestoreInto(settings, staging, fileName, progress);
    try {
        TPgArchive::ReplaceDatabase(settings, staging);
    } catch (...) {
        // The staging database is dropped when the swap fails. An error during that cleanup is
        // swallowed so that the caller receives the reason the swap failed.
        try {
            TPgArchive::DropDatabaseIfExists(settings, staging);
        } catch (...) {
        }
        throw;
    }
}

// --- listing and the automatic rule ---------------------------------------------

QVector<TBackupRecord> TDatabaseBackup::GetBackupList(const QString &folder)
{
    QVector<TBackupRecord> list;
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*") + TPgArchive::Extension()}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        // The prefix is compared in upper case, so "kalmora_" files are listed too.
        if (!file.fileName().toUpper().startsWith(QStringLiteral("KALMORA_")))
            continue;
        try {
            const TPgArchive::THeader header = TPgArchive::ReadHeader(file.absoluteFilePath());
            list.append({header.Created, TPgArchive::ReadSetName(file.absoluteFilePath()), file.absoluteFilePath()});
        } catch (const Exception &e) {
            // One unreadable file must not hide the others.
            qWarning("Yedek dosyası okunamadı, atlandı: %s: %s", qPrintable(file.absoluteFilePath()),
                     qPrintable(e.Message()));
        }
    }
    // Backups with equal times keep their name order. CheckAutoBackup relies on this sorting: it
    // takes the last entry as the newest and the first as the oldest.
    std::stable_sort(list.begin(), list.end(),
                     [](const TBackupRecord &a, const TBackupRecord &b) { return a.DateTime < b.DateTime; });
    return list;
}

bool TDatabaseBackup::CheckAutoBackup(TYedekSekli aMoment)
{
    TAppManager &app = TAppManager::GetInstance();
    const TProgramParametreleri *p = app.ProgramParametreleri();
    TAutoBackupRule rule;
    rule.IsMainComputer = app.IsRunningFromLocalDrive();
    // Without program parameters the rule keeps its defaults, and a period of 0 disables it.
    if (p) {
        rule.YedekSekli = p->YedekSekli;
        rule.YedekPeriyodu = p->YedekPeriyodu;
        rule.YedekSayisi = p->YedekSayisi;
        rule.YedekOtomatik = p->YedekOtomatik;
    }
    rule.Folder = TDatabaseBackup::BackupFolder();
    // The same test stands in the overload below. Here it avoids reading the connection settings
    // when no backup can be due.
    const bool enabled = rule.IsMainComputer && rule.YedekPeriyodu > 0
        && (rule.YedekSekli == ysklProgGiris || rule.YedekSekli == ysklProgCikis);
    // At a moment other than the configured one nothing is backed up; the result only tells
    // whether an automatic rule is active.
    if (!enabled || aMoment != rule.YedekSekli)
        return enabled;
    std::unique_ptr<TConnectionConfiguration> settings;
    try {
        settings = TDBConnection::LoadConnectionConfiguration();
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        return false;
    }
    if (!settings)
        return false;
    return CheckAutoBackup(aMoment, rule, settings.get());
}

bool TDatabaseBackup::CheckAutoBackup(TYedekSekli aMoment, const TAutoBackupRule &rule,
                                       const TConnectionConfiguration *settings)
{
    const bool enabled = rule.IsMainComputer && rule.YedekPeriyodu > 0
        && (rule.YedekSekli == ysklProgGiris || rule.YedekSekli == ysklProgCikis);
    if (!enabled || aMoment != rule.YedekSekli)
        return enabled;
    if (!settings)
        return false;
    // A database on another machine is not backed up from here, yet the result is true.
    if (!settings->IsLocalDatabase())
        return true;
    const QVector<TBackupRecord> list = GetBackupList(rule.Folder);
    if (!list.isEmpty()) {
        // Whole calendar days count, not hours. With a period of 7 and the last backup on the 1st,
        // the 7th gives 6 days and no backup, while the 8th gives 7 and takes one. An empty list
        // means a backup is due at once.
        const qint64 days = list.last().DateTime.date().daysTo(rule.Today);
        if (days < rule.YedekPeriyodu)
            return false;
    }
    const QString file = withSlash(rule.Folder) + TDatabaseBackup::GenerateBackupFilename();
    // The user is asked unless YedekOtomatik is set, and the copies to the further folders are
    // requested.
    const bool done = BackupDatabase(settings, file, !rule.YedekOtomatik, true, true, true);
    // The list was read before the new backup, so it does not include it. With a limit of 5 and 5
    // listed, the oldest goes and 5 remain. At most one is removed per run, and none when the
    // backup failed or the limit is 0.
    if (done && rule.YedekSayisi > 0 && list.size() >= rule.YedekSayisi) {
        const QString oldest = list.first().FileName;
        QFile::remove(oldest);
        QFile::remove(TPgArchive::SetNameFileName(oldest));
    }
    return done;
}
