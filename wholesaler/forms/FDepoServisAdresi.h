#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoForm.h"
#include "wholesaler/DepoServisAyari.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// "Depo Servis Adresleri": where each service of a wholesaler lives, kept
// with the services' other settings. The pick list holds the pharmacy's
// wholesalers that have a service client; one address per service (the
// regions, the list and invoice services where a wholesaler has several).
class TFDepoServisAdresi : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFDepoServisAdresi(QWidget *aOwner = nullptr);

    QComboBox *cbxDepo;
    QPushButton *btnKaydet, *btnVazgec;
    // The address edits of the chosen wholesaler's services, in their order.
    QList<QLineEdit *> Adresler;

    // Picks the wholesaler (when it is in the list).
    void DepoSec(TCalisilacakEczaDepo aDepo);
    // Saves the changed addresses and closes with OK; a refused address
    // raises naming its service, and then nothing is saved.
    void Kaydet();

private:
    void doldur();
    QFormLayout *FForm;
    QList<kalmora::wholesaler::TDepoServisi> FServisler;
    QStringList FIlk;
};
