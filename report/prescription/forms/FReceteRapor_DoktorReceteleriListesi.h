#pragma once

#include "report/account/forms/RaporEkrani.h"

class QCheckBox;
class QLineEdit;

// "Doktor Reçeteleri Listesi": the prescriptions the doctors wrote in a
// period, with their lines on request for the printout's "Reçete İlaçları".
class TFReceteRapor_DoktorReceteleriListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_DoktorReceteleriListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_DoktorReceteleriListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicDoktor = nullptr;
    TRaporAralikKutusu *lcbBitisDoktor = nullptr;
    QComboBox *lcbReceteTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QLineEdit *edtTani = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOkcDurumu = nullptr;
    QCheckBox *chkReceteIlaclari = nullptr;
    TRaporVeriSeti dsReceteIlaclari;
};
