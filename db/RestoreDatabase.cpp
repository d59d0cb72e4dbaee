#include "db/RestoreDatabase.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "db/PgArchive.h"
#include "db/connection/DBConnection.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>

namespace {
TFRestoreDatabase::TUpgradeDatabase &upgradeRoutine()
{
    static TFRestoreDatabase::TUpgradeDatabase routine;
    return routine;
}
} // namespace

void TFRestoreDatabase::SetUpgradeDatabase(TUpgradeDatabase upgrade) { upgradeRoutine() = std::move(upgrade); }

TFRestoreDatabase::TFRestoreDatabase(QWidget *parent) : TBackupRunForm(QStringLiteral("Yedek Geri Yükleme"), parent)
{
}

bool TFRestoreDatabase::Execute(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                                bool autoStart, bool autoClose)
{
    if (!settings || fileName.isEmpty())
        return false;
    TFRestoreDatabase form;
    form.FConnectionConfiguration = settings;
    form.FFileName = fileName;
    form.FShowConfirmation = confirm;
    form.FAutoStart = autoStart;
    form.FAutoClose = autoClose;
    return form.exec() == QDialog::Accepted;
}

bool TFRestoreDatabase::DoRun()
{
    const TConnectionConfiguration &settings = *FConnectionConfiguration;
    // A server that cannot be asked stops the restore here (an error, not
    // "no database"), so the safety backup is never skipped by mistake.
    FDatabaseExists = TDBConnection::DatabaseExists(settings);
    if (FDatabaseExists && FShowConfirmation) {
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       QStringLiteral("Güncel datanız korunarak yedek dosyası yüklenecektir. Devam "
                                                      "etmek istiyor musunuz?"),
                                       mbNo))
            return false;
        const QString safety = TDatabaseBackup::SafetyBackupFolder() + TDatabaseBackup::GenerateBackupFilename();
        if (!TFBackupDatabase::Execute(&settings, safety, false, true, true, false))
            return false;
    }

    btnStart->setEnabled(false);
    btnExit->setEnabled(false);
    btnAbort->setVisible(true);
    lblStatus->setText(QStringLiteral("Başladı..."));

    const QString staging = QStringLiteral("kalmora_yukleme_%1_%2")
                                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
                                .arg(QRandomGenerator::global()->bounded(100000));
    TPgArchive::RestoreInto(settings, staging, FFileName,
                            [this](int percent, const QString &line) { return Progress(percent, line); });
    try {
        btnAbort->setVisible(false);
        TPgArchive::ReplaceDatabase(settings, staging);
    } catch (...) {
        try {
            TPgArchive::DropDatabaseIfExists(settings, staging);
        } catch (...) {
        }
        throw;
    }
    // The upgrade's code steps work through the program's own connection,
    // which names the configured database: so the restored data is brought
    // up to date in its final place. An upgrade that fails leaves the
    // restored data at its own version, which the next start offers to
    // upgrade again.
    if (const auto &upgrade = upgradeRoutine(); upgrade && !upgrade(settings))
        throw Exception(QStringLiteral("Yedek yüklendi ancak veritabanı güncellemesi başarısız oldu. Program bir "
                                       "sonraki açılışta güncellemeyi yeniden deneyecektir."));
    Gauge->setValue(100);
    lblStatus->setText(QStringLiteral("Bitti..."));
    return true;
}
