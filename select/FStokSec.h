#pragma once

#include "select/FAramaliSecim.h"
#include "stock/StokSecimListesiService.h"

#include "stock/StokDtos.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TStok;
class TStokService;
class TNorvik_cxEntityComboBox;
class TNorvik_cxImage;
class QToolButton;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
}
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
class TFStokSec : public TFAramaliSecim {
    Q_OBJECT
public:
    explicit TFStokSec(QWidget *aOwner = nullptr);
    ~TFStokSec() override;

    void LoadTimerTimer() override;

    // The filters: group and prescription type reload at once, the others
    // are taken at the next load.
    TNorvik_cxEntityComboBox *lcbUrunGrubu() const { return FlcbUrunGrubu; }
    QComboBox *cbxReceteTipi() const { return FcbxReceteTipi; }
    TNorvik_cxEntityComboBox *lcbFirma() const { return FlcbFirma; }
    TNorvik_cxEntityComboBox *cbxYeri() const { return FcbxYeri; }
    TNorvik_cxEntityComboBox *lcbAtcKodu() const { return FlcbAtcKodu; }
    TNorvik_cxEntityComboBox *lcbEtkenMadde() const { return FlcbEtkenMadde; }
    QPushButton *btnSearch() const { return FbtnSearch; }
    // The bottom pages ("Seri Bilgileri", "Alış Fiyatları", "Ürün Ekstresi",
    // "Eşdeğerleri") by their caption; filled while "Detay Ekranı" is down.
    kalmora::ui::TGridModel *AltSayfa(const QString &aCaption) const;
    QLabel *lblSeriSayisi() const { return FlblSeriSayisi; }
    QWidget *ileriFiyatPanel() const { return FileriFiyatPanel; }
    QTimer *tmrileriFiyat() const { return FtmrileriFiyat; }
    TNorvik_cxImage *imgResim() const { return FimgResim; }
    // The drug-information buttons ("UYR.", "END.", "DOZ", "SUT", "EŞD.", "ETKL.").
    QToolButton *VademecumDugmesi(const QString &aCaption) const;
    double EczaneIndirimi() const { return EczIndOran; }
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
    void UrunPaneliKur();
    void AltSayfalariKur();
    static QString CalcResimAlani() { return QStringLiteral("CALCRESIM"); }
    void SutunlariDuzenle();
    void edtSearchTextPropertiesChange();
    void btnAllActiveClick();
    void popOzelPopup();
    void BrowseGridViewFocusedRecordChanged();
    void FillPanel(TStok *aStok);
    void FillBottomPage(TStok *aStok);
    void EczIndOranBul();
    void UrunResmi(TStok *aStok);
    void VademecumAc(const QString &aKelime);
    void EtkilesimAc();
    void OpenKart(int aId);

    std::unique_ptr<TStokService> FstokService;
    std::unique_ptr<TGetStokSecimListesiService> FgetStokSecimListesiService;
    QPushButton *FbtnSearch;
    QAction *FbtnAllActive;
    QWidget *FPanel;
    TNorvik_cxEntityComboBox *FlcbUrunGrubu;
    QComboBox *FcbxReceteTipi;
    TNorvik_cxEntityComboBox *FlcbFirma;
    TNorvik_cxEntityComboBox *FcbxYeri;
    TNorvik_cxEntityComboBox *FlcbAtcKodu;
    TNorvik_cxEntityComboBox *FlcbEtkenMadde;
    QHash<QString, kalmora::ui::TGridModel *> FAltSayfalar;
    QLabel *FlblSeriSayisi = nullptr;
    QWidget *FileriFiyatPanel = nullptr;
    QTimer *FtmrileriFiyat = nullptr;
    TNorvik_cxImage *FimgResim = nullptr;
    QList<QToolButton *> FVademecumDugmeleri;
    TOwningList<TStokMuadilDto> muadilDtoList;
    int lastUrunGrubu = -1;
    int lastFirma = -1;
    int lastReceteTipi = 0;
    int lastRafi = -1;
    int lastAtcKodu = -1;
    int lastEtkenMadde = -1;
    TStok *aktifStok = nullptr;
    int aktifStokId = -1;
    QString lastSearchText;
    int lastSearchType = -1;
    bool FLoaded = false;
    int forceStokID = -1;
    int FLoadCount = 0;
    int FMinSearchCharsCount = 1;
    double EczIndOran = 0;
};
