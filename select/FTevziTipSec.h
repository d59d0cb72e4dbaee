#pragma once

#include "ui/FRepoInput.h"

#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TNorvik_cxEntityComboBox;
class TTevziTip;
class TTevziTipService;

// Asks for the distribution prescription type, the distribution firm and,
// from the social-security screen, whether a chamber-approved printout is
// wanted. "Tamam" answers 1 with TevziTipID (-1 for "BOŞ"), TevziFirma and
// OdaOnayDokumAl.
class TFTevziTipSec : public TFRepoInput {
    Q_OBJECT
    // The opener's TTevziTipService; used, never freed.
    Q_PROPERTY(quintptr TevziServicePointer MEMBER FTevziServicePointer)
    Q_PROPERTY(bool OdaOnayliDokum MEMBER FOdaOnayliDokum)
public:
    explicit TFTevziTipSec(QWidget *aOwner = nullptr);
    ~TFTevziTipSec() override;

    QComboBox *lcbTevziTip() const { return FlcbTevziTip; }
    TNorvik_cxEntityComboBox *lcbFirmaAdi() const { return FlcbFirmaAdi; }
    QCheckBox *chkOdaOnay() const { return FchkOdaOnay; }
    QPushButton *btnTamam() const { return FbtnTamam; }
    QPushButton *btnVazgec() const { return FbtnVazgec; }

    void TamamClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    TTevziTipService *TevziTipService() const { return reinterpret_cast<TTevziTipService *>(FTevziServicePointer); }
    void TipleriYukle();

    quintptr FTevziServicePointer = 0;
    bool FOdaOnayliDokum = false;
    bool FShown = false;
    QList<TTevziTip *> TevziTipList; // the opener's service's objects
    QComboBox *FlcbTevziTip;
    TNorvik_cxEntityComboBox *FlcbFirmaAdi;
    QCheckBox *FchkOdaOnay;
    QPushButton *FbtnTamam;
    QPushButton *FbtnVazgec;
};
