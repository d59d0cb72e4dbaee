#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QComboBox;
class TNorvik_cxDateEdit;

// "Alış Fatura Listesi": purchase invoices with their VAT breakdown by the
// pharmacy's rates, or the totals per wholesaler.
class TFStokRapor_AlisFaturaListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_AlisFaturaListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_AlisFaturaListesi() override;
    void btnShowReportClick() override;
    void YazdirVeTasarimiKoru();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiTasarimi();
    bool FIlk = true;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
