#pragma once

#include "common/ApplicationConsts.h"
#include "stock/forms/SiparisPencereleri.h"
#include "ui/FRepoHareket.h"

#include <memory>

class QLabel;
class TNorvik_cxSearchButtonEdit;
class TSiparisHareketService;
namespace kalmora::ui {
class TGridModel;
}

// "Verilen Siparişler": the lines ordered from one wholesaler, editable and
// deletable (a delivered or cancelled line leaves the pending quantity by
// being deleted), with totals and printing. Each write checks the user's
// right of the placed orders inside it.
class TFVerilenSiparisler : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFVerilenSiparisler(QWidget *aOwner = nullptr);
    ~TFVerilenSiparisler() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    static QString Bolum() { return QStringLiteral("alışlar.verilensiparişler"); }

    // The chosen wholesaler's lines (the list stays without one).
    void Yukle();
    int CariId() const;
    void btnNewClick() override {}
    void btnEditClick();
    void btnDeleteClick() override;
    void btnPrintClick() override;
    // F8.
    void btnVerilenSiparisToplamClick();
    // F11.
    void btnTumunuSilClick();
    void SatirKaydet(int aRow);
    void MevcutGoster(int aRow);

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }

    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    QLabel *lblMevcut = nullptr;
    QWidget *pnlMessage = nullptr;
    QLabel *lblToplam = nullptr;
    QLabel *lblAdet = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    int SatirId(int aRow) const;
    void YenidenYukle();
    static void Yetki(TYetkiAksiyonTipi aAksiyon);

    std::unique_ptr<TSiparisHareketService> FService;
    kalmora::ui::TGridModel *FSatirlar; // child of the window
    SiparisPencereleri::TTusTablosu FTuslar;
    bool FGosterildi = false;
};
