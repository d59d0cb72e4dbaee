#pragma once

#include "ui/FRepoHareket.h"

#include <memory>

class TStok;
class TStokFiyatGecmisi;
class TStokService;
namespace kalmora::ui {
class TGridModel;
}

// A product's dated sale prices, oldest first with their change: a new row
// starts today, a posted row is stored (for a medicine also as that day's
// purchase price) with the product's profit rate following it, a deleted row
// goes after a question. Every write needs the price-change right; an
// official-list product shows its prices read-only.
class TFStokSatisFiyat : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStokID)
public:
    explicit TFStokSatisFiyat(QWidget *aOwner = nullptr);
    ~TFStokSatisFiyat() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    // Reads the prices again and focuses the last row.
    void Yukle();
    kalmora::ui::TGridModel *Fiyatlar() const { return FFiyatlar; }
    bool Duzenlenebilir() const { return FDuzenlenebilir; }

    // What the grid's row writes call.
    void SatirKaydet(int aId, const QDateTime &aTarih, double aFiyat);
    void SatirSil(int aId);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    TStok *Stok() const;
    void HucreDegisti(const QModelIndex &aCurrent, const QModelIndex &aPrevious);
    void YenidenYukle();

    int FStokID = 0;
    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TStokFiyatGecmisi> FGecmis;
    kalmora::ui::TGridModel *FFiyatlar; // child of the window
    bool FDuzenlenebilir = false;
    bool FGosterildi = false;
};
