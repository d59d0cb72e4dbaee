#pragma once

#include "report/account/forms/RaporEkrani.h"

class QCheckBox;

// "Borçlu Hastalar Listesi": the patients who took products on account,
// per product line or one row per patient, with the product menu on the
// detailed list.
class TFBorcluHastalarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFBorcluHastalarListesi(QWidget *aOwner = nullptr);
    ~TFBorcluHastalarListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    QComboBox *lcbDurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QCheckBox *chkNegatifMevcutGosterme = nullptr;
    QComboBox *lcbListeTipi = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiDegisti();
};
