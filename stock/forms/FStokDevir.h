#pragma once

#include "ui/FRepoInput.h"

class QPushButton;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;

// "Devir Girişi": the opening stock of a new product, its quantity, sale
// price and the date the price holds from. "Tamam" returns 1 with "Adet",
// "Fiyat" and "Tarih" (zeros are returned as they are: the card records
// nothing for them); "Vazgeç" returns 2 without values.
class TFStokDevir : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFStokDevir(QWidget *aOwner = nullptr);

    TNorvik_cxCurrencyEdit *ceAdet = nullptr;
    TNorvik_cxCurrencyEdit *ceFiyat = nullptr;
    TNorvik_cxDateEdit *deTarih = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *aEvent) override;
};
