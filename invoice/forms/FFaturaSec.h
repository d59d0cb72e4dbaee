#pragma once

#include "common/ApplicationConsts.h"
#include "invoice/FaturaService.h"
#include "ui/FRepoSecim.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TNorvik_cxTextEdit;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
}

// "Alış Fatura Seçim": purchase invoices (or purchase returns) of one
// supplier or of all, with their lines and serials, the supplier's balance
// and the totals of the marked invoices. The marked unpaid invoices of one
// supplier are paid together through the ledger's payment mode, and the
// payments close each of them.
class TFFaturaSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int InitialFaturaTipi MEMBER FInitialFaturaTipi)
    Q_PROPERTY(int InitialCariID MEMBER FInitialCariID)
    Q_PROPERTY(bool IsOdemeSecim MEMBER FIsOdemeSecim)
    Q_PROPERTY(int InitialCKBHareketId MEMBER FInitialCKBHareketId)
public:
    explicit TFFaturaSec(QWidget *aOwner = nullptr);
    ~TFFaturaSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    void btnOdemeYapClick();
    void btnOrtalamaVadeHesaplaClick();
    void SecimToplamlari();
    // "Liste": the listed invoices to the report preview.
    void btnPrintClick();
    // The detail panel gets its height under the list.
    void DetaylaraYerVer();
    // "Detay Ekranı": the lines and serials shown exactly while it is down.
    void btnDetailsClick();
    // The account and the focused line's product into the program's context
    // list for the main window's record actions; true when a product was found.
    Q_INVOKABLE bool PublishContext();
    QAction *btnDetails = nullptr;
    QWidget *pnlDetails = nullptr;
    QList<int> SeciliFaturalar() const;

    TFaturaService &FaturaService() { return *FFaturaService; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    kalmora::ui::TGridModel *Seriler() const { return FSeriler; }

    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr, *deBitisTarihi = nullptr;
    TNorvik_cxTextEdit *edtFaturaNo = nullptr;
    QComboBox *cbxOdemeDurumu = nullptr, *lcbSube = nullptr;
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    QLineEdit *cedSecilenFaturaAdedi = nullptr, *cedSecilenFaturaToplami = nullptr, *cedSecilenFaturaKarToplami = nullptr;
    QLineEdit *cedGLNNo = nullptr, *cedOrtalamaGunVade = nullptr, *cedFaturaAciklamasi = nullptr;
    QLineEdit *cedBorc = nullptr, *cedAlacak = nullptr, *cedBakiye = nullptr;
    QLabel *lblBakiyeTipi = nullptr;
    QAction *btnOdemeYap = nullptr, *btnOrtalamaVadeHesapla = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnSelectClick() override;
    void btnDeleteClick() override;

private:
    void CariDegisti();
    void FaturaOdakta();
    void SatirOdakta();
    QString BolumKodu() const;
    QList<QAction *> FCariEylemleri, FUrunEylemleri;

    int FInitialFaturaTipi = sftAlisFaturasi;
    int FInitialCariID = 0;
    bool FIsOdemeSecim = false;
    int FInitialCKBHareketId = 0;
    bool FGosterildi = false;
    std::unique_ptr<TFaturaService> FFaturaService;
    kalmora::ui::TGridModel *FSatirlar = nullptr;
    kalmora::ui::TGridModel *FSeriler = nullptr;
    kalmora::ui::TNorvik_cxGrid *DetailGrid = nullptr;
    kalmora::ui::TNorvik_cxGrid *SeriGrid = nullptr;
};
