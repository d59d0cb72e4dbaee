#pragma once

#include "report/account/forms/RaporEkrani.h"

// "Doktorlar Listesi": the doctors with their phones.
class TFReceteRapor_DoktorlarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_DoktorlarListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_DoktorlarListesi() override;
    void btnShowReportClick() override;

    TRaporAralikKutusu *lcbBaslangicDoktor = nullptr;
    TRaporAralikKutusu *lcbBitisDoktor = nullptr;
    QComboBox *lcbDurum = nullptr;
};
