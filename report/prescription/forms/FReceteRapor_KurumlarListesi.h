#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

// "Kurumlar Listesi": the institutions with their phones.
class TFReceteRapor_KurumlarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_KurumlarListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_KurumlarListesi() override;
    void btnShowReportClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
