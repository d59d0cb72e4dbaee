#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

class QComboBox;

// "Bitim Süresi Dolacak İlaçlar Listesi": dispensed lines whose drug end
// date falls in the period, with the patient's contact and whether the
// patient has come back for the product.
class TFStokRapor_BitimSuresiDolacakListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_BitimSuresiDolacakListesi(QWidget *aOwner = nullptr);
    void btnShowReportClick() override;

    TRaporAralikKutusu *lcbBaslangicUrunAdi, *lcbBitisUrunAdi, *lcbBaslangicHastaAdi, *lcbBitisHastaAdi;
    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    TNorvik_cxEntityCheckComboBox *cbxFirma;
    QComboBox *lcbDurum, *lcbSiralamaTipi, *lcbHareketTipi, *lcbHastaDurumu;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool FHazir = false;
};
