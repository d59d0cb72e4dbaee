#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class TKurumService;

// "Kurum Reçeteleri Listesi": the prescriptions billed to institutions in a
// period, per prescription or one row per institution and patient, with
// their lines on request for the printout's "Reçete İlaçları".
class TFReceteRapor_KurumReceteleriListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_KurumReceteleriListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_KurumReceteleriListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBitisKurum = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxHastaTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup1 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup2 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup3 = nullptr;
    QComboBox *lcbTaniKriteri = nullptr;
    QLineEdit *edtTani = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOkcDurumu = nullptr;
    QCheckBox *chkHastaAdi = nullptr;
    QCheckBox *chkReceteIlaclari = nullptr;
    QCheckBox *chkIzah = nullptr;
    // The lines of the listed prescriptions (empty unless asked for).
    TRaporVeriSeti dsReceteIlaclari;

private:
    std::unique_ptr<TKurumService> FKurumService;
    void SiralamaTipiDegisti();
    void ListeTipiDegisti();
};
