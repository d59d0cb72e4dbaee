#pragma once

#include "common/Hook.h"

#include <QDialog>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidget;

// "Kamu İndirim Oranı ve Eşdeğer Grup Aktarımı": today's public list (a
// ".prn" file) read into the product cards, optionally the uninvoiced
// prescriptions recomputed, the products not found listed with "Hepsine
// Kart Aç". The work runs in a thread of its own on a connection of its own;
// the window shows its state (read every 50 ms) and never waits for it.
class TFEk2D : public QDialog {
    Q_OBJECT
    // The file to import; the download's notification opens the window with it.
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)

public:
    static const QString Baslik;

    explicit TFEk2D(QWidget *aParent = nullptr);
    ~TFEk2D() override;

    // The window in the window registry under "TFEk2D" (the menu's item opens it there).
    [[nodiscard]] static THookRegistrations Register();
    // Opens the window modally with the file filled in.
    static void Ac(const QString &aDosya, QWidget *aParent = nullptr);
    // The click on the EK-2D download's notification: the window with its
    // file, once the click has been handled.
    static void Bildirimden(const QString &aDosya);

    QString FileName() const;
    void SetFileName(const QString &aDosya);
    // The database the work writes to (the program's unless set) and the
    // data folder that holds "GelFiyat/" (the program's unless set).
    void SetBaglantiDizesi(const QString &aDizesi) { FBaglantiDizesi = aDizesi; }
    void SetVeriKlasoru(const QString &aKlasor);
    const QString &FileNameUrunYok() const { return FFileNameUrunYok; }
    bool Calisiyor() const { return FIs != nullptr; }

    QLineEdit *bedFileName = nullptr;
    QToolButton *bedFileNameButton = nullptr;
    QCheckBox *chkRecetelerTekrarHesaplansin = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LblAktarimBilgi = nullptr;
    QProgressBar *ggDurum = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnClose = nullptr;
    // The not-found panel, in a window of its own ("ITS Bildirim") once shown.
    QDialog *pnlUrunList = nullptr;
    QTreeWidget *ListView = nullptr;
    QLabel *LblToplam = nullptr;
    QPushButton *btnNewKart = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;
    void reject() override;

private:
    // What the worker reports; read by the window's timer.
    struct TDurum {
        QMutex Kilit;
        QString Metin;
        bool MetinVar = false;
        std::atomic<int> Deger{0}, EnBuyuk{0};
    };

    void bedFileNamePropertiesButtonClick();
    void btnStartClick();
    void btnNewKartClick();
    void btnCancelClick();
    void UrunListesiniGoster();
    void Kontroller(bool aEtkin);
    void Yenile();
    // Runs aIs in the worker on a connection of the work's database; aBitince
    // gets the error text (empty when it succeeded) on the window's thread.
    void IsBaslat(std::function<void(class TEk2dAktarim &)> aIs, std::function<void(const QString &aHata)> aBitince);

    QString FBaglantiDizesi;
    QString FVeriKlasoru;
    QString FFileNameUrunYok;
    std::shared_ptr<TDurum> FDurum;
    QThread *FIs = nullptr;
    QTimer *FYenile = nullptr;
    QLabel *FHedefEtiket = nullptr; // the label the worker's texts go to
    bool FBoyutlandi = false;
};
