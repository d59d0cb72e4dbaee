#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

// "Kullanıcı Takip Raporu": who created, changed or deleted which document
// or account movement, and when; the latest action first.
class TFKullaniciTakipRapor : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFKullaniciTakipRapor(QWidget *aOwner = nullptr);
    ~TFKullaniciTakipRapor() override;
    void btnShowReportClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
