#pragma once

#include "ui/FRepoInput.h"

class QComboBox;
class QPushButton;
class TNorvik_cxCurrencyEdit;

// "Devir Giriş": the carry-over of a new account, a debit or credit note and
// its amount. "Tamam" returns 1 with "HareketTipi" and "Tutar", "Vazgeç" 2.
class TFDevir : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFDevir(QWidget *aOwner = nullptr);

    QComboBox *cbxHareketTipi = nullptr;
    TNorvik_cxCurrencyEdit *cedTutar = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnOKClick();
    void btnCancelClick();
};
