/*
 * Checks the update server for a new release and brings its files into the upgrade folder. If an
 * executable updater lies in the program folder, the whole job goes to it as a child process.
 * Otherwise the release list is fetched, its MD5 digests are compared with the files on disk, and
 * what is missing is downloaded one file at a time, in at most three passes. The work is event
 * driven: one request runs at a time, held in FReply and FRequestTag, and its finished signal
 * starts the next step. FinishDownload ends a successful run by copying new files into place and
 * storing the list, which later checks compare against.
 */
#include "db/ReleaseCheck.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/TextCodec.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

const QString TReleaseCheck::UpdateServerKey = QStringLiteral("GuncellemeSunucuAdresi");
const QString TReleaseCheck::MainExecutableName = QStringLiteral("kalmora");
const QString TReleaseCheck::ReleaseUpdaterName = QStringLiteral("kalmora-updater");

namespace {

const QString kListFile = QStringLiteral("upgrade.inf");
const QString kNoNewUpdate = QStringLiteral("Yeni Güncelleme Yok!");
constexpr int kNotificationTime = 3;
constexpr int kTallNotification = 80;
// Copies go in pieces of 1 MiB, so a large file is not held in memory as a whole.
constexpr qint64 kCopyChunk = 1 << 20;

// A name that stays inside the folder it is joined to.
bool isSafeRelativeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // The split keeps empty parts, so "a//b" and "a/" are refused along with "." and "..".
    // Backslashes are not looked at here; ReadUpgradeList turns them into slashes first.
    const QStringList parts = name.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

// Two list texts are the same list when they differ only in line ends and
// trailing line breaks (the stored copy is written with CR LF and one more).
QString comparableList(QString text)
{
    // For example "a=1\r\n\r\n" and "a=1" compare as equal, while an empty line in the middle
    // still makes a difference.
    text.remove(u'\r');
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Upper case matters: ReadUpgradeList stores the listed digests in upper case too, and the two are
// compared as plain strings.
QString hexDigest(const QCryptographicHash &hash)
{
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

// Copies the file into place through a temporary file beside the target;
// the target appears only complete and only when its digest is the expected one.
bool copyVerified(const QString &source, const QString &target, const QString &digest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile does not create folders, so the target's folder has to exist before the open.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        hash.addData(chunk);
        if (out.write(chunk) != chunk.size())
            return false;
    }
    // The digest is taken from the very bytes written, and checked before the commit. Any return
    // before that drops the temporary file and leaves an existing target as it was.
    if (in.error() != QFileDevice::NoError || hexDigest(hash) != digest)
        return false;
    return out.commit();
}

} // namespace

TReleaseCheck::TReleaseCheck(QObject *aParent) : QObject(aParent) {}

TReleaseCheck::~TReleaseCheck()
{
    // A running release download ends with its process, unheard.
    if (FFetch)
        FFetch->disconnect(this);
    // The disconnect must come first: abort emits finished, which would otherwise run
    // httpUpgradeRequestDone on an object being destroyed.
    if (FReply) {
        FReply->disconnect(this);
        FReply->abort();
    }
    // An unfinished download is discarded with its temporary file.
    FDownloadStream.reset();
}

// --- settings and paths ------------------------------------------------------------

QString TReleaseCheck::UpdateServerAddress() const
{
    // An address set on this object takes precedence over the one in the ini file.
    if (!FUpdateServerAddress.isEmpty())
        return FUpdateServerAddress;
    return Tools::ReadProgramAyarIni(UpdateServerKey).trimmed();
}

// Gives the server folder of the current year, ending in a slash so that names can be appended
// directly. Trailing slashes of the configured address are dropped first, so none are doubled. An
// empty result means that no server is configured, and CheckNewReleases then stops. The year is
// taken from the clock at each call.
QString TReleaseCheck::GetUpgradeUrl() const
{
    QString address = UpdateServerAddress().trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    if (address.isEmpty())
        return {};
    return address + QStringLiteral("/kalmora/%1/").arg(QDate::currentDate().year(), 4, 10, QChar(u'0'));
}

QString TReleaseCheck::ProgramFolder() const { return TAppManager::GetInstance().ApplicationPath(); }

QString TReleaseCheck::UpgradeFolder() const { return TAppManager::GetInstance().ApplicationUpgradePath(); }

// --- the release list --------------------------------------------------------------

bool TReleaseCheck::ReadUpgradeList(const QString &aText, QList<TDownloadFile> &aFiles)
{
    // An MD5 digest has 16 bytes, hence 32 hex digits.
    static const QRegularExpression digestPattern(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    // The list is taken whole or not at all: one bad line empties aFiles and returns false, so no
    // caller works with half a release. Blank lines are skipped, and a text without entries is a
    // valid empty list.
    aFiles.clear();
    const QStringList lines = aText.split(u'\n');
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Refuses a line without "=" (-1) as well as one with no name before it (0).
        if (eq <= 0) {
            aFiles.clear();
            return false;
        }
        QString name = line.left(eq).trimmed();
        const QString digest = line.mid(eq + 1).trimmed();
        // Has to precede the name check, so that "..\x" is seen as "../x" and refused.
        name.replace(u'\\', u'/');
        if (!isSafeRelativeName(name) || !digestPattern.match(digest).hasMatch()) {
            aFiles.clear();
            return false;
        }
        aFiles.append(TDownloadFile(name, digest.toUpper()));
    }
    return true;
}

// Returns an empty string for a missing or unreadable file. That never equals a listed digest, so
// callers treat such a file as one that still has to be fetched.
QString TReleaseCheck::FileMD5(const QString &aFilePath)
{
    QFile file(aFilePath);
    if (!QFileInfo(aFilePath).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return {};
    return hexDigest(hash);
}

// --- starting a check --------------------------------------------------------------

void TReleaseCheck::CheckNewReleases(bool aForceCheck, bool aShowNotifications)
{
    FShowNewReleaseNotification = aShowNotifications;
    if (!httpUpgrade)
        httpUpgrade = std::make_unique<QNetworkAccessManager>();

    TAppManager &app = TAppManager::GetInstance();
    // An unforced check needs loaded program parameters with NewVer set; a forced one skips this
    // test.
    if (!aForceCheck) {
        const TProgramParametreleri *parametreler = app.ProgramParametreleri();
        if (!parametreler || !parametreler->NewVer)
            return;
    }
    // One check at a time, since the reply, the file lists and the download index are shared by
    // all steps.
    if (!app.IsRunningFromLocalDrive() || IsBusy())
        return;
    // Reset only for a check that starts: a refused one must not give a
    // running download more passes.
    FDownloadRetryCount = 0;
    const QString base = GetUpgradeUrl();
    if (base.isEmpty())
        return;
    const QString releaseUpdater = ProgramFolder() + ReleaseUpdaterName;
    // When the updater is there, the list is not requested here and the outcome arrives in
    // SignedReleaseFetched.
    if (QFileInfo(releaseUpdater).isExecutable()) {
        FetchSignedRelease(releaseUpdater, base);
        return;
    }
    Get(base + kListFile, RequestList);
}

void TReleaseCheck::FetchSignedRelease(const QString &aUpdater, const QString &aBase)
{
    FFetch = std::make_unique<QProcess>();
    QProcess *fetch = FFetch.get();
    // Both signals are connected before start, so an early failure is not missed. QProcess emits
    // no finished signal when the program fails to start, so that case is reported through
    // errorOccurred. Other errors are left out there, because a crash also ends in finished and
    // would be handled twice.
    connect(fetch, &QProcess::finished, this,
            [this](int aExitCode, QProcess::ExitStatus aStatus) { SignedReleaseFetched(aExitCode, aStatus == QProcess::NormalExit); });
    connect(fetch, &QProcess::errorOccurred, this, [this](QProcess::ProcessError aError) {
        if (aError == QProcess::FailedToStart)
            SignedReleaseFetched(-1, false);
    });
    // The address goes as one argument, never through a shell.
    fetch->start(aUpdater, {QStringLiteral("--fetch"), aBase});
}

void TReleaseCheck::SignedReleaseFetched(int aExitCode, bool aNormalExit)
{
    // The first call empties FFetch, so a second signal for the same run does nothing.
    if (!FFetch)
        return;
    const QString reason = QString::fromUtf8(FFetch->readAllStandardError()).trimmed();
    // This runs inside a signal of the process, which therefore must not be deleted at once. The
    // error text has to be read before the pointer is given up.
    FFetch.release()->deleteLater();
    // Exit code 0 means fetched and verified, 3 means nothing new, and anything else is a failure.
    // Success and failure are always announced, "nothing new" only if notifications were asked
    // for.
    if (aNormalExit && aExitCode == 0)
        Notify(TNotificationKind::Success,
               QStringLiteral("Yeni sürüm indirildi ve doğrulandı; program yeniden başlatıldığında kurulacak."),
               kTallNotification);
    else if (aNormalExit && aExitCode == 3) {
        if (FShowNewReleaseNotification)
            Notify(TNotificationKind::Info, kNoNewUpdate);
    } else
        Notify(TNotificationKind::Error,
               QStringLiteral("Güncelleme indirilemedi: %1").arg(reason.isEmpty() ? QStringLiteral("güncelleme programı çalışmadı.") : reason),
               kTallNotification);
}

// Starts the one running request and remembers its kind in FRequestTag, by which
// httpUpgradeRequestDone chooses the handler. The previous reply must be finished, because FReply
// and the tag are overwritten.
QNetworkReply *TReleaseCheck::Get(const QString &aUrl, int aTag)
{
    QNetworkRequest request{QUrl(aUrl)};
    // Never onto plain http once on https; certificate errors are not ignored.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(FTransferTimeout);
    FRequestTag = aTag;
    FReply = httpUpgrade->get(request);
    connect(FReply, &QNetworkReply::downloadProgress, this, &TReleaseCheck::httpUpgradeDocData);
    connect(FReply, &QNetworkReply::finished, this, &TReleaseCheck::httpUpgradeRequestDone);
    if (aTag == RequestFile)
        connect(FReply, &QNetworkReply::readyRead, this, &TReleaseCheck::FileDataArrived);
    else
        Tools::BoundReply(FReply); // the list is held in memory; a file goes to disk as it comes
    return FReply;
}

// --- client events -----------------------------------------------------------------

void TReleaseCheck::httpUpgradeDocData(qint64 aReceived, qint64 aTotal)
{
    // The total goes first and the received count second, the reverse of the signal's order. Qt
    // reports a total of -1 when the size is unknown.
    PostMainFormMessage(MsgDownloadProgress, aTotal, aReceived);
}

// Runs for each arriving piece and once more at the end for what is still buffered. The data is
// read and hashed even after a failed write, so the reply's buffer keeps being emptied.
void TReleaseCheck::FileDataArrived()
{
    if (!FReply || !FDownloadHash || !FReply->isOpen())
        return;
    const QByteArray data = FReply->readAll();
    FDownloadHash->addData(data);
    if (!FDownloadStream || FDownloadWriteFailed)
        return;
    // A short write, as on a full disk, marks the download as failed; VerifyDownloadedFile then
    // discards it even if the digest matches.
    if (FDownloadStream->write(data) != data.size())
        FDownloadWriteFailed = true;
}

void TReleaseCheck::httpUpgradeRequestDone()
{
    QNetworkReply *reply = FReply;
    if (!reply)
        return;
    // The reply is released on every path, exceptions included, and through deleteLater because
    // its own signal is being handled.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> done(reply, [](QNetworkReply *r) { r->deleteLater(); });
    // Copied because the handlers below may start the next request, which overwrites FRequestTag.
    const int tag = FRequestTag;
    PostMainFormMessage(MsgDownloadDone);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    try {
        if (tag == RequestList) {
            // Cleared before ListReceived, which may call Get; clearing it afterwards would lose
            // the new reply.
            FReply = nullptr;
            // No complete answer (network error, time-out, a list broken off):
            // the check ends without a word.
            const bool failed = reply->error() != QNetworkReply::NoError || Tools::TooLargeReply(reply);
            // Status 0 means that no HTTP answer came. Qt reports a 404 as an error as well, so
            // the error counts only together with status 200 and a 404 still reaches ListReceived.
            if (status == 0 || (status == 200 && failed))
                return;
            ListReceived(status, status == 200 ? reply->readAll() : QByteArray());
        } else {
            // Needs FReply, so it must run before the pointer is cleared.
            FileDataArrived(); // whatever is still buffered
            FReply = nullptr;
            FileReceived(reply->error() == QNetworkReply::NoError && status == 200, status);
        }
    } catch (const Exception &e) {
        Notify(TNotificationKind::Error, e.Message());
    } catch (const std::exception &e) {
        Notify(TNotificationKind::Error, QString::fromLocal8Bit(e.what()));
    }
}

// --- the list arrived --------------------------------------------------------------

void TReleaseCheck::ListReceived(int aStatus, const QByteArray &aBody)
{
    // A server without a list for this year counts as having nothing new.
    if (aStatus == 404) {
        if (FShowNewReleaseNotification)
            Notify(TNotificationKind::Success, kNoNewUpdate, kTallNotification);
        return;
    }
    if (aStatus != 200)
        return;

    FUpgradeInfos = TextCodec::fromWindows1254(aBody);
    QString stored;
    QFile storedFile(UpgradeFolder() + kListFile);
    if (storedFile.open(QIODevice::ReadOnly))
        stored = TextCodec::fromWindows1254(storedFile.readAll());
    // The same list as last time ends the check without hashing a single file.
    if (comparableList(stored) == comparableList(FUpgradeInfos)) {
        if (FShowNewReleaseNotification)
            Notify(TNotificationKind::Success, kNoNewUpdate, kTallNotification);
        return;
    }
    if (!ReadUpgradeList(FUpgradeInfos, FUpgradeList)) {
        FDownloadFilesList.clear();
        if (FShowNewReleaseNotification)
            Notify(TNotificationKind::Error, QStringLiteral("Güncelleme Listesi Hatalı!"));
        return;
    }

    bool readyToInstall = false;
    bool upToDate = true;
    ParseUpgradeInfos(readyToInstall, upToDate);
    // Storing the list lets the next check stop at the comparison above. If all that is missing
    // already lies in the upgrade folder from an earlier run, the download is skipped.
    if (upToDate) {
        QDir().mkpath(UpgradeFolder());
        Tools::WriteTextToFile(UpgradeFolder() + kListFile, FUpgradeInfos);
        if (FShowNewReleaseNotification)
            Notify(TNotificationKind::Success, kNoNewUpdate, kTallNotification);
    } else if (readyToInstall) {
        FinishDownload();
    } else if (!FDownloadFilesList.isEmpty()) {
        RestartDownload();
    }
}

// Sorts the listed files by digest into installed, downloaded and still to fetch. It runs when the
// list arrives and again after the last download, to judge from the files on disk.
// FDownloadedFilesList is not cleared here, since the second run would otherwise lose the names
// FinishDownload looks through.
void TReleaseCheck::ParseUpgradeInfos(bool &aReadyToInstall, bool &aUpToDate)
{
    FDownloadFilesList.clear();
    aReadyToInstall = false;
    aUpToDate = true;
    qsizetype current = 0;
    qsizetype downloaded = 0;
    for (const TDownloadFile &f : std::as_const(FUpgradeList)) {
        if (FileMD5(ProgramFolder() + f.FileName()) == f.HashCode()) {
            ++current;
        } else if (FileMD5(UpgradeFolder() + f.FileName()) == f.HashCode()) {
            ++downloaded;
        } else {
            FDownloadFilesList.append(f);
            FDownloadedFilesList.append(f);
        }
    }
    // An empty list leaves aUpToDate true and aReadyToInstall false.
    if (FUpgradeList.isEmpty())
        return;
    aUpToDate = current == FUpgradeList.size();
    // With 5 listed files, 3 installed and 2 downloaded make the release ready; 3 and 1 do not, as
    // one file is still to be fetched.
    aReadyToInstall = downloaded > 0 && current + downloaded == FUpgradeList.size();
}

// --- downloading -------------------------------------------------------------------

void TReleaseCheck::RestartDownload()
{
    // Each call begins a pass over the files still missing. Calls 1 to 3 download, the fourth
    // gives up with a message.
    ++FDownloadRetryCount;
    if (FDownloadRetryCount > 3) {
        Notify(TNotificationKind::Error, QStringLiteral("Güncellemeler İndirilemiyor!"));
        return;
    }
    // DownloadNextFile advances the index first, so -1 makes it begin at entry 0.
    FDownloadIndex = -1;
    DownloadNextFile();
}

bool TReleaseCheck::DownloadNextFile()
{
    ++FDownloadIndex;
    // False tells the caller that the pass has reached the end of the list, not that a download
    // failed.
    if (FDownloadIndex >= FDownloadFilesList.size())
        return false;
    const TDownloadFile &f = FDownloadFilesList.at(FDownloadIndex);
    Notify(TNotificationKind::Info, u'[' + f.FileName() + QStringLiteral("]\r\nİndiriliyor!"));
    PostMainFormMessage(MsgDownloadProgress, 0, 0);
    PostMainFormMessage(MsgDownloadStart);

    // The download goes to a temporary file beside its final name, which it
    // replaces only once complete and verified.
    const QString target = UpgradeFolder() + f.FileName();
    FDownloadWriteFailed = false;
    FDownloadHash = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
    FDownloadStream = std::make_unique<QSaveFile>(target);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !FDownloadStream->open(QIODevice::WriteOnly))
        FDownloadWriteFailed = true; // the request still runs its course and counts as failed

    QUrl url(GetUpgradeUrl());
    // Setting the path in decoded form makes QUrl encode characters such as "#" or "%" in a file
    // name, which would otherwise be read as URL syntax.
    url.setPath(url.path(QUrl::FullyDecoded) + QStringLiteral("files/") + f.FileName(), QUrl::DecodedMode);
    Get(url.toString(QUrl::FullyEncoded), RequestFile);
    return true;
}

void TReleaseCheck::FileReceived(bool aTransferOk, int aStatus)
{
    if (FDownloadIndex < 0 || FDownloadIndex >= FDownloadFilesList.size())
        return;
    if (aStatus == 404) {
        Notify(TNotificationKind::Error,
               u'[' + FDownloadFilesList.at(FDownloadIndex).FileName() + QStringLiteral("]\r\nDosyası Bulunamadı!"));
    }
    VerifyDownloadedFile(aTransferOk);
    // Entries leave the list only when verified, so an empty list means that every file has
    // arrived.
    if (FDownloadFilesList.isEmpty()) {
        bool readyToInstall = false;
        bool upToDate = true;
        ParseUpgradeInfos(readyToInstall, upToDate);
        if (readyToInstall)
            FinishDownload();
        return;
    }
    // At the end of a pass the files that failed are still listed and get another one.
    if (!DownloadNextFile())
        RestartDownload();
}

// On success the entry is removed and the index steps back, so the following increment lands on
// the next file. With A, B, C: A succeeds, leaving B, C and index -1; B at 0 fails and stays; C at
// 1 succeeds, leaving B and index 0. The next step finds index 1 past the end, and a new pass
// tries B again.
void TReleaseCheck::VerifyDownloadedFile(bool aComplete)
{
    const TDownloadFile f = FDownloadFilesList.at(FDownloadIndex);
    // Moving both members out leaves them null on every path, so the next download starts with
    // fresh ones.
    std::unique_ptr<QSaveFile> stream = std::move(FDownloadStream);
    std::unique_ptr<QCryptographicHash> hash = std::move(FDownloadHash);
    const bool matches = aComplete && stream && hash && !FDownloadWriteFailed && hexDigest(*hash) == f.HashCode();
    // A failed commit falls through to the clean-up below, just like a wrong digest.
    if (matches && stream->commit()) {
        FDownloadFilesList.removeAt(FDownloadIndex);
        --FDownloadIndex;
        return;
    }
    if (stream)
        stream->cancelWriting();
    // Nothing of a failed download stays under the file's name, not even an
    // older wrong copy.
    QFile::remove(UpgradeFolder() + f.FileName());
}

void TReleaseCheck::FinishDownload()
{
    bool mainExecutable = false;
    if (!FUpgradeList.isEmpty()) {
        for (const TDownloadFile &f : std::as_const(FDownloadedFilesList)) {
            // The listed name is lowered for the comparison, so its letter case does not matter.
            if (f.FileName().toLower() == MainExecutableName)
                mainExecutable = true;
        }
        for (const TDownloadFile &f : std::as_const(FUpgradeList)) {
            const QString installed = ProgramFolder() + f.FileName();
            if (QFileInfo::exists(installed))
                continue; // replaced by the updater at the next start
            const QString downloaded = UpgradeFolder() + f.FileName();
            // A file the program folder lacks replaces nothing, so it is copied in at once, with
            // its digest checked again. If that fails, the downloaded copy stays in the upgrade
            // folder.
            if (copyVerified(downloaded, installed, f.HashCode())) {
                QFile::remove(downloaded);
            } else {
                Notify(TNotificationKind::Error, u'[' + f.FileName() + QStringLiteral("]\r\nKopyalanamadı!"), 0,
                       QStringLiteral("İndirme!"));
            }
        }
    }
    QDir().mkpath(UpgradeFolder());
    // From here on ListReceived takes this release as known and reports nothing new until the
    // server's list changes.
    Tools::WriteTextToFile(UpgradeFolder() + kListFile, FUpgradeInfos);
    if (mainExecutable) {
        Notify(TNotificationKind::Success,
               QStringLiteral("Yeni güncelleme bilgisayarınıza inmiştir.\r\nBütün norvik ve sgkları kapatıp "
                              "tekrar açtığınızda yenilenecektir."),
               kTallNotification, QStringLiteral("İndirme Tamamlandı!"));
    }
}

// --- outward -----------------------------------------------------------------------

void TReleaseCheck::Notify(TNotificationKind aKind, const QString &aHint, int aHeight, const QString &aTitle)
{
    // Without a handler the message is dropped, so a check can run with nobody listening.
    if (*Notifier)
        (*Notifier)(aKind, aTitle, aHint, kNotificationTime, aHeight);
}

void TReleaseCheck::PostMainFormMessage(int aMessage, qint64 aWParam, qint64 aLParam)
{
    if (*MainFormMessage)
        (*MainFormMessage)(aMessage, aWParam, aLParam);
}
