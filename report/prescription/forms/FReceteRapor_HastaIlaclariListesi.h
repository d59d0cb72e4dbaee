#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class THastaService;
class TKurumService;

// "Hasta İlaçları Listesi": the drugs patients received on prescription and
// retail sales in a period, with the earlier program's rows; such a row
// names the migrated patient, institution and product by their old ids.
class TFReceteRapor_HastaIlaclariListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_HastaIlaclariListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_HastaIlaclariListesi() override;
    void btnShowReportClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup1 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup2 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup3 = nullptr;

private:
    std::unique_ptr<THastaService> FHastaService;
    std::unique_ptr<TKurumService> FKurumService;
    THastaSatiri Satiri(int aRow);
};
