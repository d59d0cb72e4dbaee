#pragma once

#include "report/forms/FRepoRaporFiltre.h"

#include <memory>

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

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
