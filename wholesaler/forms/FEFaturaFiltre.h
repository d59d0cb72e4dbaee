#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

// What to fetch from a wholesaler, and the pharmacy's credentials there,
// kept per wholesaler in the pharmacy's parameters.
class TFEFaturaFiltre : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFEFaturaFiltre(TCalisilacakEczaDepo aDepo, QWidget *aOwner = nullptr);

    TCalisilacakEczaDepo calisDepo;
    // 0 by number, 1 by date range, 2 from file.
    int FiltreAlisTipi = 1;

    QLineEdit *edtKullaniciAdi, *edtKullaniciSifresi, *edtEczaneKodu, *edtFatNo, *edtDosyaYolu;
    QCheckBox *chkSifreGoster, *chkIadeUbl, *chkHedefV2;
    QRadioButton *rbFatNo, *rbTarih, *rbDosya;
    QLabel *lblTarih;
    QDateEdit *dtBaslangic, *dtBitis;
    QComboBox *cbxDepo;
    QPushButton *btnDuzelt, *btnAl, *btnVazgec;

    // The warehouse pick list's value (0: none chosen).
    int DepoSecimi() const;
    // Stores the credentials and closes with OK; raises the checks.
    void FaturalariAl();
};
