#pragma once

#include "common/ApplicationConsts.h"
#include "db/connection/ConnectionConfiguration.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// "Bağlantı Ayarları": where the connection is set and a missing database is
// created or restored; and the start-up chain that decides whether the
// program may go on to the login. In set-up mode the window is never shown:
// it is filled and saved in one go.
class TFBaglantiAyarlari : public QDialog {
    Q_OBJECT

public:
    explicit TFBaglantiAyarlari(QWidget *parent = nullptr);
    ~TFBaglantiAyarlari() override;

    // The whole start-up chain, the one call of the program block: the
    // driver check, then CheckConnectionValidateDatabase.
    static bool CheckStartupDatabase();

    // The PostgreSQL driver and server programs are present.
    static bool CheckNativeClient();
    // Settings, server, database, schema, data version and schema
    // comparison; opens the window where something is missing.
    static bool CheckConnectionValidateDatabase();
    // Shows the window (unseen and saved at once in set-up mode); true when
    // the settings were saved and the database is usable.
    static bool Execute();
    // What a start without a settings file tells the user (no error: the set-up that follows).
    static QString IlkCalistirmaMetni();

    // The first start of a user on a computer whose package made the
    // cluster and the login (TDBConnectionChecks::InstallationCluster): the
    // installation's settings are saved and a missing database is made,
    // with no window and no question. False (with the reason shown) when
    // that cannot be done; the ordinary chain then goes on.
    static bool KurulumunAyarlariylaBaglan();

    static TDBConnectionResult CheckConnection(const TConnectionConfiguration *settings, bool showErrors);
    static bool CheckVersionAndSchema(const TConnectionConfiguration &settings);
    // A database missing beside the copies a cut transfer or restore left:
    // names them and offers the one copy in its place (r then says what is
    // there). False when the save stops here.
    static bool takeLeftoverCopy(const TConnectionConfiguration &settings, TDBConnectionResult &r);

    // The show and save steps ("Sakla").
    void ShowStep();
    void SaveStep();

    // Which deployment settings file gave each value the connection
    // depends on (the data folder, the machine key, the login's password).
    static QString DagitimAyarlariMetni();

    QLineEdit *edtProviderName = nullptr;
    QLineEdit *edtDatabaseName = nullptr;
    QLineEdit *edtServerAddress = nullptr;
    QPushButton *btnSakla = nullptr;
    QPushButton *btnKapat = nullptr;
    QLabel *lblDagitimAyarlari = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString FUserName;
    QString FPassword;
    bool FShown = false;
};
