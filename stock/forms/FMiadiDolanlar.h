#pragma once

#include "ui/FRepoHareket.h"

#include <QDateTime>
#include <memory>
#include <vector>

class TZayiatService;
struct TMiadiDolanUrun;
namespace kalmora::ui {
class TGridModel;
}

// "Miadı Dolanlar Listesi": the packs in stock whose expiry date has passed
// by InitialTarih; "Aktar" books the chosen ones onto that day's wastage
// document (through the opener's wastage service, zayiatServicePointer, or
// one of its own) and closes with the value "FormResult" 1.
class TFMiadiDolanlar : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(QDateTime InitialTarih MEMBER FInitialTarih)
    Q_PROPERTY(quintptr zayiatServicePointer MEMBER FZayiatServicePointer)
public:
    explicit TFMiadiDolanlar(QWidget *aOwner = nullptr);
    ~TFMiadiDolanlar() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    void Yukle();
    void btnSelectClick() override;
    kalmora::ui::TGridModel *Liste() const { return FListe; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool ClearModifiedOnNo() const override { return true; }

private:
    TZayiatService &Servis();

    QDateTime FInitialTarih;
    quintptr FZayiatServicePointer = 0;
    std::unique_ptr<TZayiatService> FKendiServisi;
    std::vector<TMiadiDolanUrun> FUrunler;
    kalmora::ui::TGridModel *FListe;
    bool FAcildi = false;
};
