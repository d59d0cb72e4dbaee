#pragma once

#include "stock/UrunResimleri.h"
#include "ui/FRepoForm.h"

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

// "Ürün Resimleri": the product pictures archive fetched and unpacked into
// the product-picture folder as the window shows, in a thread of its own
// while the two bars show the download and the unpacking. The run is the
// window's one busy state: closing is refused until it ends; "İşlemi
// Durdur" stops it after the user confirms. At the end the window tells what
// was unpacked where, removes the archive and closes.
class TFUrunResimleriniIndir : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFUrunResimleriniIndir(QWidget *aOwner = nullptr);
    ~TFUrunResimleriniIndir() override;

    void btnDurdurClick();
    bool FormCloseQuery() override;
    bool Mesgul() const { return FMesgul; }
    QString ArsivYolu() const;

    QProgressBar *pbIndirme;
    QProgressBar *pbOlusturma;
    QPushButton *btnDurdur;
    QLabel *lblSonuc;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Baslat();
    void Bitti();

    bool FMesgul = false;
    bool FBasladi = false;
    std::atomic<bool> FDurdur = false;
    std::unique_ptr<QThread> FIs;
    // What the run left for the GUI thread to show.
    UrunResimleri::TAcmaSonucu FSonuc;
    bool FIndirildi = false;
    QString FHata;
};
