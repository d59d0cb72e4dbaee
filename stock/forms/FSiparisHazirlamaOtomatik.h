#pragma once

#include "ui/FRepoInput.h"

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityComboBox;
class TNorvik_cxSpinEdit;
class TStokService;

// "Otomatik Sipariş Hazırlama": a rule button on the first page, its
// filters on the second; "Tamam" hands back the rule ("SiparisTipi"), the
// group and firm when chosen, the period and the number of days.
class TFSiparisHazirlamaOtomatik : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFSiparisHazirlamaOtomatik(QWidget *aOwner = nullptr);
    ~TFSiparisHazirlamaOtomatik() override;

    // A rule button (1 to 6): the caption, then the second page.
    void KuralSec(int aTip);
    void btnOkClick();
    // On the second page back to the first, else closes with result 2.
    void btnCancelClick();
    int Tip() const { return FTip; }

    QStackedWidget *Sayfalar = nullptr;
    QWidget *tsSecenek1 = nullptr;
    QWidget *tsSecenek2 = nullptr;
    TNorvik_cxEntityComboBox *lcbUrunGrubu = nullptr;
    TNorvik_cxEntityComboBox *lcbFirma = nullptr;
    TNorvik_cxDateEdit *dedBaslangicTarih = nullptr;
    TNorvik_cxDateEdit *dedBitisTarih = nullptr;
    TNorvik_cxSpinEdit *sedGun = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void HandleFormKey(int &aKey) override;

private:
    std::unique_ptr<TStokService> FStokService;
    QList<QWidget *> FTarihler;
    QList<QWidget *> FGun;
    int FTip = 0;
};
