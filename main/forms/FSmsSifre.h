#pragma once

#include "ui/FRepoInput.h"

class QLabel;
class QPushButton;
class TNorvik_cxTextEdit;

// The SMS gateway account a sending window works with. The active
// provider's account of the program parameters fills it (its reseller code
// then hidden). "Tamam" answers 1 with "SMS_User", "SMS_Pass" and
// "SMS_Bayi"; "Vazgeç" 2. The password is shown masked and kept nowhere.
class TFSmsSifre : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFSmsSifre(QWidget *aOwner = nullptr);

    TNorvik_cxTextEdit *edtKullaniciAdi = nullptr;
    TNorvik_cxTextEdit *edtSifre = nullptr;
    TNorvik_cxTextEdit *edtBayiKodu = nullptr;
    QLabel *lblBayiKodu = nullptr;
    QPushButton *btnTamam = nullptr;
    QPushButton *btnVazgec = nullptr;

    void TamamClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool FShown = false;
};
