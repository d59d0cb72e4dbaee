#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

class QCheckBox;
class QComboBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TStokService;

// "Takaslar Listesi": swap lines with other pharmacies, optionally one row
// per serial (one pack's quantity and amount each).
class TFStokRapor_TakaslarListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_TakaslarListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_TakaslarListesi() override;
    void btnShowReportClick() override;

    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    QComboBox *lcbIslemTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TRaporAralikKutusu *lcbBaslangicEczane = nullptr;
    TRaporAralikKutusu *lcbBitisEczane = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    QCheckBox *chkSeriGoster = nullptr;
    QComboBox *lcbDurum = nullptr;
    QCheckBox *chkUzlasilmisGosterme = nullptr;

private:
    std::unique_ptr<TStokService> FStokService;
};
