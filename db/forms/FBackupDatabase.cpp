/*
 * Runs one long job per window in a worker thread while a dialog shows its progress. Run calls
 * Prepare on the window's thread, then starts Work in the worker; WorkDone collects the outcome
 * back on the window's thread and calls Finish. The two threads share the atomics m_abort and
 * m_percent, and m_error, which is read only after the worker has ended. Runs end in End, failed
 * ones by way of Fail. The backup window fills in Prepare and Work and hands the job to
 * TDatabaseBackup.
 */
#include "db/forms/FBackupDatabase.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

// --- the common window ----------------------------------------------------------

TBackupRunForm::TBackupRunForm(const QString &caption, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    // A button of its own on the task bar.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("İşlem Durumu:"), this));
    lblStatus = new QLabel(QStringLiteral("..."), this);
    status->addWidget(lblStatus, 1);
    Gauge = new QProgressBar(this);
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    lblFileName = new QLabel(QStringLiteral("Dosya İsmi:"), this);
    btnStart = new QPushButton(QStringLiteral("Başlat"), this);
    btnAbort = new QPushButton(QStringLiteral("İşlemi Durdur"), this);
    btnAbort->setVisible(false);
    btnExit = new QPushButton(QStringLiteral("Çıkış"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnAbort);
    buttons->addWidget(btnExit);
    layout->addLayout(status);
    layout->addWidget(Gauge);
    layout->addWidget(lblFileName);
    layout->addLayout(buttons);
    connect(btnStart, &QPushButton::clicked, this, &TBackupRunForm::Run);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // Only raises a flag: the worker sees it at its next progress call, which then returns false.
    // The run is over when Work has returned or raised, not at the click.
    connect(btnAbort, &QPushButton::clicked, this, [this] { m_abort = true; });
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &TBackupRunForm::ShowProgress);
}

TBackupRunForm::~TBackupRunForm()
{
    // The window cannot close while the work runs; should it go anyway, the
    // work is stopped and waited for before its data goes.
    if (m_worker) {
        m_abort = true;
        m_worker->wait();
    }
}

void TBackupRunForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lblFileName->setText(QStringLiteral("Dosya İsmi: ") + QFileInfo(FFileName).fileName());
    // The zero timer lets the click happen once control is back in the event loop, so Prepare's
    // questions do not run inside the show event.
    if (FAutoStart && !m_started)
        QTimer::singleShot(0, btnStart, &QPushButton::click);
}

void TBackupRunForm::closeEvent(QCloseEvent *event)
{
    // The enabled state of btnExit is the lock of the window: Run disables it before the worker
    // starts, and Fail and End enable it again.
    if (!btnExit->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TBackupRunForm::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers Escape with reject(), which does not pass through closeEvent, so the key
    // needs the same test here.
    if (event->key() == Qt::Key_Escape && !btnExit->isEnabled())
        return;
    QDialog::keyPressEvent(event);
}

void TBackupRunForm::ShowProgress()
{
    const int percent = m_percent;
    // Still -1 until the work reports a first percentage; the "Başladı..." text stays until then.
    if (percent < 0)
        return;
    Gauge->setRange(0, 100);
    Gauge->setValue(percent);
    QString text = QStringLiteral("%1%").arg(percent);
    const double elapsedMin = m_clock.elapsed() / 60000.0;
    if (percent > 0 && percent < 100) {
        // Assumes an even pace: 40% after 2 minutes gives 2 / 40 * 60 = 3.00 minutes left. The
        // test above keeps 0 out of the division.
        const double eta = elapsedMin / percent * (100 - percent);
        text += QStringLiteral(", Tahmini Bitiş %1 dk.").arg(QString::number(eta, 'f', 2));
    }
    lblStatus->setText(text);
}

void TBackupRunForm::Run()
{
    // A window runs once: m_started stays set after a refusal or a failure too.
    if (m_started || !FConnectionConfiguration)
        return;
    m_started = true;
    m_abort = false;
    m_percent = -1;
    m_error.clear();
    btnStart->setEnabled(false);
    m_succeeded = false;
    m_clock.start();
    try {
        // A false from Prepare ends the run with no error message, and m_succeeded stays false, so
        // an auto-closing window rejects.
        if (!Prepare()) {
            End();
            return;
        }
    } catch (const Exception &e) {
        Fail(e.Message());
        return;
    }
    btnExit->setEnabled(false);
    btnAbort->setVisible(true);
    lblStatus->setText(QStringLiteral("Başladı..."));
    // No exception may leave the thread function, since that would end the program; the text is
    // kept in m_error for WorkDone instead.
    m_worker.reset(QThread::create([this] {
        try {
            Work([this](int percent, const QString &) {
                // A negative percentage means no new figure: the last one stays, but the call
                // still tells the work whether to go on.
                if (percent >= 0)
                    m_percent = percent;
                return !m_abort;
            });
        } catch (const Exception &e) {
            m_error = e.Message();
        } catch (const std::exception &e) {
            m_error = QString::fromUtf8(e.what());
        }
    }));
    // The signal comes from the worker thread and the receiver lives in the window's thread, so
    // WorkDone is queued and may touch widgets.
    connect(m_worker.get(), &QThread::finished, this, &TBackupRunForm::WorkDone);
    m_poll.start();
    m_worker->start();
}

void TBackupRunForm::WorkDone()
{
    m_poll.stop();
    // finished is emitted shortly before the thread has really ended, and a QThread must not be
    // destroyed while running. The wait also makes m_error readable here.
    m_worker->wait();
    m_worker.reset();
    ShowProgress();
    btnAbort->setVisible(false);
    // A stop has no branch of its own: Work must raise when it is stopped, because a normal return
    // counts as success.
    if (!m_error.isEmpty()) {
        Fail(m_error);
        return;
    }
    try {
        Finish();
    } catch (const Exception &e) {
        Fail(e.Message());
        return;
    }
    // Set by hand, as the work need not have reported 100 itself.
    Gauge->setValue(100);
    lblStatus->setText(QStringLiteral("Bitti..."));
    m_succeeded = true;
    End();
}

void TBackupRunForm::Fail(const QString &text)
{
    lblStatus->setText(QStringLiteral("..."));
    btnAbort->setVisible(false);
    btnExit->setEnabled(true);
    qWarning("%s: %s", qPrintable(windowTitle()), qPrintable(text));
    Tools::MessageDialog(QStringLiteral("Hata"), text);
    m_succeeded = false;
    End();
}

void TBackupRunForm::End()
{
    btnAbort->setVisible(false);
    btnExit->setEnabled(true);
    if (FAutoClose) {
        if (m_succeeded)
            accept();
        else
            reject();
    }
}

// --- backup -------------------------------------------------------------------

TFBackupDatabase::TFBackupDatabase(QWidget *parent) : TBackupRunForm(QStringLiteral("Yedek Alma"), parent) {}

bool TFBackupDatabase::Execute(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                               bool autoStart, bool autoClose, bool copy)
{
    if (!settings || fileName.isEmpty())
        return false;
    // The window lives for this call only. It keeps the bare settings pointer, so the caller's
    // object must last until exec returns.
    TFBackupDatabase form;
    form.FConnectionConfiguration = settings;
    form.FFileName = fileName;
    form.FShowConfirmation = confirm;
    form.FAutoStart = autoStart;
    form.FAutoClose = autoClose;
    form.FCopyBackup = copy;
    return form.exec() == QDialog::Accepted;
}

bool TFBackupDatabase::Prepare()
{
    if (FShowConfirmation
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"), TDatabaseBackup::BackupQuestion, mbNo))
        return false;
    // Read here: the user belongs to the program's thread.
    m_setName = TDatabaseBackup::ActiveUserCode();
    return true;
}

void TFBackupDatabase::Work(const TPgArchive::TProgress &progress)
{
    // Runs in the worker thread, so it uses only values that were set before the thread started.
    TDatabaseBackup::Backup(*FConnectionConfiguration, FFileName, m_setName, FCopyBackup, progress);
}

QVector<TBackupRecord> TFBackupDatabase::GetBackupList(const TConnectionConfiguration &)
{
    // The safety backup a restore took of the database it replaced is one
    // the user may need back: listed beside the others.
    QVector<TBackupRecord> list = TDatabaseBackup::GetBackupList(TDatabaseBackup::BackupFolder());
    // With both settings pointing at one folder, each backup would otherwise be listed twice.
    if (QDir(TDatabaseBackup::SafetyBackupFolder()) != QDir(TDatabaseBackup::BackupFolder()))
        list += TDatabaseBackup::GetBackupList(TDatabaseBackup::SafetyBackupFolder());
    // The sort is stable: at equal times, entries of the backup folder stay ahead of safety
    // backups.
    std::stable_sort(list.begin(), list.end(),
                     [](const TBackupRecord &a, const TBackupRecord &b) { return a.DateTime < b.DateTime; });
    return list;
}

QVector<TBackupRecord> TFBackupDatabase::GetBackupList(const TConnectionConfiguration &, const QString &folder)
{
    return TDatabaseBackup::GetBackupList(folder);
}
