#pragma once

#include "ui/FRepoForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Vademecum Kayıt": registers the pharmacy with the drug-information
// service and keeps the account it gets in the pharmacy parameters.
class TFVademecumKayit : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFVademecumKayit(QWidget *aOwner = nullptr);

    QLineEdit *edtGLN, *edtEczaneAdi, *edtEczaciAdi, *edtEczaciSoyadi, *edtTelefon1, *edtTelefon2, *edtEPosta;
    QPlainTextEdit *memoAdres;
    QPushButton *btnKayitOl, *btnIptal;

    void btnKayitOlClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool FDolduruldu = false;
};
