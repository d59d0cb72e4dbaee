#pragma once

#include "report/account/forms/RaporEkrani.h"

// "Kurumlar Listesi": the institutions with their phones.
class TFReceteRapor_KurumlarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_KurumlarListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_KurumlarListesi() override;
    void btnShowReportClick() override;

    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBitisKurum = nullptr;
    QComboBox *lcbDurum = nullptr;
};
