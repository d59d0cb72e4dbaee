#pragma once

#include "tracking/ItsOnlineIslemlerDto.h"
#include "ui/FRepoHareket.h"

#include <memory>
#include <vector>

namespace ItsOnlineIslemler {
struct TDeaktivasyon;
}
namespace kalmora::ui {
class TGridModel;
}

// "ITS Online İşlemler Miadı Dolan Ürünler Listesi": the expired packs the
// portal listed (the opener's list). The chosen packs are deactivated at
// drug tracking (40, 30 or 10) or written off to the day's wastage document.
class TFItsOnlineIslemlerMiadiDolanlar : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr ResultListPointer READ ResultListPointer WRITE SetResultListPointer)
public:
    explicit TFItsOnlineIslemlerMiadiDolanlar(QWidget *aOwner = nullptr);
    ~TFItsOnlineIslemlerMiadiDolanlar() override;

    // Shows aListe modally; the list stays the caller's.
    static int Execute(QWidget *aOwner, std::vector<TItsOnlineIslemlerSeriDto> &aListe);

    quintptr ResultListPointer() const { return reinterpret_cast<quintptr>(FResultList); }
    void SetResultListPointer(quintptr aValue);

    void NewEntity() override {}
    void LoadEntity(int) override {}

    // The three deactivation buttons: the chosen packs only.
    void btnITSOnayClick(const ItsOnlineIslemler::TDeaktivasyon &aIslem);
    // "Zaiyat ve Miadı Dolanlardan Çık".
    void btnZaiyatAktarClick();

    kalmora::ui::TGridModel *Liste() const { return FListe; }

protected:
    bool ClearModifiedOnNo() const override { return true; }

private:
    void Yukle();
    // The chosen rows' packs, in the order they were chosen.
    std::vector<const TItsOnlineIslemlerSeriDto *> Secilenler() const;

    std::vector<TItsOnlineIslemlerSeriDto> *FResultList = nullptr;
    kalmora::ui::TGridModel *FListe;
};
