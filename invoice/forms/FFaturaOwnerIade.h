#pragma once

#include "ui/FRepoHareket.h"

class TFaturaService;
namespace kalmora::ui {
class TGridModel;
}

// "İadeye Konu Olan Fatura Bilgileri": the purchase invoices (number and
// date) a return invoice names, on the invoice window's service (handed over
// as FaturaServicePointer); every posted or deleted row stores the return.
class TFFaturaOwnerIade : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr FaturaServicePointer MEMBER FFaturaServicePointer)
public:
    explicit TFFaturaOwnerIade(QWidget *aOwner = nullptr);
    ~TFFaturaOwnerIade() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    TFaturaService *FaturaService() const { return reinterpret_cast<TFaturaService *>(FFaturaServicePointer); }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    void Yukle();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    friend class TOwnerIadeKaynagi;
    void Kaydet();

    quintptr FFaturaServicePointer = 0;
    bool FGosterildi = false;
    kalmora::ui::TGridModel *FSatirlar = nullptr;
};
