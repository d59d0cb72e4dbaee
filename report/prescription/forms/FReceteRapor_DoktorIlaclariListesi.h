#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

// "Doktor İlaçları Listesi": the products the doctors prescribed in a
// period, line by line with the date or by quantity.
class TFReceteRapor_DoktorIlaclariListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_DoktorIlaclariListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_DoktorIlaclariListesi() override;
    void btnShowReportClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
