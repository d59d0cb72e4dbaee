#pragma once

#include "report/account/forms/RaporEkrani.h"

// "Kuruma Ait Hastalar Listesi": the patients who brought prescriptions of
// one institution in a period; nothing is asked without the institution.
class TFReceteRapor_KurumaAitHastalar : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_KurumaAitHastalar(QWidget *aOwner = nullptr);
    ~TFReceteRapor_KurumaAitHastalar() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    QComboBox *lcbHastaTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
};
