#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;

// "Borçlu Hastalar Listesi": the patients who took products on account,
// per product line or one row per patient, with the product menu on the
// detailed list.
class TFBorcluHastalarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFBorcluHastalarListesi(QWidget *aOwner = nullptr);
    ~TFBorcluHastalarListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiDegisti();
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
