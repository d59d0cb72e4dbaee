#pragma once

#include "db/BackupDatabase.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

// The common frame of the backup and restore windows: status, gauge, file
// name, "Başlat", "Çıkış" and a stop button shown during a run. The run
// itself works in a thread of its own, so the window stays responsive and
// the stop button ends it.
class TBackupRunForm : public QDialog {
    Q_OBJECT
public:
    ~TBackupRunForm() override;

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
    // Whether the work is running in its thread.
    bool IsRunning() const { return m_worker != nullptr; }

protected:
    TBackupRunForm(const QString &caption, QWidget *parent);
    // On the window's thread before the work: questions and preparations;
    // false ends the run without work. Raises Exception on failure.
    virtual bool Prepare() = 0;
    // The work, in the worker thread; raises Exception on failure.
    virtual void Work(const TPgArchive::TProgress &progress) = 0;
    // On the window's thread after successful work; raises Exception on failure.
    virtual void Finish() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Run();
    void WorkDone();
    void ShowProgress();
    void Fail(const QString &text);
    void End();

    bool m_succeeded = false;
    bool m_started = false;
    std::atomic<bool> m_abort = false;
    std::atomic<int> m_percent = -1;
    QString m_error;
    std::unique_ptr<QThread> m_worker;
    QTimer m_poll;
    QElapsedTimer m_clock;
};

// "Yedek Alma": a full backup of the configured database into a file.
class TFBackupDatabase : public TBackupRunForm {
    Q_OBJECT
public:
    explicit TFBackupDatabase(QWidget *parent = nullptr);

    static bool Execute(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                        bool autoStart, bool autoClose, bool copy);

    // The KALMORA_ backups of the backup folder and the safety backups of
    // restores, oldest first.
    static QVector<TBackupRecord> GetBackupList(const TConnectionConfiguration &settings);
    static QVector<TBackupRecord> GetBackupList(const TConnectionConfiguration &settings, const QString &folder);

    using TAutoBackupRule = TDatabaseBackup::TAutoBackupRule;
    static bool CheckAutoBackup(TYedekSekli aMoment) { return TDatabaseBackup::CheckAutoBackup(aMoment); }
    static bool CheckAutoBackup(TYedekSekli aMoment, const TAutoBackupRule &rule,
                                const TConnectionConfiguration *settings)
    {
        return TDatabaseBackup::CheckAutoBackup(aMoment, rule, settings);
    }

    bool FCopyBackup = false;

protected:
    bool Prepare() override;
    void Work(const TPgArchive::TProgress &progress) override;

private:
    QString m_setName;
};
