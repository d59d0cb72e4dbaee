#pragma once

#include "stock/StokDtos.h"
#include "stock/forms/FiyatAraclari.h"
#include "ui/FRepoForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TNorvik_cxEntityComboBox;
class TStokUrunGrubuService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "KDV Değişim": products moved from one VAT rate to another, by hand (list
// the products of a rate, build the changes, remove some, apply them) or by
// the automatic run (8 → 10, 18 → 20 with prices carried over). Each action
// runs off the GUI thread behind the progress window, as the one run of the
// window: another action or closing is refused meanwhile. Opened with
// AutoStart the window runs the automatic change as it shows, then closes.
class TFKdvDegisim : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(bool AutoStart MEMBER FAutoStart)
public:
    explicit TFKdvDegisim(QWidget *aOwner = nullptr);
    ~TFKdvDegisim() override;

    void btnListeHazirlaClick();
    void btnTumunuEkleClick();
    void btnKaldirClick();
    void btnTemizleClick();
    void btnAktarClick();
    void btnOtomatikClick();
    bool FormCloseQuery() override;

    bool Mesgul() const { return FDurum.Mesgul(); }
    const TOwningList<TBasicStokDto> &Urunler() const { return FUrunler; }
    const TOwningList<TKdvDegisecekStokDto> &Degisecekler() const { return FDegisecekler; }

    QCheckBox *chkManuel;
    TNorvik_cxEntityComboBox *lcbUrunGrubu;
    QComboBox *cbKdv;
    QPushButton *btnListeHazirla;
    kalmora::ui::TNorvik_cxGrid *gvUrunler;
    QLabel *lblUrunSayisi;
    QPushButton *btnTumunuEkle;
    kalmora::ui::TNorvik_cxGrid *gvDegisecekler;
    QLabel *lblDegisecekSayisi;
    QPushButton *btnKaldir;
    QPushButton *btnTemizle;
    QComboBox *cbYeniKdv;
    QCheckBox *chkFiyatYansit;
    QPushButton *btnAktar;
    QPushButton *btnCikis;
    QPushButton *btnOtomatik;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // aIs as the window's one run; what it raises is shown.
    void Calistir(const std::function<void()> &aIs);
    void ManuelDegisti();
    void UrunleriGoster();
    void DegisecekleriGoster();

    FiyatAraclari::TMesgulDurumu FDurum;
    std::unique_ptr<TStokUrunGrubuService> FUrunGrubuService;
    kalmora::ui::TGridModel *FUrunModel;
    kalmora::ui::TGridModel *FDegisecekModel;
    TOwningList<TBasicStokDto> FUrunler;
    TOwningList<TKdvDegisecekStokDto> FDegisecekler;
    bool FAutoStart = false;
    bool FBasladi = false;
};
