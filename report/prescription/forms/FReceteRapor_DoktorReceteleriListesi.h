#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;
class QLineEdit;

// "Doktor Reçeteleri Listesi": the prescriptions the doctors wrote in a
// period, with their lines on request for the printout's "Reçete İlaçları".
class TFReceteRapor_DoktorReceteleriListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_DoktorReceteleriListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_DoktorReceteleriListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    TRaporVeriSeti dsReceteIlaclari;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
