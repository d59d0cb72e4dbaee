#pragma once

#include "ui/FRepoHareket.h"

#include <memory>

class TStokService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxPopupMenu;
} // namespace kalmora::ui

// "Ürünü Kullanan Doktorlar Listesi": the prescription-sale lines of one
// product whose prescription names a doctor, with the doctor, the
// institution, the quantity, the price and the date. It only reads; its
// pop-up holds the main window's product commands for the product it shows.
class TFStokDoktorlar : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int InitialStokID MEMBER InitialStokID)
    Q_PROPERTY(QString InitialStokAdi MEMBER InitialStokAdi)
public:
    explicit TFStokDoktorlar(QWidget *aOwner = nullptr);
    ~TFStokDoktorlar() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    // The product's lines into the grid.
    void Listele();
    // The shown product for the product commands of the pop-up: its id,
    // barcode and name into the program's context list.
    Q_INVOKABLE bool PublishContext();

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }

    int InitialStokID = 0;
    QString InitialStokAdi;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TStokService> FStokService;
    kalmora::ui::TGridModel *FSatirlar;
    bool FGosterildi = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
