#pragma once

#include "report/account/forms/RaporEkrani.h"

class QAction;

// "Hareket Görmeyen Cariler Listesi": cards without an account movement in
// the period; the listed cards can be set passive in one step.
class TFCariRapor_HareketGormeyenlerListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_HareketGormeyenlerListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_HareketGormeyenlerListesi() override;
    void btnShowReportClick() override;
    // "Listedekilerin Tümünü Pasif Yap": only the rows the grid shows (its
    // filter applied), their number in the question; the rows stay listed.
    void btnPasifYapClick();

    TRaporAralikKutusu *sbeBaslangicCari = nullptr;
    TRaporAralikKutusu *sbeBitisCari = nullptr;
    QComboBox *cbxHesapTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbBakiyeTipi = nullptr;
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QAction *btnPasifYap = nullptr;
};
