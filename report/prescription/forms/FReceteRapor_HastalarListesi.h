#pragma once

#include "report/account/forms/RaporEkrani.h"

// "Hastalar Listesi": the patients with their phones and institution.
class TFReceteRapor_HastalarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_HastalarListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_HastalarListesi() override;
    void btnShowReportClick() override;

    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbRapor = nullptr;
};
