#pragma once

#include "db/BackupDatabase.h"

#include <QDialog>
#include <memory>

class QTableWidget;
class QPushButton;

// "Yedek İşlemleri": the listed backups, taking one, restoring one.
class TFYedekIslemleri : public QDialog {
    Q_OBJECT
public:
    explicit TFYedekIslemleri(QWidget *parent = nullptr);
    ~TFYedekIslemleri() override;

    // True when the window closed after a successful restore.
    static bool Execute();
    // The user's backup right, told when missing.
    static bool MayBackup();

    void FillList();
    void YedekAl();
    void GeriYukle();
    void DosyadanYukle();
    // Restores a file through the restore window; closes with OK on success.
    void RestoreFile(const QString &fileName);

    QTableWidget *Grid = nullptr;
    QPushButton *btnYedekAl = nullptr;
    QPushButton *btnGeriYukle = nullptr;
    QPushButton *btnDosyadanYukle = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TConnectionConfiguration *Settings();
    std::unique_ptr<TConnectionConfiguration> m_settings;
    QVector<TBackupRecord> m_list;
};
