#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

// "Hastalar Listesi": the patients with their phones and institution.
class TFReceteRapor_HastalarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_HastalarListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_HastalarListesi() override;
    void btnShowReportClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
