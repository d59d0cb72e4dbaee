#pragma once

#include "data/RaporDto.h"
#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;

// "Gelen Faturalar Listesi": purchase invoices with the bases and VAT of
// each rate the pharmacy uses, or one row a due date.
class TFCariRapor_GelenFaturalarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_GelenFaturalarListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_GelenFaturalarListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiDegisti();
    QList<TRaporFaturaVadeDto> FFaturaVadeDtoList;
    bool FVergiBasliklari = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
