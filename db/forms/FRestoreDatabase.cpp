/*
 * Restores a backup file over the configured database, as the restore variant of TBackupRunForm.
 * Execute fills the form's fields and runs it modally; Prepare may refuse the run, Work loads the
 * archive and Finish upgrades the result. These steps read the configuration through the pointer
 * that Execute stored, so it must stay valid until exec returns.
 */
#include "db/forms/FRestoreDatabase.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "db/connection/DBConnection.h"

TFRestoreDatabase::TFRestoreDatabase(QWidget *parent) : TBackupRunForm(QStringLiteral("Yedek Geri Yükleme"), parent)
{
}

bool TFRestoreDatabase::Execute(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                                bool autoStart, bool autoClose)
{
    // No configuration or no file name gives false without a window.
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

bool TFRestoreDatabase::Prepare()
{
    const TConnectionConfiguration &settings = *FConnectionConfiguration;
    // A server that cannot be asked stops the restore here (an error, not
    // "no database"), so the safety backup is never skipped by mistake.
    FDatabaseExists = TDBConnection::DatabaseExists(settings);
    // With confirmation switched off, the safety backup is skipped along with the question.
    if (FDatabaseExists && FShowConfirmation) {
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), TDatabaseBackup::RestoreQuestion, mbNo))
            return false;
        const QString safety = TDatabaseBackup::NewBackupPath(TDatabaseBackup::SafetyBackupFolder());
        // A safety backup that does not succeed stops the restore.
        if (!TFBackupDatabase::Execute(&settings, safety, false, true, true, false))
            return false;
    }
    return true;
}

void TFRestoreDatabase::Work(const TPgArchive::TProgress &progress)
{
    TDatabaseBackup::RestoreStaged(*FConnectionConfiguration, FFileName, progress);
}

void TFRestoreDatabase::Finish() { TDatabaseBackup::UpgradeRestored(*FConnectionConfiguration); }
