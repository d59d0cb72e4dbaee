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

    // The lines of the listed prescriptions (empty unless asked for).
    TRaporVeriSeti dsReceteIlaclari;

private:
    std::unique_ptr<TKurumService> FKurumService;
    void SiralamaTipiDegisti();
    void ListeTipiDegisti();
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
