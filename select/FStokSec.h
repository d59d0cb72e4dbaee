#pragma once

#include "stock/StokSecimListesiService.h"
#include "ui/FRepoSecim.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TStok;
class TStokService;
class TNorvik_cxTextEdit;

// Texts of the institution price and the patient shares of a product: the
// shares are left blank when the public payer does not pay the product.
struct TKurumFiyatiMetni {
    QString KurumFiyati;
    QString ECTutar;
};
TKurumFiyatiMetni KurumFiyatiMetni(double aSatisFiyati, double aKamuIndirimi, bool aIEGM, double aEczIndOran);

// The product list: browser of "Ürün Tanımları" and the product picker of
// the stock documents. Searches the name and every barcode (a scanned
// data-matrix code too); Enter loads at once and picks.
class TFStokSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFStokSec(QWidget *aOwner = nullptr);
    ~TFStokSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    // The load the timer runs, at once.
    void LoadTimerTimer();

    TNorvik_cxTextEdit *edtSearchText() const { return FedtSearchText; }
    QComboBox *cbxSearchType() const { return FcbxSearchType; }
    QComboBox *cbDurum() const { return FcbDurum; }
    QTimer *LoadTimer() const { return FLoadTimer; }
    QAction *btnAllActive() const { return FbtnAllActive; }
    // A row of the right-hand panel by name (StokMevcudu, Fiyat, KurumFiyati, ECTutar …).
    QLabel *PanelRow(const QString &aName) const;
    int LoadCount() const { return FLoadCount; }
    int MinSearchCharsCount() const { return FMinSearchCharsCount; }
    void SetMinSearchCharsCount(int aValue);

    static QString KartClassName() { return QStringLiteral("TFStok"); }

protected:
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void edtSearchTextPropertiesChange();
    void btnAllActiveClick();
    void popOzelPopup();
    void BrowseGridViewFocusedRecordChanged();
    void FillPanel(TStok *aStok);
    void OpenKart(int aId);

    std::unique_ptr<TStokService> FstokService;
    std::unique_ptr<TGetStokSecimListesiService> FgetStokSecimListesiService;
    TNorvik_cxTextEdit *FedtSearchText;
    QComboBox *FcbxSearchType;
    QComboBox *FcbDurum;
    QPushButton *FbtnSearch;
    QTimer *FLoadTimer;
    QAction *FbtnAllActive;
    QWidget *FPanel;
    TStok *aktifStok = nullptr;
    int aktifStokId = -1;
    QString lastSearchText;
    int lastSearchType = -1;
    bool forceLoadBrowseList = false;
    bool FLoaded = false;
    int forceStokID = -1;
    int FLoadCount = 0;
    int FMinSearchCharsCount = 1;
    double EczIndOran = 0;
};
