#pragma once

#include "common/Hook.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QCryptographicHash;
class QNetworkAccessManager;
class QNetworkReply;
class QProcess;
class QSaveFile;

// One file of the release list: its name relative to the program folder and
// the MD5 digest of its content (32 upper-case hexadecimal digits).
class TDownloadFile {
public:
    TDownloadFile(const QString &aFileName, const QString &aHashCode) : FFileName(aFileName), FHashCode(aHashCode) {}
    const QString &FileName() const { return FFileName; }
    const QString &HashCode() const { return FHashCode; }
    bool operator==(const TDownloadFile &o) const = default;

private:
    QString FFileName;
    QString FHashCode;
};

// Keeps the main computer's program current: fetches the release list
// "upgrade.inf" from the update server, downloads the files that differ from
// the installed ones into the upgrade folder, checks each by its MD5 digest,
// puts new files in place and records the completed list. Files that replace
// installed ones stay in the upgrade folder for the updater.
//
// Everything runs on the owner's thread through its event loop; the main
// data module owns one instance for the run.
class TReleaseCheck : public QObject {
    Q_OBJECT
public:
    enum class TNotificationKind { Success, Info, Error };
    // Shows one pop-up (aTimeOut in seconds; aHeight 0 for the default).
    using TNotifier = std::function<void(TNotificationKind aKind, const QString &aTitle, const QString &aHint,
                                         int aTimeOut, int aHeight)>;
    // Tells the main window about the download: message, first and second parameter.
    using TMainFormMessage = std::function<void(int aMessage, qint64 aWParam, qint64 aLParam)>;

    // The main window's download messages.
    static constexpr int MsgDownloadStart = 2024;    // a download starts
    static constexpr int MsgDownloadDone = 2025;     // a request finished
    static constexpr int MsgDownloadProgress = 2026; // maximum, position

    static constexpr int RequestList = 100;
    static constexpr int RequestFile = 101;
    static constexpr int DefaultTransferTimeout = 30000; // ms without data before a request fails

    // Key of the update server's address in the settings section of the
    // program's ProgramAyar.ini.
    static const QString UpdateServerKey;     // "GuncellemeSunucuAdresi"
    // The main program file, compared in lower case.
    static const QString MainExecutableName; // "kalmora"

    explicit TReleaseCheck(QObject *aParent = nullptr);
    ~TReleaseCheck() override;

    // Starts a check and returns at once. Without aForceCheck only when the
    // program parameter NewVer is on; only on the main computer and only
    // while no request is running. aShowNotifications: also say "no update".
    // An installed release (the Debian package: "kalmora-updater" beside the
    // program) fetches signed whole releases instead: its updater downloads
    // and checks one ("--fetch <address>") in a process of its own, and the
    // start-up's check installs it.
    void CheckNewReleases(bool aForceCheck, bool aShowNotifications);
    bool IsBusy() const { return FReply != nullptr || FFetch != nullptr; }
    static const QString ReleaseUpdaterName; // "kalmora-updater"

    // Shows the pop-ups (the wiring installs the main data module's); none without one.
    THook<TNotifier> Notifier;
    // The download's progress on the main window (installed by the wiring).
    THook<TMainFormMessage> MainFormMessage;
    // The update server's address: the setting, unless one was given here.
    QString UpdateServerAddress() const;
    void SetUpdateServerAddress(const QString &aAddress) { FUpdateServerAddress = aAddress; }
    void SetTransferTimeout(int aMilliseconds) { FTransferTimeout = aMilliseconds; }

    // The address of this year's release folder ("…/kalmora/<year>/");
    // empty while no server is set.
    QString GetUpgradeUrl() const;

    // State of the checks of this run.
    const QString &upgradeInfos() const { return FUpgradeInfos; }
    const QList<TDownloadFile> &downloadFilesList() const { return FDownloadFilesList; }
    const QList<TDownloadFile> &downloadedFilesList() const { return FDownloadedFilesList; }
    int downloadIndex() const { return FDownloadIndex; }
    int downloadRetryCount() const { return FDownloadRetryCount; }
    bool showNewReleaseNotification() const { return FShowNewReleaseNotification; }

    // The lines of a release list; false when a line is not "name=digest"
    // with a safe relative name and a 32-digit hexadecimal digest (digests
    // come back in upper case, "\" in names as "/"). Blank lines are skipped.
    static bool ReadUpgradeList(const QString &aText, QList<TDownloadFile> &aFiles);
    // Upper-case hexadecimal MD5 of the file's content; empty when it cannot be read.
    static QString FileMD5(const QString &aFilePath);

private:
    void httpUpgradeDocData(qint64 aReceived, qint64 aTotal);
    void httpUpgradeRequestDone();
    void FileDataArrived();

    void FetchSignedRelease(const QString &aUpdater, const QString &aBase);
    void SignedReleaseFetched(int aExitCode, bool aNormalExit);
    void ListReceived(int aStatus, const QByteArray &aBody);
    void FileReceived(bool aTransferOk, int aStatus);
    void ParseUpgradeInfos(bool &aReadyToInstall, bool &aUpToDate);
    bool DownloadNextFile();
    void RestartDownload();
    void VerifyDownloadedFile(bool aComplete);
    void FinishDownload();

    QNetworkReply *Get(const QString &aUrl, int aTag);
    QString ProgramFolder() const;
    QString UpgradeFolder() const;
    void Notify(TNotificationKind aKind, const QString &aHint, int aHeight = 0,
                const QString &aTitle = QStringLiteral("Güncelleme!"));
    void PostMainFormMessage(int aMessage, qint64 aWParam = 0, qint64 aLParam = 0);

    QString FUpgradeInfos;
    QList<TDownloadFile> FUpgradeList; // the lines of FUpgradeInfos
    QList<TDownloadFile> FDownloadFilesList;
    QList<TDownloadFile> FDownloadedFilesList;
    int FDownloadIndex = -1;
    int FDownloadRetryCount = 0;
    bool FShowNewReleaseNotification = false;

    std::unique_ptr<QNetworkAccessManager> httpUpgrade;
    QNetworkReply *FReply = nullptr; // the running request, owned by httpUpgrade
    int FRequestTag = 0;
    // The file being downloaded: a temporary file beside its final name that
    // replaces it only after the digest matched, and the digest so far.
    std::unique_ptr<QSaveFile> FDownloadStream;
    std::unique_ptr<QCryptographicHash> FDownloadHash;
    bool FDownloadWriteFailed = false;

    std::unique_ptr<QProcess> FFetch; // the release updater's download, while it runs
    QString FUpdateServerAddress;
    int FTransferTimeout = DefaultTransferTimeout;
};
