#pragma once

#include "db/BackupDatabase.h"

#include <functional>

// "Yedek Geri Yükleme": replaces the configured database by the content of a
// backup file. The archive is loaded into a new database, brought to the
// program's data version there, and only then put in the old one's place; a
// failure at any step leaves the old database as it was.
class TFRestoreDatabase : public TBackupRunForm {
    Q_OBJECT
public:
    explicit TFRestoreDatabase(QWidget *parent = nullptr);

    static bool Execute(const TConnectionConfiguration *settings, const QString &fileName, bool confirm,
                        bool autoStart, bool autoClose);

    // The schema upgrade lives in a layer above; it registers the routine
    // that brings a database (the settings given) to the program's data
    // version, true on success. Without one the restored data is used as it is.
    using TUpgradeDatabase = std::function<bool(const TConnectionConfiguration &settings)>;
    static void SetUpgradeDatabase(TUpgradeDatabase upgrade);

    bool FDatabaseExists = false;

protected:
    bool DoRun() override;
};
