#pragma once

#include "report/account/forms/RaporEkrani.h"

// "Doktor İlaçları Listesi": the products the doctors prescribed in a
// period, line by line with the date or by quantity.
class TFReceteRapor_DoktorIlaclariListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_DoktorIlaclariListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_DoktorIlaclariListesi() override;
    void btnShowReportClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    QComboBox *lcbDurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicDoktor = nullptr;
    QComboBox *lcbListeTipi = nullptr;
};
