#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

// "Kuruma Ait Hastalar Listesi": the patients who brought prescriptions of
// one institution in a period; nothing is asked without the institution.
class TFReceteRapor_KurumaAitHastalar : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_KurumaAitHastalar(QWidget *aOwner = nullptr);
    ~TFReceteRapor_KurumaAitHastalar() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
