#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;
class QLineEdit;

// "Hasta Reçeteleri Listesi": the patients' prescriptions of a period, with
// the patient and prescription actions.
class TFReceteRapor_HastaReceteleriListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_HastaReceteleriListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_HastaReceteleriListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    // The lines of the listed prescriptions (empty unless asked for).
    TRaporVeriSeti dsReceteIlaclari;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
