#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QAction;

// "Hareket Görmeyen Cariler Listesi": cards without an account movement in
// the period; the listed cards can be set passive in one step.
class TFCariRapor_HareketGormeyenlerListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_HareketGormeyenlerListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_HareketGormeyenlerListesi() override;
    void btnShowReportClick() override;
    // "Listedekilerin Tümünü Pasif Yap": only the rows the grid shows (its
    // filter applied), their number in the question; the rows stay listed.
    void btnPasifYapClick();

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
