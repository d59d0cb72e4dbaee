#pragma once

#include "common/ApplicationConsts.h"
#include "stock/TempSiparisService.h"
#include "stock/forms/SiparisPencereleri.h"
#include "ui/FRepoHareket.h"

#include <memory>

class QAction;
class QKeySequence;
class QLabel;
class TCari;
class TNorvik_cxSearchButtonEdit;
namespace kalmora::ui {
class TGridModel;
}

// "Sipariş Hazırlama": the pharmacy's one order work list with the sales
// figures of the focused product, the automatic preparation, the
// confirmation of the list (or the chosen rows) as an order of a wholesaler,
// totals and printing. Every row is written at once; each writing action
// checks the user's right of the order preparation inside it.
class TFSiparisHazirlama : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int InitialStokID MEMBER FInitialStokID)
public:
    explicit TFSiparisHazirlama(QWidget *aOwner = nullptr);
    ~TFSiparisHazirlama() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    static QString Bolum() { return QStringLiteral("alışlar.siparişhazırlama"); }
    static QString VerilenBolum() { return QStringLiteral("alışlar.verilensiparişler"); }

    // Reads the list again and focuses the row of aStokId (the first row for 0).
    void Yukle(int aStokId = 0);

    // Ins: a product from the product list.
    void btnNewClick() override;
    void btnEditClick();
    void btnDeleteClick() override;
    void btnPrintClick() override;
    // The product into the list; "Ürün sipariş kayıtlarında mevcut!" for one
    // that has a row (the grid moves to it).
    void UrunEkle(int aStokId, bool aBekleyenIle);
    // F2: the wholesaler asked for, then SiparisiOnayla.
    void btnSiparisiOnaylaClick();
    // The chosen rows (all rows when none is chosen) as an order of aCari.
    void SiparisiOnayla(TCari *aCari);
    void btnOtomatikSiparisHazirlamaClick();
    void btnVerilenSiparislerClick();
    // F7 (aVerilen false) and F8.
    void ToplamGoster(bool aVerilen);
    // F4 (aHesaplananlar false) and Shift+F4.
    void VerilenAdetleriAyarla(bool aHesaplananlar);
    void btnTumunuSilClick();

    // A row as typed (the grid's post).
    void SatirKaydet(int aRow);

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    const TTempSiparisService::TSatisRakamlari &Rakamlar() const { return FRakamlar; }
    int RakamlarStokId() const { return FRakamlarStokId; }
    // The product figures of the focused row.
    void RakamlariGoster(int aRow);

    QLabel *lblMevcut = nullptr;
    QLabel *lblGecyilGecay = nullptr;
    QLabel *lblGecyilBuay = nullptr;
    QLabel *lblGecyilGelay = nullptr;
    QLabel *lblGecyilOrt = nullptr;
    QLabel *lblGecAy = nullptr;
    QLabel *lblBuAy = nullptr;
    QLabel *lblOrtalama = nullptr;
    QWidget *pnlSiparisOnayla = nullptr;
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    QWidget *pnlMessage = nullptr;
    QLabel *lblToplam = nullptr;
    QLabel *lblAdet = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    int SatirId(int aRow) const;
    int SatirStokId(int aRow) const;
    int StokSatiri(int aStokId) const;
    void YenidenYukle(int aStokId);
    static void Yetki(TYetkiAksiyonTipi aAksiyon, const QString &aBolum = Bolum());

    int FInitialStokID = 0;
    std::unique_ptr<TTempSiparisService> FService;
    kalmora::ui::TGridModel *FSatirlar; // child of the window
    SiparisPencereleri::TTusTablosu FTuslar;
    TTempSiparisService::TSatisRakamlari FRakamlar;
    int FRakamlarStokId = -1;
    bool FGosterildi = false;
};
