#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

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

    TRaporAralikKutusu *lcbBaslangicDepo = nullptr;
    TRaporAralikKutusu *lcbBitisDepo = nullptr;
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiTasarimi();
    bool FIlk = true;
};
