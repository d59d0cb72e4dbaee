#pragma once

#include "report/forms/FRepoRaporFiltre.h"

class QComboBox;

// "Adres Etiket Basımı": address labels of the selected accounts,
// institutions or doctors.
class TFAdresEtiketBasimi : public TFRepoRaporFiltre {
    Q_OBJECT
public:
    explicit TFAdresEtiketBasimi(QWidget *aOwner = nullptr);
    ~TFAdresEtiketBasimi() override;
    void btnShowReportClick() override;
    // The labels of the selected rows, in the order they were selected.
    TRaporVeriSeti Etiketler() const;
    void EtiketYazdir();

    QComboBox *lcbEtiketTipi = nullptr;
};
