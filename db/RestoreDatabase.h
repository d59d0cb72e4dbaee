#pragma once

#include "db/BackupDatabase.h"

#include <functional>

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

    // The schema upgrade lives in a layer above; it registers the routine
    // that brings the configured database to the program's data version,
    // true on success. Without one the restored data is used as it is.
    using TUpgradeDatabase = std::function<bool(const TConnectionConfiguration &settings)>;
    static void SetUpgradeDatabase(TUpgradeDatabase upgrade);

    bool FDatabaseExists = false;

protected:
    bool DoRun() override;
};
