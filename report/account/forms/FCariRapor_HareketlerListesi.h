#pragma once

#include "data/RaporDto.h"
#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;
class QLabel;

// "Cari Hareketler Listesi": account movements, one row a movement or one
// total row a card, with the due dates of the invoices behind them. Opened
// with InitialBasTar and InitialBitTar it is the login's payment reminder:
// the open movements of that period, the filter page hidden.
class TFCariRapor_HareketlerListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_HareketlerListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_HareketlerListesi() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;

    // "Vade Detayları": the due dates of the listed rows' invoices.
    const QList<TRaporFaturaVadeDto> &FaturaVadeDtoList() const { return FFaturaVadeDtoList; }
    bool HatirlatmaModu() const { return OnAyarliAcilis(); }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiDegisti();
    QList<int> FBankaPosNolari; // the POS number of each item of cbxBankaPos
    QList<TRaporFaturaVadeDto> FFaturaVadeDtoList;
    bool FHatirlatmaBitti = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
