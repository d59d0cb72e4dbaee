#include "db/BackupDatabase.h"

#include "common/ApplicationExceptions.h"
#include "common/IniFile.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "db/PgArchive.h"
#include "db/RestoreDatabase.h"
#include "db/connection/DBConnection.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString activeUserCode()
{
    const TKullanici *user = TAppManager::GetInstance().AktifKullanici();
    return user ? user->Kod() : QString();
}

} // namespace

// --- file names and entry points --------------------------------------------

QString TDatabaseBackup::GenerateBackupFilename(const QString &prefix, const QDateTime &at)
{
    const QString p = prefix.isEmpty() ? QStringLiteral("KALMORA") : prefix;
    return p + u'_' + at.toString(QStringLiteral("ddMMyyyy")) + u'_' + at.toString(QStringLiteral("HHmmss"))
        + TPgArchive::Extension();
}

QString TDatabaseBackup::BackupFolder() { return withSlash(TDBConnection::DataFolder()) + QStringLiteral("Backup/"); }
QString TDatabaseBackup::SetupBackupFolder()
{
    return withSlash(TDBConnection::DataFolder()) + QStringLiteral("SetupBackup/");
}
QString TDatabaseBackup::SafetyBackupFolder() { return withSlash(TDBConnection::DataFolder()); }

QString TDatabaseBackup::YedekIniFileName()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Set/Yedek.ini"));
}

namespace {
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
        return TFBackupDatabase::Execute(s, fileName, confirm, autoStart, autoClose, copy);
    });
}

bool TDatabaseBackup::RestoreDatabase(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                                      bool autoStart, bool autoClose)
{
    if (fileName.isEmpty())
        return false;
    return withSettings(settings, [&](const TConnectionConfiguration *s) {
        return TFRestoreDatabase::Execute(s, fileName, confirm, autoStart, autoClose);
    });
}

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
    connect(btnAbort, &QPushButton::clicked, this, [this] { m_abort = true; });
}

void TBackupRunForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lblFileName->setText(QStringLiteral("Dosya İsmi: ") + QFileInfo(FFileName).fileName());
    if (FAutoStart && !m_started)
        QTimer::singleShot(0, btnStart, &QPushButton::click);
}

void TBackupRunForm::closeEvent(QCloseEvent *event)
{
    if (!btnExit->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TBackupRunForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !btnExit->isEnabled())
        return;
    QDialog::keyPressEvent(event);
}

bool TBackupRunForm::Progress(int percent, const QString &)
{
    if (percent >= 0) {
        Gauge->setRange(0, 100);
        Gauge->setValue(percent);
        QString text = QStringLiteral("%1%").arg(percent);
        const double elapsedMin = m_clock.elapsed() / 60000.0;
        if (percent > 0 && percent < 100) {
            const double eta = elapsedMin / percent * (100 - percent);
            text += QStringLiteral(", Tahmini Bitiş %1 dk.").arg(QString::number(eta, 'f', 2));
        }
        lblStatus->setText(text);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_abort;
}

void TBackupRunForm::Run()
{
    if (m_started || !FConnectionConfiguration)
        return;
    m_started = true;
    m_abort = false;
    btnStart->setEnabled(false);
    m_succeeded = false;
    try {
        m_clock.start();
        m_succeeded = DoRun();
    } catch (const std::exception &e) {
        const auto *ex = dynamic_cast<const Exception *>(&e);
        lblStatus->setText(QStringLiteral("..."));
        btnAbort->setVisible(false);
        btnExit->setEnabled(true);
        const QString text = ex ? ex->Message() : QString::fromUtf8(e.what());
        qWarning("%s: %s", qPrintable(windowTitle()), qPrintable(text));
        Tools::MessageDialog(QStringLiteral("Hata"), text);
        m_succeeded = false;
    }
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
    TFBackupDatabase form;
    form.FConnectionConfiguration = settings;
    form.FFileName = fileName;
    form.FShowConfirmation = confirm;
    form.FAutoStart = autoStart;
    form.FAutoClose = autoClose;
    form.FCopyBackup = copy;
    return form.exec() == QDialog::Accepted;
}

bool TFBackupDatabase::DoRun()
{
    if (FShowConfirmation
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("Veritabanınız sabit diskinize yedeklenecektir. Devam etmek "
                                                     "istiyor musunuz?"),
                                      mbNo))
        return false;

    const QString ini = TDatabaseBackup::YedekIniFileName();
    QDir().mkpath(QFileInfo(ini).absolutePath());
    const TIniFile yedek(ini);
    FBackupDirectory2 = yedek.ReadString(QStringLiteral("Settings"), QStringLiteral("BackupDirectory2"));
    FBackupDirectory3 = yedek.ReadString(QStringLiteral("Settings"), QStringLiteral("BackupDirectory3"));

    btnExit->setEnabled(false);
    btnAbort->setVisible(true);
    lblStatus->setText(QStringLiteral("Başladı..."));
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    TPgArchive::Dump(*FConnectionConfiguration, FFileName, activeUserCode(),
                     [this](int percent, const QString &line) { return Progress(percent, line); });

    if (FCopyBackup) {
        // A copy that fails is ignored: the backup itself is there.
        for (const QString &dir : {FBackupDirectory2, FBackupDirectory3}) {
            if (dir.trimmed().isEmpty())
                continue;
            for (const QString &src : {FFileName, TPgArchive::SetNameFileName(FFileName)}) {
                if (!QFileInfo::exists(src))
                    continue;
                const QString target = QDir(dir).filePath(QFileInfo(src).fileName());
                QFile::remove(target);
                QFile::copy(src, target);
            }
        }
    }
    Gauge->setValue(100);
    lblStatus->setText(QStringLiteral("Bitti..."));
    return true;
}

// --- listing and the automatic rule ---------------------------------------------

QVector<TBackupRecord> TFBackupDatabase::GetBackupList(const TConnectionConfiguration &settings)
{
    return GetBackupList(settings, TDatabaseBackup::BackupFolder());
}

QVector<TBackupRecord> TFBackupDatabase::GetBackupList(const TConnectionConfiguration &, const QString &folder)
{
    QVector<TBackupRecord> list;
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*") + TPgArchive::Extension()}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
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
    std::stable_sort(list.begin(), list.end(),
                     [](const TBackupRecord &a, const TBackupRecord &b) { return a.DateTime < b.DateTime; });
    return list;
}

bool TFBackupDatabase::CheckAutoBackup(TYedekSekli aMoment)
{
    TAppManager &app = TAppManager::GetInstance();
    const TProgramParametreleri *p = app.ProgramParametreleri();
    TAutoBackupRule rule;
    rule.IsMainComputer = app.IsRunningFromLocalDrive();
    if (p) {
        rule.YedekSekli = p->YedekSekli;
        rule.YedekPeriyodu = p->YedekPeriyodu;
        rule.YedekSayisi = p->YedekSayisi;
        rule.YedekOtomatik = p->YedekOtomatik;
    }
    rule.Folder = TDatabaseBackup::BackupFolder();
    const bool enabled = rule.IsMainComputer && rule.YedekPeriyodu > 0
        && (rule.YedekSekli == ysklProgGiris || rule.YedekSekli == ysklProgCikis);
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

bool TFBackupDatabase::CheckAutoBackup(TYedekSekli aMoment, const TAutoBackupRule &rule,
                                       const TConnectionConfiguration *settings)
{
    const bool enabled = rule.IsMainComputer && rule.YedekPeriyodu > 0
        && (rule.YedekSekli == ysklProgGiris || rule.YedekSekli == ysklProgCikis);
    if (!enabled || aMoment != rule.YedekSekli)
        return enabled;
    if (!settings)
        return false;
    if (!settings->IsLocalDatabase())
        return true;
    const QVector<TBackupRecord> list = GetBackupList(*settings, rule.Folder);
    if (!list.isEmpty()) {
        const qint64 days = list.last().DateTime.date().daysTo(rule.Today);
        if (days < rule.YedekPeriyodu)
            return false;
    }
    const QString file = withSlash(rule.Folder) + TDatabaseBackup::GenerateBackupFilename();
    const bool done = Execute(settings, file, !rule.YedekOtomatik, true, true, true);
    if (done && rule.YedekSayisi > 0 && list.size() >= rule.YedekSayisi) {
        const QString oldest = list.first().FileName;
        QFile::remove(oldest);
        QFile::remove(TPgArchive::SetNameFileName(oldest));
    }
    return done;
}
