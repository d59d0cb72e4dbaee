#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoForm.h"
#include "wholesaler/EFaturaListDto.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QTableWidget;

// The invoice list a wholesaler gave for a date range: the user ticks the
// invoices to fetch; those already in the store are drawn plain and hidden
// while "Aktarılanları Gizle" is ticked.
class TFEFaturaSecim : public TFRepoForm {
    Q_OBJECT
public:
    TFEFaturaSecim(TCalisilacakEczaDepo aDepo, QList<TEFaturaListDto> aSatirlar, const QDate &aBaslangic,
                   const QDate &aBitis, QWidget *aOwner = nullptr);

    TCalisilacakEczaDepo EczaDeposu;
    // The ticked rows with a number, handed to the opener.
    QList<TEFaturaListDto> FaturaSecList;
    // Told of the chosen rows when "Aktar" closes the window.
    std::function<void(const QList<TEFaturaListDto> &)> OnAktar;

    QTableWidget *Grid;
    QCheckBox *chkAktarilanlariGizle;
    QDateEdit *dtBaslangic, *dtBitis;
    QList<TEFaturaListDto> Satirlar;

    void Suz();
    void HepsiniIsaretle(bool aIsaret);
    void TekrarAktarilabilir(int aSatir);
    void Aktar();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void doldur();
    bool FGosterildi = false;
};
