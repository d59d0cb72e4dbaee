#pragma once

#include "stock/StokDtos.h"
#include "stock/StokService.h"
#include "ui/FRepoHareket.h"

#include <memory>

class QPushButton;
class TNorvik_cxButtonEdit;
struct TKarekod;
namespace kalmora::ui {
class TGridModel;
} // namespace kalmora::ui

// "Stok Birleştirme": one main card and a list of other cards that are
// merged into it (their stock, serials, prices, barcodes and references go
// to the main card, and they are removed). Each card is merged in a
// transaction of its own; a merged card leaves the list at once, so a failed
// run keeps only the cards still to merge.
class TFStokBirlestirme : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFStokBirlestirme(QWidget *aOwner = nullptr);
    ~TFStokBirlestirme() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    bool FormCloseQuery() override;

    // The main card by id (the list's own cards are refused).
    void AnaStokSec(int aStokId);
    // A typed or scanned code in the main-card field.
    void AnaStokBarkodla(const TKarekod &aKod);
    // "…" / F4 of the main-card field: the product list as a selector.
    void beAnaStokButtonClick();
    // "Stok Ekle": cards picked in the product list join the merge list.
    void btnStokEkleClick();
    // "Birleştir": asks, then merges the listed cards into the main card.
    void btnBirlestirClick();

    TStok *AnaStok() const { return FAnaStok; }
    const TOwningList<TStokBirlestirmeDto> &BirlesecekStokList() const { return FBirlesecekStokList; }
    TNorvik_cxButtonEdit *beAnaStok() const { return FAnaStokEdit; }
    QPushButton *btnStokEkle() const { return FStokEkle; }
    QPushButton *btnBirlestir() const { return FBirlestir; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }

private:
    bool ListedeVar(int aStokId) const;
    void ListeyiGoster();
    static void Calistir(const std::function<void()> &aAction);

    std::unique_ptr<TStokService> FStokService;
    TOwningList<TStokBirlestirmeDto> FBirlesecekStokList;
    TStok *FAnaStok = nullptr;
    TNorvik_cxButtonEdit *FAnaStokEdit;
    QPushButton *FStokEkle;
    QPushButton *FBirlestir;
    kalmora::ui::TGridModel *FSatirlar;
};
