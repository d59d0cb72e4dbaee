#pragma once

#include "report/account/forms/RaporEkrani.h"

class QCheckBox;
class QLineEdit;

// "Hasta Reçeteleri Listesi": the patients' prescriptions of a period, with
// the patient and prescription actions.
class TFReceteRapor_HastaReceteleriListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_HastaReceteleriListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_HastaReceteleriListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBitisKurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicHasta = nullptr;
    TRaporAralikKutusu *lcbBitisHasta = nullptr;
    QComboBox *lcbDurum = nullptr;
    QLineEdit *edtTani = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOkcDurumu = nullptr;
    QCheckBox *chkReceteIlaclari = nullptr;
    // The lines of the listed prescriptions (empty unless asked for).
    TRaporVeriSeti dsReceteIlaclari;
};
