#pragma once

#include "ui/FRepoHareket.h"

#include <memory>

class QAction;
class QLabel;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TStokFiyatGecmisi;
class TStokService;
namespace kalmora::ui {
class TGridModel;
}

// A product's purchases in a period, of one wholesaler or all: the earlier
// program's delivery notes (red) and this system's purchase-invoice lines,
// each with its cost, the sale price it implies and the margin, and the
// average cost below. Read only; "Hareketin Yerini Göster" opens the invoice
// of a line of this system, "İskontoları Göster" shows the discounts 6 to 15.
class TFStokAlisFiyat : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStokID)
public:
    explicit TFStokAlisFiyat(QWidget *aOwner = nullptr);
    ~TFStokAlisFiyat() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    void Yukle();
    kalmora::ui::TGridModel *Alislar() const { return FAlislar; }
    void btnHareketinYeriniGosterClick();
    void btnIskontolarClick();

    TNorvik_cxDateEdit *dedBasTarih = nullptr;
    TNorvik_cxDateEdit *dedBitTarih = nullptr;
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    QLabel *lblOrtalamaMaliyet = nullptr;
    QAction *btnHareketinYeriniGoster = nullptr;
    QAction *btnIskontolar = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void FiltreDegisti();
    void MenuDurumu();
    int OdakSatiri() const;

    int FStokID = 0;
    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TStokFiyatGecmisi> FGecmis;
    kalmora::ui::TGridModel *FAlislar; // child of the window
    bool FGosterildi = false;
};
