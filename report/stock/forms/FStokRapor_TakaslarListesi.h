#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QCheckBox;
class QComboBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TStokService;

// "Takaslar Listesi": swap lines with other pharmacies, optionally one row
// per serial (one pack's quantity and amount each).
class TFStokRapor_TakaslarListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_TakaslarListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_TakaslarListesi() override;
    void btnShowReportClick() override;

private:
    std::unique_ptr<TStokService> FStokService;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
