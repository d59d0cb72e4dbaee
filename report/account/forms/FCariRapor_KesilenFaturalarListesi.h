#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

// "Kesilen Faturalar Listesi": issued person, return and institution invoices.
class TFCariRapor_KesilenFaturalarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_KesilenFaturalarListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_KesilenFaturalarListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
