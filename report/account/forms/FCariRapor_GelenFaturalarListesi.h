#pragma once

#include "data/RaporDto.h"
#include "report/account/forms/RaporEkrani.h"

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

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    QComboBox *lcbTarihTuru = nullptr;
    QComboBox *lcbOdemeDurumu = nullptr;
    QCheckBox *chkVadelerGorunsun = nullptr;
    TRaporAralikKutusu *lcbBaslangicDepo = nullptr;
    TRaporAralikKutusu *lcbBitisDepo = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiDegisti();
    QList<TRaporFaturaVadeDto> FFaturaVadeDtoList;
    bool FVergiBasliklari = false;
};
