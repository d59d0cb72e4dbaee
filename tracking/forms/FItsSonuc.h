#pragma once

#include "stock/ITSIslemleriDto.h"
#include "ui/FRepoForm.h"

#include <memory>

class QMenu;
class QPushButton;
class QToolBar;
class THizliStokGirisiService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Its Sonuç": the packs of one drug-tracking notification that came back
// with a result text. The user marks packs to save their data-matrix texts
// to a file, copy one, or record the exit of packs that drug tracking does
// not take as the pharmacy's stock (into the quick entry of the day). The
// record stays the opener's; the marks (IsSelected, IsCikis) are written
// into its packs.
class TFItsSonuc : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(quintptr ITSIslemleriDtoPointer READ ITSIslemleriDtoPointer WRITE SetITSIslemleriDtoPointer)
public:
    explicit TFItsSonuc(QWidget *aOwner = nullptr);
    ~TFItsSonuc() override;

    // Shows aDto's packs modally (or as an MDI child of an MDI owner). An
    // owner of the purchase-invoice form's class gets no exit command.
    static void Execute(QWidget *aOwner, TITSIslemleriDto &aDto);

    quintptr ITSIslemleriDtoPointer() const { return reinterpret_cast<quintptr>(FDto); }
    void SetITSIslemleriDtoPointer(quintptr aValue) { FDto = reinterpret_cast<TITSIslemleriDto *>(aValue); }
    TITSIslemleriDto *ITSIslemleriDto() const { return FDto; }

    // The shown rows again from the record (those with a text, not exited).
    void ListeyiYukle();
    // "Hepsi" / "Kaldır": every shown row marked or unmarked.
    void TumunuSec(bool aSecili);
    // "Ürün Karekod Kopyala": the focused row's data-matrix text to the clipboard.
    void btnKarekodKopyalaClick();
    // "Dosya Olarak Sakla": the marked rows' data-matrix texts to a chosen file.
    void btnDosyaSaklaClick();
    // "Serinin Çıkışını Yap": the marked rows' packs out of stock.
    void btnSeriCikisClick();

    kalmora::ui::TNorvik_cxGrid *Grid() const { return FGrid; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    QPushButton *btnSeriCikis() const { return FSeriCikis; }
    QMenu *Popup() const { return FPopup; }
    // The packs of the shown rows, in row order.
    std::vector<TSeriNoItemDto *> GosterilenPaketler() const;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    class TPaketSatirlari;
    TSeriNoItemDto *Paket(int aRow) const;
    std::vector<TSeriNoItemDto *> SeciliPaketler() const;

    TITSIslemleriDto *FDto = nullptr;
    std::unique_ptr<THizliStokGirisiService> FHizliStokGirisiService;
    kalmora::ui::TNorvik_cxGrid *FGrid;
    kalmora::ui::TGridModel *FSatirlar;
    TPaketSatirlari *FKaynak = nullptr; // owned by the model while open
    QToolBar *FBar;
    QMenu *FPopup;
    QPushButton *FDosyaSakla, *FSeriCikis, *FCikis;
};
