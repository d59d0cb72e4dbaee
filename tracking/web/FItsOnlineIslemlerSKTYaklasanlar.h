#pragma once

#include "tracking/ItsOnlineIslemlerDto.h"
#include "ui/FRepoHareket.h"

#include <memory>

namespace kalmora::ui {
class TGridModel;
}

// "ITS Online İşlemler SKT'si Yaklaşan Ürünler Listesi": the packs expiring
// within the year that the portal listed; the window owns the list and
// frees it when it closes.
class TFItsOnlineIslemlerSKTYaklasanlar : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr SKTYaklasanUrunlerPointer READ SKTYaklasanUrunlerPointer WRITE SetSKTYaklasanUrunlerPointer)
public:
    explicit TFItsOnlineIslemlerSKTYaklasanlar(QWidget *aOwner = nullptr);
    ~TFItsOnlineIslemlerSKTYaklasanlar() override;

    // Opens the window non-modally (an MDI child of an MDI owner) with the list, which it takes.
    static TFItsOnlineIslemlerSKTYaklasanlar *Execute(QWidget *aOwner, std::unique_ptr<TItsOnlineIslemlerSeriListDto> aListe);

    quintptr SKTYaklasanUrunlerPointer() const { return reinterpret_cast<quintptr>(FListeKaynagi.get()); }
    // Takes the list the address points to (made with new).
    void SetSKTYaklasanUrunlerPointer(quintptr aValue);

    void NewEntity() override {}
    void LoadEntity(int) override {}

    // "Karekod Kopyala": the focused row's data-matrix text to the clipboard.
    void btnKarekodKopyalaClick();

    kalmora::ui::TGridModel *Liste() const { return FListe; }
    const TItsOnlineIslemlerSeriListDto *Paketler() const { return FListeKaynagi.get(); }

protected:
    bool ClearModifiedOnNo() const override { return true; }

private:
    void Yukle();

    std::unique_ptr<TItsOnlineIslemlerSeriListDto> FListeKaynagi;
    kalmora::ui::TGridModel *FListe;
};
