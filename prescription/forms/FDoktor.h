/*
 * Declares the doctor card, which owns its service and so its current doctor; callers reach the
 * address and photo parts through accessors that rely on the constructor having created both.
 */
#pragma once

#include "prescription/DoktorService.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/FRepoKart.h"

#include <memory>

class QFormLayout;
class TNorvik_cxCheckBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxEntityComboBox;
class TNorvik_cxGroupBox;
class TNorvik_cxMemo;
class TNorvik_cxTextEdit;

// The doctor card ("Doktor Tanımları").
class TFDoktor : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFDoktor(QWidget *aOwner = nullptr);
    ~TFDoktor() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    TDoktorService &doktorService() { return FDoktorService; }
    KartAlanlari::TKartAdresi &Adres() const { return *FAdres; }
    KartAlanlari::TKartResmi &Resim() const { return *FResim; }
    TNorvik_cxTextEdit *edtKodu = nullptr;
    TNorvik_cxTextEdit *edtAdi = nullptr;
    TNorvik_cxTextEdit *edtSoyadi = nullptr;
    TNorvik_cxCheckBox *chkDurum = nullptr;
    TNorvik_cxCheckBox *chkVeresiye = nullptr;
    TNorvik_cxEntityComboBox *lcbBrans = nullptr;

protected:
    void SaveEntity() override;

private:
    // Declared before FAdres, which is built on this service's object manager: members are
    // destroyed in reverse order, so the address part goes first.
    TDoktorService FDoktorService;
    std::unique_ptr<KartAlanlari::TKartAdresi> FAdres;
    KartAlanlari::TKartResmi *FResim = nullptr;
    QFormLayout *FGenel = nullptr;
    // The boxes whose providers use FDoktorService; the destructor deletes them itself.
    QList<TNorvik_cxEntityComboBox *> FGruplar;
};
