#pragma once

#include "common/ApplicationConsts.h"
#include "db/connection/ConnectionConfiguration.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QVector>

class QLabel;
class QProgressBar;
class QPushButton;

// One listed backup.
struct TBackupRecord {
    QDateTime DateTime; // when the dump began
    QString UserName;   // the backup-set name: code of the user who took it
    QString FileName;   // full path
};

// Backup file names and folders, and the calls through which the rest of the
// program takes and restores backups.
class TDatabaseBackup {
public:
    // prefix + "_" + ddMMyyyy + "_" + HHmmss + archive extension; an empty
    // prefix means "KALMORA".
    static QString GenerateBackupFilename(const QString &prefix = {}, const QDateTime &at = QDateTime::currentDateTime());
    static QString BackupFolder();      // data folder + "/Backup/"
    static QString SetupBackupFolder(); // data folder + "/SetupBackup/"
    static QString SafetyBackupFolder(); // the data folder itself
    // "Set/Yedek.ini" beside the program.
    static QString YedekIniFileName();

    // nullptr settings: loaded from the file for the call. False at once for
    // an empty file name or when there are no settings.
    static bool BackupDatabase(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                               bool autoStart, bool autoClose, bool copy);
    static bool RestoreDatabase(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                                bool autoStart, bool autoClose);
};

// The common frame of the backup and restore windows: status, gauge, file
// name, "Başlat", "Çıkış" and a stop button shown during a run.
class TBackupRunForm : public QDialog {
    Q_OBJECT
public:
    QLabel *lblStatus = nullptr;
    QProgressBar *Gauge = nullptr;
    QLabel *lblFileName = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnExit = nullptr;
    QPushButton *btnAbort = nullptr;

    QString FFileName;
    const TConnectionConfiguration *FConnectionConfiguration = nullptr;
    bool FAutoStart = false;
    bool FAutoClose = false;
    bool FShowConfirmation = false;

    // Whether the last run succeeded.
    bool Succeeded() const { return m_succeeded; }

protected:
    TBackupRunForm(const QString &caption, QWidget *parent);
    // The run itself; raises Exception on failure.
    virtual bool DoRun() = 0;
    // Status, gauge and events between polls; false once the user stopped.
    bool Progress(int percent, const QString &line);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Run();
    bool m_succeeded = false;
    bool m_abort = false;
    bool m_started = false;
    QElapsedTimer m_clock;
};

// "Yedek Alma": a full backup of the configured database into a file.
class TFBackupDatabase : public TBackupRunForm {
    Q_OBJECT
public:
    explicit TFBackupDatabase(QWidget *parent = nullptr);

    static bool Execute(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                        bool autoStart, bool autoClose, bool copy);

    // The KALMORA_ backups of the backup folder, oldest first. A file that
    // cannot be read is left out; the rest are listed.
    static QVector<TBackupRecord> GetBackupList(const TConnectionConfiguration &settings);
    static QVector<TBackupRecord> GetBackupList(const TConnectionConfiguration &settings, const QString &folder);

    // The automatic backup of a program moment (start or exit).
    static bool CheckAutoBackup(TYedekSekli aMoment);

    // What the automatic rule reads, so it can be decided apart from the
    // program's state.
    struct TAutoBackupRule {
        bool IsMainComputer = false;
        TYedekSekli YedekSekli = ysklHepsi;
        int YedekPeriyodu = 0;
        int YedekSayisi = 0;
        bool YedekOtomatik = false;
        QString Folder; // backup folder
        QDate Today = QDate::currentDate();
    };
    static bool CheckAutoBackup(TYedekSekli aMoment, const TAutoBackupRule &rule,
                                const TConnectionConfiguration *settings);

    bool FCopyBackup = false;
    QString FBackupDirectory2;
    QString FBackupDirectory3;

protected:
    bool DoRun() override;
};
