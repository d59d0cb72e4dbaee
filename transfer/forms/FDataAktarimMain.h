#pragma once

#include "db/connection/ConnectionConfiguration.h"

#include <QDialog>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidget;
class TDataAktarim;

// "Kalmora Veri Aktarımı": the earlier program's database chosen and
// checked, the run started, watched on two pairs of gauges and stopped with
// "Durdur". The check and the run work in a thread of their own on
// connections of their own; the window only shows their state (read every
// 100 ms) and never waits for them. A successful run ends the window with
// the OK result: the program then starts again on the new database.
class TFDataAktarimMain : public QDialog {
    Q_OBJECT

public:
    static const QString Baslik; // "Kalmora Veri Aktarımı"

    explicit TFDataAktarimMain(const TConnectionConfiguration &aAyarlar, const QString &aFirebirdDosyasi = {},
                               QWidget *aParent = nullptr);
    ~TFDataAktarimMain() override;

    bool Calisiyor() const { return FIs != nullptr; }
    // A failed run's new database is still being dropped.
    bool Temizleniyor() const { return !FTemizlikler.isEmpty(); }
    // Where the run's log and problem list are written (the user's data folder).
    QString LogDosyasi() const { return FLogDosyasi; }
    QString SorunluBorcIlaclarDosyasi() const { return FSorunluDosyasi; }

    QLineEdit *bedFirebirdData = nullptr;
    QToolButton *btnFirebirdSec = nullptr;
    QComboBox *cbStokUrunGrubu = nullptr;
    QLabel *lblFirebirdTable = nullptr;
    QProgressBar *pbFirebirdInfo = nullptr;
    QProgressBar *pbFirebirdTotal = nullptr;
    QLabel *lblSQLTable = nullptr;
    QProgressBar *pbSQLInfo = nullptr;
    QProgressBar *pbSQLTotal = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnDurdur = nullptr;
    QPushButton *btnClose = nullptr;
    // The program's databases kept by earlier transfers, and the button that
    // drops the chosen one after asking.
    QTreeWidget *tvEskiKopyalar = nullptr;
    QPushButton *btnEskiKopyaSil = nullptr;

public slots:
    // Checks the chosen file again (in the worker).
    void CheckFirebirdDatabase();

protected:
    void closeEvent(QCloseEvent *aEvent) override;
    void reject() override;

private:
    // What the worker reports; read by the window's timer.
    struct TDurum {
        QMutex Kilit;
        QString KopyaBasligi, AdimBasligi;
        std::atomic<qint64> KopyaSatir{0}, KopyaSatirToplam{0}, Satir{0}, SatirToplam{0};
        std::atomic<int> KopyaTablo{0}, KopyaTabloToplam{0}, Adim{0}, AdimToplam{0};
    };

    void FirebirdSec();
    void EskiKopyalariYukle();
    void EskiKopyaSil();
    void btnStartClick();
    void Yenile();
    void Kontrollar(bool aEtkin);
    void IsBaslat(std::function<void()> aIs, std::function<void()> aBitince);
    void CalismaBitti(bool aBasarili, const QString &aMesaj, const QStringList &aSorunlular);

    TConnectionConfiguration FAyarlar;
    QString FLogDosyasi;
    QString FSorunluDosyasi;
    std::shared_ptr<TDurum> FDurum;
    std::shared_ptr<TDataAktarim> FAktarim; // the run in the worker; "Durdur" asks it to stop
    QThread *FIs = nullptr;
    // A failed run's new database, handed over by the worker; dropped in a
    // thread of its own once the run has ended (or at once by a window that
    // goes while the run works).
    std::shared_ptr<QString> FBirakilan;
    QList<QThread *> FTemizlikler;
    QTimer *FYenile = nullptr;
    bool FUyumlu = false;
    bool FDurduruluyor = false; // "Durdur" pressed, the run not ended yet
};
