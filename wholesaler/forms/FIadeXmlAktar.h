#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

// "XML'den Aktar": a cooperative's return file booked as purchase returns;
// the last invoice made goes back to the invoice form as "FaturaId".
class TFIadeXmlAktar : public TFRepoForm {
    Q_OBJECT
    // The opener's result record (its address), written besides the window's own.
    Q_PROPERTY(quintptr FormResultPointer MEMBER FFormResultPointer)
public:
    explicit TFIadeXmlAktar(QWidget *aOwner = nullptr);

    // Shows the window modally; result 1 with "FaturaId" after an import,
    // else 8 with "FaturaId" -1.
    static std::shared_ptr<TFormResult> Execute(QWidget *aOwner, const TFormParameters &aParameters = {});
    const std::shared_ptr<TFormResult> &FormResult() const { return FFormResult; }

    TCalisilacakEczaDepo CalisEczDepo = cedIstanbulEczaKoop;
    QComboBox *cbxDepo;
    QLineEdit *bedtXML;
    QPushButton *btnDosya, *btnAktar;

    void DosyaSec();
    void Aktar();

protected:
    void HandleFormKey(int &aKey) override;

private:
    void sonucYaz(int aSonuc, int aFaturaId);
    std::shared_ptr<TFormResult> FFormResult = std::make_shared<TFormResult>();
    quintptr FFormResultPointer = 0;
};
