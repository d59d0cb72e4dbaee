#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

// "Doktorlar Listesi": the doctors with their phones.
class TFReceteRapor_DoktorlarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_DoktorlarListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_DoktorlarListesi() override;
    void btnShowReportClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
