#pragma once

#include "report/account/forms/RaporEkrani.h"

// "Kesilen Faturalar Listesi": issued person, return and institution invoices.
class TFCariRapor_KesilenFaturalarListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_KesilenFaturalarListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_KesilenFaturalarListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QComboBox *lcbDurum = nullptr;
    TRaporAralikKutusu *sbeBaslangicCari = nullptr;
    TRaporAralikKutusu *sbeBitisCari = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QComboBox *lcbFaturaTipi = nullptr;
    QComboBox *lcbOdemeDurumu = nullptr;
};
