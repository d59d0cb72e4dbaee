#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;
class QLineEdit;

// "Cari Son Durum Listesi": each card's debit, credit and balance.
class TFCariRapor_SonDurumListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_SonDurumListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_SonDurumListesi() override;
    void btnShowReportClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
