#pragma once

#include "db/forms/FBackupDatabase.h"

// "Yedek Geri Yükleme": replaces the configured database by the content of a
// backup file. The archive is loaded into a new database, which is put in the
// old one's place only after it loaded completely (a failure until then
// leaves the old database as it was), and then brought to the program's data
// version.
class TFRestoreDatabase : public TBackupRunForm {
    Q_OBJECT
public:
    explicit TFRestoreDatabase(QWidget *parent = nullptr);

    static bool Execute(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                        bool autoStart, bool autoClose);

    bool FDatabaseExists = false;

protected:
    bool Prepare() override;
    void Work(const TPgArchive::TProgress &progress) override;
    void Finish() override;
};
